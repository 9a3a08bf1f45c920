#pragma once

// The search window over a data file of its own: the journal's fixture driving frmFind, and a small
// shop of movements that its tests search.

#include "DayFixture.h"
#include "frmFind.h"

#include <QComboBox>
#include <QLabel>

namespace findtest
{

using namespace daytest;

inline const QString Omar = QStringLiteral("عمر");
inline const QString AliHasan = QStringLiteral("علي حسن");
inline const QString Sugar = QStringLiteral("سكر");
inline const QString Carried = QStringLiteral("مدور من الصندوق");

// A credit movement: a purchase (Comming) or, with sale, a sale (Export) of count pieces at price.
inline QVariantMap creditRow(const QDate& day, const QString& name, const QString& cls, int count,
                             double price, bool sale = false)
{
    return {{"TheDate", stored(day)},
            {"Cash", 0},
            {"Name", name},
            {"Class", cls},
            {"Count", sale ? -count : count},
            {"Price", price},
            {"BillType", sale ? 1 : 0},
            {sale ? "Export" : "Comming", count * price}};
}

// A cash movement of a type, money in (Comming) or out (Export).
inline QVariantMap cashRow(const QDate& day, const QString& type, const QString& name, const char* side,
                           double amount)
{
    return {{"TheDate", stored(day)}, {"Cash", 1}, {"Type", type}, {"Name", name}, {side, amount}};
}

inline QVariantMap openingBox(const QDate& day, double amount)
{
    return {{"TheDate", stored(day)}, {"Name", Carried},  {"Notes", Carried}, {"Cash", 1},
            {"LastCase", "LastBox"},  {"Comming", amount}};
}

inline QVariantMap openingStock(const QDate& day, const QString& cls, int count)
{
    return {{"TheDate", stored(day)},  {"Class", cls},
            {"Count", count},          {"Price", 3},
            {"LastCase", "LastGoods"}, {"Notes", QStringLiteral("مخزون سابق")}};
}

inline QVariantMap openingDebt(const QDate& day, const QString& name, double owed)
{
    return {{"TheDate", stored(day)},
            {"Name", name},
            {"Export", owed},
            {"LastCase", "LastDebt"},
            {"Notes", QStringLiteral("رصيد سابق")}};
}

// The IDs of a small shop's movements, by what they are.
struct Shop {
    qint64 box, payIn, expense, cashSale, payOut;       // cash
    qint64 stock, debt, purchase, sale, saleToAliHasan; // credit
};

class FindFixture : public DayFixture
{
public:
    journal::frmFind* openFind()
    {
        core::DB = file.take();
        journal::registerWindows();
        f = core::windowOf<journal::frmFind>(QStringLiteral("frmFind"));
        f->resize(1100, 760);
        f->show();
        f->activateWindow();
        if (!QTest::qWaitForWindowActive(f))
            qWarning("The search window did not become the active window");
        return f;
    }
    QWidget* form() const override { return f; }
    platform::FlexGrid* grid() const override { return f->msfView; }

    // Writes the shop's movements, spread over the days around Day.
    Shop insertShop()
    {
        Shop s;
        s.box = insert(openingBox(Day.addDays(-10), 400));
        s.stock = insert(openingStock(Day.addDays(-10), Tea, 20));
        s.debt = insert(openingDebt(Day.addDays(-10), QStringLiteral("سعيد"), 300));
        s.purchase = insert(creditRow(Day.addDays(-2), Ali, Tea, 10, 10));
        s.payIn = insert(cashRow(Day.addDays(-1), Payment, Ali, "Comming", 1500));
        s.sale = insert(creditRow(Day, Omar, Sugar, 5, 50, true));
        s.expense = insert(cashRow(Day, Expense, Expense, "Export", 90));
        QVariantMap cashSale = cashRow(Day, GoodsItem, QStringLiteral("زبون"), "Comming", 1000.5);
        cashSale.insert({{"Class", Sugar}, {"Count", -3}, {"BillNum", 4}});
        s.cashSale = insert(cashSale);
        s.saleToAliHasan = insert(creditRow(Day, AliHasan, Tea, 2, 20, true));
        QVariantMap payOut = cashRow(Day.addDays(1), Payment, Omar, "Export", 200);
        payOut.insert("Sundries", 1);
        s.payOut = insert(payOut);
        return s;
    }

    // The shop's movements, and the window opened over them in a mode, on a page when one is given.
    Shop openShop(bool cash = true, int page = -1)
    {
        const Shop shop = insertShop();
        openFind();
        if (!cash)
            chooseMode(false);
        if (page >= 0)
            choosePage(page);
        return shop;
    }

    void chooseMode(bool cash) { click(cash ? f->optCash : f->optFuture); }
    // A search on the name page for a text, anywhere in the name (0), at its start (1) or the whole.
    void searchName(const QString& text, int match = 0)
    {
        choosePage(journal::frmFind::NamePage);
        put(f->dbcNameFind, text);
        f->cmbSame->setCurrentIndex(match);
        click(f->cmdFindName);
    }
    void choosePage(int page) { f->SSTab2->setCurrentIndex(page); }
    // The user picks an item of a drop-down list.
    void pick(QComboBox* list, int index)
    {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // The listed IDs, top to bottom.
    QList<qint64> listedIds() const
    {
        QList<qint64> ids;
        for (int r = grid()->FixedRows(); r < grid()->Rows(); ++r)
            ids << grid()->TextMatrix(r, grid()->Cols() - 1).toLongLong();
        return ids;
    }
    QStringList column(int col) const
    {
        QStringList texts;
        for (int r = grid()->FixedRows(); r < grid()->Rows(); ++r)
            texts << grid()->TextMatrix(r, col);
        return texts;
    }
    QString result() const { return f->lblFindResult->text(); }
    QVariantMap mainRow(qint64 id) const
    {
        for (const QVariantMap& row : mainRows()) {
            if (row["ID"].toLongLong() == id)
                return row;
        }
        return {};
    }

    journal::frmFind* f = nullptr;
};

} // namespace findtest
