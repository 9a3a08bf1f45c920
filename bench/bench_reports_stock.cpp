// The stock card and the capital balance on a shop's whole history: a data file of a million
// movements (2,000 parties, 300 classes, ten years), loaded through the windows' own code.
//
//   bench_reports_stock [data file]     (default: bench-data/stock.mdb under the current folder)
//
// The file is made on the first run and reused afterwards.

#include "BenchSupport.h"
#include "FlexGrid.h"
#include "LastPrice.h"
#include "MessageBox.h"
#include "Program.h"
#include "frmBalance.h"
#include "frmGoods.h"

#include <QApplication>
#include <QLineEdit>

using bench::explain;
using bench::measure;

namespace
{

constexpr int Movements = 1000000;
constexpr int Classes = 300;

// The opening balances first (the cash box, the stock of every class, a debt of every party), then
// the movements, a row per number: its kind, party, class, amount and day follow from the number.
// Days run over ten years in insertion order, one row in seven entered a few weeks late. A class's
// kind of rows follows its number, so a third of the classes are only sold after their opening
// stock: the last-price lookup must pass all their rows to reach that one purchase.
const char* const HistorySql = R"(
INSERT INTO Main (TheDate, Name, Notes, Cash, LastCase, Comming)
VALUES ('2014-01-01', 'مدور من الصندوق', 'مدور من الصندوق', 1, 'LastBox', 50000);
WITH RECURSIVE c(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM c WHERE k < 299)
INSERT INTO Main (TheDate, Class, Count, Price, LastCase, Notes)
SELECT '2014-01-01', 'صنف ' || k, 50 + k % 40, 10 + k % 90, 'LastGoods', 'مخزون سابق' FROM c;
WITH RECURSIVE p(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM p WHERE k < 1999)
INSERT INTO Main (TheDate, Name, Export, Comming, LastCase, Notes)
SELECT '2014-01-01', 'عميل ' || k, CASE WHEN k % 2 = 0 THEN 100 + k ELSE 0 END,
       CASE WHEN k % 2 = 1 THEN 100 + k ELSE 0 END, 'LastDebt', 'رصيد سابق' FROM p;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 997698)
INSERT INTO Main (TheDate, Name, Comming, Export, Cash, Sundries, BillNum, BillType, Class, Count, Price, Type, Notes)
SELECT date('2014-01-02', '+' || (i * 3650 / 997699 - CASE WHEN i % 7 = 0 THEN i % 30 ELSE 0 END) || ' days'),
       CASE WHEN i % 20 = 17 THEN 'كهرباء' ELSE 'عميل ' || (i % 2000) END,
       CASE WHEN i % 20 < 5 OR i % 20 IN (12, 13, 14, 18, 19) THEN (i % 9 + 1) * (i % 90 + 10) ELSE 0 END,
       CASE WHEN i % 20 BETWEEN 5 AND 11 OR i % 20 IN (15, 16, 17) THEN (i % 9 + 1) * (i % 90 + 10) ELSE 0 END,
       CASE WHEN i % 20 BETWEEN 10 AND 17 THEN 1 ELSE 0 END,
       CASE WHEN i % 20 IN (18, 19) THEN 1 ELSE 0 END,
       CASE WHEN i % 20 < 14 THEN i / 9 + 1 ELSE 0 END,
       CASE WHEN i % 20 BETWEEN 5 AND 9 OR i % 20 IN (12, 13, 14) THEN 1 ELSE 0 END,
       CASE WHEN i % 20 < 14 OR i % 20 = 19 THEN 'صنف ' || (i % 300) ELSE '' END,
       CASE WHEN i % 20 < 5 OR i % 20 IN (10, 11, 19) THEN i % 9 + 1
            WHEN i % 20 < 14 THEN -(i % 9 + 1) ELSE 0 END,
       CASE WHEN i % 20 < 14 OR i % 20 = 19 THEN i % 90 + 10 + (i / 100000) ELSE 0 END,
       CASE WHEN i % 20 BETWEEN 10 AND 13 THEN 'صنف' WHEN i % 20 BETWEEN 14 AND 16 THEN 'دفعة'
            WHEN i % 20 = 17 THEN 'مصروف' END,
       ''
FROM n;
)";

void makeHistory(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    auto db = bench::makeDataFile(path, HistorySql, Movements);
    // Two classes in three have a selling price.
    for (int c = 0; c < Classes; ++c) {
        if (c % 3 != 2)
            db->execute(QStringLiteral("INSERT INTO Class (Name, SellPrice) VALUES (?, ?)"),
                        {QStringLiteral("صنف %1").arg(c), c + 7.5});
    }
    db->executeScript(QStringLiteral("ANALYZE;"));
    std::printf("  made in %.1f s\n", clock.elapsed() / 1000.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = bench::dataFilePath(argc, argv, QStringLiteral("stock.mdb"));
    if (!QFileInfo::exists(path))
        makeHistory(path);

    // A failing step of the capital balance would show a message: none may wait for a click.
    platform::DialogQueue::enable();
    std::printf("Stock card and capital balance on %s\n", qPrintable(path));
    core::DB = platform::Database::open(path, data::defaultKey());
    std::printf(
        "  rows in Main: %s\n",
        qPrintable(core::DB->openRecordset(QStringLiteral("SELECT count(*) FROM Main")).Fields(0).text()));

    measure("stock card: load (Goods, last prices, totals)", 5, [] { delete new reports::frmGoods; });
    {
        reports::frmGoods card;
        std::printf(
            "    %d classes, total value %s\n", card.msfView->Rows() - 2,
            qPrintable(card.msfView->TextMatrix(card.msfView->Rows() - 1, reports::frmGoods::ColValue)));
    }
    measure("capital balance: load (all figures)", 5, [] { delete new reports::frmBalance; });
    {
        reports::frmBalance balance;
        std::printf("    cash %s, owed to %s, owed by %s, goods %s, capital %s\n",
                    qPrintable(balance.txtBox->text()), qPrintable(balance.txtComming->text()),
                    qPrintable(balance.txtExport->text()), qPrintable(balance.txtGoods->text()),
                    qPrintable(balance.txtBalance->text()));
    }
    if (!platform::DialogQueue::shown().isEmpty())
        std::printf("  !! %lld messages shown\n", qsizetype(platform::DialogQueue::shown().size()));

    std::printf("Parts\n");
    const QString cls = QStringLiteral("صنف 42");
    measure("last purchase price of one class", 20,
            [&] { reports::PurchasePrice(cls, reports::PurchaseOrder::Latest); });
    measure("first purchase price of one class", 20,
            [&] { reports::PurchasePrice(cls, reports::PurchaseOrder::Earliest); });
    measure("Goods joined to Class", 5, [] {
        core::DB->openRecordset(QStringLiteral("Select Class.SellPrice,Goods.* from Goods Left Join Class On "
                                               "Goods.Class=Class.Name Order By Goods.Class"));
    });
    measure("cash box", 5, [] {
        core::DB->openRecordset(QStringLiteral("Select cash, (Sum(Comming)-Sum(Export)) as BalanceBox From "
                                               "Main Where Cash=True  Group By Cash"));
    });
    measure("Qdebtor total", 5, [] {
        core::DB->openRecordset(
            QStringLiteral("Select GroupF ,Sum(Total) as DebtorTotal From Qdebtor Group By GroupF"));
    });
    measure("QCriditor total", 5, [] {
        core::DB->openRecordset(
            QStringLiteral("Select GroupF, Sum(Total) as CriditorTotal From QCriditor Group By GroupF"));
    });

    std::printf("Plans of the hot statements\n");
    explain(QStringLiteral("Select Class.SellPrice,Goods.* from Goods Left Join Class On "
                           "Goods.Class=Class.Name Order By Goods.Class"));
    explain(QStringLiteral(
                "Select Top 1 Price from Main Where Class = ? AND ((Cash=False And Comming >0) Or "
                "(Cash=True And Export>0)  OR LastCase='LastGoods' )    order by TheDate Desc,ID Desc "),
            {cls});
    explain(
        QStringLiteral("Select Top 1 Price from Main Where Class = ? AND ((Cash=False And Comming >0) Or "
                       "(Cash=True And Export>0)  OR LastCase='LastGoods' )    order by TheDate,ID Desc "),
        {cls});
    explain(QStringLiteral(
        "Select cash, (Sum(Comming)-Sum(Export)) as BalanceBox From Main Where Cash=True  Group By Cash"));
    explain(QStringLiteral("Select GroupF ,Sum(Total) as DebtorTotal From Qdebtor Group By GroupF"));

    std::printf("Peak memory: %ld MB\n", bench::peakMegabytes());
    core::DB.reset();
    return 0;
}
