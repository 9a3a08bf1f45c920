#include "DataFile.h"
#include "Errors.h"
#include "Form1.h"
#include "MessageBox.h"
#include "OldDataFile.h"
#include "ProgressWatch.h"
#include "TestDataFile.h"
#include "TestMain.h"
#include "Upgrade.h"
#include "VantrelTestSupport.h"

#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>
#include <QtTest>

using namespace platform;
using testsupport::OldDataFile;
using testsupport::OldLayout;
using testsupport::prompts;

namespace
{

// QChar(13) separates the question's three lines; every run through the window asks it first.
const QString Question = QStringLiteral("تحذير : قبل أن تقوم بتحديث قاعدة البيانات ") + QChar(13) +
                         QStringLiteral("يفضل أن تقوم بعمل نسخة احتياطية من قاعدة البيانات ") + QChar(13) +
                         QStringLiteral("هل تريد بالتأكيد تحديث قاعدة البيانات الآن ؟");
const QString Success = QStringLiteral("تمت عملية  تحديث قاعدة البيانات بنجاح");
const QString AlreadyUpgraded =
    QStringLiteral("قاعدة البيانات هذه محدثة من قبل ولا تحتاج إلى تحديث . لم يتم تغيير أي شيء .");
// Both flags are combined with the style of every message checked here.
constexpr int RightToLeft = vbMsgBoxRight | vbMsgBoxRtlReading;

// "abc" and "xyz" in the scrambled form the header is stored in.
const QString Abc = QStringLiteral("37636 38416 39204 ");
const QString Xyz = QStringLiteral("57600 58564 59536 ");

// Turns compact name-value pairs into a field map; a repeated name keeps its last value.
QVariantMap row(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    QVariantMap map;
    for (const auto& [key, value] : values)
        map.insert(QString::fromLatin1(key), value);
    return map;
}

// Chooses the file through the window's dialog, answers the question and runs the upgrade.
void upgradeThroughWindow(const QString& path, int answer = vbYes)
{
    // The answer must be queued before the click, because the question is asked while
    // AddTable_Click runs.
    Form1 form;
    testsupport::chooseFile(form, path);
    DialogQueue::queueAnswer(answer);
    form.AddTable_Click();
}

// Name -> type, NOT NULL, default and key of each column, as the engine reports them.
QMap<QString, QString> columnLayout(Database& db, const QString& table)
{
    QMap<QString, QString> layout;
    Statement info = db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (info.step())
        layout.insert(info.text(1),
                      QStringList{info.text(2), info.text(3), info.text(4), info.text(5)}.join(u'|'));
    return layout;
}

QStringList indexColumns(Database& db, const QString& index)
{
    QStringList columns;
    Statement info = db.prepare(QStringLiteral("PRAGMA index_info(%1)").arg(index));
    while (info.step())
        columns << info.text(2);
    return columns;
}

QList<QVariantList> rowsOf(Database& db, const QString& sql)
{
    // Keeps every row with its values in select order, so whole result sets can be compared at
    // once.
    QList<QVariantList> rows;
    Statement statement = db.prepare(sql);
    while (statement.step()) {
        QVariantList values;
        for (int i = 0; i < statement.columnCount(); ++i)
            values << statement.value(i);
        rows << values;
    }
    return rows;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing backup never equals the file's
    // real, non-empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { DialogQueue::enable(); }
    void init() { testsupport::resetVantrel(); }

    void upgradeKeepsRowsAndHeaderTexts();
    void upgradedLayoutIsTheProgramsLayout();
    void nullHeaderTextBecomesEmpty();
    void secondRunChangesNothing();
    void answeringNoChangesNothing();
    void emptyPathAsksForTheFileFirst();
    void errorHalfWayLeavesTheFileAsItWas_data();
    void errorHalfWayLeavesTheFileAsItWas();
    void keyComesFromTheSetting();
    void wrongKeyChangesNothing();
    void backupNeverOverwritesAnother();
    void backupThatCannotBeWrittenStopsTheUpgrade();
    void windowPaintsAndShowsTheBusyCursorWhileItUpgrades();
    void progressWindowShowsEachStep();
};

void TestUpgrade::upgradeKeepsRowsAndHeaderTexts()
{
    OldDataFile file;
    file.insert(QStringLiteral("Main"), row({{"TheDate", "2019-05-02"}, {"Name", "زيد"}, {"Export", 90.5}}));
    file.insert(
        QStringLiteral("Main"),
        row({{"TheDate", "2019-05-03"}, {"Name", "عمرو"}, {"Cash", 1}, {"Type", "دفعة"}, {"Comming", 40}}));
    const qint64 third =
        file.insert(QStringLiteral("Main"), row({{"Class", "سكر"}, {"Count", 5}, {"LastCase", "LastGoods"}}));
    // A gap in the keys: the upgrade must keep each row's own ID.
    file.open()->execute(QStringLiteral("DELETE FROM Main WHERE ID = ?"), {third - 1});
    file.setHeader(row({{"Right1", Abc}, {"Left1", Xyz}, {"Right2", Xyz + Abc}, {"Left2", QString()}}));
    // Only the old Main columns are listed, so the rows before and after compare without the
    // columns the upgrade adds.
    const QString oldColumns = QStringLiteral("ID, TheDate, Name, Comming, Export, Cash, BillNum, BillType, "
                                              "Class, Count, Price, Type, Notes, LastCase");
    const QList<QVariantList> before =
        rowsOf(*file.open(), QStringLiteral("SELECT %1 FROM Main ORDER BY ID").arg(oldColumns));
    // Taken before the run so the backup can be compared with it afterwards.
    const QByteArray original = file.bytes();

    upgradeThroughWindow(file.path());

    QCOMPARE(
        prompts(),
        (QStringList{Question, Success,
                     QStringLiteral("النسخة الاحتياطية من قاعدة البيانات كما كانت قبل التحديث محفوظة في :") +
                         QChar(13) + file.path() + QStringLiteral(".bak")}));
    QCOMPARE(DialogQueue::shown().at(1).style, vbInformation | RightToLeft);
    QCOMPARE(DialogQueue::shown().at(1).title, QString());

    auto db = file.open();
    QCOMPARE(rowsOf(*db, QStringLiteral("SELECT %1 FROM Main ORDER BY ID").arg(oldColumns)), before);
    // Every old row gets Sundries 0, and no other value appears.
    QCOMPARE(rowsOf(*db, QStringLiteral("SELECT DISTINCT Sundries FROM Main")),
             (QList<QVariantList>{{qint64(0)}}));
    QCOMPARE(db->openRecordset(QStringLiteral("SELECT * FROM Class")).RecordCount(), 0);

    // The bookkeeping program reads the first header row by field name at start-up.
    Recordset header = db->openRecordset(QStringLiteral("SELECT * FROM PageHeader"));
    // The header ends as one row whose scrambled texts come through unchanged.
    QCOMPARE(header.RecordCount(), 1);
    QCOMPARE(header.Fields(QStringLiteral("Right1")).text(), Abc);
    QCOMPARE(header.Fields(QStringLiteral("Left1")).text(), Xyz);
    QCOMPARE(header.Fields(QStringLiteral("Right2")).text(), Xyz + Abc);

    QCOMPARE(fileBytes(file.path() + QStringLiteral(".bak")), original);
}

void TestUpgrade::upgradedLayoutIsTheProgramsLayout()
{
    OldDataFile file;
    file.insert(QStringLiteral("Main"),
                row({{"Name", "زيد"}, {"Class", "سكر"}, {"Count", 4}, {"Price", 2.5}}));
    upgradeThroughWindow(file.path());

    testsupport::TestDataFile fresh;
    auto db = file.open();
    // Class and PageHeader are compared whole; of Main, only the added Sundries column is
    // compared.
    for (const QString& table : {QStringLiteral("Class"), QStringLiteral("PageHeader")})
        QCOMPARE(columnLayout(*db, table), columnLayout(fresh.db(), table));
    QCOMPARE(columnLayout(*db, QStringLiteral("Main")).value(QStringLiteral("Sundries")),
             columnLayout(fresh.db(), QStringLiteral("Main")).value(QStringLiteral("Sundries")));
    // The ledgers' covering index, as the bookkeeping program's start-up would make it.
    QVERIFY(!indexColumns(fresh.db(), QStringLiteral("MainLedger")).isEmpty());
    const QString ledgerIndex = QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'MainLedger'");
    // The upgraded file's MainLedger index has the very same SQL text as the fresh file's.
    QCOMPARE(db->openRecordset(ledgerIndex).Fields(0).text(),
             fresh.db().openRecordset(ledgerIndex).Fields(0).text());

    // Statements of the bookkeeping program that need the new layout.
    db->execute(
        QStringLiteral(
            "INSERT INTO Main (Sundries, Cash, Comming, Export, Name, Count, TheDate, Notes, Class, "
            "Price, BillNum, BillType) Values(True, False, 0, ?, ?, ?, #03/07/2024#, ?, ?, ?, ?, True)"),
        {30.0, QStringLiteral("عمرو"), -2, QString(), QStringLiteral("سكر"), 15.0, 1});
    db->execute(QStringLiteral("INSERT INTO Class (Name, SellPrice) VALUES (?, ?)"),
                {QStringLiteral("سكر"), 3.0});
    db->execute(QStringLiteral("UPDATE Class SET SellPrice = ? WHERE Name = ?"),
                {3.5, QStringLiteral("سكر")});
    db->execute(QStringLiteral("UPDATE PageHeader SET Right1 = ?, Left1 = ?, Right2 = ?, Left2 = ?"),
                {Abc, Abc, Abc, Abc});
    Recordset stock = db->openRecordset(QStringLiteral(
        "SELECT Goods.Counts, Class.SellPrice FROM Goods INNER JOIN Class ON Goods.Class = Class.Name"));
    QCOMPARE(stock.RecordCount(), 1);
    // The class's two Main rows count 4 and -2, and Goods reports 2.0.
    QCOMPARE(stock.Fields(0).number(), 2.0);
    QCOMPARE(stock.Fields(1).number(), 3.5);
    QCOMPARE(db->openRecordset(QStringLiteral("SELECT ID FROM Main WHERE Sundries=True")).RecordCount(), 1);
    // Class names are limited to 50 characters, so 51 are refused.
    QVERIFY_THROWS_EXCEPTION(DbError, db->execute(QStringLiteral("INSERT INTO Class (Name) VALUES (?)"),
                                                  {QString(51, QChar(u'ب'))}));
    // Class names sort as in a fresh file.
    for (const QString& name :
         {QStringLiteral("أرز"), QStringLiteral("Zinc"), QStringLiteral("بن"), QStringLiteral("apple")}) {
        db->execute(QStringLiteral("INSERT INTO Class (Name) VALUES (?)"), {name});
        fresh.db().execute(QStringLiteral("INSERT INTO Class (Name) VALUES (?)"), {name});
    }
    // Leaves out the name inserted earlier into the upgraded file only, so both sets hold the same
    // four names.
    const QString sorted = QStringLiteral("SELECT Name FROM Class WHERE Name <> 'سكر' ORDER BY Name");
    QCOMPARE(rowsOf(*db, sorted), rowsOf(fresh.db(), sorted));
}

void TestUpgrade::nullHeaderTextBecomesEmpty()
{
    OldDataFile file;
    file.setHeader(
        row({{"Right1", Abc}, {"Left1", QVariant()}, {"Right2", QVariant()}, {"Left2", QVariant()}}));
    upgradeThroughWindow(file.path());

    // Right1 keeps its text, and the three NULL texts read back as empty strings.
    QCOMPARE(rowsOf(*file.open(), QStringLiteral("SELECT Right1, Left1, Right2, Left2 FROM PageHeader")),
             (QList<QVariantList>{{Abc, QString(""), QString(""), QString("")}}));
}

void TestUpgrade::secondRunChangesNothing()
{
    OldDataFile file;
    upgradeThroughWindow(file.path());
    const QByteArray upgraded = file.bytes();
    DialogQueue::clear();

    upgradeThroughWindow(file.path());

    QCOMPARE(prompts(), (QStringList{Question, AlreadyUpgraded}));
    QCOMPARE(DialogQueue::shown().at(1).style, vbExclamation | RightToLeft);
    QCOMPARE(file.bytes(), upgraded);
    // A second backup would take the .1.bak name, because .bak already exists from the first run.
    QVERIFY(!QFileInfo::exists(file.path() + QStringLiteral(".1.bak")));
}

void TestUpgrade::answeringNoChangesNothing()
{
    OldDataFile file;
    const QByteArray original = file.bytes();

    upgradeThroughWindow(file.path(), vbNo);

    QCOMPARE(prompts(), QStringList{Question});
    // The question is asked with Yes and No buttons; answering No leaves the file unchanged and
    // writes no backup.
    QCOMPARE(DialogQueue::shown().at(0).style, vbExclamation | RightToLeft | vbYesNo);
    QCOMPARE(DialogQueue::shown().at(0).title, QStringLiteral("تحذير"));
    QCOMPARE(file.bytes(), original);
    QVERIFY(!QFileInfo::exists(file.path() + QStringLiteral(".bak")));
}

void TestUpgrade::emptyPathAsksForTheFileFirst()
{
    OldDataFile file;
    const QByteArray original = file.bytes();
    Form1 form;
    int dialogs = 0;
    form.setOpenDialog([&](QWidget*, const QString&) {
        ++dialogs;
        return file.path();
    });

    // With no file chosen, the run shows one box, opens the chooser once and fills the path, but
    // asks no question and changes nothing.
    form.AddTable_Click();

    QCOMPARE(DialogQueue::shown().size(), 1);
    QCOMPARE(DialogQueue::shown().at(0).prompt, QStringLiteral("من فضلك ... قم بجلب قاعدة البيانات أولاً . "));
    QCOMPARE(DialogQueue::shown().at(0).title, QStringLiteral("تحديث قاعدة البيانات"));
    QCOMPARE(DialogQueue::shown().at(0).style, vbExclamation | RightToLeft);
    QCOMPARE(dialogs, 1);
    QCOMPARE(form.findChild<QLineEdit*>(QStringLiteral("txtDatabasePath"))->text(), file.path());
    QCOMPARE(file.bytes(), original);
}

// Each case sets up a failure partway through; message is the engine's error text that must close
// the shown prompt.
void TestUpgrade::errorHalfWayLeavesTheFileAsItWas_data()
{
    QTest::addColumn<bool>("headerRow");
    QTest::addColumn<QString>("inTheWay");
    QTest::addColumn<QString>("message");
    // After Main and Class are changed, the header row is missing.
    QTest::newRow("no header row") << false << QString() << QStringLiteral("No current record.");
    // After the header row is deleted, the table that the header is rebuilt in already exists.
    QTest::newRow("rebuild blocked") << true << QStringLiteral("CREATE TABLE PageHeader_rebuild (X);")
                                     << QStringLiteral("table \"PageHeader_rebuild\" already exists");
}

void TestUpgrade::errorHalfWayLeavesTheFileAsItWas()
{
    QFETCH(bool, headerRow);
    QFETCH(QString, inTheWay);
    QFETCH(QString, message);
    OldLayout layout;
    layout.pageHeaderRow = headerRow;
    OldDataFile file(layout);
    file.insert(QStringLiteral("Main"), row({{"Name", "زيد"}, {"Export", 12}}));
    file.setHeader(row({{"Right1", Abc}}));
    // The blocking table is created before the bytes are taken, so it is part of the original.
    if (!inTheWay.isEmpty())
        file.open()->executeScript(inTheWay);
    const QByteArray original = file.bytes();

    upgradeThroughWindow(file.path());

    QCOMPARE(prompts().size(), 2);
    QCOMPARE(prompts().at(0), Question);
    // What happened in Arabic first, then the error as it was raised.
    QVERIFY(prompts().at(1).startsWith(QStringLiteral("لم يتم تحديث قاعدة البيانات ، وبقيت كما كانت .\n")));
    // The error text is followed by ')', which closes the Arabic explanation.
    QVERIFY2(prompts().at(1).endsWith(message + u')'), qPrintable(prompts().at(1)));
    QCOMPARE(DialogQueue::shown().at(1).style, int(vbOKOnly));
    QCOMPARE(DialogQueue::shown().at(1).title, QGuiApplication::applicationDisplayName()); // left out
    QCOMPARE(file.bytes(), original);
    // The file is unchanged and no rollback journal is left beside it.
    QVERIFY(!QFileInfo::exists(file.path() + QStringLiteral("-journal")));
    // The file is not reported as upgraded, so the run can be tried again.
    QVERIFY(!upgrader::IsUpgraded(*file.open()));
}

void TestUpgrade::keyComesFromTheSetting()
{
    OldLayout layout;
    layout.key = QByteArrayLiteral("another key");
    OldDataFile file(layout);
    // The run opens the file with the key stored under Data/Key in these settings.
    QSettings(QStringLiteral("Vantrel"), QStringLiteral("Vantrel"))
        .setValue(QStringLiteral("Data/Key"), QStringLiteral("another key"));

    upgradeThroughWindow(file.path());

    QCOMPARE(prompts().value(1), Success);
    QVERIFY(upgrader::IsUpgraded(*file.open()));
}

void TestUpgrade::wrongKeyChangesNothing()
{
    OldLayout layout;
    layout.key = QByteArrayLiteral("another key");
    OldDataFile file(layout);
    const QByteArray original = file.bytes();

    // With no matching setting the file cannot be opened; the run says so and makes no backup.
    upgradeThroughWindow(file.path());

    QCOMPARE(prompts().value(1),
             QStringLiteral("تعذر فتح قاعدة البيانات : كلمة المرور غير صحيحة أو أن الملف ليس قاعدة "
                            "بيانات البرنامج . لم يتم تغيير أي شيء ."));
    QCOMPARE(file.bytes(), original);
    QVERIFY(!QFileInfo::exists(file.path() + QStringLiteral(".bak")));
}

void TestUpgrade::backupNeverOverwritesAnother()
{
    OldDataFile file;
    const QByteArray original = file.bytes();
    QFile earlier(file.path() + QStringLiteral(".bak"));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier backup");
    earlier.close();

    upgradeThroughWindow(file.path());

    QCOMPARE(fileBytes(file.path() + QStringLiteral(".bak")), QByteArray("an earlier backup"));
    // An existing .bak is kept, and the new backup goes to .1.bak, which the closing prompt names.
    QCOMPARE(fileBytes(file.path() + QStringLiteral(".1.bak")), original);
    QVERIFY(prompts().value(2).endsWith(file.path() + QStringLiteral(".1.bak")));
}

void TestUpgrade::backupThatCannotBeWrittenStopsTheUpgrade()
{
    OldDataFile file;
    const QByteArray original = file.bytes();
    // A link into a folder that does not exist: the name is free, yet nothing can be written there.
    QVERIFY(
        QFile::link(file.folder() + QStringLiteral("/missing/folder"), file.path() + QStringLiteral(".bak")));

    upgradeThroughWindow(file.path());

    QCOMPARE(DialogQueue::shown().size(), 2);
    QVERIFY2(prompts().at(1).contains(QStringLiteral("تعذر عمل نسخة احتياطية من قاعدة البيانات في :\r") +
                                      file.path() + QStringLiteral(".bak\r")),
             qPrintable(prompts().at(1)));
    // The failure prompt names the backup path between carriage returns and ends by saying nothing
    // was upgraded.
    QVERIFY(prompts().at(1).endsWith(QStringLiteral("لم يتم تحديث قاعدة البيانات .)")));
    QCOMPARE(file.bytes(), original);
}

// A long history takes seconds to upgrade: meanwhile the window keeps painting under the busy cursor
// and cannot be closed; then the message says it is done.
void TestUpgrade::windowPaintsAndShowsTheBusyCursorWhileItUpgrades()
{
    OldDataFile file;
    // 100000 rows, with names cycling through 500 values, make the run long enough to sample while
    // it works.
    file.open()->execute(QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000) "
        "INSERT INTO Main (TheDate, Name, Export) SELECT '2019-05-02', 'زيد ' || (x % 500), x FROM n"));
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    testsupport::chooseFile(form, file.path());
    DialogQueue::queueAnswer(vbYes);

    // While the question is answered and no other message is shown yet, the work runs.
    const auto working = [] { return DialogQueue::shown().size() == 1; };
    struct Seen {
        int paints = 0;
        QList<Qt::CursorShape> cursors;
        bool closed = false;
    } seen;
    class PaintCount : public QObject
    {
    public:
        PaintCount(QWidget* window, std::function<void()> painted) : m_painted(std::move(painted))
        {
            window->installEventFilter(this);
        }

    protected:
        // Counts Paint events on the form and returns false so that they are still delivered.
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                m_painted();
            return false;
        }

    private:
        std::function<void()> m_painted;
    } paintCount(&form, [&] { seen.paints += working() ? 1 : 0; });
    QTimer watch;
    // This fires only if the run keeps handling events. Each tick records the override cursor
    // (Arrow if none), tries to close the form, and asks for a repaint.
    connect(&watch, &QTimer::timeout, [&] {
        if (!working())
            return;
        seen.cursors << (QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                        : Qt::ArrowCursor);
        // close() returning false means the close was refused, and one refusal is enough.
        seen.closed = seen.closed || !form.close();
        // Another window moved over it and away again.
        form.update();
    });
    watch.start(10);
    form.AddTable_Click();
    watch.stop();

    QCOMPARE(prompts().value(1), Success);
    QVERIFY(!seen.cursors.isEmpty());
    // Every sample shows the wait cursor; afterwards the override is gone and the window is still
    // open.
    QCOMPARE(seen.cursors.count(Qt::WaitCursor), seen.cursors.size());
    QVERIFY(seen.paints > 0);
    QVERIFY(seen.closed);
    QVERIFY(form.isVisible());
    QVERIFY(!QApplication::overrideCursor());
}

// The upgrade shows its steps in the progress window, each as it begins; a file upgraded already is
// refused at the first.
void TestUpgrade::progressWindowShowsEachStep()
{
    OldDataFile file;
    // Installed before the run, so it sees every step.
    testsupport::ProgressWatch watch;
    upgradeThroughWindow(file.path());
    QCOMPARE(prompts().value(1), Success);
    QCOMPARE(watch.captions, QStringList{QStringLiteral("تحديث قاعدة البيانات")});
    const QStringList names = upgrader::UpgradeSteps();
    QCOMPARE(names.size(), 6);
    QStringList counted, lists;
    for (int i = 0; i < names.size(); ++i) {
        counted << QStringLiteral("الخطوة %1 من 6").arg(i + 1);
        // The steps before it done, it running, the rest to come.
        QStringList lines;
        for (int j = 0; j < names.size(); ++j)
            lines << (j < i    ? ProgressWindow::DoneMark + u' ' + names.at(j)
                      : j == i ? ProgressWindow::RunningMark + u' ' + names.at(j)
                               : names.at(j));
        lists << lines.join(u'\n');
    }
    QCOMPARE(watch.steps, counted);
    QCOMPARE(watch.lists, lists);
    // At the third step, the literal text ties DoneMark to "✓" and fixes the names of the first
    // two steps.
    QVERIFY(lists.at(2).startsWith(QStringLiteral("✓ فتح قاعدة البيانات والتحقق منها\n✓ عمل نسخة")));
    QVERIFY(!QApplication::overrideCursor());

    DialogQueue::clear();
    watch.steps.clear();
    watch.lists.clear();
    upgradeThroughWindow(file.path());
    QCOMPARE(prompts().value(1), AlreadyUpgraded);
    // The upgraded file is refused at the first step, so only the first list is shown.
    QCOMPARE(watch.lists, QStringList{lists.first()});
}

SURBELAN_TEST_MAIN(TestUpgrade)
#include "TestUpgrade.moc"
