// Correcting and deleting from the search window: the questions, the rows written, the listing or
// search shown again with the row made current, the day a correction writes and typed quotes.
#include "FindFixture.h"
#include "TestMain.h"

#include "DatePicker.h"
#include "MoveListing.h"

#include <QScrollBar>

using namespace findtest;
using journal::frmFind;
using platform::DialogQueue::queueAnswer;

namespace
{

const QString ChangeQuestion = QStringLiteral("هل تريد بالتأكيد تعديل البيانات الحالية ؟ ");
const QString DeleteQuestion = QStringLiteral("هل تريد بالتأكيد حذف البيانات الحالية ؟ ");
const QString BoxTitle = QStringLiteral("رصيد الصندوق");

} // namespace

class TestFrmFindEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::DialogQueue::enable(); }

    void correctionOfASearchedRow();
    void correctionWritesTheDayTheUserPicks();
    void correctedRowLeavingTheSearchDropsOut();
    void deletionSelectsTheRowAbove();
    void takingMoneyOutAsksAboutTheCashBox();
    void typedQuotesChangeOnlyTheirRow();
    void correctionAfterAnotherSearchAsksForTheRowAgain();
    void correctionKeepsTheGridsSizeAndColumns_data();
    void correctionKeepsTheGridsSizeAndColumns();
};

void TestFrmFindEdit::correctionOfASearchedRow()
{
    FindFixture find;
    const Shop shop = find.openShop(false);
    frmFind* f = find.f;
    find.searchName(Ali);
    QCOMPARE(find.listedIds(), (QList<qint64>{shop.purchase, shop.saleToAliHasan}));
    find.choosePage(frmFind::EditPage);
    find.clickCell(1, 8);
    find.put(find.box("txtNotes(1)"), QStringLiteral("مصحح"));

    // No changes nothing.
    queueAnswer(platform::vbNo);
    find.click(f->cmdUpdate);
    QCOMPARE(find.shown().size(), 1);
    QCOMPARE(find.shown().at(0).prompt, ChangeQuestion);
    QVERIFY(find.mainRow(shop.purchase)["Notes"].toString().isEmpty());
    QVERIFY(!find.flashShown());

    // Yes rewrites the row, keeps its own day, shows the search again and the same row current.
    queueAnswer(platform::vbYes);
    find.click(f->cmdUpdate);
    const QVariantMap row = find.mainRow(shop.purchase);
    QCOMPARE(row["Notes"].toString(), QStringLiteral("مصحح"));
    QCOMPARE(row["TheDate"].toString(), stored(Day.addDays(-2)));
    QCOMPARE(row["Comming"].toDouble(), 100.0);
    QCOMPARE(row["Count"].toInt(), 10);
    QCOMPARE(find.listedIds(), (QList<qint64>{shop.purchase, shop.saleToAliHasan}));
    QCOMPARE(find.grid()->TextMatrix(1, 2), QStringLiteral("مصحح"));
    QCOMPARE(find.grid()->Row(), 1);
    QVERIFY(find.flashShown());
    QCOMPARE(find.grid()->horizontalScrollBar()->value(), find.grid()->horizontalScrollBar()->maximum());
}

void TestFrmFindEdit::correctionWritesTheDayTheUserPicks()
{
    FindFixture find;
    const Shop shop = find.openShop();
    frmFind* f = find.f;
    find.clickCell(2, 8); // the payment in, a day before Day
    QCOMPARE(f->dtpDay->Value(), Day.addDays(-1));
    f->dtpDay->setValue(Day.addDays(5));
    queueAnswer(platform::vbYes);
    find.click(f->cmdUpdateCash);
    QCOMPARE(find.mainRow(shop.payIn)["TheDate"].toString(), stored(Day.addDays(5)));
    QCOMPARE(find.mainRow(shop.payIn)["Comming"].toDouble(), 1500.0);
}

void TestFrmFindEdit::correctedRowLeavingTheSearchDropsOut()
{
    FindFixture find;
    const Shop shop = find.openShop(false);
    frmFind* f = find.f;
    find.searchName(Ali);
    find.clickCell(1, 8);
    find.put(find.combo("dbcName(1)"), QStringLiteral("سالم"));
    queueAnswer(platform::vbYes);
    find.click(f->cmdUpdate);

    // The search runs again: the row no longer meets it, and the same place is current.
    QCOMPARE(find.listedIds(), QList<qint64>{shop.saleToAliHasan});
    QCOMPARE(find.grid()->Row(), 1);
    QCOMPARE(find.mainRow(shop.purchase)["Name"].toString(), QStringLiteral("سالم"));
}

void TestFrmFindEdit::deletionSelectsTheRowAbove()
{
    FindFixture find;
    const Shop shop = find.openShop();
    frmFind* f = find.f;
    find.clickCell(3, 8); // the expense

    queueAnswer(platform::vbNo);
    find.click(f->cmdDeleteCash);
    QCOMPARE(find.shown().at(0).prompt, DeleteQuestion);
    QCOMPARE(find.mainCount(), 10);

    queueAnswer(platform::vbYes);
    find.click(f->cmdDeleteCash);
    QVERIFY(find.mainRow(shop.expense).isEmpty());
    QCOMPARE(find.listedIds(), (QList<qint64>{shop.box, shop.payIn, shop.cashSale, shop.payOut}));
    QCOMPARE(find.grid()->Row(), 2);
    QVERIFY(find.flashShown());

    // Deleting the first row makes the caption row current, which names no movement.
    find.dismissFlash();
    find.chooseMode(false);
    find.clickCell(1, 8);
    queueAnswer(platform::vbYes);
    find.click(f->cmdDelete);
    QVERIFY(find.mainRow(shop.debt).isEmpty());
    QCOMPARE(find.grid()->Row(), 0);
    const int asked = int(find.shown().size());
    find.click(f->cmdDelete);
    QCOMPARE(find.shown().size(), asked);
}

void TestFrmFindEdit::takingMoneyOutAsksAboutTheCashBox()
{
    FindFixture find;
    const Shop shop = find.openShop();
    frmFind* f = find.f;
    // The box up to the payment's day holds 2610.5 with the payment's 200 taken out already.
    find.clickCell(5, 8);
    QCOMPARE(find.grid()->TextMatrix(5, 12), QString::number(shop.payOut));
    find.put(find.box("txtExport(0)"), QStringLiteral("5000"));

    queueAnswer(platform::vbNo);
    find.click(f->cmdUpdateCash);
    QCOMPARE(find.shown().size(), 1);
    QCOMPARE(find.shown().at(0).title, BoxTitle);
    QVERIFY(find.shown().at(0).prompt.contains(QStringLiteral("2610.5")));
    QCOMPARE(find.mainRow(shop.payOut)["Export"].toDouble(), 200.0);

    queueAnswer(platform::vbYes);
    queueAnswer(platform::vbYes);
    find.click(f->cmdUpdateCash);
    QCOMPARE(find.shown().size(), 3);
    QCOMPARE(find.shown().at(1).title, BoxTitle);
    QCOMPARE(find.shown().at(2).prompt, ChangeQuestion);
    QCOMPARE(find.mainRow(shop.payOut)["Export"].toDouble(), 5000.0);

    // Within what the box holds with the row's own amount given back: no question about the box.
    find.clickCell(5, 8);
    find.put(find.box("txtExport(0)"), QStringLiteral("2800"));
    queueAnswer(platform::vbYes);
    find.click(f->cmdUpdateCash);
    QCOMPARE(find.shown().size(), 4);
    QCOMPARE(find.shown().at(3).prompt, ChangeQuestion);
}

void TestFrmFindEdit::typedQuotesChangeOnlyTheirRow()
{
    FindFixture find;
    const Shop shop = find.openShop(false);
    frmFind* f = find.f;
    const QList<QVariantMap> before = find.mainRows();
    find.clickCell(3, 8); // the sale to Omar
    const QString breakout = QStringLiteral("x' OR 'a'='a");
    find.put(find.combo("dbcName(1)"), breakout);
    queueAnswer(platform::vbYes);
    find.click(f->cmdUpdate);

    const QList<QVariantMap> after = find.mainRows();
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        if (after[i]["ID"].toLongLong() == shop.sale)
            QCOMPARE(after[i]["Name"].toString(), breakout);
        else
            QCOMPARE(after[i], before[i]);
    }
}

void TestFrmFindEdit::correctionAfterAnotherSearchAsksForTheRowAgain()
{
    FindFixture find;
    find.openShop(false);
    find.searchName(Ali);
    find.choosePage(frmFind::EditPage);
    find.clickCell(1, 8);
    find.put(find.box("txtNotes(1)"), QStringLiteral("مصحح"));
    // Another search lists other rows: the current one is not the row the fields hold.
    find.searchName(Omar);
    find.choosePage(frmFind::EditPage);
    const QList<QVariantMap> before = find.mainRows();

    find.click(find.f->cmdUpdate);

    QCOMPARE(find.shown().size(), 1);
    QVERIFY(find.shown().at(0).prompt.contains(QStringLiteral("اختر الصف المطلوب في الجدول مرة أخرى")));
    QCOMPARE(find.mainRows(), before);
    QCOMPARE(find.box("txtNotes(1)")->text(), QStringLiteral("مصحح"));
    QCOMPARE(find.combo("dbcName(1)")->Text(), Ali);
    QVERIFY(!find.flashShown());
}

void TestFrmFindEdit::correctionKeepsTheGridsSizeAndColumns_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("as designed") << QSize(1000, 573);
    QTest::newRow("taller") << QSize(1000, 900);
    QTest::newRow("wider and taller, as maximised") << QSize(1400, 900);
}

// The window is loaded at its design size and shown larger, as the main window maximises it. A
// correction lists again: the grid stays as the user saw it, its height, its columns' places and
// widths, its scroll position.
void TestFrmFindEdit::correctionKeepsTheGridsSizeAndColumns()
{
    QFETCH(QSize, size);
    FindFixture find;
    for (int i = 0; i < 60; ++i)
        find.insert(cashRow(Day, Payment, Ali, "Comming", 10 + i));
    frmFind* f = find.openFind();
    f->resize(size);
    QTest::qWait(50);
    platform::FlexGrid* grid = find.grid();
    const auto layout = [grid] {
        QStringList seen{
            QStringLiteral("grid %1,%2 %3x%4")
                .arg(grid->x())
                .arg(grid->y())
                .arg(grid->width())
                .arg(grid->height()),
            QStringLiteral("rows area %1x%2").arg(grid->viewport()->width()).arg(grid->viewport()->height()),
            QStringLiteral("scrolled to column %1 of %2")
                .arg(grid->horizontalScrollBar()->value())
                .arg(grid->horizontalScrollBar()->maximum())};
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            seen << QStringLiteral("column %1 at %2, %3 wide")
                        .arg(c + 1)
                        .arg(grid->columnViewportPosition(c))
                        .arg(grid->columnWidth(c));
        return seen;
    };
    const QStringList before = layout();
    find.clickCell(3, 8);
    find.put(find.box("txtNotes(0)"), QStringLiteral("مصحح"));
    queueAnswer(platform::vbYes);
    find.click(f->cmdUpdateCash);
    QCOMPARE(grid->TextMatrix(3, core::CashMoveColumns.Notes), QStringLiteral("مصحح"));
    QTest::qWait(50);
    QCOMPARE(layout(), before);
    // Scrolled to the last column, the columns end at the right-hand edge: no empty room after it.
    if (grid->horizontalScrollBar()->maximum() > 0) {
        const int last = grid->model()->columnCount() - 2; // the row's hidden ID follows it
        QCOMPARE(grid->columnViewportPosition(last) + grid->columnWidth(last), grid->viewport()->width());
    }
}

SURBELAN_TEST_MAIN(TestFrmFindEdit)
#include "TestFrmFindEdit.moc"
