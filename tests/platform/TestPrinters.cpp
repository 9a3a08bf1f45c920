/*
 * Tests the print targets behind PrintTarget. RecordingPrinter keeps each call together with its
 * font, position and pen state. PdfPrinter writes to one file, or to one new file per print in a
 * folder. SystemPrinter here is set to PDF output. Positions and sizes are in twips: 20 to a
 * point, 1440 to an inch. Output files are checked with pdfInfo and with poppler's pdftotext
 * -bbox, whose word boxes show where text landed. Each print follows BeginPrint, drawing, EndDoc
 * for each page, then EndPrint or AbortPrint.
 */
#include "Errors.h"
#include "Fonts.h"
#include "PdfInfo.h"
#include "PdfPrinter.h"
#include "RecordingPrinter.h"
#include "SystemPrinter.h"
#include "TestMain.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform;
using testsupport::pdfInfo;

namespace
{

// Where poppler finds a word on the first page: its left and top in points.
QPointF wordPosition(const QString& pdf, const QString& word)
{
    // With -bbox and output "-", pdftotext writes HTML to stdout with one word element per word,
    // carrying its box.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A timeout or no match gives (-1, -1), so position checks fail instead of passing.
    if (!pdftotext.waitForFinished(30000))
        return {-1, -1};
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // The word is escaped, so any regex characters in it match literally. xMin and yMin are
    // captured as decimals in points.
    const QRegularExpression box(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>%1</word>")
                                     .arg(QRegularExpression::escape(word)));
    const auto match = box.match(html);
    if (!match.hasMatch())
        return {-1, -1};
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

// Prints the text one inch (1440 twips) in from both edges of the printable area, draws a box, and
// ends the page.
void drawPage(PrintTarget& target, const QString& text)
{
    target.setFont(QStringLiteral("DejaVu Sans"), 12, false);
    target.setCurrentX(1440);
    target.setCurrentY(1440);
    target.Print(text);
    target.Box(1000, 3000, 4000, 1000);
    target.EndDoc();
}

} // namespace

class TestPrinters : public QObject
{
    Q_OBJECT
private slots:
    // Fonts are installed once, before any test measures or prints text.
    void initTestCase() { installFonts(); }

    void recordingKeepsEachCallWithItsStateAndEndsPagesAtEndDoc()
    {
        RecordingPrinter printer;
        printer.BeginPrint();
        printer.setFont(QStringLiteral("Simplified Arabic"), 14, true);
        printer.setCurrentX(500);
        printer.setCurrentY(600);
        printer.Print(QStringLiteral("بسم الله"));
        // Print sends X back to 0 and moves Y down by one line of the printed text.
        QCOMPARE(printer.CurrentX(), 0.0);
        QCOMPARE(printer.CurrentY(), 600 + printer.TextHeight(QStringLiteral("بسم الله")));
        printer.setDrawWidth(3);
        printer.Box(10, 20, 300, 400);
        printer.EndDoc();
        // The second EndDoc follows nothing drawn, so it adds no page. The Line then opens a
        // second page, which EndPrint closes, giving 2 pages.
        printer.EndDoc(); // nothing drawn since: no page
        printer.setFontSize(10);
        printer.Line(1, 2, 3, 4);
        QCOMPARE(printer.openPage().size(), 1);
        printer.EndPrint();

        QCOMPARE(printer.pages().size(), 2);
        const RecordedPage& first = printer.pages()[0];
        QCOMPARE(first.texts(), QStringList{QStringLiteral("بسم الله")});
        // The record keeps the position from before Print moved it: 500 and 600.
        const PrintRecord text = first.records[0];
        QCOMPARE(text.x, 500.0);
        QCOMPARE(text.y, 600.0);
        QCOMPARE(text.fontName, QStringLiteral("Simplified Arabic"));
        QCOMPARE(text.fontSize, 14.0);
        QVERIFY(text.fontBold);
        const PrintRecord box = first.records[1];
        QCOMPARE(box.kind, PrintRecord::Box);
        QCOMPARE(QRectF(QPointF(box.x, box.y), QPointF(box.x2, box.y2)), QRectF(10, 20, 300, 400));
        QCOMPARE(box.drawWidth, 3);
        const PrintRecord line = printer.pages()[1].records[0];
        QCOMPARE(line.kind, PrintRecord::Line);
        // The font size set between pages is stored in the record of the line drawn afterwards.
        QCOMPARE(line.fontSize, 10.0);
        QCOMPARE(QLineF(line.x, line.y, line.x2, line.y2), QLineF(1, 2, 3, 4));
    }

    // A point is 20 twips; a line of text is somewhat taller than its point size.
    void measuresInTwips()
    {
        RecordingPrinter printer;
        printer.setFont(QStringLiteral("Simplified Arabic"), 10, false);
        // At 10 points the size alone is 200 twips, so a line height between 200 and 500 allows
        // for leading.
        const double line = printer.TextHeight(QStringLiteral("1"));
        QVERIFY2(line > 200 && line < 500, qPrintable(QString::number(line)));
        // Empty text still measures one line high, two lines measure twice that, and empty text
        // has zero width.
        QCOMPARE(printer.TextHeight(QString()), line);
        QCOMPARE(printer.TextHeight(QStringLiteral("a\nb")), 2 * line);
        QCOMPARE(printer.TextWidth(QString()), 0.0);
        const double narrow = printer.TextWidth(QStringLiteral("الصفحة رقم 1"));
        printer.setFontSize(20);
        const double wide = printer.TextWidth(QStringLiteral("الصفحة رقم 1"));
        // Doubling the point size must roughly double the width. The 1.8 to 2.2 range allows for
        // rounding in font metrics.
        QVERIFY2(wide > 1.8 * narrow && wide < 2.2 * narrow,
                 qPrintable(QStringLiteral("%1 %2").arg(narrow).arg(wide)));
    }

    void landscapeTurnsThePage()
    {
        // Only page metrics are read from this printer; no print is begun on it.
        PdfPrinter pdf(QStringLiteral("unused.pdf"));
        RecordingPrinter recording;
        for (PrintTarget* target : {static_cast<PrintTarget*>(&pdf), static_cast<PrintTarget*>(&recording)}) {
            // A4 (595 x 842 points) less a quarter inch all round, in twips.
            QCOMPARE(qRound(target->ScaleWidth()), 11180);
            QCOMPARE(qRound(target->ScaleHeight()), 16120);
            target->setOrientation(vbPRORLandscape);
            QCOMPARE(qRound(target->ScaleWidth()), 16120);
            QCOMPARE(qRound(target->ScaleHeight()), 11180);
            // An orientation of 3 throws RuntimeError, and the landscape setting made before it
            // stays.
            QVERIFY_THROWS_EXCEPTION(RuntimeError, target->setOrientation(3));
            QCOMPARE(target->Orientation(), int(vbPRORLandscape));
        }
    }

    void pdfHoldsOnePagePerEndDocInOneFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("print.pdf"));
        PdfPrinter pdf(path);
        pdf.BeginPrint();
        drawPage(pdf, QStringLiteral("Quvaro"));
        pdf.setOrientation(vbPRORLandscape);
        drawPage(pdf, QStringLiteral("Second"));
        QCOMPARE(pdf.EndPrint(), path);

        const auto info = pdfInfo(path);
        QCOMPARE(info.pages, 2);
        QCOMPARE(qRound(info.pageSize.width()), 595); // A4 portrait, in points
        QCOMPARE(qRound(info.pageSize.height()), 842);
        // Twips from the printable area's corner: 1440 is an inch, past the 18-point margin.
        const QPointF word = wordPosition(path, QStringLiteral("Quvaro"));
        QVERIFY2(qAbs(word.x() - 90) < 2, qPrintable(QString::number(word.x())));
        QVERIFY2(word.y() > 88 && word.y() < 100, qPrintable(QString::number(word.y())));
    }

    void pdfWithoutPagesMakesNoFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("none.pdf"));
        PdfPrinter pdf(path);
        pdf.BeginPrint();
        pdf.EndDoc();
        // With no page drawn, EndPrint returns an empty path and no file is left behind.
        QCOMPARE(pdf.EndPrint(), QString());
        QVERIFY(!QFile::exists(path));
    }

    void pdfInFolderMakesOneFilePerPrint()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Documents"));
        // Each BeginPrint/EndPrint pair on this printer makes a new file in the folder. The loop
        // checks that the two names differ and that each file holds one page.
        auto pdf = PdfPrinter::inFolder(folder);
        QStringList files;
        for (int print = 0; print < 2; ++print) {
            pdf->BeginPrint();
            drawPage(*pdf, QStringLiteral("Quvaro"));
            files << pdf->EndPrint();
        }
        QCOMPARE(files.size(), 2);
        QVERIFY(files[0] != files[1]);
        for (const QString& file : files) {
            // Files are named inside the given folder with a fixed prefix followed by a space.
            QVERIFY2(file.startsWith(folder + QStringLiteral("/Surbelan6 ")), qPrintable(file));
            QCOMPARE(pdfInfo(file).pages, 1);
        }
    }

    void pdfAbortRemovesTheUnfinishedFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cut.pdf"));
        PdfPrinter pdf(path);
        pdf.BeginPrint();
        drawPage(pdf, QStringLiteral("Quvaro"));
        // The half-written page is still open at AbortPrint, and the file already begun for the
        // print is removed.
        pdf.Print(QStringLiteral("half a page"));
        pdf.AbortPrint();
        QVERIFY(!QFile::exists(path));
    }

    // Every page is a job of its own: it is complete at its EndDoc, and the next job replaces it.
    void systemPrinterSendsEachPageAsAJob()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("job.pdf"));
        SystemPrinter printer;
        // device() exposes the underlying QPrinter. Sending its output to a PDF file lets the test
        // inspect each job.
        printer.device().setOutputFormat(QPrinter::PdfFormat);
        printer.device().setOutputFileName(path);
        printer.BeginPrint();
        drawPage(printer, QStringLiteral("Quvaro"));
        // The file already holds the page right after the first EndDoc. The second page's job
        // replaces it, so it still has one page, now with the second word.
        QCOMPARE(pdfInfo(path).pages, 1);
        QVERIFY(wordPosition(path, QStringLiteral("Quvaro")).x() > 0);
        drawPage(printer, QStringLiteral("Second"));
        // The system printer returns an empty path from EndPrint, because every job has already
        // gone out at its EndDoc.
        QCOMPARE(printer.EndPrint(), QString());
        QCOMPARE(pdfInfo(path).pages, 1);
        QVERIFY(wordPosition(path, QStringLiteral("Second")).x() > 0);
    }
};

SURBELAN_TEST_MAIN(TestPrinters)
#include "TestPrinters.moc"
