#pragma once

#include "PaintedPrinter.h"

#include <QPainter>
#include <memory>

class QPdfWriter;

namespace platform
{

// Prints into a PDF file on A4 paper with the quarter-inch margins of a common printer. One print
// command makes one file and every EndDoc starts a new page of it; a file is only made once a page
// is drawn, and it is complete once EndPrint has run.
class PdfPrinter : public PaintedPrinter
{
public:
    // Every print command writes filePath, replacing what was there.
    explicit PdfPrinter(const QString& filePath);
    // Every print command writes a new file in folder, named after the time the command starts.
    static std::unique_ptr<PdfPrinter> inFolder(const QString& folder);
    ~PdfPrinter() override;

    void BeginPrint() override;
    QString EndPrint() override;
    // Removes the unfinished file: a report cut short is not left where it passes for a whole one.
    void AbortPrint() override;
    void EndDoc() override;

    // The file of the current print command, or of the last one.
    QString filePath() const { return m_path; }

protected:
    QPageLayout pageLayout() const override;
    QPainter& pagePainter() override;

private:
    PdfPrinter() = default;
    QString newFilePath() const;

    QString m_fixedPath;
    QString m_folder;
    QString m_path;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    bool m_pageOpen = false;
};

} // namespace platform
