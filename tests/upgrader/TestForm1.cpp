/*
 * Tests the upgrader's main window: its fixed right-to-left layout, the backup warning shown at
 * load, how choosing a file through Command1_Click fills the path box and enables the second step,
 * tab order, and the reading direction of the file dialog and of the path box's menu. DialogQueue
 * is enabled once, and init clears what it recorded, so each test reads the message boxes its own
 * calls showed. Most tests replace the file chooser through setOpenDialog with a lambda. One test
 * drives the real dialog from a timer, because the chooser's call only returns once the dialog
 * closes.
 */
#include "Form1.h"
#include "MessageBox.h"
#include "TestMain.h"
#include "Twips.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

using namespace platform;

namespace
{

// Where each character of a line of text stands across the screen, laid out in a direction.
QList<qreal> onScreen(const QString& text, const QFont& font, Qt::LayoutDirection direction)
{
    // Lays the text out as one line so every character can be located on it.
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QList<qreal> x;
    for (int i = 0; i < text.size(); ++i) {
        // cursorToX takes the position by pointer and may move it to a valid cursor spot, so at is
        // reset before each call.
        int at = i;
        const qreal leading = line.cursorToX(&at, QTextLine::Leading);
        at = i;
        // The midpoint of the leading and trailing edges is the character's centre whichever way
        // it runs, since in right-to-left text the leading edge is the right one.
        x << (leading + line.cursorToX(&at, QTextLine::Trailing)) / 2;
    }
    return x;
}

} // namespace

class TestForm1 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { DialogQueue::enable(); }
    // Clears what earlier tests recorded, so each test counts only its own boxes from zero.
    void init() { DialogQueue::clear(); }

    void windowAsLaidOut();
    void loadAdvisesABackup();
    void choosingAnotherFileEnablesTheSecondStep();
    void tabReachesTheHiddenButtonOnceEnabled();
    void fileDialogReadsArabicWithPathsLeftToRight();
    void pathMenuReadsRightToLeftUnderTheProgramsPicture();
};

void TestForm1::windowAsLaidOut()
{
    Form1 form;
    QCOMPARE(form.windowTitle(), QStringLiteral("تحديث قاعدة البيانات لبرنامج سربلان 4"));
    QCOMPARE(form.layoutDirection(), Qt::RightToLeft);
    // Sizes are given in twips and converted by px. Equal minimum and maximum sizes keep the
    // window at this one size.
    QCOMPARE(form.size(), QSize(px(6975), px(1845)));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    auto* command1 = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* addTable = form.findChild<QPushButton*>(QStringLiteral("AddTable"));
    auto* command2 = form.findChild<QPushButton*>(QStringLiteral("Command2"));
    QVERIFY(form.findChild<QLineEdit*>(QStringLiteral("txtDatabasePath")));
    QCOMPARE(command1->text(), QStringLiteral("جلب قاعدة البيانات"));
    QCOMPARE(addTable->text(), QStringLiteral(" تحديث قاعدة البيانات"));
    QCOMPARE(command2->text(), QStringLiteral("تحديث قاعدة البيانات"));
    // In the right-to-left layout, Command1 stands to the right of AddTable.
    QVERIFY(command1->x() > addTable->x());
    QVERIFY(!command2->isEnabled());
    // Command2 sits 4680 twips down, below the window's 1845-twip height, so it is out of sight;
    // the tab test shows how it is reached.
    QCOMPARE(topTwips(command2), 4680);
    QVERIFY(command2->y() > form.height());
}

void TestForm1::loadAdvisesABackup()
{
    Form1 form;
    form.Form_Load();
    QCOMPARE(DialogQueue::shown().size(), 1);
    const DialogQueue::Shown box = DialogQueue::shown().at(0);
    // QChar(13) breaks the prompt into its two lines.
    QCOMPARE(box.prompt, QStringLiteral("تحذير : قبل أن تقوم بتحديث قاعدة البيانات ") + QChar(13) +
                             QStringLiteral("يفضل أن تقوم بعمل نسخة احتياطية من قاعدة البيانات"));
    QCOMPARE(box.style, vbExclamation | vbMsgBoxRight | vbMsgBoxRtlReading);
    QCOMPARE(box.title, QStringLiteral("تحذير"));
}

void TestForm1::choosingAnotherFileEnablesTheSecondStep()
{
    Form1 form;
    auto* path = form.findChild<QLineEdit*>(QStringLiteral("txtDatabasePath"));
    auto* command2 = form.findChild<QPushButton*>(QStringLiteral("Command2"));
    QString answer;
    QStringList offered;
    // The stub records the file the dialog would open on and returns answer; an empty answer is a
    // cancel.
    form.setOpenDialog([&](QWidget*, const QString& lastFile) {
        offered << lastFile;
        return answer;
    });

    // Cancelled with nothing chosen ever: the box stays empty.
    form.Command1_Click();
    QCOMPARE(path->text(), QString());
    QVERIFY(!command2->isEnabled());

    answer = QStringLiteral("/data/a.mdb");
    form.Command1_Click();
    QCOMPARE(path->text(), answer);
    QVERIFY(command2->isEnabled());

    // Choosing the same file again leaves the button disabled, so only a path that differs from
    // the box's text enables it.
    command2->setEnabled(false);
    form.Command1_Click();
    QVERIFY(!command2->isEnabled());

    // Cancelled after a choice: the last choice stays, and the dialog opens on it.
    answer.clear();
    // A cancel keeps the earlier path and does not re-enable the button, and the next dialog is
    // offered that path.
    form.Command1_Click();
    QCOMPARE(path->text(), QStringLiteral("/data/a.mdb"));
    QVERIFY(!command2->isEnabled());
    QCOMPARE(offered.last(), QStringLiteral("/data/a.mdb"));

    answer = QStringLiteral("/data/b.mdb");
    form.Command1_Click();
    QCOMPARE(path->text(), answer);
    QVERIFY(command2->isEnabled());
}

void TestForm1::tabReachesTheHiddenButtonOnceEnabled()
{
    Form1 form;
    form.show();
    form.activateWindow();
    // Keyboard focus moves only in an active window, so the test waits for activation.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* addTable = form.findChild<QPushButton*>(QStringLiteral("AddTable"));
    auto* command2 = form.findChild<QPushButton*>(QStringLiteral("Command2"));

    addTable->setFocus();
    // While Command2 is disabled, Tab from AddTable skips it and lands on the path box.
    QTest::keyClick(addTable, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.findChild<QLineEdit*>(QStringLiteral("txtDatabasePath")));

    form.setOpenDialog([](QWidget*, const QString&) { return QStringLiteral("/data/a.mdb"); });
    form.Command1_Click();
    addTable->setFocus();
    // Once a file has been chosen, the same Tab reaches the enabled Command2.
    QTest::keyClick(addTable, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), command2);
}

// The file chooser is Qt's own dialog on every platform, its texts from Qt's Arabic translation;
// inside it, as in the window's box, a folder and a file name read left to right.
void TestForm1::fileDialogReadsArabicWithPathsLeftToRight()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Surbelan.mdb"));
    // The file must exist before the dialog can accept it; the temporary QFile closes as the
    // statement ends.
    QFile(file).open(QIODevice::WriteOnly);

    Form1 form;
    form.show();
    // The defaults are values the checks reject, so if the dialog is never found the test fails
    // instead of passing on defaults.
    struct Seen {
        QString title, lookIn, fileName, fileType, accept, reject, filter;
        QStringList patterns;
        QFont filterFont;
        Qt::LayoutDirection filterBox = Qt::LayoutDirectionAuto;
        QFileDialog::ViewMode view = QFileDialog::Detail;
        Qt::LayoutDirection dialog = Qt::LayoutDirectionAuto, folderBox = Qt::LayoutDirectionAuto,
                            nameBox = Qt::LayoutDirectionAuto;
    } seen;
    // Command1_Click blocks in the modal dialog, so a 10 ms timer finds the dialog, stops itself
    // so it reads only once, records what it sees, and then closes the dialog by choosing the
    // file.
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        watch.stop();
        const auto text = [dialog](const char* name) {
            auto* label = dialog->findChild<QLabel*>(QLatin1String(name));
            return label ? label->text() : QStringLiteral("<none>");
        };
        seen.title = dialog->windowTitle();
        seen.view = dialog->viewMode();
        seen.lookIn = text("lookInLabel");
        seen.fileName = text("fileNameLabel");
        seen.fileType = text("fileTypeLabel");
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        seen.accept = buttons->button(QDialogButtonBox::Open)->text();
        seen.reject = buttons->button(QDialogButtonBox::Cancel)->text();
        seen.dialog = dialog->layoutDirection();
        seen.folderBox = dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo"))->layoutDirection();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        seen.nameBox = name->layoutDirection();
        auto* filter = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        seen.filter = filter->currentText();
        seen.filterFont = filter->font();
        seen.filterBox = filter->layoutDirection();
        seen.patterns = dialog->findChild<QFileSystemModel*>()->nameFilters();
        // Typing the full path and clicking Open ends the dialog with that file, which then shows
        // up in the window's box.
        name->setText(file);
        buttons->button(QDialogButtonBox::Open)->click();
    });
    watch.start();
    form.Command1_Click();

    QCOMPARE(seen.title, QStringLiteral("افتح"));
    // Names only: the details view's sizes and dates would follow the system's language.
    QCOMPARE(seen.view, QFileDialog::List);
    QCOMPARE(seen.lookIn, QStringLiteral("اعثر في:"));
    QCOMPARE(seen.fileName, QStringLiteral("ا&سم الملفّ:"));
    QCOMPARE(seen.fileType, QStringLiteral("الملفّات من النّوع:"));
    QCOMPARE(seen.accept, QStringLiteral("ا&فتح"));
    QCOMPARE(seen.reject, QStringLiteral("ألغِ"));
    QCOMPARE(seen.dialog, Qt::RightToLeft);
    QCOMPARE(seen.folderBox, Qt::LeftToRight);
    QCOMPARE(seen.nameBox, Qt::LeftToRight);
    // The filter reads right to left, its pattern left to right as written: "(*.mdb)", not "(mdb.*)".
    QCOMPARE(seen.patterns, QStringList{QStringLiteral("*.mdb")});
    QCOMPARE(seen.filterBox, Qt::RightToLeft);
    // Lays out the filter's text right to left, as its box shows it, to get each character's x
    // position.
    const QList<qreal> x = onScreen(seen.filter, seen.filterFont, Qt::RightToLeft);
    const qsizetype pattern = seen.filter.indexOf(QStringLiteral("(*.mdb)"));
    QVERIFY(pattern > 0);
    // "(*.mdb)" has 7 characters, and each must stand to the right of the one before it.
    for (qsizetype i = pattern; i + 1 < pattern + 7; ++i)
        QVERIFY2(x.at(i) < x.at(i + 1),
                 qPrintable(QStringLiteral("%1 at %2").arg(seen.filter.at(i)).arg(x.at(i))));
    // The description starts at the right edge, so the pattern, written after it, must stand to
    // its left.
    QVERIFY(x.at(pattern) < x.at(0));
    auto* path = form.findChild<QLineEdit*>(QStringLiteral("txtDatabasePath"));
    QCOMPARE(path->text(), file);
    QCOMPARE(path->layoutDirection(), Qt::LeftToRight);
}

// The path reads left to right, the menu of its box right to left as Surbelan6's do; the window
// shows the program's picture as its icon.
void TestForm1::pathMenuReadsRightToLeftUnderTheProgramsPicture()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!form.windowIcon().isNull());
    // Comparing cache keys shows that the window uses the application's own icon.
    QCOMPARE(form.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());

    auto* path = form.findChild<QLineEdit*>(QStringLiteral("txtDatabasePath"));
    path->setText(QStringLiteral("/home/shop/Surbelan.mdb"));
    const QPoint at = path->rect().center();
    // A mouse context-menu event at the box's centre opens its standard edit menu as the active
    // popup.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, path->mapToGlobal(at));
    QApplication::sendEvent(path, &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->layoutDirection(), Qt::RightToLeft);
    // The first entry's text, cut at the tab before its shortcut and with & markers removed, must
    // be the Arabic caption, which shows the menu is translated as well as mirrored.
    QCOMPARE(menu->actions().first()->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')),
             u"تراجع"_qs);
    menu->close();
    // Only the menu is mirrored: the path box itself stays left to right.
    QCOMPARE(path->layoutDirection(), Qt::LeftToRight);
}

SURBELAN_TEST_MAIN(TestForm1)
#include "TestForm1.moc"
