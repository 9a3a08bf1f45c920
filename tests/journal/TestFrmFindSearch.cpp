// The search window's searches: by name, class, amount and date, the advanced search with its
// criteria, the result label, typed wildcards and quotes, and sorting the rows found.
#include "FindFixture.h"
#include "TestMain.h"

#include "DatePicker.h"

#include <QComboBox>

#include <algorithm>

using namespace findtest;
using journal::frmFind;

namespace
{

// The label the window shows when a search lists no row; each test expects it whenever its
// expected list is empty, so the label and the row count are always checked together.
const QString NoneFound = QStringLiteral("لا يوجد أي سجل يحقق الشروط المطلوبة");
// A name that, pasted unescaped between quotes in a query, would close the quote and add an
// always-true condition; the tests expect it to match no row, so it has to reach the search as
// plain text.
const QString Breakout = QStringLiteral("x' OR 'a'='a");

// Builds the label for n rows found by filling %1 with the count, e.g. found(3) puts 3 between the
// brackets; tests compare it with find.result() after any search that lists rows.
QString found(int n)
{
    return QStringLiteral("تم العثور على ( %1 ) سجل").arg(n);
}

// The shop's IDs by name, as the tables below give them.
qint64 idOf(const Shop& s, const QString& name)
{
    // Maps the key words used in the data tables to the IDs of the Shop the fixture returns, so an
    // expected list such as {"payOut", "box"} can be written as text.
    const QHash<QString, qint64> ids{{"box", s.box},         {"payIn", s.payIn},
                                     {"expense", s.expense}, {"cashSale", s.cashSale},
                                     {"payOut", s.payOut},   {"stock", s.stock},
                                     {"debt", s.debt},       {"purchase", s.purchase},
                                     {"sale", s.sale},       {"saleToAliHasan", s.saleToAliHasan}};
    // An unknown key gives QHash's default 0 rather than an error, so a misspelt key in a table
    // shows up as a wrong ID in the failing comparison.
    return ids.value(name);
}

QList<qint64> idsOf(const Shop& s, const QStringList& names)
{
    // Keeps the order of the names, because listedIds() is compared as an ordered list.
    QList<qint64> ids;
    for (const QString& name : names)
        ids << idOf(s, name);
    return ids;
}

} // namespace

// Each test builds its own FindFixture, so the rows one test inserts do not reach the next.
class TestFrmFindSearch : public QObject
{
    Q_OBJECT

private slots:
    // Switched on once before the first test; numberBeyondADoubleFindsNothing later reads the
    // messages a search raised through find.shown().
    void initTestCase() { platform::DialogQueue::enable(); }

    void searchByName_data();
    void searchByName();
    void emptyTextMatchesEveryNamedRow();
    void nameSearchIsBlindToLatinCaseAndFollowsCorrections();
    void searchByClassFindsOpeningStockToo();
    void searchByAmount_data();
    void searchByAmount();
    void searchByDate_data();
    void searchByDate();
    void advancedSearch_data();
    void advancedSearch();
    void typedQuotesAreText();
    void sortingAmountsAsNumbers();
    void sortingCreditColumns();
    void advancedCashResultComesSortedByTheChosenKey();
    void numberBeyondADoubleFindsNothing_data();
    void numberBeyondADoubleFindsNothing();
};

// cash picks the mode, match is the index passed to searchName and names the expected values of
// column 8, in the order listed.
void TestFrmFindSearch::searchByName_data()
{
    QTest::addColumn<bool>("cash");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("match");
    QTest::addColumn<QStringList>("names");

    // The three match indices the rows below pass to searchName.
    const int anyPart = 0, start = 1, whole = 2;
    QTest::newRow("any part") << false << Ali << anyPart << QStringList{Ali, AliHasan};
    QTest::newRow("start") << false << Ali << start << QStringList{Ali, AliHasan};
    QTest::newRow("whole field") << false << Ali << whole << QStringList{Ali};
    QTest::newRow("inside a name") << false << QStringLiteral("حسن") << anyPart << QStringList{AliHasan};
    // The text occurs inside a name, but no name begins with it, so matching at the start lists
    // nothing and the label must read NoneFound.
    QTest::newRow("not at the start") << false << QStringLiteral("حسن") << start << QStringList{};
    // Cash mode searches the cash rows only, so of the two names containing Ali only Ali itself is
    // found.
    QTest::newRow("cash mode finds cash rows only") << true << Ali << anyPart << QStringList{Ali};
    // The user's wildcards stay wildcards.
    QTest::newRow("? one character") << false << QStringLiteral("ع?ر") << whole << QStringList{Omar};
    // # stands for one digit, so the pattern fits the name inserted with 7 but not the one with
    // 12; the next row needs ## for that one.
    QTest::newRow("# one digit") << false << QStringLiteral("عميل #") << whole
                                 << QStringList{QStringLiteral("عميل 7")};
    QTest::newRow("## two digits") << false << QStringLiteral("عميل ##") << whole
                                   << QStringList{QStringLiteral("عميل 12")};
    // A typed * matches any tail, so in cash mode the two names beginning with the typed letter,
    // Carried and Expense, are listed in name order.
    QTest::newRow("* typed") << true << QStringLiteral("م*") << whole << QStringList{Carried, Expense};
    // A leading [!..] set rejects names whose first character is in the set; among the credit
    // names only one is left.
    QTest::newRow("[!..] none of") << false << QStringLiteral("[!ع]*") << whole
                                   << QStringList{QStringLiteral("سعيد")};
}

void TestFrmFindSearch::searchByName()
{
    QFETCH(bool, cash);
    QFETCH(QString, text);
    QFETCH(int, match);
    QFETCH(QStringList, names);

    // A fresh shop plus two credit rows whose names differ only in their count of digits, for the
    // # and ## rows above.
    FindFixture find;
    find.insertShop();
    find.insert(creditRow(Day, QStringLiteral("عميل 7"), Tea, 1, 5));
    find.insert(creditRow(Day, QStringLiteral("عميل 12"), Tea, 1, 5));
    // The window opens in cash mode, so credit cases must switch with chooseMode(false) before
    // searching.
    frmFind* f = find.openFind();
    if (!cash)
        find.chooseMode(false);
    find.searchName(text, match);

    // Found in name order.
    QCOMPARE(find.column(8), names);
    // The label has to agree with the count: an empty list expects NoneFound, otherwise found(n)
    // with n the number of names.
    QCOMPARE(find.result(), names.isEmpty() ? NoneFound : found(int(names.size())));
    QVERIFY(f->msfView->isVisible());
    // The grid has one column more in cash mode, 13 against 12, so switching mode also changes the
    // columns shown.
    QCOMPARE(find.grid()->Cols(), cash ? 13 : 12);
}

void TestFrmFindSearch::emptyTextMatchesEveryNamedRow()
{
    FindFixture find;
    const Shop shop = find.insertShop();
    // A credit row with an empty name, which is not the same as the Null name of the opening
    // stock.
    const qint64 unnamed = find.insert(creditRow(Day, QString(""), Tea, 1, 5));
    find.openFind();
    find.chooseMode(false);

    // "**": every credit row with a name, an empty one included; the opening stock has none (Null).
    find.searchName(QString());
    // Five credit rows have a name, empty or not, and the row with the empty name is listed first.
    QCOMPARE(find.listedIds(),
             (QList<qint64>{unnamed, shop.debt, shop.purchase, shop.saleToAliHasan, shop.sale}));
    QCOMPARE(find.result(), found(5));

    // The whole field: only the empty name.
    find.searchName(QString(), 2);
    // Whole-field matching on empty text leaves only the row whose name is empty.
    QCOMPARE(find.listedIds(), QList<qint64>{unnamed});
}

// The names a search looks among come from the totals the data file keeps: a name written in
// another case, only on the other page, or corrected after the window opened is found as in Main.
void TestFrmFindSearch::nameSearchIsBlindToLatinCaseAndFollowsCorrections()
{
    FindFixture find;
    const qint64 first = find.insert(creditRow(Day, QStringLiteral("Nour Trading"), Tea, 1, 5));
    const qint64 second = find.insert(creditRow(Day, QStringLiteral("NOUR trading"), Tea, 2, 5, true));
    find.insert(cashRow(Day, Payment, QStringLiteral("nour trading"), "Comming", 10));
    find.openFind();
    find.chooseMode(false);
    // Both rows carry the same name apart from Latin case, so their relative order is not fixed;
    // sorting the IDs makes the comparison independent of it.
    const auto sortedIds = [&find] {
        QList<qint64> ids = find.listedIds();
        std::sort(ids.begin(), ids.end());
        return ids;
    };

    // Upper-case TRAD still finds both mixed-case names, since Latin case is ignored.
    find.searchName(QStringLiteral("TRAD"));
    QCOMPARE(sortedIds(), (QList<qint64>{first, second}));
    // Whole-field matching in lower case finds both credit rows; the cash row with that same name
    // stays out because the window is in credit mode.
    find.searchName(QStringLiteral("nour trading"), 2);
    QCOMPARE(sortedIds(), (QList<qint64>{first, second}));

    // Renames the first row directly in Main after the window opened; the following searches must
    // see the new name without reopening the window.
    core::DB->execute(QStringLiteral("UPDATE Main SET Name = ? WHERE ID = ?"),
                      {QStringLiteral("Basma"), first});
    find.searchName(QStringLiteral("trad"));
    QCOMPARE(find.listedIds(), QList<qint64>{second});
    find.searchName(QStringLiteral("bas"), 1);
    QCOMPARE(find.listedIds(), QList<qint64>{first});
    // After deleting the second row no credit row holds the name any longer, so the search lists
    // nothing and the label reads NoneFound.
    core::DB->execute(QStringLiteral("DELETE FROM Main WHERE ID = ?"), {second});
    find.searchName(QStringLiteral("trad"));
    QVERIFY(find.listedIds().isEmpty());
    QCOMPARE(find.result(), NoneFound);
}

void TestFrmFindSearch::searchByClassFindsOpeningStockToo()
{
    FindFixture find;
    // Opens a credit shop on the class page, with the class list already filled.
    const Shop shop = find.openShop(false, frmFind::ClassPage);
    frmFind* f = find.f;
    // The class list holds the two classes in this order, Sugar before Tea.
    QCOMPARE(f->dbcClassName->items(), (QStringList{Sugar, Tea}));

    // The search does not test LastCase: the opening stock, never listed, is found.
    f->dbcClassName->setText(Tea);
    find.click(f->cmdFindClass);
    // Three Tea rows, the opening stock listed first, then the purchase and the sale to Ali Hasan.
    QCOMPARE(find.listedIds(), (QList<qint64>{shop.stock, shop.purchase, shop.saleToAliHasan}));
    QCOMPARE(find.result(), found(3));

    // A single letter with match index 1 finds three rows; with index 2 the same letter finds
    // none, as no class consists of that letter alone.
    f->dbcClassName->setText(QStringLiteral("ش"));
    f->cmbSameClass->setCurrentIndex(1);
    find.click(f->cmdFindClass);
    QCOMPARE(find.listedIds().size(), 3);
    f->cmbSameClass->setCurrentIndex(2);
    find.click(f->cmdFindClass);
    QVERIFY(find.listedIds().isEmpty());
    QCOMPARE(find.result(), NoneFound);
}

void TestFrmFindSearch::searchByAmount_data()
{
    QTest::addColumn<bool>("cash");
    QTest::addColumn<int>("comparison");
    // comparison is the index into optCoust: 0 equal, 1 greater, 2 less and 3 between, as the row
    // names show.
    QTest::addColumn<QString>("amount"); // the amount box, or "from-to" for between
    QTest::addColumn<bool>("comming");
    QTest::addColumn<QStringList>("rows");

    // The money in of the shop's cash rows is 0, 0, 400, 1000.5 and 1500, so = 400 finds the box
    // alone.
    QTest::newRow("= in") << true << 0 << "400" << true << QStringList{"box"};
    // Above 500 leaves 1000.5 and 1500, the cash sale and the payment in.
    QTest::newRow("> in") << true << 1 << "500" << true << QStringList{"cashSale", "payIn"};
    // By value: 1000.5 is not below 1000 although its text sorts before it.
    QTest::newRow("< in") << true << 2 << "1000" << true << QStringList{"payOut", "box", "expense"};
    QTest::newRow("between, both ends included")
        << true << 3 << "90-200" << false << QStringList{"payOut", "expense"};
    // An empty box is read as 0, and with money out chosen the three cash rows without money out
    // are found.
    QTest::newRow("an empty box counts as 0")
        << true << 0 << "" << false << QStringList{"cashSale", "payIn", "box"};
    // The grouping comma ends the number, so "1,500" is read as 1, and only the purchase has more
    // than 1 coming in.
    QTest::newRow("a grouped amount reads its first digits")
        << false << 1 << "1,500" << true << QStringList{"purchase"};
    QTest::newRow("= sale") << false << 0 << "250" << false << QStringList{"sale"};
    // "-" splits into two empty texts, so the range is 0 to 0 and every credit row without money
    // out is found.
    QTest::newRow("an empty range is 0 to 0")
        << false << 3 << "-" << true << QStringList{"stock", "debt", "saleToAliHasan", "sale"};
    QTest::newRow("nothing") << false << 0 << "7" << true << QStringList{};
}

void TestFrmFindSearch::searchByAmount()
{
    QFETCH(bool, cash);
    QFETCH(int, comparison);
    QFETCH(QString, amount);
    QFETCH(bool, comming);
    QFETCH(QStringList, rows);

    FindFixture find;
    const Shop shop = find.openShop(cash, frmFind::AmountPage);
    frmFind* f = find.f;
    // The option chooses the comparison before the amount is filled in, so the between case reads
    // txtFrom and txtTo instead of txtCoust.
    find.click(f->optCoust[comparison]);
    find.click(comming ? f->optCommingFind : f->optExportFind);
    if (comparison == 3) {
        // Splits "from-to" on the dash, e.g. "90-200" gives 90 and 200 typed through the number
        // filter; "-" gives two empty texts.
        find.type(f->txtFrom, amount.section(u'-', 0, 0));
        find.type(f->txtTo, amount.section(u'-', 1, 1));
    } else {
        // A pasted text does not go through the number filter.
        find.put(f->txtCoust, amount);
    }
    find.click(f->cmdFindCoust);
    QCOMPARE(find.listedIds(), idsOf(shop, rows));
    QCOMPARE(find.result(), rows.isEmpty() ? NoneFound : found(int(rows.size())));
}

void TestFrmFindSearch::searchByDate_data()
{
    QTest::addColumn<bool>("cash");
    QTest::addColumn<QDate>("from"); // the day alone when to is not valid
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("rows");

    // Two cash rows fall on Day itself: the expense and the cash sale.
    QTest::newRow("one day") << true << Day << QDate() << QStringList{"expense", "cashSale"};
    QTest::newRow("period, both ends included")
        << true << Day.addDays(-1) << Day.addDays(1) << QStringList{"payIn", "expense", "cashSale", "payOut"};
    QTest::newRow("credit period with the opening rows")
        << false << Day.addDays(-10) << Day.addDays(-2) << QStringList{"stock", "debt", "purchase"};
    // No credit row falls on the day before, so the list is empty and the label reads NoneFound.
    QTest::newRow("a day without movements") << false << Day.addDays(-1) << QDate() << QStringList{};
}

void TestFrmFindSearch::searchByDate()
{
    QFETCH(bool, cash);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, rows);

    FindFixture find;
    const Shop shop = find.openShop(cash, frmFind::DatePage);
    frmFind* f = find.f;
    // The option chooses which pickers the search reads: dtp[1] and dtp[2] for a period, dtp[0]
    // for a single day.
    if (to.isValid()) {
        find.click(f->optBetween);
        f->dtp[1]->setValue(from);
        f->dtp[2]->setValue(to);
    } else {
        find.click(f->optDay);
        f->dtp[0]->setValue(from);
    }
    find.click(f->cmdFindDate);
    QCOMPARE(find.listedIds(), idsOf(shop, rows));
    QCOMPARE(find.result(), rows.isEmpty() ? NoneFound : found(int(rows.size())));
}

void TestFrmFindSearch::advancedSearch_data()
{
    QTest::addColumn<bool>("cash");
    // Ticked criteria: "name" (with "match"), "class", "day" or "from" and "to", "bill", and the
    // item chosen in "tie", "type" and "books".
    QTest::addColumn<QVariantMap>("criteria");
    QTest::addColumn<QStringList>("rows");

    // With no criterion ticked the search lists every credit row, the opening stock included, in
    // stored order.
    QTest::newRow("nothing ticked: every credit row, opening stock included")
        << false << QVariantMap{} << QStringList{"stock", "debt", "purchase", "sale", "saleToAliHasan"};
    QTest::newRow("name and class") << false << QVariantMap{{"name", Ali}, {"match", 0}, {"class", Tea}}
                                    << QStringList{"purchase", "saleToAliHasan"};
    QTest::newRow("whole name in a period")
        << false << QVariantMap{{"name", Ali}, {"match", 2}, {"from", Day.addDays(-3)}, {"to", Day}}
        << QStringList{"purchase"};
    QTest::newRow("sales of a day") << false << QVariantMap{{"day", Day}, {"tie", 1}}
                                    << QStringList{"sale", "saleToAliHasan"};
    // The operation type is ignored in credit mode, so choosing item 2 still lists every credit
    // row.
    QTest::newRow("operation type counts in cash mode only")
        << false << QVariantMap{{"type", 2}}
        << QStringList{"stock", "debt", "purchase", "sale", "saleToAliHasan"};
    // Receipt number 4 belongs to the cash sale alone.
    QTest::newRow("receipt number") << true << QVariantMap{{"bill", "4"}} << QStringList{"cashSale"};
    QTest::newRow("payments of the debts books")
        << true << QVariantMap{{"type", 0}, {"books", 1}} << QStringList{"payIn"};
    QTest::newRow("sundries books") << true << QVariantMap{{"books", 0}} << QStringList{"payOut"};
    // Cash results come sorted by money in, ascending.
    QTest::newRow("money in") << true << QVariantMap{{"tie", 0}} << QStringList{"box", "cashSale", "payIn"};
    // The whole-field name search treats the quotes as part of the name, which no row has.
    QTest::newRow("a name breaking out of its quotes")
        << true << QVariantMap{{"name", Breakout}, {"match", 2}} << QStringList{};
}

void TestFrmFindSearch::advancedSearch()
{
    QFETCH(bool, cash);
    QFETCH(QVariantMap, criteria);
    QFETCH(QStringList, rows);

    FindFixture find;
    const Shop shop = find.openShop(cash, frmFind::AdvancedPage);
    frmFind* f = find.f;
    // Each criterion is ticked before its value is set, as a user would do.
    if (criteria.contains("name")) {
        find.click(f->CheckName);
        find.put(f->dbcNameAdv, criteria["name"].toString());
        f->cmbSameAdv->setCurrentIndex(criteria["match"].toInt());
    }
    if (criteria.contains("class")) {
        find.click(f->chkClassName);
        find.put(f->dbcClassNameAdv, criteria["class"].toString());
    }
    if (criteria.contains("day") || criteria.contains("from")) {
        find.click(f->CheckDate);
        if (criteria.contains("day")) {
            f->dtp[3]->setValue(criteria["day"].toDate());
        } else {
            find.click(f->optBetweenAdv);
            f->dtp[4]->setValue(criteria["from"].toDate());
            f->dtp[5]->setValue(criteria["to"].toDate());
        }
    }
    if (criteria.contains("bill")) {
        find.click(f->chkBillNum);
        find.type(f->txtBillNumF, criteria["bill"].toString());
    }
    // Pairs each combo criterion with its check box; they are set directly rather than clicked, so
    // a hidden pair can still be ticked.
    const QList<std::pair<const char*, std::pair<QCheckBox*, QComboBox*>>> lists{
        {"tie", {f->chkTieType, f->cmbTieType}},
        {"type", {f->chkType, f->cmbType}},
        {"books", {f->chkSundriesF, f->cmbSundries}}};
    for (const auto& [key, criterion] : lists) {
        if (!criteria.contains(key))
            continue;
        // A hidden criterion is ticked as it was before switching modes.
        criterion.first->setChecked(true);
        criterion.second->setCurrentIndex(criteria[key].toInt());
    }
    find.click(f->cmdFindAdv);
    // The expected IDs are compared in order, so the result's order is checked too.
    QCOMPARE(find.listedIds(), idsOf(shop, rows));
    QCOMPARE(find.result(), rows.isEmpty() ? NoneFound : found(int(rows.size())));
}

void TestFrmFindSearch::typedQuotesAreText()
{
    FindFixture find;
    find.insertShop();
    // A cash row whose name holds a quote, searched for at the end of the test.
    const qint64 oneil = find.insert(cashRow(Day, Payment, QStringLiteral("O'Neil"), "Comming", 5));
    frmFind* f = find.openFind();
    // A snapshot of every Main row, compared after the class search to show the typed statement
    // changed nothing.
    const QList<QVariantMap> before = find.mainRows();

    // A name made to break out of its quotes is only a name, which no row has.
    for (int match : {0, 1, 2}) {
        find.searchName(Breakout, match);
        QVERIFY(find.listedIds().isEmpty());
        QCOMPARE(find.result(), NoneFound);
    }
    find.chooseMode(false);
    find.choosePage(frmFind::ClassPage);
    // The class text closes its quote and appends a delete statement; the search must list nothing
    // and leave Main as it was.
    find.put(f->dbcClassName, QStringLiteral("x'; DELETE FROM Main; --"));
    find.click(f->cmdFindClass);
    QVERIFY(find.listedIds().isEmpty());
    QCOMPARE(find.mainRows(), before);

    // A name holding a quote is found as typed.
    find.chooseMode(true);
    // Back in cash mode, where the O'Neil row lives, the quote is matched as typed.
    find.searchName(QStringLiteral("O'Neil"), 2);
    QCOMPARE(find.listedIds(), QList<qint64>{oneil});
}

void TestFrmFindSearch::sortingAmountsAsNumbers()
{
    FindFixture find;
    const Shop shop = find.openShop(true, frmFind::AdvancedPage);
    frmFind* f = find.f;

    // Money in: 0, 0, 400, 1000.5, 1500 (as texts "1000.5" and "1500" would come before "400").
    find.pick(f->cmbOrderCash, 0);
    QCOMPARE(find.listedIds(),
             (QList<qint64>{shop.expense, shop.payOut, shop.box, shop.cashSale, shop.payIn}));
    // After sorting, the grid selects column 11, money in, from row 1 down to row 5, i.e. the five
    // rows listed.
    QCOMPARE(f->msfView->Col(), 11);
    QCOMPARE(f->msfView->Row(), 1);
    QCOMPARE(f->msfView->RowSel(), 5);

    // Descending; the two rows without money in keep their order.
    find.click(f->optDesc);
    QCOMPARE(find.listedIds(),
             (QList<qint64>{shop.payIn, shop.cashSale, shop.box, shop.expense, shop.payOut}));

    // Money out, descending: 200, 90, then the rows without.
    find.pick(f->cmbOrderCash, 1);
    // Column 10 is money out; sorted descending as numbers: 200, 90, then the three zeros.
    QCOMPARE(find.column(10), (QStringList{"200", "90", "0", "0", "0"}));

    // A refresh brings back the statement's order.
    f->datView->Refresh();
    // Refresh reloads the rows unsorted: box, payment in, expense, cash sale, payment out.
    QCOMPARE(find.listedIds(),
             (QList<qint64>{shop.box, shop.payIn, shop.expense, shop.cashSale, shop.payOut}));
}

void TestFrmFindSearch::sortingCreditColumns()
{
    FindFixture find;
    const Shop shop = find.openShop(false, frmFind::AdvancedPage);
    frmFind* f = find.f;

    find.pick(f->cmbOrderFuture, 1); // sales
    // Sales in column 9 sort as numbers, so 40 comes before 250 and 300.
    QCOMPARE(find.column(9), (QStringList{"0", "40", "250", "300"}));
    find.pick(f->cmbOrderFuture, 3); // classes; the debt has none
    // The debt has no class, so ascending order lists it first; the grid then selects column 6.
    QCOMPARE(find.listedIds(), (QList<qint64>{shop.debt, shop.sale, shop.purchase, shop.saleToAliHasan}));
    QCOMPARE(f->msfView->Col(), 6);
    find.click(f->optDesc);
    find.pick(f->cmbOrderFuture, 2); // names
    // The direction was set before choosing the key, and the names come out in descending order
    // straight away.
    QCOMPARE(find.column(8), (QStringList{Omar, AliHasan, Ali, QStringLiteral("سعيد")}));

    // The credit advanced search is not sorted until a key or a direction is chosen.
    find.click(f->cmdFindAdv);
    // The new search lists the rows unsorted, opening stock first, even though a key and direction
    // were chosen before.
    QCOMPARE(find.listedIds(),
             (QList<qint64>{shop.stock, shop.debt, shop.purchase, shop.sale, shop.saleToAliHasan}));
}

void TestFrmFindSearch::advancedCashResultComesSortedByTheChosenKey()
{
    FindFixture find;
    const Shop shop = find.openShop(true, frmFind::AdvancedPage);
    frmFind* f = find.f;
    // Statements, descending, chosen before the search; unlike credit mode, the cash result comes
    // already sorted by them.
    find.pick(f->cmbOrderCash, 2); // statements
    find.click(f->optDesc);
    find.click(f->cmdFindAdv);
    QCOMPARE(find.column(8), (QStringList{Expense, Carried, Omar, Ali, QStringLiteral("زبون")}));
    // The expense statement sorts first in descending order, so its row heads the list.
    QCOMPARE(find.listedIds().first(), shop.expense);
    QCOMPARE(find.result(), found(5));
}

void TestFrmFindSearch::numberBeyondADoubleFindsNothing_data()
{
    QTest::addColumn<int>("page");
    // The comparison is -1 for the receipt number, which lives on the advanced page and uses no
    // optCoust.
    QTest::addColumn<int>("comparison"); // of the amount page
    QTest::addColumn<QString>("box");
    QTest::newRow("amount equal to it") << int(frmFind::AmountPage) << 0 << "txtCoust";
    QTest::newRow("amount below it") << int(frmFind::AmountPage) << 2 << "txtCoust";
    QTest::newRow("range up to it") << int(frmFind::AmountPage) << 3 << "txtTo";
    QTest::newRow("receipt number") << int(frmFind::AdvancedPage) << -1 << "txtBillNumF";
}

// A number typed beyond the range of a double cannot be read: the search finds nothing, says why
// and puts the focus back into the box.
void TestFrmFindSearch::numberBeyondADoubleFindsNothing()
{
    QFETCH(int, page);
    QFETCH(int, comparison);
    QFETCH(QString, box);
    FindFixture find;
    find.openShop(true, page);
    frmFind* f = find.f;
    if (page == frmFind::AmountPage)
        find.click(f->optCoust[comparison]);
    else
        find.click(f->chkBillNum);
    // 400 nines is far beyond the largest double, about 1.8e308, a number with 309 digits.
    find.type(find.box(box), QString(400, u'9'));

    find.click(page == frmFind::AmountPage ? f->cmdFindCoust : f->cmdFindAdv);

    QVERIFY(find.listedIds().isEmpty());
    QCOMPARE(find.result(), NoneFound);
    // Exactly one message is shown, and its prompt holds the text that explains why.
    QCOMPARE(find.shown().size(), 1);
    QVERIFY(find.shown().at(0).prompt.contains(QStringLiteral("أكبر مما يمكن حسابه")));
    // The focus goes back to the box that held the number, so it can be corrected at once.
    QCOMPARE(f->focusWidget(), find.box(box));
    // The grid stays visible even though it is empty.
    QVERIFY(find.grid()->isVisible());
}

SURBELAN_TEST_MAIN(TestFrmFindSearch)
#include "TestFrmFindSearch.moc"
