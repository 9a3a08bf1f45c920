#pragma once

// The shop's history both journal benchmarks run on: a million movements (2,000 parties, 300
// classes, ten years) and the classes' selling prices, made once in one data file.

#include "BenchSupport.h"

namespace bench
{

// One statement makes the whole history: a row per number, its kind, party, class, amount and day
// following from the number, the days running over ten years in insertion order.
inline const char* const JournalHistorySql = R"(
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999)
INSERT INTO Main (TheDate, Name, Comming, Export, Cash, Sundries, BillNum, BillType, Class, Count, Price, Type, Notes)
SELECT date('2014-01-01', '+' || (i * 3652 / 1000000) || ' days'),
       CASE WHEN i % 20 IN (16, 17) THEN 'مصروف' ELSE 'عميل ' || (i / 20 % 2000) END,
       CASE WHEN i % 20 IN (0, 1, 19, 6, 7, 10, 11, 12) THEN (i % 9 + 1) * (i % 300 + 5) ELSE 0 END,
       CASE WHEN i % 20 IN (0, 1, 19, 6, 7, 10, 11, 12) THEN 0 ELSE (i % 9 + 1) * (i % 300 + 5) END,
       CASE WHEN i % 20 BETWEEN 6 AND 17 THEN 1 ELSE 0 END,
       CASE WHEN i % 20 = 18 THEN 1 ELSE 0 END,
       CASE WHEN i % 20 < 10 OR i % 20 = 19 THEN i / 7 + 1 ELSE 0 END,
       CASE WHEN i % 20 IN (2, 3, 4, 5, 6, 7, 10, 11, 12) THEN 1 ELSE 0 END,
       CASE WHEN i % 20 < 10 OR i % 20 = 19 THEN 'صنف ' || (i / 20 % 300) ELSE '' END,
       CASE WHEN i % 20 IN (0, 1, 19, 8, 9) THEN i % 9 + 1
            WHEN i % 20 < 8 THEN -(i % 9 + 1) ELSE 0 END,
       CASE WHEN i % 20 < 10 OR i % 20 = 19 THEN i % 300 + 5 ELSE 0 END,
       CASE WHEN i % 20 IN (6, 7, 8, 9) THEN 'صنف' WHEN i % 20 BETWEEN 10 AND 15 THEN 'دفعة'
            WHEN i % 20 IN (16, 17) THEN 'مصروف' END,
       ''
FROM n;
)";

inline void makeJournalHistory(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    auto db = makeDataFile(path, JournalHistorySql, 1000000);
    for (int c = 0; c < 300; ++c)
        db->execute(QStringLiteral("INSERT INTO Class (Name, SellPrice) VALUES (?, ?)"),
                    {QStringLiteral("صنف %1").arg(c), c + 7});
    db->executeScript(QStringLiteral("ANALYZE;"));
    std::printf("  made in %.1f s\n", clock.elapsed() / 1000.0);
}

} // namespace bench
