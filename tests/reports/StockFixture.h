#pragma once

// A shop's movements for the stock card and the capital balance: row builders for every kind of
// row that touches the stock or the cash box, and one small history whose figures are worked out
// by hand below.

#include "CoreWindows.h"
#include "MessageBox.h"
#include "Program.h"
#include "ReportWindows.h"
#include "TestDataFile.h"
#include "Windows.h"
#include "frmZMDI.h"

#include <QDate>
#include <QTest>
#include <QVariantMap>

namespace stocktest
{

inline const QDate D1(2023, 1, 5);
inline const QDate D2(2023, 2, 10);
inline const QDate D3(2023, 3, 15);
inline const QDate D4(2023, 4, 20);

inline const QString Tea = QStringLiteral("شاي");
inline const QString Sugar = QStringLiteral("سكر");
inline const QString Rice = QStringLiteral("أرز");
inline const QString Salt = QStringLiteral("ملح");
inline const QString Supplier = QStringLiteral("محمد");
inline const QString Customer = QStringLiteral("علي");

inline QString stored(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// A data file of one test's own; the program-wide state is put back after the test.
class DataFileFixture
{
public:
    DataFileFixture() { platform::DialogQueue::clear(); }
    ~DataFileFixture()
    {
        core::clearWindows();
        core::DB.reset();
        platform::DialogQueue::clear();
    }

    // Hands the file to the program, as its start does, and registers the report windows.
    void start()
    {
        core::DB = file.take();
        reports::registerWindows();
    }

    // The main window over the file, its menu ready.
    core::frmZMDI* startMainWindow()
    {
        core::registerCoreWindows();
        start();
        auto* main = core::windowOf<core::frmZMDI>(core::frmZMDI::InstanceName);
        main->show();
        return main;
    }

    testsupport::TestDataFile file;
};

// A credit line: a purchase owed to the party, or a sale owed by it.
inline QVariantMap creditPurchase(const QDate& d, const QString& cls, int count, double price,
                                  const QString& name = Supplier)
{
    return {{"TheDate", stored(d)}, {"Name", name},   {"Class", cls},
            {"Count", count},       {"Price", price}, {"Comming", count * price}};
}
inline QVariantMap creditSale(const QDate& d, const QString& cls, int count, double price,
                              const QString& name = Customer)
{
    return {{"TheDate", stored(d)}, {"Name", name},  {"Class", cls},           {"Count", -count},
            {"Price", price},       {"BillType", 1}, {"Export", count * price}};
}

// A goods item through the cash box.
inline QVariantMap cashPurchase(const QDate& d, const QString& cls, int count, double price)
{
    return {{"TheDate", stored(d)},
            {"Cash", 1},
            {"Type", QStringLiteral("صنف")},
            {"Name", "شراء نقدي"},
            {"Class", cls},
            {"Count", count},
            {"Price", price},
            {"Export", count * price}};
}
inline QVariantMap cashSale(const QDate& d, const QString& cls, int count, double price)
{
    return {{"TheDate", stored(d)}, {"Cash", 1},     {"Type", QStringLiteral("صنف")},
            {"Name", "بيع نقدي"},   {"Class", cls},  {"Count", -count},
            {"Price", price},       {"BillType", 1}, {"Comming", count * price}};
}

// Cash payments and expenses carry no class.
inline QVariantMap payment(const QDate& d, const QString& name, double in, double out)
{
    return {{"TheDate", stored(d)},
            {"Cash", 1},
            {"Type", QStringLiteral("دفعة")},
            {"Name", name},
            {"Class", QString("")},
            {"Comming", in},
            {"Export", out},
            {"BillType", in > 0}};
}
inline QVariantMap expense(const QDate& d, const QString& statement, double amount)
{
    return {{"TheDate", stored(d)}, {"Cash", 1},       {"Type", QStringLiteral("مصروف")}, {"Name", statement},
            {"Class", QString("")}, {"Export", amount}};
}

// The opening balances.
inline QVariantMap openingStock(const QDate& d, const QString& cls, int count, double price)
{
    return {{"TheDate", stored(d)},    {"Class", cls},
            {"Count", count},          {"Price", price},
            {"LastCase", "LastGoods"}, {"Notes", QStringLiteral("مخزون سابق")}};
}
inline QVariantMap openingBox(const QDate& d, double amount)
{
    const QString carried = QStringLiteral("مدور من الصندوق");
    return {{"TheDate", stored(d)},  {"Name", carried},  {"Notes", carried}, {"Cash", 1},
            {"LastCase", "LastBox"}, {"Comming", amount}};
}
inline QVariantMap openingDebt(const QDate& d, const QString& name, double owes)
{
    return {{"TheDate", stored(d)},
            {"Name", name},
            {"Export", owes},
            {"LastCase", "LastDebt"},
            {"Notes", QStringLiteral("رصيد سابق")}};
}

// The shop's history, by class (stock; last purchase price; first purchase price):
//   tea   45 = 20 opening + 30 + 10 bought − 10 − 5 sold; last 100 (D3, though the 80 of D2 was
//         entered after it); first 50 (opening stock, D1); sales at 120 and 12 later still
//   sugar 15 = 10 + 5 bought on D2; 6 both ways (the later entry of the day)
//   rice  3 opening stock at 2.5
//   salt  −2, only sold: price 0
// Cash box 1000 − 30 + 60 + 200 − 50 = 1180. Owed to the shop: سعيد 300, علي 1200 + 10 − 200 = 1010.
// Owed by it: محمد 3000 + 800 + 40 = 3840, the sundries party خالد 500.
inline void insertShopHistory(testsupport::TestDataFile& file)
{
    for (const QVariantMap& row : {
             openingBox(D1, 1000),
             openingStock(D1, Tea, 20, 50),
             openingStock(D1, Rice, 3, 2.5),
             openingDebt(D1, QStringLiteral("سعيد"), 300),
             creditPurchase(D3, Tea, 30, 100),
             creditPurchase(D2, Tea, 10, 80),
             creditPurchase(D2, Sugar, 10, 4),
             cashPurchase(D2, Sugar, 5, 6),
             creditSale(D4, Tea, 10, 120),
             creditSale(D4, Salt, 2, 5),
             cashSale(D4, Tea, 5, 12),
             payment(D4, Customer, 200, 0),
             expense(D4, QStringLiteral("كهرباء"), 50),
             QVariantMap{{"TheDate", stored(D4)},
                         {"Name", QStringLiteral("خالد")},
                         {"Sundries", 1},
                         {"Class", QString("")},
                         {"Comming", 500}},
         })
        file.insertMain(row);
}

// Which rows of one class set its price: the rows, then the price the stock card takes (the last
// purchase) and the one the capital balance takes (the first).
inline void addPriceChoiceColumns()
{
    QTest::addColumn<QVariantList>("rows");
    QTest::addColumn<double>("latest");
    QTest::addColumn<double>("earliest");
}

inline void addPriceChoiceRows(const QString& cls)
{
    const auto rows = [](std::initializer_list<QVariantMap> list) {
        QVariantList out;
        for (const QVariantMap& row : list)
            out << row;
        return out;
    };
    QTest::newRow("a later date beats a later entry")
        << rows({creditPurchase(D3, cls, 4, 100), creditPurchase(D2, cls, 4, 80)}) << 100.0 << 80.0;
    QTest::newRow("on one day the higher ID wins")
        << rows({creditPurchase(D2, cls, 4, 4), cashPurchase(D2, cls, 4, 6)}) << 6.0 << 6.0;
    QTest::newRow("on one day the higher ID wins, either price")
        << rows({cashPurchase(D2, cls, 4, 6), creditPurchase(D2, cls, 4, 4)}) << 4.0 << 4.0;
    QTest::newRow("cash and credit purchases both count")
        << rows({cashPurchase(D1, cls, 2, 3), creditPurchase(D2, cls, 2, 4)}) << 4.0 << 3.0;
    QTest::newRow("opening stock counts as a purchase")
        << rows({openingStock(D1, cls, 2, 9), creditPurchase(D2, cls, 2, 5)}) << 5.0 << 9.0;
    QVariantMap oddOpening = openingStock(D2, cls, 3, 7);
    oddOpening.insert("Cash", 1);
    oddOpening.insert("Comming", 40);
    QTest::newRow("opening stock whatever its cash flags") << rows({oddOpening}) << 7.0 << 7.0;
    QTest::newRow("sales never set it")
        << rows({cashSale(D1, cls, 1, 9), creditPurchase(D2, cls, 5, 5), creditSale(D3, cls, 1, 8)}) << 5.0
        << 5.0;
    QTest::newRow("no purchase: 0") << rows({creditSale(D1, cls, 2, 5)}) << 0.0 << 0.0;
}

inline int stockOf(const QVariantList& rows)
{
    int stock = 0;
    for (const QVariant& row : rows)
        stock += row.toMap().value("Count").toInt();
    return stock;
}

} // namespace stocktest
