#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <optional>

namespace platform
{

// Page orientations as the printer numbers them.
enum PrinterOrientation : int { vbPRORPortrait = 1, vbPRORLandscape = 2 };

// The printer as the grid printing draws on it. Every position and size is in twips of the printable
// page, (0, 0) being its top left corner; positions are physical, also for right-to-left texts.
//
// A print command runs between BeginPrint and EndPrint; inside it every EndDoc ends the page drawn
// since the last one. What a page end means is the target's own: a job of its own on the system
// printer, a new page of one file on the PDF target.
//
// Texts are measured with the font sized in twips (a point is 20 twips), which is the same on every
// target, so a page is laid out alike on paper, in a PDF and in the recording tests read.
class PrintTarget
{
public:
    virtual ~PrintTarget() = default;

    // Starts a print command.
    virtual void BeginPrint() {}
    // Ends a print command after its last EndDoc. Returns the file the pages went to, "" when they
    // went to a printer or there were none.
    virtual QString EndPrint() { return {}; }
    // Ends a print command that failed: the page being drawn is dropped; pages already ended stay
    // with the printer.
    virtual void AbortPrint() {}

    int Orientation() const { return m_orientation; }
    // Takes effect from the next page on; the page size follows at once.
    void setOrientation(int orientation);

    // The printable page in twips, for the current orientation.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;

    QString FontName() const { return m_fontName; }
    void setFontName(const QString& name) { m_fontName = name; }
    double FontSize() const { return m_fontSize; }
    void setFontSize(double points) { m_fontSize = points; }
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool bold) { m_fontBold = bold; }
    // Name, size and boldness, in that order.
    void setFont(const QString& name, double points, bool bold)
    {
        setFontName(name);
        setFontSize(points);
        setFontBold(bold);
    }
    // The current font, sized in twips (pixel size = points x 20).
    QFont font() const;

    // The size of a text in the current font; an empty text is one line high.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    double CurrentX() const { return m_x; }
    void setCurrentX(double x) { m_x = x; }
    double CurrentY() const { return m_y; }
    void setCurrentY(double y) { m_y = y; }

    // Prints a text with its left edge at CurrentX and its top at CurrentY, then moves to the start
    // of the next line: CurrentX 0, CurrentY down by the text's height.
    void Print(const QString& text);
    // A straight line from (x1, y1) to (x2, y2).
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    // The outline of a rectangle.
    virtual void Box(double left, double top, double width, double height) = 0;
    // Line width in pixels of the screen (15 twips each).
    int DrawWidth() const { return m_drawWidth; }
    void setDrawWidth(int width) { m_drawWidth = width; }
    // Ends the page drawn since the last EndDoc; nothing happens when nothing was drawn.
    virtual void EndDoc() = 0;

protected:
    virtual void drawText(double x, double y, const QString& text) = 0;
    virtual void orientationChanged() {}

private:
    const QFontMetricsF& metrics() const;

    int m_orientation = vbPRORPortrait;
    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 10;
    bool m_fontBold = false;
    double m_x = 0;
    double m_y = 0;
    int m_drawWidth = 1;
    // Metrics of the font last measured with; a grid prints many cells in one font.
    mutable std::optional<QFontMetricsF> m_metrics;
    mutable QFont m_metricsFont;
};

} // namespace platform
