/*
 * Writes the pages of a print command into one PDF through a QPdfWriter that pagePainter opens on
 * the first drawing. Later pages come from newPage. EndDoc only marks the page closed, so the next
 * drawing starts a new page. EndPrint finishes the file and returns its path. AbortPrint and the
 * destructor delete an unfinished file.
 */
#include "PdfPrinter.h"

#include "Errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>

namespace platform
{

namespace
{

constexpr int PrinterError = 482;

} // namespace

PdfPrinter::PdfPrinter(const QString& filePath) : m_fixedPath(filePath), m_path(filePath) {}

std::unique_ptr<PdfPrinter> PdfPrinter::inFolder(const QString& folder)
{
    std::unique_ptr<PdfPrinter> printer(new PdfPrinter);
    // With no fixed path, every BeginPrint names a new file.
    printer->m_folder = folder;
    return printer;
}

PdfPrinter::~PdfPrinter()
{
    // A file that EndPrint has not finished is deleted.
    AbortPrint();
}

QPageLayout PdfPrinter::pageLayout() const
{
    // The orientation is read on each call, so each page takes the one current when it starts.
    const double margin = 6.35; // a quarter inch
    return QPageLayout(QPageSize(QPageSize::A4), layoutOrientation(),
                       QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
}

QString PdfPrinter::newFilePath() const
{
    const QDir folder(m_folder);
    const QString stem = QStringLiteral("Surbelan6 ") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    QString path = folder.filePath(stem + QStringLiteral(".pdf"));
    // Clashing names get a number, starting at 2: "stem.pdf" is taken, so the file becomes "stem
    // (2).pdf", then "stem (3).pdf".
    for (int n = 2; QFile::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1 (%2).pdf").arg(stem).arg(n));
    return path;
}

void PdfPrinter::BeginPrint()
{
    // A file still open from an earlier command is discarded first.
    AbortPrint();
    m_path = m_fixedPath.isEmpty() ? newFilePath() : m_fixedPath;
}

QPainter& PdfPrinter::pagePainter()
{
    if (m_pageOpen)
        return m_painter;
    if (!m_writer) {
        // Drawing without a BeginPrint starts the command here.
        if (m_path.isEmpty())
            BeginPrint();
        if (!m_folder.isEmpty() && !QDir().mkpath(m_folder))
            throw RuntimeError(PrinterError, QStringLiteral("Cannot make the folder %1.").arg(m_folder));
        m_writer = std::make_unique<QPdfWriter>(m_path);
        m_writer->setCreator(QStringLiteral("Surbelan6"));
        // At 1440 dots per inch one dot is one twip, so useTwips scales by 1.
        m_writer->setResolution(1440);
        m_writer->setPageLayout(pageLayout());
        if (!m_painter.begin(m_writer.get())) {
            // The writer is dropped, so the next drawing tries again from the start.
            m_writer.reset();
            throw RuntimeError(PrinterError, QStringLiteral("Cannot write the file %1.").arg(m_path));
        }
    } else {
        // The layout is set before newPage, so the new page has the current orientation.
        m_writer->setPageLayout(pageLayout());
        if (!m_writer->newPage())
            throw RuntimeError(PrinterError, QStringLiteral("Cannot add a page to the file %1.").arg(m_path));
    }
    // Done for every page, since the painter's transform must hold the twips scale on each one.
    useTwips(m_painter, *m_writer);
    m_pageOpen = true;
    return m_painter;
}

void PdfPrinter::EndDoc()
{
    // No empty page is added here, so an EndDoc with nothing drawn adds no page.
    m_pageOpen = false;
}

QString PdfPrinter::EndPrint()
{
    m_pageOpen = false;
    // No page was drawn: no file exists and "" is returned; m_path still names the last file.
    if (!m_writer)
        return {};
    const bool written = m_painter.end();
    m_writer.reset();
    if (!written)
        throw RuntimeError(PrinterError, QStringLiteral("Cannot write the file %1.").arg(m_path));
    return m_path;
}

void PdfPrinter::AbortPrint()
{
    m_pageOpen = false;
    if (!m_writer)
        return;
    m_painter.end();
    m_writer.reset();
    // The partial file is removed.
    QFile::remove(m_path);
}

} // namespace platform
