#pragma once

// The opening-balances window over a data file of its own: rows of each opening kind, and the
// journal's helpers driving this window (the journal itself stays at hand for what it shows).

#include "DateFormat.h"
#include "DayFixture.h"
#include "frmFormat.h"

namespace formattest
{

using namespace daytest;
using journal::frmFormat;

inline const QString Carried = QStringLiteral("مدور من الصندوق");
inline const QString FormerStock = QStringLiteral("مخزون سابق");
inline const QString FormerBalance = QStringLiteral("رصيد سابق");
inline const QString MissingData = QStringLiteral("الرجاء إدخال البيانات الناقصة");
inline const QString BothAmounts =
    QStringLiteral("لايمكن أن تحتوي خانتي الوارد والصادر على قيم في نفس الوقت");

inline QString listed(const QDate& day)
{
    return platform::formatDate(day, QStringLiteral("ddd dd / mm / yyyy"));
}

inline QVariantMap openingDebt(const QString& name, double owedTo, double owedBy, bool sundries = false)
{
    return {{"TheDate", stored(Day)}, {"Name", name},           {"Comming", owedTo},      {"Export", owedBy},
            {"Sundries", sundries},   {"LastCase", "LastDebt"}, {"Notes", FormerBalance}, {"BillNum", 0}};
}

inline QVariantMap openingStock(const QString& cls, int count, double price)
{
    return {{"TheDate", stored(Day)},  {"Class", cls},        {"Count", count}, {"Price", price},
            {"LastCase", "LastGoods"}, {"Notes", FormerStock}};
}

inline QVariantMap openingBox(const QDate& day, double amount)
{
    return {{"TheDate", stored(day)}, {"Name", Carried},  {"Notes", Carried}, {"Cash", 1},
            {"LastCase", "LastBox"},  {"Comming", amount}};
}

// A row of the page's kind, numbered so that every row differs.
inline QVariantMap openingRow(int page, int n)
{
    switch (page) {
    case frmFormat::DebtsTab:
        return openingDebt(Ali + QString::number(n), 100 + n, 0);
    case frmFormat::GoodsTab:
        return openingStock(Tea + QString::number(n), n + 1, 2);
    default:
        return openingBox(Day, 100 + n);
    }
}

inline bool isOpen(const QWidget* box)
{
    return box->isEnabled() && box->palette().color(QPalette::Base) == QColor(Qt::white);
}

inline bool isClosed(const QWidget* box)
{
    return !box->isEnabled() && box->palette().color(QPalette::Base) != QColor(Qt::white);
}

// The columns of a stored row that differ from the expected values, "" when none: a text compared
// as text, a number as a number, an invalid QVariant standing for Null.
inline QString differences(const QVariantMap& row, const QVariantMap& expected)
{
    QStringList found;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant stored = row.value(it.key());
        bool same = false;
        if (!it->isValid())
            same = stored.isNull();
        else if (it->typeId() == QMetaType::QString)
            same = !stored.isNull() && stored.toString() == it->toString();
        else
            same = !stored.isNull() && stored.toDouble() == it->toDouble();
        if (!same)
            found << it.key() + QStringLiteral(": ") + stored.toString() + QStringLiteral(" != ") +
                         it->toString();
    }
    return found.join(QStringLiteral("; "));
}

// The journal's fixture, with the opening-balances window as the window the helpers drive.
class FormatFixture : public DayFixture
{
public:
    using DayFixture::click;

    // Opens the window as the menu does, on the page given.
    frmFormat* openFormat(int tab = frmFormat::DebtsTab)
    {
        core::DB = file.take();
        journal::registerWindows();
        f = core::windowOf<frmFormat>(QStringLiteral("frmFormat"));
        f->show();
        f->activateWindow();
        if (!QTest::qWaitForWindowActive(f))
            qWarning("The opening-balances window did not become the active window");
        chooseTab(tab);
        return f;
    }
    void chooseTab(int tab) { f->SSTab1->setCurrentIndex(tab); }

    QWidget* form() const override { return f; }
    platform::FlexGrid* grid() const override { return f->msfView; }

    // Main's rows of one opening kind, in ID order.
    QList<QVariantMap> rowsOf(const QString& lastCase) const
    {
        QList<QVariantMap> found;
        for (const QVariantMap& row : mainRows()) {
            if (row["LastCase"] == lastCase)
                found << row;
        }
        return found;
    }

    frmFormat* f = nullptr;
};

} // namespace formattest
