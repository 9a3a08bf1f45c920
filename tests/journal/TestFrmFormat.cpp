// The opening-balances window: its pages and listings, the fields while the user fills them, a listed
// row loaded into them, and the saves, corrections and deletions of the three kinds of opening row.
#include "DayFixture.h"

#include "DateFormat.h"
#include "KeyPreview.h"
#include "frmFormat.h"
#include "frmZMDI.h"

#include <QAction>
#include <QMdiSubWindow>

using namespace daytest;
using journal::frmFormat;
using platform::DialogQueue::queueAnswer;

namespace
{

const QString Carried = QStringLiteral("مدور من الصندوق");
const QString FormerStock = QStringLiteral("مخزون سابق");
const QString FormerBalance = QStringLiteral("رصيد سابق");
const QString MissingData = QStringLiteral("الرجاء إدخال البيانات الناقصة");
const QString BothAmounts = QStringLiteral("لايمكن أن تحتوي خانتي الوارد والصادر على قيم في نفس الوقت");

QString listed(const QDate& day)
{
    return platform::formatDate(day, QStringLiteral("ddd dd / mm / yyyy"));
}

QVariantMap openingDebt(const QString& name, double owedTo, double owedBy, bool sundries = false)
{
    return {{"TheDate", stored(Day)}, {"Name", name},           {"Comming", owedTo},      {"Export", owedBy},
            {"Sundries", sundries},   {"LastCase", "LastDebt"}, {"Notes", FormerBalance}, {"BillNum", 0}};
}

QVariantMap openingStock(const QString& cls, int count, double price)
{
    return {{"TheDate", stored(Day)},  {"Class", cls},        {"Count", count}, {"Price", price},
            {"LastCase", "LastGoods"}, {"Notes", FormerStock}};
}

QVariantMap openingBox(const QDate& day, double amount)
{
    return {{"TheDate", stored(day)}, {"Name", Carried},  {"Notes", Carried}, {"Cash", 1},
            {"LastCase", "LastBox"},  {"Comming", amount}};
}

// A row of the page's kind, numbered so that every row differs.
QVariantMap openingRow(int page, int n)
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

bool isOpen(const QWidget* box)
{
    return box->isEnabled() && box->palette().color(QPalette::Base) == QColor(Qt::white);
}

bool isClosed(const QWidget* box)
{
    return !box->isEnabled() && box->palette().color(QPalette::Base) != QColor(Qt::white);
}

// The journal's fixture, with the opening-balances window as the window the helpers drive.
class FormatFixture : public DayFixture
{
public:
    using DayFixture::click;

    frmFormat* openFormat()
    {
        core::DB = file.take();
        journal::registerWindows();
        f = core::windowOf<frmFormat>(QStringLiteral("frmFormat"));
        f->show();
        f->activateWindow();
        if (!QTest::qWaitForWindowActive(f))
            qWarning("The opening-balances window did not become the active window");
        return f;
    }
    void chooseTab(int tab) { f->SSTab1->setCurrentIndex(tab); }

    template <class T> T* control(const QString& name) const
    {
        T* found = f->findChild<T*>(name);
        if (!found)
            qFatal("No control %s", qPrintable(name));
        return found;
    }
    QLineEdit* box(const QString& name) const { return control<QLineEdit>(name); }
    platform::BoundCombo* combo(const QString& name) const { return control<platform::BoundCombo>(name); }
    platform::FlexGrid* grid() const { return f->msfView; }
    void click(const QString& buttonName) { click(control<QAbstractButton>(buttonName)); }

    void clickCell(int row, int col = 1)
    {
        platform::FlexGrid* g = grid();
        const QModelIndex index = g->model()->index(row - g->FixedRows(), col - g->FixedCols());
        g->scrollTo(index);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
    }
    QStringList gridRow(int row) const
    {
        QStringList cells;
        for (int c = 1; c < grid()->Cols(); ++c)
            cells << grid()->TextMatrix(row, c);
        return cells;
    }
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

} // namespace

class TestFrmFormat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::DialogQueue::enable(); }

    // The window.
    void menuShowsItWithoutMaximizing();
    void opensOnTheDebtsPage();
    void pagesListTheirKind_data();
    void pagesListTheirKind();
    void enterRunsThePagesSave();
    void numberBoxesTakeOnlyNumbers_data();
    void numberBoxesTakeOnlyNumbers();
    void switchingTheSideMovesTheAmount();
    void totalIsCountTimesPrice();
    void loadingADebtRow();
    void loadingGoodsAndBoxRows();
    void exitUnloadsAndTheNextOpeningIsFresh();

    // Saves.
    void savingAnOpeningDebt();
    void savingOpeningStock();
    void savingAnOpeningCashBox();
    void openingCashBoxIsCarriedIntoTheJournal();
    void debtChecks_data();
    void debtChecks();
    void countOutsideSixteenBitsWritesNothing_data();
    void countOutsideSixteenBitsWritesNothing();
    void failedWriteKeepsTheFields();

    // Corrections and deletions.
    void correctionRewritesTheLoadedRow_data();
    void correctionRewritesTheLoadedRow();
    void correctionOnlyActsOnTheLoadedRow();
    void answeringNoChangesNothing_data();
    void answeringNoChangesNothing();
    void deleteSelectsTheRowAbove_data();
    void deleteSelectsTheRowAbove();
    void rowGoneMeanwhileShowsNoFlash();
};

// ---- The window ----

void TestFrmFormat::menuShowsItWithoutMaximizing()
{
    FormatFixture fx;
    core::DB = fx.file.take();
    journal::registerWindows();
    core::frmZMDI main;
    main.show();
    main.findChild<QAction*>("mnuFormat")->trigger();
    auto* w = qobject_cast<frmFormat*>(core::instance(QStringLiteral("frmFormat")).loaded());
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QWidget* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(!(frame ? frame : w)->isMaximized());
}

void TestFrmFormat::opensOnTheDebtsPage()
{
    FormatFixture fx;
    fx.insert(openingDebt(Ali, 500, 0));
    frmFormat* w = fx.openFormat();

    QCOMPARE(w->windowTitle(), QStringLiteral("تهيئة"));
    QCOMPARE(w->SSTab1->currentIndex(), int(frmFormat::DebtsTab));
    QCOMPARE(w->SSTab1->tabText(0), QStringLiteral("دفتر الذمم الوارد والصادر"));
    QCOMPARE(w->SSTab1->tabText(1), QStringLiteral("بطاقة تموين"));
    QCOMPARE(w->SSTab1->tabText(2), QStringLiteral("الصندوق"));
    const QDate yesterday = QDate::currentDate().addDays(-1);
    QCOMPARE(w->dtpDate->Value(), yesterday);
    QCOMPARE(w->dtpDateGoods->Value(), yesterday);
    QCOMPARE(w->dtpDateBox->Value(), yesterday);
    QVERIFY(w->optComming->isChecked());
    QVERIFY(isOpen(w->txtComming));
    QVERIFY(isClosed(w->txtExport));
    QVERIFY(!w->chkSundries->isChecked());
    QCOMPARE(w->keyPreview->defaultButton(), w->cmdSaveMadeen);
    QCOMPARE(fx.gridRow(1).first(), QStringLiteral("ذمم"));
    // The name list holds the parties of credit rows, opening debts and payments.
    QVERIFY(fx.combo("dbcName")->items().contains(Ali));
}

void TestFrmFormat::pagesListTheirKind_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QString>("defaultButton");

    QTest::newRow("debts") << int(frmFormat::DebtsTab) << QStringList{"ذمم/نثريات", "التاريخ ", "رقم الوصل ",
                                                                      "علــيه",     "لـــه",    "اسم العميل "}
                           << QList<int>{500, 1000, 2650, 1500, 1500, 1500, 3000, 0}
                           << QStringList{"نثريات", listed(Day), "0", "0", "300", Ali} << "cmdSaveMadeen";
    QTest::newRow("goods") << int(frmFormat::GoodsTab)
                           << QStringList{"التاريخ ", "الإجمالي ", "سعر القطعة", "العدد", "الصنف"}
                           << QList<int>{1500, 2500, 1500, 1500, 1500, 3150, 0}
                           << QStringList{listed(Day), "12.5", "2.5", "5", Tea} << "cmdSaveGoods";
    QTest::newRow("cash box") << int(frmFormat::BoxTab) << QStringList{"التاريخ", "البيان", "المبلغ"}
                              << QList<int>{1500, 4000, 3650, 2500, 0}
                              << QStringList{listed(Day), Carried, "1500"} << "cmdSaveBox";
}

void TestFrmFormat::pagesListTheirKind()
{
    QFETCH(int, tab);
    QFETCH(QStringList, header);
    QFETCH(QList<int>, widths);
    QFETCH(QStringList, row);
    QFETCH(QString, defaultButton);

    FormatFixture fx;
    // One row of each opening kind, a credit line and a cash payment: each page lists its own kind.
    fx.insert(openingDebt(Ali, 300, 0, true));
    fx.insert(openingStock(Tea, -5, 2.5));
    fx.insert(openingBox(Day, 1500));
    fx.insert({{"TheDate", stored(Day)}, {"Name", Ali}, {"Comming", 40}, {"Class", Tea}, {"Count", 4}});
    fx.insert({{"TheDate", stored(Day)}, {"Name", Ali}, {"Cash", 1}, {"Type", Payment}, {"Comming", 9}});
    frmFormat* w = fx.openFormat();
    // The kept text of another page is not lost, but the cash box's amount is emptied by its listing.
    fx.type(w->txtBalance, "77");
    fx.type(w->txtComming, "55");
    fx.chooseTab(frmFormat::GoodsTab);
    fx.chooseTab(tab);

    QCOMPARE(fx.grid()->Rows(), 2);
    QCOMPARE(fx.grid()->Cols(), widths.size());
    header << fx.grid()->TextMatrix(0, fx.grid()->Cols() - 1); // the ID column keeps its field name
    QCOMPARE(fx.gridRow(0), header);
    for (int c = 0; c < widths.size(); ++c) {
        QCOMPARE(fx.grid()->ColWidth(c), widths.at(c));
        QCOMPARE(fx.grid()->ColAlignment(c), int(platform::flexAlignCenterCenter));
    }
    const QList<QVariantMap> all = fx.mainRows();
    row << all.at(tab)["ID"].toString();
    QCOMPARE(fx.gridRow(1), row);
    QCOMPARE(w->keyPreview->defaultButton()->objectName(), defaultButton);
    QCOMPARE(w->txtComming->text(), QStringLiteral("55"));
    QCOMPARE(w->txtBalance->text(), tab == frmFormat::BoxTab ? QString() : QStringLiteral("77"));
}

void TestFrmFormat::enterRunsThePagesSave()
{
    FormatFixture fx;
    frmFormat* w = fx.openFormat();
    fx.type(w->dbcName, Ali);
    fx.type(w->txtComming, "250");
    QTest::keyClick(w->txtComming, Qt::Key_Return);
    QCOMPARE(fx.rowsOf("LastDebt").size(), 1);

    fx.chooseTab(frmFormat::BoxTab);
    fx.type(w->txtBalance, "90");
    QTest::keyClick(w->txtBalance, Qt::Key_Return);
    QCOMPARE(fx.rowsOf("LastBox").size(), 1);
    QCOMPARE(fx.rowsOf("LastDebt").size(), 1);
}

void TestFrmFormat::numberBoxesTakeOnlyNumbers_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("cash-box amount") << int(frmFormat::BoxTab) << "txtBalance"
                                     << "1a5ز"
                                     << "15.";
    QTest::newRow("count") << int(frmFormat::GoodsTab) << "txtCount"
                           << "x3"
                           << "3";
    QTest::newRow("receipt") << int(frmFormat::DebtsTab) << "txtBillNum"
                             << "7b"
                             << "7";
    QTest::newRow("name") << int(frmFormat::DebtsTab) << "dbcName"
                          << "ab1"
                          << "ab1";
    QTest::newRow("class") << int(frmFormat::GoodsTab) << "dbcClass"
                           << "شاي"
                           << "شاي";
}

void TestFrmFormat::numberBoxesTakeOnlyNumbers()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    FormatFixture fx;
    fx.openFormat();
    fx.chooseTab(tab);
    QWidget* target = fx.control<QWidget>(name);
    fx.type(target, typed);
    QCOMPARE(core::controlText(target), kept);
}

void TestFrmFormat::switchingTheSideMovesTheAmount()
{
    FormatFixture fx;
    frmFormat* w = fx.openFormat();
    fx.type(w->txtComming, "250");
    fx.click(w->optExport);
    QCOMPARE(w->txtExport->text(), QStringLiteral("250"));
    QVERIFY(isOpen(w->txtExport));
    QVERIFY(w->txtComming->text().isEmpty());
    QVERIFY(isClosed(w->txtComming));

    fx.click(w->optComming);
    QCOMPARE(w->txtComming->text(), QStringLiteral("250"));
    QVERIFY(isOpen(w->txtComming));
    QVERIFY(isClosed(w->txtExport));
}

void TestFrmFormat::totalIsCountTimesPrice()
{
    FormatFixture fx;
    frmFormat* w = fx.openFormat();
    fx.chooseTab(frmFormat::GoodsTab);
    fx.type(w->txtCount, "3");
    fx.type(w->txtPrice, "2.5");
    QCOMPARE(w->txtTotal->text(), QStringLiteral("7.5"));
    w->txtCount->clear();
    QCOMPARE(w->txtTotal->text(), QStringLiteral("0"));
}

void TestFrmFormat::loadingADebtRow()
{
    FormatFixture fx;
    const QDate owedDay = Day.addDays(-40);
    QVariantMap owedBy = openingDebt(Ali, 0, 300, true);
    owedBy["TheDate"] = stored(owedDay);
    owedBy["BillNum"] = 14;
    fx.insert(owedBy);
    fx.insert(openingDebt(Tea, 0, 0));
    fx.insert(openingDebt(Expense, 80, 0));
    frmFormat* w = fx.openFormat();

    fx.clickCell(1);
    QVERIFY(w->optExport->isChecked());
    QCOMPARE(w->txtExport->text(), QStringLiteral("300"));
    QVERIFY(isOpen(w->txtExport));
    QVERIFY(w->txtComming->text().isEmpty());
    QVERIFY(isClosed(w->txtComming));
    QCOMPARE(w->dbcName->Text(), Ali);
    QCOMPARE(w->txtBillNum->text(), QStringLiteral("14"));
    QVERIFY(w->chkSundries->isChecked());
    QCOMPARE(w->dtpDate->Value(), owedDay);

    // Both amounts 0: the "owed by" side, as with the side already chosen.
    fx.clickCell(2);
    QVERIFY(w->optExport->isChecked());
    QCOMPARE(w->txtExport->text(), QStringLiteral("0"));
    QVERIFY(w->txtComming->text().isEmpty());
    QVERIFY(!w->chkSundries->isChecked());
    QCOMPARE(w->dtpDate->Value(), Day);

    fx.clickCell(3);
    QVERIFY(w->optComming->isChecked());
    QCOMPARE(w->txtComming->text(), QStringLiteral("80"));
    QVERIFY(w->txtExport->text().isEmpty());
    QVERIFY(isClosed(w->txtExport));

    // Clicking the current cell again puts the row back over the edits.
    w->txtComming->setText(QStringLiteral("999"));
    w->dbcName->setText(QStringLiteral("x"));
    fx.clickCell(3);
    QCOMPARE(w->txtComming->text(), QStringLiteral("80"));
    QCOMPARE(w->dbcName->Text(), Expense);
}

void TestFrmFormat::loadingGoodsAndBoxRows()
{
    FormatFixture fx;
    QVariantMap stock = openingStock(Tea, -4, 2.5);
    stock["TheDate"] = stored(Day.addDays(-2));
    fx.insert(stock);
    fx.insert(openingBox(Day.addDays(-9), 640));
    frmFormat* w = fx.openFormat();

    fx.chooseTab(frmFormat::GoodsTab);
    fx.clickCell(1);
    QCOMPARE(w->dbcClass->Text(), Tea);
    QCOMPARE(w->txtCount->text(), QStringLiteral("4"));
    QCOMPARE(w->txtPrice->text(), QStringLiteral("2.5"));
    QCOMPARE(w->txtTotal->text(), QStringLiteral("10"));
    QCOMPARE(w->dtpDateGoods->Value(), Day.addDays(-2));

    fx.chooseTab(frmFormat::BoxTab);
    fx.clickCell(1);
    QCOMPARE(w->txtBalance->text(), QStringLiteral("640"));
    QCOMPARE(w->dtpDateBox->Value(), Day.addDays(-9));
    // The other pages' fields are left as they were.
    QCOMPARE(w->dbcClass->Text(), Tea);
    QVERIFY(w->dbcName->Text().isEmpty());
}

void TestFrmFormat::exitUnloadsAndTheNextOpeningIsFresh()
{
    FormatFixture fx;
    frmFormat* w = fx.openFormat();
    QPointer<frmFormat> first(w);
    fx.type(w->txtComming, "5");
    fx.click(w->optExport);
    fx.chooseTab(frmFormat::GoodsTab);
    fx.click(QStringLiteral("cmdExit(1)"));
    QTRY_VERIFY(first.isNull());

    w = core::windowOf<frmFormat>(QStringLiteral("frmFormat"));
    QCOMPARE(w->SSTab1->currentIndex(), int(frmFormat::DebtsTab));
    QVERIFY(w->optComming->isChecked());
    QVERIFY(w->txtExport->text().isEmpty());
}

// ---- Saves ----

void TestFrmFormat::savingAnOpeningDebt()
{
    FormatFixture fx;
    frmFormat* w = fx.openFormat();
    w->dtpDate->setValue(Day);
    fx.click(w->chkSundries);
    // A quote in a name is saved as typed.
    const QString name = QStringLiteral("علي's");
    fx.type(w->dbcName, name);
    fx.click(w->optExport);
    fx.type(w->txtExport, "700.5");
    fx.type(w->txtBillNum, "5");
    fx.click(w->cmdSaveMadeen);

    const QList<QVariantMap> rows = fx.mainRows();
    QCOMPARE(rows.size(), 1);
    const QVariantMap& debt = rows.at(0);
    QCOMPARE(debt["LastCase"].toString(), QStringLiteral("LastDebt"));
    QCOMPARE(debt["Notes"].toString(), FormerBalance);
    QCOMPARE(debt["Name"].toString(), name);
    QCOMPARE(debt["Comming"].toDouble(), 0.0);
    QCOMPARE(debt["Export"].toDouble(), 700.5);
    QCOMPARE(debt["BillNum"].toInt(), 5);
    QCOMPARE(debt["Cash"].toInt(), 0);
    QCOMPARE(debt["Sundries"].toInt(), 1);
    QCOMPARE(debt["BillType"].toInt(), 0);
    QCOMPARE(debt["TheDate"].toString(), stored(Day));
    QVERIFY(debt["Class"].isNull());

    QCOMPARE(fx.gridRow(1),
             (QStringList{"نثريات", listed(Day), "5", "700.5", "0", name, debt["ID"].toString()}));
    QCOMPARE(fx.grid()->Row(), 1);
    QVERIFY(fx.flashShown());
    // The name joins the list; the boxes are emptied, the sundries box, the side and the date stay.
    QVERIFY(w->dbcName->items().contains(name));
    QVERIFY(w->dbcName->Text().isEmpty());
    QVERIFY(w->txtExport->text().isEmpty());
    QVERIFY(w->txtBillNum->text().isEmpty());
    QVERIFY(w->chkSundries->isChecked());
    QVERIFY(w->optExport->isChecked());
    QCOMPARE(w->dtpDate->Value(), Day);

    // The next one is listed last and selected.
    fx.type(w->dbcName, Ali);
    fx.type(w->txtExport, "20");
    fx.click(w->cmdSaveMadeen);
    QCOMPARE(fx.grid()->Rows(), 3);
    QCOMPARE(fx.grid()->Row(), 2);
    QCOMPARE(fx.grid()->TextMatrix(2, 6), Ali);
}

void TestFrmFormat::savingOpeningStock()
{
    FormatFixture fx;
    frmFormat* w = fx.openFormat();
    fx.chooseTab(frmFormat::GoodsTab);
    w->dtpDateGoods->setValue(Day);
    fx.type(w->dbcClass, Tea);
    fx.type(w->txtCount, "4");
    fx.type(w->txtPrice, "2.5");
    fx.click(w->cmdSaveGoods);
    // Every box empty: an empty class, no pieces, no price.
    fx.click(w->cmdSaveGoods);

    const QList<QVariantMap> rows = fx.mainRows();
    QCOMPARE(rows.size(), 2);
    for (const QVariantMap& stock : rows) {
        QCOMPARE(stock["LastCase"].toString(), QStringLiteral("LastGoods"));
        QCOMPARE(stock["Notes"].toString(), FormerStock);
        QCOMPARE(stock["Cash"].toInt(), 0);
        QCOMPARE(stock["Sundries"].toInt(), 0);
        QCOMPARE(stock["Comming"].toDouble(), 0.0);
        QCOMPARE(stock["Export"].toDouble(), 0.0);
        QCOMPARE(stock["TheDate"].toString(), stored(Day));
        QVERIFY(stock["Name"].isNull());
    }
    QCOMPARE(rows.at(0)["Class"].toString(), Tea);
    QCOMPARE(rows.at(0)["Count"].toInt(), 4);
    QCOMPARE(rows.at(0)["Price"].toDouble(), 2.5);
    QCOMPARE(rows.at(1)["Class"].toString(), QString());
    QVERIFY(!rows.at(1)["Class"].isNull());
    QCOMPARE(rows.at(1)["Count"].toInt(), 0);
    QCOMPARE(rows.at(1)["Price"].toDouble(), 0.0);

    QCOMPARE(fx.gridRow(1), (QStringList{listed(Day), "10", "2.5", "4", Tea, rows.at(0)["ID"].toString()}));
    QCOMPARE(fx.grid()->Rows(), 3);
    QCOMPARE(fx.grid()->Row(), 2);
    QVERIFY(w->dbcClass->Text().isEmpty());
    QVERIFY(w->txtCount->text().isEmpty());
    QCOMPARE(w->txtTotal->text(), QStringLiteral("0"));
    QCOMPARE(w->dtpDateGoods->Value(), Day);
}

void TestFrmFormat::savingAnOpeningCashBox()
{
    FormatFixture fx;
    frmFormat* w = fx.openFormat();
    fx.chooseTab(frmFormat::BoxTab);
    w->dtpDateBox->setValue(Day);
    fx.type(w->txtBalance, "1500");
    fx.click(w->cmdSaveBox);

    const QList<QVariantMap> rows = fx.mainRows();
    QCOMPARE(rows.size(), 1);
    const QVariantMap& box = rows.at(0);
    QCOMPARE(box["LastCase"].toString(), QStringLiteral("LastBox"));
    QCOMPARE(box["Notes"].toString(), Carried);
    QCOMPARE(box["Name"].toString(), Carried);
    QCOMPARE(box["Cash"].toInt(), 1);
    QCOMPARE(box["Sundries"].toInt(), 0);
    QCOMPARE(box["Comming"].toDouble(), 1500.0);
    QCOMPARE(box["Export"].toDouble(), 0.0);
    QCOMPARE(box["Count"].toInt(), 0);
    QCOMPARE(box["Price"].toDouble(), 0.0);
    QCOMPARE(box["TheDate"].toString(), stored(Day));

    QCOMPARE(fx.gridRow(1), (QStringList{listed(Day), Carried, "1500", box["ID"].toString()}));
    QCOMPARE(fx.grid()->Row(), 1);
    QVERIFY(fx.flashShown());
    QVERIFY(w->txtBalance->text().isEmpty());
    QCOMPARE(w->dtpDateBox->Value(), Day);
}

void TestFrmFormat::openingCashBoxIsCarriedIntoTheJournal()
{
    FormatFixture fx;
    frmFormat* w = fx.openFormat();
    fx.chooseTab(frmFormat::BoxTab);
    w->dtpDateBox->setValue(Day);
    fx.type(w->txtBalance, "1500");
    fx.click(w->cmdSaveBox);

    fx.w = core::windowOf<journal::frmDay>(QStringLiteral("frmDay"));
    fx.chooseDay(Day.addDays(1));
    QCOMPARE(fx.w->CarriedBoxBalance, 1500.0);
    QCOMPARE(fx.w->msfView->TextMatrix(1, 11), QStringLiteral("1500"));
    // On its own day the opening row is carried in, not listed.
    fx.chooseDay(Day);
    QCOMPARE(fx.w->CarriedBoxBalance, 0.0);
    QCOMPARE(fx.w->msfView->Rows(), 3);
}

void TestFrmFormat::debtChecks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("owedTo");
    QTest::addColumn<QString>("owedBy"); // written as code does, into the closed box
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    for (const char* button : {"cmdSaveMadeen", "cmdUpdateDebt"}) {
        const QByteArray tag(button);
        QTest::newRow(tag + " no name") << button << ""
                                        << "5"
                                        << "" << MissingData << "dbcName";
        QTest::newRow(tag + " no amount") << button << Ali << ""
                                          << "" << MissingData << "txtComming";
        QTest::newRow(tag + " both amounts") << button << Ali << "5"
                                             << "3" << BothAmounts << "";
    }
}

void TestFrmFormat::debtChecks()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, owedTo);
    QFETCH(QString, owedBy);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    FormatFixture fx;
    frmFormat* w = fx.openFormat();
    fx.type(w->dbcName, name);
    fx.type(w->txtComming, owedTo);
    w->txtExport->setText(owedBy);
    fx.click(button);

    QCOMPARE(fx.mainCount(), 0);
    QCOMPARE(fx.shown().size(), 1);
    QCOMPARE(fx.shown().at(0).prompt, message);
    if (focus.isEmpty()) {
        QCOMPARE(fx.shown().at(0).title, QStringLiteral("خطأ"));
        QCOMPARE(fx.shown().at(0).style & 0x70, int(platform::vbCritical));
    } else {
        QCOMPARE(QApplication::focusWidget(), fx.control<QWidget>(focus));
    }
    QVERIFY(!fx.flashShown());
}

void TestFrmFormat::countOutsideSixteenBitsWritesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("save") << "cmdSaveGoods";
    QTest::newRow("correction") << "cmdUpdateGoods";
}

void TestFrmFormat::countOutsideSixteenBitsWritesNothing()
{
    QFETCH(QString, button);
    FormatFixture fx;
    fx.insert(openingStock(Tea, 3, 1));
    frmFormat* w = fx.openFormat();
    fx.chooseTab(frmFormat::GoodsTab);
    fx.clickCell(1);
    w->txtCount->setText(QStringLiteral("40000"));
    fx.click(button);

    // The message comes before any question, and the stored row is as it was.
    QCOMPARE(fx.shown().size(), 1);
    QVERIFY(fx.shown().at(0).prompt.contains(QStringLiteral("32767")));
    QCOMPARE(fx.rowsOf("LastGoods").size(), 1);
    QCOMPARE(fx.rowsOf("LastGoods").at(0)["Count"].toInt(), 3);
    QCOMPARE(w->txtCount->text(), QStringLiteral("40000"));
}

void TestFrmFormat::failedWriteKeepsTheFields()
{
    FormatFixture fx;
    frmFormat* w = fx.openFormat();
    core::DB->execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON Main BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    fx.type(w->dbcName, Ali);
    fx.type(w->txtComming, "60");
    fx.click(w->cmdSaveMadeen);

    QCOMPARE(fx.shown().size(), 1);
    QVERIFY(fx.shown().at(0).prompt.contains(QStringLiteral("the disk is full")));
    QCOMPARE(fx.shown().at(0).style & 0x70, int(platform::vbCritical));
    QVERIFY(!fx.flashShown());
    QCOMPARE(w->dbcName->Text(), Ali);
    QCOMPARE(w->txtComming->text(), QStringLiteral("60"));
}

// ---- Corrections and deletions ----

void TestFrmFormat::correctionRewritesTheLoadedRow_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("lastCase");
    QTest::newRow("debt") << int(frmFormat::DebtsTab) << "txtComming"
                          << "cmdUpdateDebt"
                          << "Comming"
                          << "LastDebt";
    QTest::newRow("stock") << int(frmFormat::GoodsTab) << "txtCount"
                           << "cmdUpdateGoods"
                           << "Count"
                           << "LastGoods";
    QTest::newRow("cash box") << int(frmFormat::BoxTab) << "txtBalance"
                              << "cmdUpdateBox"
                              << "Comming"
                              << "LastBox";
}

void TestFrmFormat::correctionRewritesTheLoadedRow()
{
    QFETCH(int, tab);
    QFETCH(QString, box);
    QFETCH(QString, button);
    QFETCH(QString, column);
    QFETCH(QString, lastCase);

    FormatFixture fx;
    // Enough rows for the grid to scroll.
    for (int n = 0; n < 40; ++n)
        fx.insert(openingRow(tab, n));
    fx.openFormat();
    fx.chooseTab(tab);
    const int row = 30;
    fx.clickCell(row);
    const int topRow = fx.grid()->TopRow();
    QVERIFY(topRow > 1);
    const QString id = fx.grid()->TextMatrix(row, fx.grid()->Cols() - 1);
    const QList<QVariantMap> before = fx.mainRows();

    QLineEdit* edited = fx.box(box);
    edited->clear();
    fx.type(edited, "77");
    queueAnswer(platform::vbYes);
    fx.click(button);

    QCOMPARE(fx.shown().size(), 1);
    QCOMPARE(fx.shown().at(0).prompt, QStringLiteral("هل تريد بالتأكيد تعديل البيانات الحالية ؟ "));
    const QList<QVariantMap> after = fx.mainRows();
    QCOMPARE(after.size(), before.size());
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after.at(i)["ID"].toString() != id) {
            QCOMPARE(after.at(i), before.at(i));
            continue;
        }
        QCOMPARE(after.at(i)[column].toDouble(), 77.0);
        QCOMPARE(after.at(i)["LastCase"].toString(), lastCase);
        QCOMPARE(after.at(i)["Notes"], before.at(i)["Notes"]);
        QCOMPARE(after.at(i)["Cash"], before.at(i)["Cash"]);
    }
    QCOMPARE(fx.grid()->Row(), row);
    QCOMPARE(fx.grid()->TopRow(), topRow);
    QCOMPARE(fx.grid()->TextMatrix(row, fx.grid()->Cols() - 1), id);
    QVERIFY(fx.flashShown());
    QVERIFY(edited->text().isEmpty());
}

void TestFrmFormat::correctionOnlyActsOnTheLoadedRow()
{
    FormatFixture fx;
    fx.insert(openingDebt(Ali, 10, 0));
    fx.insert(openingDebt(Tea, 20, 0));
    frmFormat* w = fx.openFormat();
    fx.clickCell(2);
    // Another page and back: the fields still hold the second row, the first row is current.
    fx.chooseTab(frmFormat::BoxTab);
    fx.chooseTab(frmFormat::DebtsTab);
    QCOMPARE(fx.grid()->Row(), 1);
    QCOMPARE(w->dbcName->Text(), Tea);
    const QList<QVariantMap> before = fx.mainRows();
    queueAnswer(platform::vbYes);
    fx.click(w->cmdUpdateDebt);

    QVERIFY(fx.shown().isEmpty());
    QCOMPARE(fx.mainRows(), before);

    // Nor on an empty listing.
    fx.chooseTab(frmFormat::BoxTab);
    fx.click(w->cmdUpdateBox);
    fx.click(w->cmdDeleteBox);
    QVERIFY(fx.shown().isEmpty());
}

void TestFrmFormat::answeringNoChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("correction") << "cmdUpdateGoods";
    QTest::newRow("delete") << "cmdDeleteGoods";
}

void TestFrmFormat::answeringNoChangesNothing()
{
    QFETCH(QString, button);
    FormatFixture fx;
    fx.insert(openingStock(Tea, 3, 1));
    fx.insert(openingStock(Ali, 5, 1));
    frmFormat* w = fx.openFormat();
    fx.chooseTab(frmFormat::GoodsTab);
    fx.clickCell(2);
    fx.type(w->txtCount, "9");
    const QList<QVariantMap> before = fx.mainRows();
    queueAnswer(platform::vbNo);
    fx.click(button);

    QCOMPARE(fx.shown().size(), 1);
    QCOMPARE(fx.mainRows(), before);
    QCOMPARE(fx.grid()->Rows(), 3);
    QCOMPARE(fx.grid()->Row(), 2);
    QCOMPARE(w->txtCount->text(), QStringLiteral("59"));
    QVERIFY(!fx.flashShown());
}

void TestFrmFormat::deleteSelectsTheRowAbove_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("second row") << 2;
    QTest::newRow("first row: the caption row") << 1;
}

void TestFrmFormat::deleteSelectsTheRowAbove()
{
    QFETCH(int, row);
    FormatFixture fx;
    for (int n = 0; n < 3; ++n)
        fx.insert(openingRow(frmFormat::DebtsTab, n));
    frmFormat* w = fx.openFormat();
    fx.clickCell(row);
    const QString id = fx.grid()->TextMatrix(row, fx.grid()->Cols() - 1);
    queueAnswer(platform::vbYes);
    fx.click(w->cmdDeleteDebt);

    QCOMPARE(fx.shown().at(0).prompt, QStringLiteral("هل تريد بالتأكيد حذف البيانات الحالية ؟ "));
    QCOMPARE(fx.mainCount(), 2);
    for (const QVariantMap& left : fx.mainRows())
        QVERIFY(left["ID"].toString() != id);
    QCOMPARE(fx.grid()->Rows(), 3);
    QCOMPARE(fx.grid()->Row(), row - 1);
    QVERIFY(fx.flashShown());
    // The fields keep what was loaded.
    QCOMPARE(w->dbcName->Text(), Ali + QString::number(row - 1));
}

void TestFrmFormat::rowGoneMeanwhileShowsNoFlash()
{
    FormatFixture fx;
    fx.insert(openingDebt(Ali, 10, 0));
    const qint64 gone = fx.insert(openingDebt(Tea, 20, 0));
    frmFormat* w = fx.openFormat();
    fx.clickCell(2);
    fx.type(w->txtComming, "5");
    core::DB->execute(QStringLiteral("DELETE FROM Main WHERE ID = ?"), {gone});
    queueAnswer(platform::vbYes);
    fx.click(w->cmdUpdateDebt);

    QCOMPARE(fx.shown().size(), 1);
    QVERIFY(!fx.flashShown());
    QCOMPARE(fx.grid()->Rows(), 2);
    // Nothing was written, so nothing typed is lost.
    QCOMPARE(w->txtComming->text(), QStringLiteral("205"));
    QCOMPARE(w->dbcName->Text(), Tea);
}

QTEST_MAIN(TestFrmFormat)
#include "TestFrmFormat.moc"
