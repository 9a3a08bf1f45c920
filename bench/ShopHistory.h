#pragma once

// A shop's whole history in one data file: 1,000,000 rows of Main over ten years (or a smaller one
// of the same shop), made once and made again only when the layout or this builder changes.

#include "DataFile.h"
#include "Database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>

namespace bench
{

// The opening balances come first: the cash box, the stock of each of 300 classes, and the previous
// balance of each of 2,000 parties, a quarter of whom also keep an account in the sundries book.
inline const char* const OpeningSql = R"(
INSERT INTO Main (Comming, Name, Cash, LastCase, TheDate, Notes)
VALUES (25000, 'مدور من الصندوق', 1, 'LastBox', '2014-01-01', 'مدور من الصندوق');
WITH RECURSIVE c(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM c WHERE k < 299)
INSERT INTO Main (Class, Count, Price, LastCase, TheDate, Notes)
SELECT 'صنف ' || k, 50 + k % 40, 10 + k % 90, 'LastGoods', '2014-01-01', 'مخزون سابق' FROM c;
WITH RECURSIVE p(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM p WHERE k < 1999)
INSERT INTO Main (Sundries, Name, Comming, Export, BillNum, TheDate, LastCase, Cash, Notes)
SELECT 0, 'عميل ' || k, CASE WHEN k % 2 = 1 THEN 100 + k ELSE 0 END, CASE WHEN k % 2 = 0 THEN 100 + k ELSE 0 END,
       0, '2014-01-01', 'LastDebt', 0, 'رصيد سابق' FROM p
UNION ALL
SELECT 1, 'عميل ' || k, 0, 50 + k, 0, '2014-01-01', 'LastDebt', 0, 'رصيد سابق' FROM p WHERE k % 4 = 0;
)";
constexpr int OpeningRows = 1 + 300 + 2000 + 500;

// Then the movements (<count> of them, numbered up to <last>), a row per number i, in groups of four
// lines g = i / 4 of one kind k = g % 20:
//   0-5 a credit sale receipt, 6-8 a credit purchase receipt, 9-10 goods sold for cash, 11 goods
//   bought for cash, 12-14 payments received, 15-16 payments made, 17 expenses, 18-19 a sale and a
//   purchase receipt in the sundries book.
// A receipt's four lines share its number, party and day and hold four classes. Parties and classes
// are spread by a multiplicative hash, payments go to a party of their own line, and a payment of a
// party with a sundries account goes to that book. Days run over ten years in the order of entry;
// one group in seven is entered up to a month late. Prices rise over the years; the shop sells at a
// quarter above cost, and buys more pieces than it sells, so the stock and the cash box stay above 0.
// Parties both buy and sell, so some end up owing and others being owed, in both books.
// One class sells as a bakery's bread does, in a third of all credit lines, and one party, who also
// keeps a sundries account, holds a tenth of all rows: their groups of the totals are the largest a
// write can touch.
inline const char* const MovementsSql = R"(
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < <last>),
line AS (
    SELECT i, i / 4 AS g, i / 4 % 20 AS k, i * 3650 / <count> AS d,
           CASE WHEN (i / 4 * 3266489917 % 4294967296) / 65536 % 1000 < 105 THEN 8
                ELSE (i / 4 * 2654435761 % 4294967296) / 65536 % 2000 END AS groupParty,
           CASE WHEN (i * 3266489917 % 4294967296) / 65536 % 1000 < 105 THEN 8
                ELSE (i * 2654435761 % 4294967296) / 65536 % 2000 END AS lineParty,
           CASE WHEN (i / 4 % 20 <= 8 OR i / 4 % 20 >= 18) AND (i * 668265263 % 4294967296) / 65536 % 3 = 0
                THEN 0 ELSE (i * 2246822519 % 4294967296) / 65536 % 300 END AS c,
           10 + (i * 2246822519 % 4294967296) / 65536 % 300 % 90 + i / 100000 AS cost
    FROM n),
kind AS (
    SELECT *, CASE WHEN k BETWEEN 12 AND 17 THEN lineParty ELSE groupParty END AS party,
           k IN (0, 1, 2, 3, 4, 5, 9, 10, 18) AS sale, k IN (6, 7, 8, 11, 19) AS purchase,
           (k BETWEEN 12 AND 16 AND lineParty % 4 = 0) OR k >= 18 AS sundries,
           CASE WHEN k IN (6, 7, 8, 11) THEN (i % 6 + 1) * 2 ELSE i % 5 + 1 END AS pieces,
           (i % 50 + 1) * 20 AS payment
    FROM line)
INSERT INTO Main (TheDate, Name, Comming, Export, Cash, Sundries, BillNum, BillType, Class, Count, Price, Type, Notes)
SELECT date('2014-01-02', '+' || (d - CASE WHEN g % 7 = 0 AND d >= 30 THEN g / 7 % 30 ELSE 0 END) || ' days'),
       CASE WHEN k = 17 THEN CASE i % 3 WHEN 0 THEN 'كهرباء' WHEN 1 THEN 'إيجار' ELSE 'نقل بضاعة' END
            WHEN k >= 18 THEN 'عميل ' || (party - party % 4)
            ELSE 'عميل ' || party END,
       CASE WHEN k IN (6, 7, 8, 19) THEN pieces * cost
            WHEN k IN (9, 10) THEN pieces * cost * 1.25
            WHEN k BETWEEN 12 AND 14 THEN payment ELSE 0 END,
       CASE WHEN k IN (0, 1, 2, 3, 4, 5, 18) THEN pieces * cost * 1.25
            WHEN k = 11 THEN pieces * cost
            WHEN k IN (15, 16) THEN payment
            WHEN k = 17 THEN (i % 20 + 1) * 10 ELSE 0 END,
       k BETWEEN 9 AND 17,
       sundries,
       CASE WHEN sale OR purchase THEN g + 1 ELSE 0 END,
       sale OR k BETWEEN 12 AND 14,
       CASE WHEN sale OR purchase THEN 'صنف ' || c ELSE '' END,
       CASE WHEN sale THEN -pieces WHEN purchase THEN pieces ELSE 0 END,
       CASE WHEN sale THEN cost * 1.25 WHEN purchase THEN cost ELSE 0 END,
       CASE WHEN k BETWEEN 9 AND 11 THEN 'صنف' WHEN k BETWEEN 12 AND 16 THEN 'دفعة'
            WHEN k = 17 THEN 'مصروف' END,
       ''
FROM kind;
)";
constexpr int HistoryRows = 1000000;
// The same shop's ten years in a tenth of the movements.
constexpr int SmallHistoryRows = 100000;

inline QString movementsSql(int rows)
{
    const int count = rows - OpeningRows;
    return QString::fromUtf8(MovementsSql)
        .replace(QStringLiteral("<last>"), QString::number(count - 1))
        .replace(QStringLiteral("<count>"), QString::number(count));
}

// Two classes in three have a selling price.
inline const char* const ClassSql = R"(
WITH RECURSIVE c(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM c WHERE k < 299)
INSERT INTO Class (Name, SellPrice) SELECT 'صنف ' || k, 12.5 + k % 90 FROM c WHERE k % 3 <> 2;
)";

// The one a third of all credit lines sell, and the one who holds a tenth of all rows.
inline const QString BusiestClass = QStringLiteral("صنف 0");
inline const QString BusiestParty = QStringLiteral("عميل 8");

// Drops the file's triggers that meet the condition on sqlite_master.
inline void dropTriggers(platform::Database& db, const QString& condition)
{
    QString drops;
    for (platform::Recordset rs = db.openRecordset(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND (%1)").arg(condition));
         !rs.isEOF(); rs.MoveNext())
        drops += QStringLiteral("DROP TRIGGER %1;").arg(rs.Fields(0).text());
    db.executeScript(drops);
}

// No ANALYZE: the program never runs it, so a shop's file has no statistics and the engine plans
// its statements here as it does there.

// What the file is made from: when it changes, the file is made again.
inline QByteArray historyStamp(int rows)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(data::schemaSql().toUtf8());
    hash.addData(QByteArray(OpeningSql) + movementsSql(rows).toUtf8() + ClassSql);
    return hash.result().toHex();
}

// The folder of the history's data file, named on the command line or bench-data/history under the
// current folder (bench-data/history-<rows> for another number of rows); the file in it is made when
// it is missing or out of date. As the program expects, the file is data::DataFileName in the folder.
inline QString shopHistoryFolder(const QString& given, int rows = HistoryRows)
{
    const QString folder = !given.isEmpty() ? given
                           : rows == HistoryRows
                               ? QDir::current().filePath(QStringLiteral("bench-data/history"))
                               : QDir::current().filePath(QStringLiteral("bench-data/history-%1").arg(rows));
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(data::DataFileName);
    QFile stamp(QDir(folder).filePath(QStringLiteral("made-from.sha256")));
    if (QFileInfo::exists(file) && stamp.open(QIODevice::ReadOnly) && stamp.readAll() == historyStamp(rows))
        return folder;
    stamp.close();

    std::printf("Making %s: %s movements (once)...\n", qPrintable(file),
                qPrintable(QLocale(QLocale::English).toString(rows)));
    std::fflush(stdout);
    QElapsedTimer clock;
    clock.start();
    QFile::remove(file);
    data::createDataFile(file, data::defaultKey());
    {
        auto db = platform::Database::open(file, data::defaultKey());
        // The totals' triggers compute a group again at each row: a million rows go in without them,
        // and the totals are then made from Main as the program makes those a file lacks.
        dropTriggers(*db, QStringLiteral("tbl_name = 'Main'"));
        db->executeScript(QStringLiteral("BEGIN;") + QString::fromUtf8(OpeningSql) + movementsSql(rows) +
                          QString::fromUtf8(ClassSql) + QStringLiteral("COMMIT;"));
        data::updateSchema(*db);
    }
    if (stamp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        stamp.write(historyStamp(rows));
    std::printf("  made in %.1f s\n", clock.elapsed() / 1000.0);
    return folder;
}

} // namespace bench
