/*
 * Checks KeyPreview, a key filter set on a whole window. In boxes whose object names start with
 * given prefixes it keeps only number characters; it lets editing keys and shortcuts through; and
 * Enter clicks the default button set on it, unless that button is disabled, hidden or unset.
 * Window builds a two-page form with such boxes, and type sends characters one key event at a time
 * so that the filter sees them as typing.
 */
#include "KeyPreview.h"
#include "TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

using namespace core;

namespace
{

// Types text one character at a time, as a keyboard does (keyClicks cannot send Arabic).
void type(QWidget* target, const QString& text)
{
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// A window with two tab pages, each with a number box, a text box and a main button.
struct Window {
    QWidget form;
    QTabWidget* tabs = new QTabWidget(&form);
    QWidget* cashPage = new QWidget;
    QWidget* creditPage = new QWidget;
    QLineEdit* count = new QLineEdit(cashPage);
    QLineEdit* notes = new QLineEdit(cashPage);
    QComboBox* price = new QComboBox(cashPage);
    QPushButton* saveCash = new QPushButton("حفظ", cashPage);
    QPushButton* deleteCash = new QPushButton("حذف", cashPage);
    QPushButton* save = new QPushButton("حفظ", creditPage);
    KeyPreview* preview;

    Window()
    {
        count->setObjectName("txtCount(0)");
        notes->setObjectName("txtNotes(0)");
        price->setObjectName("txtPrice(0)");
        price->setEditable(true);
        tabs->addTab(cashPage, "نقد");
        tabs->addTab(creditPage, "دين");
        // Only names with these prefixes are filtered, so txtNotes(0) takes any text. txtComming
        // matches no box yet; a box added later uses it.
        preview =
            new KeyPreview(&form, KeyPreview::namesStartingWith({"txtCount", "txtPrice", "txtComming"}));
        // saveCash stays the default until a test changes it.
        preview->setDefaultButton(saveCash);
        form.show();
    }
};

} // namespace

class TestKeyPreview : public QObject
{
    Q_OBJECT

private slots:
    void numberBoxesTakeOnlyNumbers_data();
    void numberBoxesTakeOnlyNumbers();
    void editingKeysPass();
    void enterClicksTheDefaultButton();
    void enterSkipsAClosedDefaultButton();
    void controlsAddedLaterAreFiltered();
};

void TestKeyPreview::numberBoxesTakeOnlyNumbers_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // ز is kept as a decimal point, while the other letters and the minus sign are dropped:
    // "1ز-a.5ب" shows as "1..5".
    QTest::newRow("number box") << "txtCount(0)"
                                << "1ز-a.5ب"
                                << "1..5";
    // The editable combo box is filtered like a line edit.
    QTest::newRow("number combo") << "txtPrice(0)"
                                  << "12ز5-"
                                  << "12.5";
    // txtNotes matches no prefix, so everything typed shows.
    QTest::newRow("other box") << "txtNotes(0)"
                               << "1ز-a"
                               << "1ز-a";
}

void TestKeyPreview::numberBoxesTakeOnlyNumbers()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Window w;
    auto* target = w.form.findChild<QWidget*>(box);
    QVERIFY(target);
    type(target, typed);
    auto* edit = qobject_cast<QLineEdit*>(target);
    // A combo's text is read through currentText, a line edit's through text.
    QCOMPARE(edit ? edit->text() : qobject_cast<QComboBox*>(target)->currentText(), shown);
}

void TestKeyPreview::editingKeysPass()
{
    Window w;
    // Backspace removes the 3, then Home and Delete remove the 1, leaving "2".
    type(w.count, "123");
    QTest::keyClick(w.count, Qt::Key_Backspace);
    QTest::keyClick(w.count, Qt::Key_Home);
    QTest::keyClick(w.count, Qt::Key_Delete);
    QCOMPARE(w.count->text(), QString("2"));
    w.count->setText("789");
    QTest::keyClick(w.count, Qt::Key_A, Qt::ControlModifier); // shortcuts pass
    QCOMPARE(w.count->selectedText(), QString("789"));
}

void TestKeyPreview::enterClicksTheDefaultButton()
{
    Window w;
    QSignalSpy cash(w.saveCash, &QPushButton::clicked);
    QSignalSpy credit(w.save, &QPushButton::clicked);
    QSignalSpy deleted(w.deleteCash, &QPushButton::clicked);

    w.count->setText("5");
    QTest::keyClick(w.count, Qt::Key_Return); // before the number filter
    QTest::keyClick(w.notes, Qt::Key_Enter, Qt::KeypadModifier);
    // Return and the keypad's Enter each click the default button once, and the Return adds
    // nothing to the number box's text.
    QCOMPARE(cash.size(), 2);
    QCOMPARE(w.count->text(), QString("5"));

    // A button with the focus takes Enter itself.
    QTest::keyClick(w.deleteCash, Qt::Key_Return);
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(cash.size(), 2);

    w.tabs->setCurrentIndex(1);
    w.preview->setDefaultButton(w.save);
    // After the switch to page 1, with save as the default, Enter goes to save and not to
    // saveCash.
    QTest::keyClick(w.tabs, Qt::Key_Return);
    QCOMPARE(credit.size(), 1);
    QCOMPARE(cash.size(), 2);
}

void TestKeyPreview::enterSkipsAClosedDefaultButton()
{
    Window w;
    QSignalSpy cash(w.saveCash, &QPushButton::clicked);
    // Disabled, hidden on its page, or unset: in none of the three cases does Enter click
    // saveCash.
    w.saveCash->setEnabled(false);
    QTest::keyClick(w.count, Qt::Key_Return);
    w.saveCash->setEnabled(true);
    w.tabs->setCurrentIndex(1); // the default button's page is hidden
    QTest::keyClick(w.tabs, Qt::Key_Return);
    w.preview->setDefaultButton(nullptr);
    QTest::keyClick(w.tabs, Qt::Key_Return);
    QCOMPARE(cash.size(), 0);
}

void TestKeyPreview::controlsAddedLaterAreFiltered()
{
    Window w;
    // Made after the KeyPreview and nested in a frame, yet still filtered: 7, ز as a point, 5, and
    // a dropped س give "7.5".
    auto* frame = new QWidget(w.creditPage);
    auto* comming = new QLineEdit(frame);
    comming->setObjectName("txtComming(1)");
    type(comming, "7ز5س");
    QCOMPARE(comming->text(), QString("7.5"));
}

SURBELAN_TEST_MAIN(TestKeyPreview)
#include "TestKeyPreview.moc"
