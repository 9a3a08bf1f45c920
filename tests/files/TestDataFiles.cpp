// Any data file, fresh or upgraded by Vantrel, opens in the standard sqlcipher tool and passes its
// check, and both kinds of file list, sort and group alike in the program.
#include "../upgrader/OldDataFile.h"
#include "TestMain.h"

#include "BoundCombo.h"
#include "DataFile.h"
#include "FlexGrid.h"
#include "JournalWindows.h"
#include "LedgerWindow.h"
#include "MessageBox.h"
#include "Program.h"
#include "ReportWindows.h"
#include "SqlFunctions.h"
#include "Sqlite.h"
#include "TestDataFile.h"
#include "Upgrade.h"
#include "Windows.h"
#include "frmBalance.h"
#include "frmBill.h"
#include "frmDay.h"
#include "frmGoods.h"

#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <algorithm>

namespace
{

const QByteArray Key = data::defaultKey();
const QString Payment = QStringLiteral("دفعة");

// Parties whose code points and Arabic order differ (alef with hamza above, waw with hamza, alef with
// hamza below, plain alef), and Latin names and classes in two cases.
const QStringList Parties = {QStringLiteral("احمد"),    QStringLiteral("ؤاد"),  QStringLiteral("Ali"),
                             QStringLiteral("إبراهيم"), QStringLiteral("أحمد"), QStringLiteral("ali"),
                             QStringLiteral("بكر")};
const QStringList Classes = {QStringLiteral("tea"), QStringLiteral("شاي"), QStringLiteral("Tea"),
                             QStringLiteral("أرز")};

// The same movements, as both layouts take them (the older one has no Sundries).
QList<QVariantMap> movements()
{
    QList<QVariantMap> rows;
    for (int i = 0; i < Parties.size(); ++i) {
        const QString day = QDate(2024, 1, 1 + i).toString(Qt::ISODate);
        const QString cls = Classes.at(i % Classes.size());
        rows << QVariantMap{{"TheDate", day},   {"Name", QStringLiteral("مورد")},
                            {"Class", cls},     {"Count", 10},
                            {"Price", 2.5 + i}, {"Comming", 10 * (2.5 + i)}};
        rows << QVariantMap{{"TheDate", day}, {"Name", Parties.at(i)}, {"Class", cls},     {"Count", -2},
                            {"Price", 5.1},   {"Export", 10.2},        {"BillNum", 1 + i}, {"BillType", 1}};
        rows << QVariantMap{{"TheDate", day},  {"Name", Parties.at(i)}, {"Cash", 1},
                            {"Type", Payment}, {"Comming", 0.1 * i},    {"BillType", 1}};
    }
    return rows;
}

// A fresh file made from the schema, and one of the older layout upgraded by Vantrel, with the same
// movements.
struct TwoFiles {
    TwoFiles()
    {
        for (const QVariantMap& row : movements()) {
            fresh.insertMain(row);
            old.insert(QStringLiteral("Main"), row);
        }
        if (upgrader::UpgradeDataFile(old.path(), Key).outcome != upgrader::UpgradeOutcome::Upgraded)
            qFatal("The older file was not upgraded");
    }
    // What Surbelan6's start-up does to the upgraded file.
    void startUpgraded() const { data::updateSchema(*old.open()); }

    testsupport::TestDataFile fresh;
    testsupport::OldDataFile old;
};

// A connection of the engine alone, as the sqlcipher tool makes it: nothing registered.
class PlainConnection
{
public:
    explicit PlainConnection(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_key(m_db, Key.constData(), int(Key.size()));
        rows(QStringLiteral("PRAGMA cipher_page_size = 4096"));
    }
    ~PlainConnection() { sqlite3_close_v2(m_db); }

    // The first column of every row, or the engine's message in `error`.
    QStringList rows(const QString& sql, QString* error = nullptr)
    {
        QStringList out;
        sqlite3_stmt* stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
                out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        if (rc != SQLITE_DONE && error)
            *error = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* m_db = nullptr;
};

// What the program shows of a file, window by window: the lists, grids and figures that order or
// group names and classes.
QStringList observe(std::unique_ptr<platform::Database> db)
{
    core::DB = std::move(db);
    reports::registerWindows();
    journal::registerWindows();
    core::instance(QStringLiteral("DebtorsLedger")).Sundries = false;
    core::instance(QStringLiteral("CreditorsLedger")).Sundries = false;
    const auto gridTexts = [](const platform::FlexGrid* grid) {
        QStringList cells;
        for (int r = 0; r < grid->Rows(); ++r)
            for (int c = 1; c < grid->Cols(); ++c)
                cells << grid->TextMatrix(r, c);
        return cells.join(u'|');
    };
    QStringList seen;
    for (const char* name : {"DebtorsLedger", "CreditorsLedger"}) {
        auto* ledger = core::windowOf<reports::LedgerWindow>(QLatin1String(name));
        seen << ledger->dbcName->items().join(u'|') << gridTexts(ledger->msfView);
    }
    seen << gridTexts(core::windowOf<reports::frmGoods>(QStringLiteral("frmGoods"))->msfView);
    auto* balance = core::windowOf<reports::frmBalance>(QStringLiteral("frmBalance"));
    for (const QLineEdit* box :
         {balance->txtBox, balance->txtComming, balance->txtExport, balance->txtGoods, balance->txtBalance})
        seen << box->text();
    auto* bill = core::windowOf<reports::frmBill>(reports::frmBill::InstanceName);
    seen << bill->dbcName->items().join(u'|') << gridTexts(bill->msfBillNumbers);
    auto* day = core::windowOf<journal::frmDay>(QStringLiteral("frmDay"));
    for (const char* list : {"dbcName(1)", "dbcClass(1)"})
        seen << day->findChild<platform::BoundCombo*>(QLatin1String(list))->items().join(u'|');
    core::clearWindows();
    core::DB.reset();
    return seen;
}

} // namespace

class TestDataFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::DialogQueue::enable(); }

    void plainConnectionReadsAndChecksEveryFile_data();
    void plainConnectionReadsAndChecksEveryFile();
    void sqlcipherToolChecksAFile();
    void freshAndUpgradedFilesListSortAndGroupAlike();
};

void TestDataFiles::plainConnectionReadsAndChecksEveryFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("fresh") << 0;
    QTest::newRow("upgraded by Vantrel") << 1;
    QTest::newRow("upgraded, then opened by Surbelan6") << 2;
}

void TestDataFiles::plainConnectionReadsAndChecksEveryFile()
{
    QFETCH(int, kind);
    TwoFiles files;
    if (kind == 2)
        files.startUpgraded();
    PlainConnection plain(kind == 0 ? files.fresh.path() : files.old.path());

    QString error;
    QCOMPARE(plain.rows(QStringLiteral("PRAGMA integrity_check"), &error), QStringList{"ok"});
    QCOMPARE(error, QString());
    const QStringList views =
        plain.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"));
    for (const char* view : {"Goods", "QCriditor", "Qdebtor"})
        QVERIFY2(views.contains(QLatin1String(view)), view);
    for (const QString& view : views) {
        plain.rows(QStringLiteral("SELECT * FROM ") + view, &error);
        QVERIFY2(error.isEmpty(), qPrintable(view + u' ' + error));
    }
    for (const char* sql : {"SELECT Name FROM Main ORDER BY Name", "SELECT Class FROM Main GROUP BY Class",
                            "SELECT Name FROM Class ORDER BY Name"}) {
        plain.rows(QLatin1String(sql), &error);
        QVERIFY2(error.isEmpty(), qPrintable(QLatin1String(sql) + u' ' + error));
    }
    QCOMPARE(plain.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE sql LIKE '%arabic%'")),
             QStringList());
}

// The command the README gives, with the tool of Debian's package sqlcipher.
void TestDataFiles::sqlcipherToolChecksAFile()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    QVERIFY2(!tool.isEmpty(), "the sqlcipher tool is missing (scripts/setup installs it)");
    TwoFiles files;
    files.startUpgraded();
    for (const QString& path : {files.fresh.path(), files.old.path()}) {
        QProcess check;
        check.start(tool,
                    {path, QStringLiteral("PRAGMA key = 'hd3rtyqemwcxi'; PRAGMA cipher_page_size = 4096; "
                                          "PRAGMA integrity_check;")});
        QVERIFY(check.waitForFinished(30000));
        QCOMPARE(check.readAllStandardError(), QByteArray());
        QCOMPARE(check.readAllStandardOutput(), QByteArray("ok\n"));
        QCOMPARE(check.exitCode(), 0);
    }
}

void TestDataFiles::freshAndUpgradedFilesListSortAndGroupAlike()
{
    TwoFiles files;
    files.startUpgraded();
    const QStringList fresh = observe(platform::Database::open(files.fresh.path(), Key));
    const QStringList upgraded = observe(platform::Database::open(files.old.path(), Key));
    QVERIFY(platform::DialogQueue::shown().isEmpty());
    QCOMPARE(upgraded, fresh);

    // The debtors' names: "Ali" and "ali" are one party, listed once, and all in the Arabic order,
    // which is not the order of the code points.
    const QStringList names = fresh.at(0).split(u'|');
    QCOMPARE(names.size(), Parties.size() - 1);
    QStringList arabic = names;
    std::sort(arabic.begin(), arabic.end(),
              [](const QString& a, const QString& b) { return platform::arabicCompare(a, b) < 0; });
    QCOMPARE(names, arabic);
    QStringList byCodePoint = names;
    byCodePoint.sort();
    QVERIFY(byCodePoint != names);
    // The journal's classes: "Tea" and "tea" are one class.
    QCOMPARE(fresh.last().split(u'|').size(), 3);
}

SURBELAN_TEST_MAIN(TestDataFiles)
#include "TestDataFiles.moc"
