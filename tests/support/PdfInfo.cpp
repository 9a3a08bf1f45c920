/*
 * Runs poppler's pdfinfo on the file and reads the page count and first page size from its text
 * output. A failure to start, a timeout or a nonzero exit returns the defaults, so pages stays -1.
 */
#include "PdfInfo.h"

#include <QProcess>
#include <QRegularExpression>

namespace testsupport
{

PdfInfo pdfInfo(const QString& file)
{
    PdfInfo info;
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {file});
    // Waits at most 30 seconds before giving up on the tool.
    if (!pdfinfo.waitForFinished(30000) || pdfinfo.exitCode() != 0)
        return info;
    const QString out = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    // MultilineOption lets ^ match at each line start, so the field is found wherever its line
    // falls in the output.
    const auto pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(out);
    if (pages.hasMatch())
        info.pages = pages.captured(1).toInt();
    const auto size = QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+)"),
                                         QRegularExpression::MultilineOption)
                          .match(out);
    if (size.hasMatch())
        info.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return info;
}

} // namespace testsupport
