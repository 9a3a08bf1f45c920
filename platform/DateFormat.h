#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace platform {

// Arabic day and month names with ASCII digits and "," grouping.
const QLocale& arabicLocale();

// Formats a date with the program's patterns: d dd (day), ddd dddd (day name short, full),
// m mm M MM (month), mmm MMM mmmm MMMM (month name short, full), yy, yyy and yyyy (year), y alone
// (day of the year); any other character stands as it is.
QString formatDate(const QDate& date, const QString& pattern);

// The stored form of a date: yyyy-MM-dd.
QString storedDate(const QDate& date);
QDate parseStoredDate(const QString& text);

} // namespace platform
