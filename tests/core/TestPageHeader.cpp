/*
 * Drives the page header editor window by keyboard and mouse. It checks that the window shows the
 * four header texts held in the HdrRight1, HdrLeft1, HdrRight2 and HdrLeft2 globals, that a save
 * writes them through CodeText into every PageHeader row and into those globals, and that the next
 * printed page uses them. init builds a fresh test data file whose header rows hold the scrambled
 * Before texts, hands its database to DB and sets the globals to Before. Every way of leaving
 * without saving must leave both stores untouched. A failed save must keep the window open with
 * its texts until a retry succeeds.
 */
#include "CoreWindows.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "PrintGraid.h"
#include "Program.h"
#include "ProgramFolder.h"
#include "RecordingPrinter.h"
#include "Scramble.h"
#include "TestDataFile.h"
#include "TestMain.h"
#include "Windows.h"
#include "frmPageHeader.h"
#include "frmZMDI.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace core;
using platform::PrintRecord;
using platform::DialogQueue::shown;
using testsupport::TestDataFile;

namespace
{

// The expected window title, which is also the title of the error box that a failed save shows.
const QString Caption = QStringLiteral("بيانات رأس الصفحة");

// The header as the fixture starts: in memory and, scrambled, in the file.
const QStringList Before{QStringLiteral("محل قديم"), QStringLiteral("هاتف 1"), QStringLiteral("سطر قديم"),
                         QStringLiteral("عنوان قديم")};

// The order matches Before and headerInMemory: first row right, first row left, second row right,
// second row left. The tests index all three lists with the same i.
QList<QLineEdit*> boxes(frmPageHeader* editor)
{
    return {editor->txtFirstRight, editor->txtFirstLeft, editor->txtSecondRight, editor->txtSecondLeft};
}

// A snapshot of the four globals in the same order as boxes, so it compares directly with a list
// of typed texts.
QStringList headerInMemory()
{
    return {HdrRight1, HdrLeft1, HdrRight2, HdrLeft2};
}

// The four columns of every row of PageHeader, as stored.
QList<QStringList> headerRows()
{
    // There is no WHERE clause, so every row is read. Each test compares against rows that are all
    // equal, so the row order does not matter.
    platform::Recordset rs =
        DB->openRecordset(QStringLiteral("SELECT Right1, Left1, Right2, Left2 FROM PageHeader"));
    QList<QStringList> rows;
    for (; !rs.isEOF(); rs.MoveNext())
        rows.append({rs.Fields(0).text(), rs.Fields(1).text(), rs.Fields(2).text(), rs.Fields(3).text()});
    return rows;
}

// Gives the expected stored form of each text, in the same order, because the file keeps the
// header only in CodeText form.
QStringList scrambled(const QStringList& texts)
{
    QStringList out;
    for (const QString& text : texts)
        out.append(CodeText(text));
    return out;
}

// Gives one bound value per text, in order, to fill the four ? placeholders of the UPDATE in init.
platform::Params asParams(const QStringList& texts)
{
    return platform::Params(texts.cbegin(), texts.cend());
}

// Key by key, as a user types (Arabic too).
void retype(QLineEdit* box, const QString& text)
{
    // Select-all followed by Delete clears the box through key events rather than setText. Each
    // character is then sent as text with Key_unknown, so characters without a key code, such as
    // Arabic letters, still arrive.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Returns the first text record equal to text, or a default record whose empty text tells the
// caller nothing was found.
PrintRecord printed(const platform::RecordedPage& page, const QString& text)
{
    for (const PrintRecord& r : page.ofKind(PrintRecord::Text)) {
        if (r.text == text)
            return r;
    }
    return {};
}

// One page printed with the header in memory.
platform::RecordedPage printOnePage()
{
    // The recording printer is the global printer only for this one print. It is removed before it
    // goes out of scope, so Printer() is never left pointing at a destroyed object.
    platform::RecordingPrinter printer;
    setPrinter(&printer);
    // A 2 by 2 grid with one fixed caption row. Only column 1 carries text, so the header lines
    // are the main texts on the page.
    platform::FlexGrid grid;
    grid.setCols(2);
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setColWidth(1, 1500);
    grid.setTextMatrix(0, 1, QStringLiteral("الاسم"));
    grid.setTextMatrix(1, 1, QStringLiteral("زيد"));
    // Clears the title so that no title left by another test shows up among the printed texts.
    PrintTitle = QString();
    // Prints one row starting at row 1, in portrait, with 5 title entries: the heading plus the
    // four header texts, without receipt lines.
    PrintGraid(&grid, 1, 1, platform::vbPRORPortrait, 5, Printer());
    setPrinter(nullptr);
    // value(0) gives an empty page if nothing was printed, so the later checks fail instead of
    // reading out of range.
    return printer.pages().value(0);
}

} // namespace

class TestPageHeader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheHeaderInMemory();
    void saveStoresScrambledAndPrintsAtOnce_data();
    void saveStoresScrambledAndPrintsAtOnce();
    void exitChangesNothing_data();
    void exitChangesNothing();
    void failedSaveKeepsWindowAndTexts_data();
    void failedSaveKeepsWindowAndTexts();

private:
    frmPageHeader* openEditor();

    // Owns the temporary data file. Its database is moved into DB in init, and cleanup releases DB
    // before this file.
    std::unique_ptr<TestDataFile> m_data;
};

void TestPageHeader::initTestCase()
{
    // Right-to-left layout is what puts each right-hand box to the right in
    // showsTheHeaderInMemory. DialogQueue records message boxes into shown() and answers them from
    // a queue instead of blocking.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    platform::DialogQueue::enable();
}

void TestPageHeader::init()
{
    // Dialogs and windows are cleared, then the windows are registered again, so each test opens a
    // new editor instance.
    platform::DialogQueue::clear();
    clearWindows();
    registerCoreWindows();
    m_data = std::make_unique<TestDataFile>();
    // Points the program folder at the fixture, so MDIForm_Load in
    // saveStoresScrambledAndPrintsAtOnce reads this copy.
    platform::setProgramFolder(m_data->folder());
    // Writes the scrambled Before texts into every header row through the fixture's own handle,
    // before the handle is taken into DB.
    m_data->db().execute(QStringLiteral("UPDATE PageHeader SET Right1 = ?, Left1 = ?, Right2 = ?, Left2 = ?"),
                         asParams(scrambled(Before)));
    DB = m_data->take();
    // The globals are set to match the file, which is the state the editor is expected to show.
    HdrRight1 = Before.at(0);
    HdrLeft1 = Before.at(1);
    HdrRight2 = Before.at(2);
    HdrLeft2 = Before.at(3);
}

void TestPageHeader::cleanup()
{
    // Windows and the printer are released first, then DB, then the data file it came from, and
    // last the program folder.
    clearWindows();
    setPrinter(nullptr);
    DB.reset();
    m_data.reset();
    platform::setProgramFolder(QString());
}

frmPageHeader* TestPageHeader::openEditor()
{
    // Looks the editor up by its instance name. Showing it is needed for the position checks and
    // for key events to reach it.
    auto* editor = windowOf<frmPageHeader>(frmPageHeader::InstanceName);
    editor->show();
    return editor;
}

void TestPageHeader::showsTheHeaderInMemory()
{
    frmPageHeader* editor = openEditor();
    QCOMPARE(editor->windowTitle(), Caption);
    QCOMPARE(editor->Label1->text(), QStringLiteral("بسم الله الرحمن الرحيم"));
    QStringList shownTexts;
    for (QLineEdit* box : boxes(editor))
        shownTexts.append(box->text());
    QCOMPARE(shownTexts, Before);
    // The right-hand box of each row stands on the right.
    QVERIFY(editor->txtFirstRight->x() > editor->txtFirstLeft->x());
    QVERIFY(editor->txtSecondRight->x() > editor->txtSecondLeft->x());
    QVERIFY(editor->txtFirstRight->y() < editor->txtSecondRight->y());
}

void TestPageHeader::saveStoresScrambledAndPrintsAtOnce_data()
{
    // rowsBefore is how many PageHeader rows exist before the save; texts are the four texts
    // typed, in boxes order.
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<QStringList>("texts");
    const QStringList arabic{QStringLiteral("محلات الأمانة"), QStringLiteral("هاتف 0123"),
                             QStringLiteral("لتجارة المواد الغذائية"), QStringLiteral("الشارع العام")};
    QTest::newRow("Arabic texts") << 1 << arabic;
    // Quotes, ampersand, percent, underscore and star must be stored and printed exactly as typed.
    QTest::newRow("quotes and wildcards")
        << 1 << QStringList{"O'Neil & Sons", "it's 100%", "a_b*c", "\"quoted\""};
    // All four empty: the empty texts must still be stored, and the position checks are skipped
    // because empty texts leave nothing to find.
    QTest::newRow("all four empty") << 1 << QStringList{"", "", "", ""};
    // With no row before the save, one row is expected after it (qMax(1, 0) = 1); with two rows,
    // both get the texts.
    QTest::newRow("a table without a row gets one") << 0 << arabic;
    QTest::newRow("every row gets the texts") << 2 << arabic;
}

void TestPageHeader::saveStoresScrambledAndPrintsAtOnce()
{
    QFETCH(int, rowsBefore);
    QFETCH(QStringList, texts);
    // The table is emptied and refilled with rowsBefore rows in which only Right1 is set.
    DB->execute(QStringLiteral("DELETE FROM PageHeader"));
    for (int i = 0; i < rowsBefore; ++i)
        testsupport::insertRow(*DB, QStringLiteral("PageHeader"),
                               {{QStringLiteral("Right1"), CodeText(Before.at(0))}});

    frmPageHeader* editor = openEditor();
    const QList<QLineEdit*> editBoxes = boxes(editor);
    for (int i = 0; i < 4; ++i)
        retype(editBoxes.at(i), texts.at(i));
    // Return in the last box must save without any click on OK.
    QTest::keyClick(editor->txtSecondLeft, Qt::Key_Return);

    // A successful save shows no message box. QTRY_VERIFY keeps processing events until the editor
    // is unloaded.
    QVERIFY(shown().isEmpty());
    QTRY_VERIFY(!instance(frmPageHeader::InstanceName).loaded());
    // Expects qMax(1, rowsBefore) identical rows, each holding the scrambled texts; for example,
    // rowsBefore 2 gives two equal rows.
    QCOMPARE(headerRows(), QList<QStringList>(qMax(1, rowsBefore), scrambled(texts)));
    QCOMPARE(headerInMemory(), texts);

    // The next print carries the new lines: the first pair on the line under the heading, the
    // second pair under it, each right-hand text to the right of its left-hand one.
    const platform::RecordedPage page = printOnePage();
    // None of the old header texts may remain on the page.
    for (const QString& old : Before)
        QVERIFY2(!page.texts().contains(old), qPrintable(old));
    if (!texts.contains(QString())) {
        const PrintRecord right1 = printed(page, texts.at(0));
        const PrintRecord left1 = printed(page, texts.at(1));
        const PrintRecord right2 = printed(page, texts.at(2));
        const PrintRecord left2 = printed(page, texts.at(3));
        const PrintRecord heading = printed(page, QStringLiteral("بسم الله الرحمن الرحيم"));
        // An empty text here means printed() did not find that entry on the page.
        for (const PrintRecord& r : {right1, left1, right2, left2})
            QVERIFY(!r.text.isEmpty());
        QCOMPARE(right1.y, left1.y);
        QCOMPARE(right2.y, left2.y);
        QVERIFY(heading.y < right1.y);
        QVERIFY(right1.y < right2.y);
        QVERIFY(right1.x > left1.x);
        QVERIFY(right2.x > left2.x);
    }

    // The next start reads back the same texts.
    DB.reset();
    frmZMDI main;
    QVERIFY(main.MDIForm_Load());
    QCOMPARE(headerInMemory(), texts);
}

void TestPageHeader::exitChangesNothing_data()
{
    // how picks one of three ways of leaving the editor without saving.
    QTest::addColumn<QString>("how");
    QTest::newRow("exit button") << "button";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("closing the window") << "close";
}

void TestPageHeader::exitChangesNothing()
{
    QFETCH(QString, how);
    frmPageHeader* editor = openEditor();
    // The same new text goes into every box, so any exit that saved would show up in both checks
    // below.
    for (QLineEdit* box : boxes(editor))
        retype(box, QStringLiteral("جديد"));
    if (how == QLatin1String("button"))
        QTest::mouseClick(editor->cmdExit, Qt::LeftButton);
    else if (how == QLatin1String("esc"))
        QTest::keyClick(editor->txtFirstLeft, Qt::Key_Escape);
    else
        editor->close();

    QTRY_VERIFY(!instance(frmPageHeader::InstanceName).loaded());
    QVERIFY(shown().isEmpty());
    // Exactly one row, still holding the scrambled Before texts as init left it.
    QCOMPARE(headerRows(), QList<QStringList>{scrambled(Before)});
    QCOMPARE(headerInMemory(), Before);
}

void TestPageHeader::failedSaveKeepsWindowAndTexts_data()
{
    QTest::addColumn<QString>("cause");
    // cause is text the error prompt must contain, and it also selects how the save is made to
    // fail.
    QTest::newRow("the engine refuses") << "header is locked";
    QTest::newRow("no data file open") << "Object variable not set";
}

// Nothing typed is lost: the window stays with the texts, and a second try once the cause is gone
// saves them.
void TestPageHeader::failedSaveKeepsWindowAndTexts()
{
    QFETCH(QString, cause);
    std::unique_ptr<platform::Database> connection;
    // The trigger aborts every UPDATE on PageHeader with that message. In the other case DB is
    // moved into connection and is left empty, which gives the no-data-file failure.
    if (cause == QLatin1String("header is locked"))
        DB->execute(QStringLiteral("CREATE TRIGGER LockHeader BEFORE UPDATE ON PageHeader "
                                   "BEGIN SELECT RAISE(ABORT, 'header is locked'); END"));
    else
        connection = std::move(DB);

    frmPageHeader* editor = openEditor();
    const QStringList texts{QStringLiteral("أ"), QStringLiteral("ب"), QStringLiteral("ج"),
                            QStringLiteral("د")};
    for (int i = 0; i < 4; ++i)
        retype(boxes(editor).at(i), texts.at(i));
    // Queues one OK answer for the single error box, so the click does not block.
    platform::DialogQueue::queueAnswer(platform::vbOK);
    QTest::mouseClick(editor->cmdOK, Qt::LeftButton);

    QCOMPARE(shown().size(), 1);
    const auto box = shown().first();
    QCOMPARE(box.title, Caption);
    // Critical icon, a single OK button, right-aligned text and right-to-left reading.
    QCOMPARE(box.style, platform::vbCritical | platform::vbOKOnly | platform::vbMsgBoxRight |
                            platform::vbMsgBoxRtlReading);
    QVERIFY2(box.prompt.contains(cause), qPrintable(box.prompt));
    QVERIFY(editor->isVisible());
    QStringList kept;
    for (QLineEdit* edit : boxes(editor))
        kept.append(edit->text());
    QCOMPARE(kept, texts);
    // The globals must stay at Before while the store has failed.
    QCOMPARE(headerInMemory(), Before);

    // Removes the cause of the failure: either the connection goes back into DB or the trigger is
    // dropped. Then the file is checked to still hold the old texts.
    if (connection)
        DB = std::move(connection);
    else
        DB->execute(QStringLiteral("DROP TRIGGER LockHeader"));
    QCOMPARE(headerRows(), QList<QStringList>{scrambled(Before)});
    // A second click on the same window must save the texts it kept.
    QTest::mouseClick(editor->cmdOK, Qt::LeftButton);
    QTRY_VERIFY(!instance(frmPageHeader::InstanceName).loaded());
    QCOMPARE(headerRows(), QList<QStringList>{scrambled(texts)});
    QCOMPARE(headerInMemory(), texts);
}

SURBELAN_TEST_MAIN(TestPageHeader)
#include "TestPageHeader.moc"
