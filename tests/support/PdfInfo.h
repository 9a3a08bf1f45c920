#pragma once

#include <QSizeF>
#include <QString>

namespace testsupport
{

// What poppler's pdfinfo reads from a PDF file; pages is -1 when it cannot read the file.
struct PdfInfo {
    int pages = -1;
    QSizeF pageSize; // of the first page, in points
};

PdfInfo pdfInfo(const QString& file);

} // namespace testsupport
