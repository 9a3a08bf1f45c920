#include "Form1.h"
#include "MessageBox.h"
#include "TestMain.h"
#include "Twips.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace platform;

class TestForm1 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { DialogQueue::enable(); }
    void init() { DialogQueue::clear(); }

    void windowAsLaidOut();
    void loadAdvisesABackup();
    void choosingAnotherFileEnablesTheSecondStep();
    void tabReachesTheHiddenButtonOnceEnabled();
};

void TestForm1::windowAsLaidOut()
{
    Form1 form;
    QCOMPARE(form.windowTitle(), QStringLiteral("تحديث قاعدة البيانات لبرنامج سربلان 4"));
    QCOMPARE(form.layoutDirection(), Qt::RightToLeft);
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
    QVERIFY(command1->x() > addTable->x());
    QVERIFY(!command2->isEnabled());
    QCOMPARE(topTwips(command2), 4680);
    QVERIFY(command2->y() > form.height());
}

void TestForm1::loadAdvisesABackup()
{
    Form1 form;
    form.Form_Load();
    QCOMPARE(DialogQueue::shown().size(), 1);
    const DialogQueue::Shown box = DialogQueue::shown().at(0);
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

    command2->setEnabled(false);
    form.Command1_Click();
    QVERIFY(!command2->isEnabled());

    // Cancelled after a choice: the last choice stays, and the dialog opens on it.
    answer.clear();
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
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* addTable = form.findChild<QPushButton*>(QStringLiteral("AddTable"));
    auto* command2 = form.findChild<QPushButton*>(QStringLiteral("Command2"));

    addTable->setFocus();
    QTest::keyClick(addTable, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.findChild<QLineEdit*>(QStringLiteral("txtDatabasePath")));

    form.setOpenDialog([](QWidget*, const QString&) { return QStringLiteral("/data/a.mdb"); });
    form.Command1_Click();
    addTable->setFocus();
    QTest::keyClick(addTable, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), command2);
}

SURBELAN_TEST_MAIN(TestForm1)
#include "TestForm1.moc"
