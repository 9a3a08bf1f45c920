/*
 * Writes a sample shop by driving the program's own windows. Each step gets its window from
 * core::windowOf, shows it, types into its boxes, presses its save handlers and deletes the window
 * again. openingBalances fills the three tabs of the opening-balance window, sellingPrices
 * double-clicks each class's price cell on the stock card with the answer queued beforehand, and
 * week enters seven days of credit and cash lines in the journal. write runs these steps in that
 * order, and sellingPrices prices only the classes the stock card lists when it opens.
 */
#include "SampleShop.h"

#include "BoundCombo.h"
#include "DatePicker.h"
#include "EntryFields.h"
#include "FieldRoutines.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "Windows.h"
#include "frmDay.h"
#include "frmFormat.h"
#include "frmGoods.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace sampleshop
{

namespace
{

// The shopkeeper's typing: the box takes the focus, then its text, so the rules that follow the
// active box (the amount as count x price) run as they do for a typed text.
void setControlText(QWidget* box, const QString& text)
{
    box->setFocus();
    core::setControlText(box, text);
}

const QString Tea = QStringLiteral("شاي أخضر");
const QString Sugar = QStringLiteral("سكر");
const QString Rice = QStringLiteral("أرز بسمتي");
const QString Oil = QStringLiteral("زيت زيتون");

const QString Ahmad = QStringLiteral("أحمد الخطيب");
const QString Nour = QStringLiteral("شركة النور للتجارة");
const QString Salma = QStringLiteral("سلمى العمر");
const QString Yousef = QStringLiteral("يوسف الحسن");

// One entry line; party stays empty for opening stock, and day is unused there.
struct Line {
    int day; // from FirstDay
    QString party;
    QString goods;
    int count;
    double price;
};

void openingBalances()
{
    auto* w = core::windowOf<journal::frmFormat>(QStringLiteral("frmFormat"));
    w->show();
    // Every opening entry is dated the day before FirstDay, ahead of the whole week.
    const QDate opening = FirstDay.addDays(-1);

    w->SSTab1->setCurrentIndex(journal::frmFormat::BoxTab);
    setControlText(w->txtBalance, QStringLiteral("5000"));
    w->dtpDateBox->setValue(opening);
    w->cmdSaveBox_Click();

    w->SSTab1->setCurrentIndex(journal::frmFormat::GoodsTab);
    // Opening stock of four classes, for example 120 tea at 12 for 1440 and 300 sugar at 4.5 for
    // 1350.
    const QList<Line> stock{
        {0, {}, Tea, 120, 12}, {0, {}, Sugar, 300, 4.5}, {0, {}, Rice, 150, 18}, {0, {}, Oil, 60, 35}};
    for (const Line& line : stock) {
        setControlText(w->dbcClass, line.goods);
        setControlText(w->txtCount, QString::number(line.count));
        setControlText(w->txtPrice, QString::number(line.price));
        w->dtpDateGoods->setValue(opening);
        w->cmdSaveGoods_Click();
    }

    w->SSTab1->setCurrentIndex(journal::frmFormat::DebtsTab);
    // owedByParty picks both the option and the box: true uses optExport and txtExport, false uses
    // optComming and txtComming. Ahmad and Salma take the first, Nour the second.
    const auto debt = [w, opening](const QString& name, bool owedByParty, const QString& amount) {
        setControlText(w->dbcName, name);
        (owedByParty ? w->optExport : w->optComming)->setChecked(true);
        setControlText(owedByParty ? w->txtExport : w->txtComming, amount);
        w->dtpDate->setValue(opening);
        w->cmdSaveMadeen_Click();
    };
    debt(Ahmad, true, QStringLiteral("750"));
    debt(Nour, false, QStringLiteral("2400"));
    debt(Salma, true, QStringLiteral("320"));
    delete w;
}

void sellingPrices()
{
    auto* w = core::windowOf<reports::frmGoods>(QStringLiteral("frmGoods"));
    w->show();
    // The stock card lists the classes by name; each asks for its price in an input box.
    for (int row = 1; row < w->msfView->Rows(); ++row) {
        const QString name = w->msfView->TextMatrix(row, reports::frmGoods::ColClass);
        const QHash<QString, QString> prices{{Tea, QStringLiteral("15")},
                                             {Sugar, QStringLiteral("6")},
                                             {Rice, QStringLiteral("22")},
                                             {Oil, QStringLiteral("42")}};
        // QHash::value gives an empty string for a name missing from the table, so any class
        // outside these four is skipped too.
        const QString price = prices.value(name);
        if (price.isEmpty())
            continue; // the totals row
        // The answer is queued before the click, because the double click opens the input box,
        // which takes its answer from the queue.
        platform::DialogQueue::queueInput(price);
        platform::FlexGrid* g = w->msfView;
        // The model counts from the first non-fixed row and column: with one of each, grid row 3
        // at ColSellPrice becomes index (2, 0).
        const QModelIndex cell =
            g->model()->index(row - g->FixedRows(), reports::frmGoods::ColSellPrice - g->FixedCols());
        // The cell is scrolled into view first so that the click lands inside the viewport.
        g->scrollTo(cell);
        // A real double click at the cell's centre, so the window's check of the column under the
        // mouse sees ColSellPrice.
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
    }
    delete w;
}

// Enters one line on fields(1). newReceipt starts a receipt: a sale takes a new bill number from
// cmdNewBill_Click, a purchase types the given receipt number, and in both cases the party is
// typed. Later lines of the same receipt set only goods, count and price.
void creditLine(journal::frmDay* w, const Line& line, bool sale, bool newReceipt, const QString& receipt = {})
{
    journal::EntryFields* f = w->fields(1);
    (sale ? f->optExport : f->optComming)->setChecked(true);
    if (newReceipt) {
        if (sale)
            w->cmdNewBill_Click(1);
        else
            setControlText(f->txtBillNum, receipt);
        setControlText(f->dbcName, line.party);
    }
    setControlText(f->dbcClass, line.goods);
    setControlText(f->txtCount, QString::number(line.count));
    setControlText(f->txtPrice, QString::number(line.price));
    w->cmdSave_Click();
}

// Enters one cash line on fields(0): in books the amount as Comming, otherwise as Export.
void cashLine(journal::frmDay* w, const QString& type, const QString& statement, bool in,
              const QString& amount, bool sundries = false)
{
    journal::EntryFields* f = w->fields(0);
    setControlText(f->dbcType, type);
    setControlText(f->dbcName, statement);
    (in ? f->optComming : f->optExport)->setChecked(true);
    setControlText(in ? f->txtComming : f->txtExport, amount);
    f->chkSundries->setChecked(sundries);
    w->cmdSaveCash_Click();
    // Unticked again after saving, so the next line never inherits the sundries box.
    f->chkSundries->setChecked(false);
}

void week()
{
    auto* w = core::windowOf<journal::frmDay>(QStringLiteral("frmDay"));
    w->show();
    const QString payment = QStringLiteral("دفعة");
    const QString expense = QStringLiteral("مصروف");
    const auto day = [w](int d) {
        w->dtpDay->setValue(FirstDay.addDays(d));
        w->dtpDay_Change();
    };

    for (int d = 0; d < 7; ++d) {
        day(d);
        w->SSTab1->setCurrentIndex(journal::frmDay::CreditTab);
        // Customers rotate by day: Ahmad on days 0, 3 and 6, Salma on 1 and 4, Yousef on 2 and 5.
        const QString customer = d % 3 == 0 ? Ahmad : d % 3 == 1 ? Salma : Yousef;
        // Each day brings one new sale receipt with tea and sugar, and rice on even days. With
        // Nour's two purchase lines on days 2 and 5, that makes 14 + 4 + 4 = 22 credit lines.
        creditLine(w, {d, customer, Tea, 2 + d % 3, 15}, true, true);
        creditLine(w, {d, customer, Sugar, 5 + d, 6}, true, false);
        if (d % 2 == 0)
            creditLine(w, {d, customer, Rice, 1 + d / 2, 22}, true, false);
        if (d == 2 || d == 5) {
            // Nour's receipts are numbered 7302 and 7305.
            creditLine(w, {d, Nour, Oil, 24, 35}, false, true, QString::number(7300 + d));
            creditLine(w, {d, Nour, Tea, 60, 12}, false, false);
        }

        w->SSTab1->setCurrentIndex(journal::frmDay::CashTab);
        if (d % 2 == 1)
            cashLine(w, payment, Ahmad, true, QString::number(150 + 25 * d));
        if (d == 3)
            cashLine(w, payment, Nour, false, QStringLiteral("1500"));
        if (d == 4)
            cashLine(w, expense, QStringLiteral("فاتورة الكهرباء"), false, QStringLiteral("85"));
        if (d == 6) {
            cashLine(w, expense, QStringLiteral("أجرة النقل"), false, QStringLiteral("40"));
            cashLine(w, payment, Salma, true, QStringLiteral("60"), true);
        }
    }
    delete w;
}

} // namespace

void write()
{
    openingBalances();
    sellingPrices();
    week();
}

} // namespace sampleshop
