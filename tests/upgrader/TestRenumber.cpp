/*
 * Tests the renumbering run behind the hidden Command2 button. It maps each Main.TransferNum
 * through the Transfers table, from a row's old TransferNum to that row's ID, shows three progress
 * steps, confirms with two boxes and then disables the button. A second run, and any file lacking
 * the expected key, table, rows or column, is refused with a message, the file left byte for byte
 * as it was and the button left enabled. Files come from OldDataFile built to an OldLayout; Window
 * picks the file so that Command2 is enabled; init resets the shared test state before each test.
 */
#include "Form1.h"
#include "MessageBox.h"
#include "OldDataFile.h"
#include "ProgressWatch.h"
#include "TestMain.h"
#include "VantrelTestSupport.h"

#include <QPushButton>
#include <QtTest>

using namespace platform;
using testsupport::OldDataFile;
using testsupport::OldLayout;
using testsupport::prompts;

namespace
{

// The key that transfer files are created with and that the run opens them with.
const QByteArray TransferKey = QByteArrayLiteral("glitempodura");
const QString Done = QStringLiteral("تم تحديث قاعدة البيانات بنجاح ") + QChar(10) +
                     QStringLiteral("قاعدة البيانات أصبحت جاهزة للعمل الآن");
const QString NeverTwice =
    QStringLiteral("لا تقم بتكرار عملية التعديل على نفس  قاعدة البيانات أكثر من مرة فذلك قد "
                   "يؤدي الى ظهور معلومات غير صحيحة في قاعدة البيانات");
const QString AlreadyRenumbered =
    QStringLiteral("تم تحديث أرقام التحويلات في قاعدة البيانات هذه من قبل ، وتكرار "
                   "العملية يؤدي الى ظهور معلومات غير صحيحة . لم يتم تغيير أي شيء .");

// Gives a file both Main.TransferNum and a Transfers table under TransferKey, which is what a
// successful run needs.
OldLayout transferLayout()
{
    OldLayout layout;
    layout.key = TransferKey;
    layout.transferNum = true;
    layout.transfers = true;
    return layout;
}

// Transfers rows as (ID, TransferNum) pairs.
using Pairs = QList<QPair<int, int>>;

// Writes the Transfers rows with their IDs as given, then one Main row per number in list order,
// so Main's IDs follow that order.
void fill(const OldDataFile& file, const Pairs& transfers, const QVariantList& numbers)
{
    auto db = file.open();
    for (const auto& [id, old] : transfers)
        db->execute(QStringLiteral("INSERT INTO Transfers (ID, TransferNum) VALUES (?, ?)"), {id, old});
    for (const QVariant& number : numbers)
        db->execute(QStringLiteral("INSERT INTO Main (TransferNum) VALUES (?)"), {number});
}

QVariantList transferNumbers(const OldDataFile& file)
{
    QVariantList numbers;
    // Ordering by ID returns the numbers in the order fill wrote them.
    Recordset rs = file.open()->openRecordset(QStringLiteral("SELECT TransferNum FROM Main ORDER BY ID"));
    for (; !rs.isEOF(); rs.MoveNext())
        numbers << rs.Fields(0).value();
    return numbers;
}

// The window with the file chosen, which enables the hidden step.
struct Window {
    // Choosing the file through the form enables Command2 as a user's choice would.
    explicit Window(const QString& path) { testsupport::chooseFile(form, path); }
    QPushButton* command2() { return form.findChild<QPushButton*>(QStringLiteral("Command2")); }
    Form1 form;
};

} // namespace

class TestRenumber : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { DialogQueue::enable(); }
    void init() { testsupport::resetVantrel(); }

    void renumbersEveryRowOnce_data();
    void renumbersEveryRowOnce();
    void secondRunIsRefused();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
};

void TestRenumber::renumbersEveryRowOnce_data()
{
    QTest::addColumn<Pairs>("transfers");
    QTest::addColumn<QVariantList>("before");
    QTest::addColumn<QVariantList>("after");
    // {1, 2} means the row with ID 1 had TransferNum 2, so Main's 2 becomes 1 and its 1 becomes 2;
    // 5 has no Transfers row and stays 5.
    QTest::newRow("swapped numbers") << Pairs{{1, 2}, {2, 1}} << QVariantList{1, 2, 5}
                                     << QVariantList{2, 1, 5};
    // Both 3s become 7; 4 is left as it is.
    QTest::newRow("one old number") << Pairs{{7, 3}} << QVariantList{3, 4, 3} << QVariantList{7, 4, 7};
    // Taken row by row, 1 -> 2 and then 2 -> 3 would end both rows at 3.
    QTest::newRow("chain") << Pairs{{2, 1}, {3, 2}} << QVariantList{1, 2} << QVariantList{2, 3};
    // Two rows share old number 9, so Main's 9 takes the lower ID, 4.
    QTest::newRow("shared old number, lower ID wins")
        << Pairs{{4, 9}, {6, 9}} << QVariantList{9} << QVariantList{4};
    // A NULL TransferNum stays NULL while the 2 beside it becomes 1.
    QTest::newRow("no number") << Pairs{{1, 2}} << QVariantList{QVariant(), 2} << QVariantList{QVariant(), 1};
}

void TestRenumber::renumbersEveryRowOnce()
{
    QFETCH(Pairs, transfers);
    QFETCH(QVariantList, before);
    QFETCH(QVariantList, after);
    OldDataFile file(transferLayout());
    fill(file, transfers, before);
    Window window(file.path());
    QVERIFY(window.command2()->isEnabled());

    // Records the captions, step counters and step lists the progress window shows during the run.
    testsupport::ProgressWatch watch;
    window.form.Command2_Click();

    QCOMPARE(transferNumbers(file), after);
    QCOMPARE(watch.captions, QStringList{QStringLiteral("تحديث أرقام التحويلات")});
    QCOMPARE(watch.steps, (QStringList{QStringLiteral("الخطوة 1 من 3"), QStringLiteral("الخطوة 2 من 3"),
                                       QStringLiteral("الخطوة 3 من 3")}));
    // The last list has the first two steps done and the third, saving, running.
    QCOMPARE(watch.lists.last(), QStringLiteral("✓ فتح قاعدة البيانات والتحقق منها\n"
                                                "✓ تحديث أرقام التحويلات في الحركات\n"
                                                "◀ حفظ التغييرات"));
    // The success box comes first, with no title; the warning against repeating the run follows.
    QCOMPARE(prompts(), (QStringList{Done, NeverTwice}));
    QCOMPARE(DialogQueue::shown().at(0).style, vbInformation | vbMsgBoxRight | vbMsgBoxRtlReading);
    QCOMPARE(DialogQueue::shown().at(0).title, QString());
    QCOMPARE(DialogQueue::shown().at(1).style, vbExclamation | vbMsgBoxRight | vbMsgBoxRtlReading);
    QCOMPARE(DialogQueue::shown().at(1).title, QStringLiteral("تحذير هام جداً"));
    // Disabling the button after success keeps this window from running the renumbering twice.
    QVERIFY(!window.command2()->isEnabled());
}

void TestRenumber::secondRunIsRefused()
{
    OldDataFile file(transferLayout());
    fill(file, {{1, 2}, {2, 1}}, {1, 2, 5});
    // A temporary window runs the first renumbering. Clearing then leaves only the second run's
    // boxes to check.
    Window(file.path()).form.Command2_Click();
    DialogQueue::clear();

    Window again(file.path());
    again.form.Command2_Click();

    QCOMPARE(prompts(), QStringList{AlreadyRenumbered});
    // The refused run leaves the numbers as the first run set them.
    QCOMPARE(transferNumbers(file), (QVariantList{2, 1, 5}));
    QVERIFY(again.command2()->isEnabled());
}

void TestRenumber::refusalsChangeNothing_data()
{
    // Each case gives the key the file is created with, whether Transfers exists, whether it gets
    // a row, whether Main has TransferNum, and the one message expected.
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("transfers");
    QTest::addColumn<bool>("transferRow");
    QTest::addColumn<bool>("transferNum");
    QTest::addColumn<QString>("message");
    // The file is created under a different key, so opening it with TransferKey fails.
    QTest::newRow("main data-file key")
        << QByteArrayLiteral("hd3rtyqemwcxi") << true << true << true
        << QStringLiteral("تعذر فتح قاعدة البيانات بكلمة المرور الخاصة بتحديث أرقام "
                          "التحويلات ، أو أن الملف ليس قاعدة بيانات البرنامج . لم يتم "
                          "تغيير أي شيء .");
    QTest::newRow("no Transfers") << TransferKey << false << false << true
                                  << QStringLiteral(
                                         "لا يوجد في قاعدة البيانات جدول التحويلات (Transfers) . لم يتم "
                                         "تغيير أي شيء .");
    QTest::newRow("empty Transfers") << TransferKey << true << false << true
                                     << QStringLiteral(
                                            "جدول التحويلات (Transfers) فارغ . لم يتم تغيير أي شيء .");
    QTest::newRow("no Main.TransferNum") << TransferKey << true << true << false
                                         << QStringLiteral("لا يوجد في جدول الحركات (Main) حقل رقم التحويل "
                                                           "(TransferNum) . لم يتم تغيير أي شيء .");
}

void TestRenumber::refusalsChangeNothing()
{
    QFETCH(QByteArray, key);
    QFETCH(bool, transfers);
    QFETCH(bool, transferRow);
    QFETCH(bool, transferNum);
    QFETCH(QString, message);
    OldLayout layout;
    layout.key = key;
    layout.transfers = transfers;
    layout.transferNum = transferNum;
    OldDataFile file(layout);
    // One Transfers row is enough to count as not empty.
    if (transferRow)
        file.insert(QStringLiteral("Transfers"), {{QStringLiteral("TransferNum"), 1}});
    // Bytes taken before the run must match those after it, so a refusal may not write to the file
    // at all.
    const QByteArray original = file.bytes();
    Window window(file.path());

    window.form.Command2_Click();

    QCOMPARE(prompts(), QStringList{message});
    QCOMPARE(DialogQueue::shown().at(0).style, vbExclamation | vbMsgBoxRight | vbMsgBoxRtlReading);
    QCOMPARE(file.bytes(), original);
    // After a refusal the button stays enabled, ready for another attempt.
    QVERIFY(window.command2()->isEnabled());
}

SURBELAN_TEST_MAIN(TestRenumber)
#include "TestRenumber.moc"
