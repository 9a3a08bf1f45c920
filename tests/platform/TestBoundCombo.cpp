/*
 * Checks a combo box bound to a DataSource. On each Refresh it refills its list from one named
 * field, and its text either stays as the user left it or follows the first row. The later cases
 * check which Change and Click signals fire, and in what order, for writes from code, typing,
 * keyboard and popup picks, and leaving the box. initTestCase creates one encrypted database of
 * four People rows, shared by every case. Each case builds its own source and combo, so no binding
 * carries over between cases.
 */
#include "BoundCombo.h"
#include "DataSource.h"
#include "Database.h"
#include "TestMain.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace platform;

namespace
{

// Records Change and Click in the order they come, with the text each one saw.
struct EventLog {
    // Each entry pairs the signal's name with the text the combo held when the signal fired.
    QStringList events;
    void watch(BoundCombo& combo)
    {
        // The lambdas capture this and the combo by reference, so both the log and the combo must
        // outlive any signal the combo emits.
        QObject::connect(&combo, &BoundCombo::Change, [this, &combo] { events << "Change:" + combo.Text(); });
        QObject::connect(&combo, &BoundCombo::Click, [this, &combo] { events << "Click:" + combo.Text(); });
    }
};

// Sends one key click per character, with an unknown key code and the character as its text. The
// box therefore sees one edit per character, which is why typing two letters later yields two
// Change entries.
void typeText(QWidget* w, const QString& text)
{
    // QTest::keyClicks cannot type Arabic letters.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TestBoundCombo : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first and the database closes before the temporary
    // folder is removed.
    std::unique_ptr<Database> m_db;

private slots:
    void initTestCase()
    {
        m_db = Database::create(m_dir.filePath("combo.db"), "key");
        // IDs run 1 to 4 in insertion order. The third row's NULL Name is listed as an empty
        // entry, and the Towns repeat so that filtering by town gives two rows each.
        m_db->executeScript("CREATE TABLE People (ID INTEGER PRIMARY KEY, Name TEXT, Town TEXT);"
                            "INSERT INTO People (Name, Town) VALUES ('أحمد', 'دبي');"
                            "INSERT INTO People (Name, Town) VALUES ('سالم', 'العين');"
                            "INSERT INTO People (Name, Town) VALUES (NULL, 'دبي');"
                            "INSERT INTO People (Name, Town) VALUES ('Ali', 'العين');");
    }

    void refreshFillsTheListFromTheNamedField_data()
    {
        QTest::addColumn<QString>("listField");
        QTest::addColumn<QStringList>("items");
        const QStringList names{"أحمد", "سالم", "", "Ali"};
        QTest::newRow("case-blind name") << "NAME" << names;
        QTest::newRow("other field") << "town" << QStringList{"دبي", "العين", "دبي", "العين"};
        // An empty field name lists the query's first column, ID, so the items are the four IDs as
        // text.
        QTest::newRow("empty takes the first") << "" << QStringList{"1", "2", "3", "4"};
        QTest::newRow("missing field lists nothing") << "Phone" << QStringList{};
    }
    void refreshFillsTheListFromTheNamedField()
    {
        QFETCH(QString, listField);
        QFETCH(QStringList, items);
        DataSource source;
        source.setDatabase(m_db.get());
        source.setRecordSource("SELECT ID, Name, Town FROM People ORDER BY ID");
        BoundCombo combo;
        combo.setDataSource(&source, listField);
        // The warning is emitted during Refresh, so it must be declared as expected before that
        // call.
        if (listField == "Phone")
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no field"));
        source.Refresh();
        QCOMPARE(combo.items(), items);
    }

    void refreshKeepsTheTypedText()
    {
        DataSource source;
        source.setDatabase(m_db.get());
        // Town دبي matches rows 1 and 3, giving أحمد and the NULL name as an empty entry.
        source.setRecordSource("SELECT Name FROM People WHERE Town = ? ORDER BY ID", {"دبي"});
        BoundCombo combo;
        combo.setDataSource(&source, "Name");
        combo.setText("سا");
        EventLog log;
        log.watch(combo);

        source.Refresh();
        QCOMPARE(combo.items(), (QStringList{"أحمد", ""}));
        source.setRecordSource("SELECT Name FROM People WHERE Town = ? ORDER BY ID", {"العين"});
        source.Refresh();
        QCOMPARE(combo.items(), (QStringList{"سالم", "Ali"}));
        QCOMPARE(combo.Text(), QStringLiteral("سا"));
        // Both refreshes replaced the items while the text "سا" stayed, so no Change and no Click
        // fired.
        QCOMPARE(log.events, QStringList{}); // the text never changed
    }

    // A list whose text is bound to its source's current row shows the first row after a refresh.
    void textFollowsTheFirstRow()
    {
        DataSource source;
        source.setDatabase(m_db.get());
        BoundCombo combo;
        combo.setDataSource(&source, "Name");
        // Text set here is replaced by the first row's field on each refresh. A query with no rows
        // empties the text, and an unchanged first row emits nothing.
        combo.setTextFollowsFirstRow(true);
        combo.setText("typed");
        EventLog log;
        log.watch(combo);

        source.setRecordSource("SELECT Name FROM People WHERE Town = ? ORDER BY ID", {"العين"});
        source.Refresh();
        QCOMPARE(combo.Text(), QStringLiteral("سالم"));
        // The first row is still سالم, so this refresh adds no entry to the log.
        source.Refresh(); // same first row: no change
        source.setRecordSource("SELECT Name FROM People WHERE Town = 'nowhere'");
        source.Refresh();
        QCOMPARE(combo.Text(), QString());
        QCOMPARE(combo.items(), QStringList{});
        // Only two entries: the first refresh, and the empty result of the third.
        QCOMPARE(log.events, (QStringList{"Change:سالم", "Change:"}));
    }

    void rebindingAndDestructionLeaveTheOldSourceAlone()
    {
        DataSource first, second;
        first.setDatabase(m_db.get());
        second.setDatabase(m_db.get());
        first.setRecordSource("SELECT Name FROM People WHERE ID = 1");
        second.setRecordSource("SELECT Name FROM People WHERE ID = 2");
        auto combo = std::make_unique<BoundCombo>();
        combo->setDataSource(&first, "Name");
        // Binding to the second source unhooks the first, so the first's refresh at the next lines
        // does not change the items.
        combo->setDataSource(&second, "Name");
        second.Refresh();
        first.Refresh();
        QCOMPARE(combo->items(), QStringList{"سالم"});

        combo.reset();
        second.Refresh(); // would touch a destroyed list if it were still bound
        QCOMPARE(second.RecordCount(), 1);
    }

    void setTextRaisesChangeAtOnceAndNests()
    {
        BoundCombo combo;
        QStringList log;
        // The handler calls setText on its own combo. Change is emitted inside setText and can
        // nest, so the inner call logs both of its lines before the outer handler resumes, and
        // both "end" entries see the final text.
        connect(&combo, &BoundCombo::Change, this, [&] {
            log << "Change:" + combo.Text();
            if (combo.Text() == "صنف")
                combo.setText("مصروف"); // the handler writes its own box: runs again before returning
            log << "end:" + combo.Text();
        });
        combo.setText("صنف");
        log << "after";
        QCOMPARE(log, (QStringList{"Change:صنف", "Change:مصروف", "end:مصروف", "end:مصروف", "after"}));

        log.clear();
        combo.setText("مصروف");
        // Writing the text the box already holds emits nothing.
        QCOMPARE(log, QStringList{}); // the same text is no change
    }

    void typingRaisesChangePerCharacterAndNeverAddsToTheList()
    {
        BoundCombo combo;
        combo.setFixedList({"دفعة", "صنف", "مصروف"});
        // Set before the log is attached, so this write is not recorded.
        combo.setText("");
        EventLog log;
        log.watch(combo);
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));

        typeText(&combo, "صن");
        QTest::keyClick(&combo, Qt::Key_Return);
        // Each typed character raises Change and no Click fires. Return neither completes the text
        // to a list entry nor adds it to the list.
        QCOMPARE(log.events, (QStringList{"Change:ص", "Change:صن"}));
        QCOMPARE(combo.Text(), QStringLiteral("صن")); // not completed to "صنف"
        QCOMPARE(combo.items(), (QStringList{"دفعة", "صنف", "مصروف"}));
    }

    void fixedListKeepsTheText()
    {
        BoundCombo combo;
        combo.setText("مصروف");
        QSignalSpy change(&combo, &BoundCombo::Change);
        // Replacing the list keeps the text, selects the matching entry (index 2) and emits no
        // Change.
        combo.setFixedList({"دفعة", "صنف", "مصروف"});
        QCOMPARE(combo.Text(), QStringLiteral("مصروف"));
        QCOMPARE(combo.currentIndex(), 2);
        QCOMPARE(change.count(), 0);
    }

    void keyboardPickRaisesClickThenChange()
    {
        BoundCombo combo;
        combo.setFixedList({"دفعة", "صنف", "مصروف"});
        combo.setText("دفعة");
        EventLog log;
        log.watch(combo);
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));

        // Down moves from دفعة at index 0 to صنف. Click comes first, and both signals already see
        // the new text.
        QTest::keyClick(&combo, Qt::Key_Down);
        QCOMPARE(log.events, (QStringList{"Click:صنف", "Change:صنف"}));
    }

    void popupPickRaisesClickThenChange()
    {
        BoundCombo combo;
        combo.setFixedList({"دفعة", "صنف", "مصروف"});
        combo.setText("دفعة");
        EventLog log;
        log.watch(combo);
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));

        combo.showPopup();
        QAbstractItemView* list = combo.view();
        QTRY_VERIFY(list->isVisible());
        // Picks the third entry in the open popup, then confirms it with Return.
        list->setCurrentIndex(combo.model()->index(2, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(log.events, (QStringList{"Click:مصروف", "Change:مصروف"}));

        // The entry already shown: a click, no change.
        log.events.clear();
        combo.showPopup();
        QTRY_VERIFY(list->isVisible());
        list->setCurrentIndex(combo.model()->index(2, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(log.events, QStringList{"Click:مصروف"});

        // Closed without a pick: nothing, and the next write from code is seen at once.
        log.events.clear();
        combo.showPopup();
        QTRY_VERIFY(list->isVisible());
        // Closing the popup without a pick emits nothing, and a write from code straight
        // afterwards raises Change at once.
        combo.hidePopup();
        combo.setText("دفعة");
        QCOMPARE(log.events, QStringList{"Change:دفعة"});
    }

    void leavingTypedTextThatMatchesAnEntryIsNoClick()
    {
        QWidget window;
        auto* combo = new BoundCombo(&window);
        combo->setFixedList({"دفعة", "صنف", "مصروف"});
        combo->setText("");
        auto* other = new QLineEdit(&window);
        other->move(0, 40);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        combo->setFocus();
        QSignalSpy click(combo, &BoundCombo::Click);

        // The typed text equals a list entry, yet moving focus away counts as no pick, so no Click
        // fires.
        typeText(combo, "صنف");
        other->setFocus();
        QCOMPARE(combo->Text(), QStringLiteral("صنف"));
        QCOMPARE(click.count(), 0);
    }
};

SURBELAN_TEST_MAIN(TestBoundCombo)
#include "TestBoundCombo.moc"
