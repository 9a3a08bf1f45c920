// The stock card as a window: its rows, last purchase prices and totals, the selling price set by a
// double click, printing and closing.
#include "StockFixture.h"
#include "TestMain.h"

#include "Convert.h"
#include "DateFormat.h"
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "PrintGraid.h"
#include "RecordingPrinter.h"
#include "frmGoods.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace stocktest;
using platform::DialogQueue::shown;
using reports::frmGoods;

namespace
{

// The caption of the card's last row, in the serial column.
const QString Total = QStringLiteral("الاجمالي");
// The name of the class is appended to this text, as listed in the grid and with any blanks kept.
const QString PricePrompt = QStringLiteral("أدخل سعر البيع للصنف - ");

class GoodsFixture : public DataFileFixture
{
public:
    // Writes a Class row directly, so the card can load a selling price.
    void insertClass(const QString& name, double sellPrice)
    {
        file.insert(QStringLiteral("Class"), {{"Name", name}, {"SellPrice", sellPrice}});
    }

    // Opens the card as the menu does.
    frmGoods* open()
    {
        // start prepares the data file, and windowOf loads the window. The size and show give the
        // grid real cells, which the double click needs. A window that never appears only warns,
        // and the clicks that follow then fail.
        start();
        w = core::windowOf<frmGoods>(QStringLiteral("frmGoods"));
        w->resize(900, 650);
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("The stock card was not shown");
        return w;
    }

    // The card's one grid, read through the window loaded last.
    platform::FlexGrid* grid() const { return w->msfView; }
    // The row listing the class (the totals row for none).
    int rowOf(const QString& cls) const
    {
        // The search stops before the last row. A class that is not listed, or an empty name,
        // therefore gives the totals row.
        int row = 1;
        while (row < grid()->Rows() - 1 && grid()->TextMatrix(row, frmGoods::ColClass) != cls)
            ++row;
        return row;
    }
    QStringList gridRow(int row) const
    {
        // Starts at column 1, skipping column 0.
        QStringList cells;
        for (int c = 1; c < grid()->Cols(); ++c)
            cells << grid()->TextMatrix(row, c);
        return cells;
    }

    // The user double-clicks a cell.
    void doubleClickCell(int row, int col)
    {
        platform::FlexGrid* g = grid();
        // TextMatrix counts the fixed rows and columns, but the model does not. For example, with
        // one fixed row and one fixed column, grid cell (2, 1) is model index (1, 0).
        const QModelIndex index = g->model()->index(row - g->FixedRows(), col - g->FixedCols());
        // Scrolled first, so the visual rectangle of a row below the fold lies inside the
        // viewport.
        g->scrollTo(index);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
    }

    // Name and selling price of every row of Class.
    QList<QPair<QString, QVariant>> classRows() const
    {
        QList<QPair<QString, QVariant>> rows;
        platform::Recordset rs =
            core::DB->openRecordset(QStringLiteral("SELECT Name, SellPrice FROM Class ORDER BY ID"));
        for (; !rs.isEOF(); rs.MoveNext())
            rows.append({rs.Fields(0).text(), rs.Fields(1).value()});
        return rows;
    }

    // Tea (under the name given) unpriced and sugar priced 6, both bought.
    void openTeaAndSugar(const QString& tea = Tea)
    {
        // Sugar: five bought at 4. Tea: ten bought at 3. Only sugar gets a Class row, priced 6.
        // The card then has two class rows with the totals in row 3.
        file.insertMain(creditPurchase(D1, Sugar, 5, 4));
        file.insertMain(creditPurchase(D1, tea, 10, 3));
        insertClass(Sugar, 6);
        open();
    }

    frmGoods* w = nullptr;
};

} // namespace

class TestFrmGoods : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::DialogQueue::enable(); }

    void listsEveryClassWithItsValueAndTotal();
    void emptyDataFileShowsOnlyTheTotal();
    void lastPurchasePrice_data();
    void lastPurchasePrice();
    void classesAreMatchedExactly();
    void classesMatchBlindToLatinCaseAndBlanksAround();
    void sellPriceInsertsThenUpdates_data();
    void sellPriceInsertsThenUpdates();
    void doubleClickOutsideAClassPriceDoesNothing_data();
    void doubleClickOutsideAClassPriceDoesNothing();
    void answerThatIsNoNumberStoresNothing_data();
    void answerThatIsNoNumberStoresNothing();
    void failedWriteSaysWhyAndKeepsTheCell();
    void printsTheCardWithItsTitle();
    void menuOpensTheCardAndExitUnloadsIt();
};

void TestFrmGoods::listsEveryClassWithItsValueAndTotal()
{
    GoodsFixture card;
    insertShopHistory(card.file);
    card.insertClass(Tea, 12.5);
    card.open();

    QCOMPARE(card.w->windowTitle(), QStringLiteral("بطاقة تموين"));
    // Seven columns, column 0 among them.
    QCOMPARE(card.grid()->Cols(), 7);
    QCOMPARE(card.gridRow(0), (QStringList{" سعر البيع", " السعر الإجمالي", "سعر الشراء", "العــــدد",
                                           "الصنـــف ", "مسلسل "}));
    // Classes in alphabetical order; a class without a row in Class has no selling price.
    QCOMPARE(card.grid()->Rows(), 6);
    // Each value is the count times the last purchase price: rice 3 × 2.5 = 7.50, sugar 15 × 6 =
    // 90, tea 45 × 100 = 4,500, salt −2 × 0 = 0. Their sum gives the 4,597.50 of the totals row.
    QCOMPARE(card.gridRow(1), (QStringList{"", "7.50", "2.5", "3", Rice, "1"}));
    QCOMPARE(card.gridRow(2), (QStringList{"", "90", "6", "15", Sugar, "2"}));
    QCOMPARE(card.gridRow(3), (QStringList{"12.5", "4,500", "100", "45", Tea, "3"}));
    QCOMPARE(card.gridRow(4), (QStringList{"", "0", "0", "-2", Salt, "4"}));
    QCOMPARE(card.gridRow(5), (QStringList{"", "4,597.50", "", "", "", Total}));

    // Widths of columns 0 to 6. Every column is centred.
    const int widths[] = {800, 2000, 2000, 2000, 2000, 3920, 700};
    for (int c = 0; c < 7; ++c) {
        QCOMPARE(card.grid()->ColWidth(c), widths[c]);
        QCOMPARE(card.grid()->ColAlignment(c), int(platform::flexAlignCenterCenter));
    }
    // The totals row is styled as one: white on near black.
    card.grid()->setRow(5);
    card.grid()->setCol(2);
    QCOMPARE(card.grid()->CellBackColor(), QColor(1, 0, 0));
    QCOMPARE(card.grid()->CellForeColor(), QColor(255, 255, 255));
}

void TestFrmGoods::emptyDataFileShowsOnlyTheTotal()
{
    GoodsFixture card;
    // A payment has no class, so it adds no row.
    card.file.insertMain(payment(D1, Customer, 100, 0)); // no class: no row of the card
    card.open();
    // Only the captions and the totals row remain.
    QCOMPARE(card.grid()->Rows(), 2);
    QCOMPARE(card.gridRow(1), (QStringList{"", "0", "", "", "", Total}));
}

void TestFrmGoods::lastPurchasePrice_data()
{
    addPriceChoiceColumns();
    addPriceChoiceRows(Tea);
}

void TestFrmGoods::lastPurchasePrice()
{
    QFETCH(QVariantList, rows);
    QFETCH(double, latest);
    GoodsFixture card;
    for (const QVariant& row : rows)
        card.file.insertMain(row.toMap());
    card.open();
    const int stock = stockOf(rows);
    // The value cell is the latest price times the stock, formatted with grouping. The price and
    // the count show as plain numbers.
    QCOMPARE(card.gridRow(1), (QStringList{"", core::FormatAmount(platform::numberText(latest * stock), true),
                                           platform::numberText(latest), QString::number(stock), Tea, "1"}));
}

// A class holding a wildcard picks up only its own purchases, and one holding a quote is priced and
// can get a selling price.
void TestFrmGoods::classesAreMatchedExactly()
{
    // If this name were read as a pattern, it could take in other classes' purchases. Here its row
    // stays at one bought at 3, and Tea keeps its own one at 10.
    const QString wildcard = QStringLiteral("ش*");
    const QString quoted = QStringLiteral("Tom's");
    GoodsFixture card;
    card.file.insertMain(creditPurchase(D1, wildcard, 1, 3));
    card.file.insertMain(creditPurchase(D2, Tea, 1, 10));
    card.file.insertMain(creditPurchase(D1, quoted, 2, 7));
    card.open();
    // Five rows: the captions, the three classes and the totals.
    QCOMPARE(card.grid()->Rows(), 5);
    // The quoted class: two at 7 give a value of 14.
    QCOMPARE(card.gridRow(card.rowOf(quoted)).mid(0, 5), (QStringList{"", "14", "7", "2", quoted}));
    QCOMPARE(card.gridRow(card.rowOf(wildcard)).mid(0, 5), (QStringList{"", "3", "3", "1", wildcard}));
    QCOMPARE(card.gridRow(card.rowOf(Tea)).mid(0, 5), (QStringList{"", "10", "10", "1", Tea}));

    // The queued text answers the input box that the double click opens.
    platform::DialogQueue::queueInput(QStringLiteral("9"));
    card.doubleClickCell(card.rowOf(quoted), frmGoods::ColSellPrice);
    QCOMPARE(card.classRows(), (QList<QPair<QString, QVariant>>{{quoted, 9.0}}));
    QCOMPARE(card.grid()->TextMatrix(card.rowOf(quoted), frmGoods::ColSellPrice), QStringLiteral("9"));
}

// "Tea" and "tea" are one class with one stock and one price; a class typed with blanks around it
// finds the price stored under its trimmed name, at the double click and at every later opening.
void TestFrmGoods::classesMatchBlindToLatinCaseAndBlanksAround()
{
    const QString spaced = QStringLiteral(" Sugar ");
    GoodsFixture card;
    card.file.insertMain(creditPurchase(D1, QStringLiteral("Tea"), 10, 3));
    card.file.insertMain(creditSale(D2, QStringLiteral("tea"), 4, 5));
    card.file.insertMain(creditPurchase(D3, QStringLiteral("TEA"), 1, 4));
    card.file.insertMain(creditPurchase(D1, spaced, 2, 7));
    card.insertClass(QStringLiteral("tea"), 5);
    card.open();
    QCOMPARE(card.grid()->Rows(), 4); // captions, Sugar, Tea, totals
    // The row order of the two classes is not fixed by this test. Tea is whichever row is not the
    // spaced Sugar.
    const int tea = card.grid()->TextMatrix(1, frmGoods::ColClass) == spaced ? 2 : 1;
    // Bought 10 + 1 and sold 4 gives a stock of 7. The last purchase, on D3, was at 4, so the
    // value is 28. The price of 5 is the one stored as "tea".
    QCOMPARE(card.gridRow(tea).mid(0, 4), (QStringList{"5", "28", "4", "7"}));

    platform::DialogQueue::queueInput(QStringLiteral("9.5"));
    card.doubleClickCell(card.rowOf(spaced), frmGoods::ColSellPrice);
    QCOMPARE(card.grid()->TextMatrix(card.rowOf(spaced), frmGoods::ColSellPrice), QStringLiteral("9.5"));
    platform::DialogQueue::queueInput(QStringLiteral("6"));
    // This updates the existing "tea" row rather than adding one, so Class still holds two rows.
    card.doubleClickCell(tea, frmGoods::ColSellPrice);
    // The spaced class was stored under its trimmed name, Sugar.
    QCOMPARE(card.classRows(), (QList<QPair<QString, QVariant>>{{"tea", 6.0}, {"Sugar", 9.5}}));

    // Opened again, the card finds both prices.
    card.w->close();
    // Waits until the closed window is unloaded, so windowOf below builds a new one from the data
    // file.
    QTRY_VERIFY(core::instance(QStringLiteral("frmGoods")).loaded() == nullptr);
    card.w = core::windowOf<frmGoods>(QStringLiteral("frmGoods"));
    QCOMPARE(card.grid()->TextMatrix(card.rowOf(spaced), frmGoods::ColSellPrice), QStringLiteral("9.5"));
    QCOMPARE(card.grid()->TextMatrix(tea, frmGoods::ColSellPrice), QStringLiteral("6"));
}

void TestFrmGoods::sellPriceInsertsThenUpdates_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("a class") << Tea << Tea;
    // Stored and found again under the same trimmed name, so the second price updates that row.
    QTest::newRow("blanks around the class") << QStringLiteral("  شاي ") << Tea;
}

void TestFrmGoods::sellPriceInsertsThenUpdates()
{
    QFETCH(QString, listed);
    QFETCH(QString, stored);
    GoodsFixture card;
    card.openTeaAndSugar(listed);
    const int row = card.rowOf(listed);
    const QStringList before = card.gridRow(row);
    // Row 3 is the totals row, since both classes come before it.
    const QStringList totals = card.gridRow(3);

    platform::DialogQueue::queueInput(QStringLiteral("15"));
    card.doubleClickCell(row, frmGoods::ColSellPrice);
    // One input box, and no message after it.
    QCOMPARE(shown().size(), 1);
    QCOMPARE(shown().at(0).kind, QStringLiteral("InputBox"));
    QCOMPARE(shown().at(0).prompt, PricePrompt + listed);
    QCOMPARE(shown().at(0).title, QStringLiteral("سعر البيع"));
    // Sugar was written first and keeps its place ahead of the new row.
    QCOMPARE(card.classRows(), (QList<QPair<QString, QVariant>>{{Sugar, 6.0}, {stored, 15.0}}));
    QCOMPARE(card.grid()->TextMatrix(row, frmGoods::ColSellPrice), QStringLiteral("15"));

    // Blanks around the answer are accepted. This differs from an answer of blanks only.
    platform::DialogQueue::queueInput(QStringLiteral(" 17.25 "));
    card.doubleClickCell(row, frmGoods::ColSellPrice);
    QCOMPARE(card.classRows(), (QList<QPair<QString, QVariant>>{{Sugar, 6.0}, {stored, 17.25}}));
    QCOMPARE(card.grid()->TextMatrix(row, frmGoods::ColSellPrice), QStringLiteral("17.25"));

    // Only that cell changed: the rest of the row and the totals are those of the load.
    QStringList after = card.gridRow(row);
    // The price cell is column 1, index 0 of gridRow. Copying it back leaves the rest of the row
    // to compare.
    after[0] = before[0];
    QCOMPARE(after, before);
    QCOMPARE(card.gridRow(3), totals);
}

void TestFrmGoods::doubleClickOutsideAClassPriceDoesNothing_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("col");
    QTest::newRow("the value of a class") << Tea << int(frmGoods::ColValue);
    QTest::newRow("the class itself") << Tea << int(frmGoods::ColClass);
    // An empty name makes rowOf return the totals row.
    QTest::newRow("the price cell of the totals row") << QString() << int(frmGoods::ColSellPrice);
    QTest::newRow("the price cell of a blank class") << QStringLiteral(" ") << int(frmGoods::ColSellPrice);
}

void TestFrmGoods::doubleClickOutsideAClassPriceDoesNothing()
{
    QFETCH(QString, cls);
    QFETCH(int, col);
    GoodsFixture card;
    card.file.insertMain(creditPurchase(D1, Tea, 10, 3));
    // A class of one blank gets a row of its own. That gives four rows: the captions, two classes
    // and the totals.
    card.file.insertMain(creditPurchase(D1, QStringLiteral(" "), 1, 1));
    card.open();
    QCOMPARE(card.grid()->Rows(), 4);
    // The answer stays queued but unused. The empty record of shown dialogs proves that no input
    // box opened.
    platform::DialogQueue::queueInput(QStringLiteral("15"));
    card.doubleClickCell(card.rowOf(cls), col);
    QVERIFY(shown().isEmpty());
    QVERIFY(card.classRows().isEmpty());
}

void TestFrmGoods::answerThatIsNoNumberStoresNothing_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("message");
    // A null string stands for cancel. Like an empty answer, it gives no message.
    QTest::newRow("cancel") << QString() << false;
    QTest::newRow("empty") << QString("") << false;
    QTest::newRow("letters") << QStringLiteral("خمسة") << true;
    QTest::newRow("a number and more") << QStringLiteral("12abc") << true;
    // Digits with a thousands separator are refused, though the card itself shows grouped values.
    QTest::newRow("grouped digits") << QStringLiteral("1,500") << true;
    QTest::newRow("blanks") << QStringLiteral("   ") << true;
}

void TestFrmGoods::answerThatIsNoNumberStoresNothing()
{
    QFETCH(QString, answer);
    QFETCH(bool, message);
    GoodsFixture card;
    card.openTeaAndSugar();

    // Neither a class that has a price nor one that has none gets a row or a price from it.
    for (int row : {1, 2}) {
        platform::DialogQueue::clear();
        platform::DialogQueue::queueInput(answer);
        const QString cell = card.grid()->TextMatrix(row, frmGoods::ColSellPrice);
        card.doubleClickCell(row, frmGoods::ColSellPrice);
        // The input box is always recorded. A refused answer adds a message with an exclamation
        // style.
        QCOMPARE(shown().size(), message ? 2 : 1);
        if (message) {
            QCOMPARE(shown().at(1).kind, QStringLiteral("MsgBox"));
            QCOMPARE(shown().at(1).title, QStringLiteral("سعر البيع"));
            QCOMPARE(shown().at(1).style & platform::vbExclamation, int(platform::vbExclamation));
        }
        // Class still holds only Sugar at 6, and the cell keeps the text it had.
        QCOMPARE(card.classRows(), (QList<QPair<QString, QVariant>>{{Sugar, 6.0}}));
        QCOMPARE(card.grid()->TextMatrix(row, frmGoods::ColSellPrice), cell);
    }
}

// Class keeps names of up to 50 characters; the stock holds longer ones.
void TestFrmGoods::failedWriteSaysWhyAndKeepsTheCell()
{
    // 51 characters, one more than Class keeps.
    const QString longName = QString(51, QChar(u'ب'));
    GoodsFixture card;
    card.file.insertMain(creditPurchase(D1, longName, 1, 3));
    card.open();
    platform::DialogQueue::queueInput(QStringLiteral("5"));
    card.doubleClickCell(1, frmGoods::ColSellPrice);
    QCOMPARE(shown().size(), 2);
    QCOMPARE(shown().at(1).style & platform::vbCritical, int(platform::vbCritical));
    // The message carries the database engine's text. The cell stays empty and Class gets no row.
    QVERIFY(shown().at(1).prompt.contains(QStringLiteral("CHECK constraint failed")));
    QVERIFY(card.classRows().isEmpty());
    QCOMPARE(card.grid()->TextMatrix(1, frmGoods::ColSellPrice), QString());
}

void TestFrmGoods::printsTheCardWithItsTitle()
{
    GoodsFixture card;
    insertShopHistory(card.file);
    card.open();
    platform::RecordingPrinter printer;
    core::setPrinter(&printer);
    QTest::mouseClick(card.w->cmdPrint, Qt::LeftButton);
    // The recording printer is released after the click, so it is not used past this test.
    core::setPrinter(nullptr);

    const QString title =
        QStringLiteral("بطاقة التموين كما في يوم ") +
        platform::formatDate(QDate::currentDate(), QStringLiteral("dddd dd / MM (MMMM) / yyyy م"));
    QCOMPARE(core::PrintTitle, title);
    // Five title lines, and a portrait page.
    QCOMPARE(core::TitlesCount, 5);
    QCOMPARE(printer.pages().size(), 1);
    const platform::RecordedPage& page = printer.pages().first();
    QCOMPARE(page.orientation, int(platform::vbPRORPortrait));
    const QStringList texts = page.texts();
    QVERIFY(texts.contains(title));
    // Every class and the totals row below the captions.
    for (const QString& text :
         {Rice, Sugar, Tea, Salt, Total, QStringLiteral("4,597.50"), QStringLiteral("الصنـــف ")})
        QVERIFY2(texts.contains(text), qPrintable(text));
}

void TestFrmGoods::menuOpensTheCardAndExitUnloadsIt()
{
    GoodsFixture card;
    insertShopHistory(card.file);
    core::frmZMDI* main = card.startMainWindow();
    // The menu action opens the card in the main window's MDI area rather than as a window of its
    // own.
    main->findChild<QAction*>(QStringLiteral("mnuGoods"))->trigger();

    auto* w = qobject_cast<frmGoods*>(core::instance(QStringLiteral("frmGoods")).loaded());
    QVERIFY(w);
    QCOMPARE(main->mdiArea()->activeSubWindow()->widget(), w);
    // The card opens maximized as the active subwindow.
    QVERIFY(main->mdiArea()->activeSubWindow()->isMaximized());
    // Tea is in row 3, the same place as on the card opened directly.
    QCOMPARE(w->msfView->TextMatrix(3, frmGoods::ColClass), Tea);

    QTest::mouseClick(w->cmdExit, Qt::LeftButton);
    // The exit button unloads the card, though only after the event loop runs, so QTRY waits for
    // it.
    QTRY_VERIFY(core::instance(QStringLiteral("frmGoods")).loaded() == nullptr);
}

SURBELAN_TEST_MAIN(TestFrmGoods)
#include "TestFrmGoods.moc"
