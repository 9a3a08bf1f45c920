#include "Application.h"
#include "ConnectionLease.h"
#include "Convert.h"
#include "DataFile.h"
#include "DatePicker.h"
#include "Errors.h"
#include "LockWait.h"
#include "MessageBox.h"
#include "ProgramStyle.h"
#include "TestDataFile.h"
#include "TestMain.h"
#include "WorkAside.h"

#include <QAction>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <new>
#include <stdexcept>

using namespace platform;

namespace
{

const QString WhatHappened = QStringLiteral("توقفت العملية الأخيرة بسبب خطأ لم يعالجه البرنامج");
const QRegularExpression Logged(QStringLiteral("^An error reached the event loop: "));

// A window whose handler of a posted event runs what the case gives it, and counts the events.
class Window : public QWidget
{
public:
    std::function<void()> handler;
    int handled = 0;

protected:
    void customEvent(QEvent*) override
    {
        ++handled;
        if (handler)
            handler();
    }
};

void post(QObject* receiver)
{
    QCoreApplication::postEvent(receiver, new QEvent(QEvent::User));
}

// A menu's entries as the user reads them: no access-key marks, no shortcut after the tab.
QStringList entries(QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    }
    return texts;
}

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DialogQueue::enable(); }
    void init() { DialogQueue::clear(); }

    void testsRunUnderTheProgramsApplication()
    {
        QVERIFY(qobject_cast<Application*>(qApp));
        QVERIFY(dynamic_cast<ProgramStyle*>(QApplication::style()));
        QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
    }

    // What Qt draws itself reads in Arabic too: a text box's and a date box's menus, and the standard
    // buttons of Qt's own message boxes (the file dialog's, say).
    void qtsOwnTextsReadArabic()
    {
        QLineEdit box(QStringLiteral("نص"));
        std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        QCOMPARE(entries(menu.get()), QStringList({u"تراجع"_qs, u"أعد"_qs, u"قصّ"_qs, u"انسخ"_qs, u"ألصق"_qs,
                                                   u"احذف"_qs, u"حدّد الكلّ"_qs}));

        DatePicker picker;
        QLineEdit* dateBox = picker.findChild<QLineEdit*>();
        QVERIFY(dateBox);
        std::unique_ptr<QMenu> dateMenu(dateBox->createStandardContextMenu());
        QVERIFY(entries(dateMenu.get()).contains(u"حدّد الكلّ"_qs));

        QMessageBox qtBox(QMessageBox::Warning, QString(), QStringLiteral("؟"),
                          QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
        QStringList buttons;
        for (const QMessageBox::StandardButton b :
             {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No})
            buttons << qtBox.button(b)->text().remove(QLatin1Char('&'));
        QCOMPARE(buttons, QStringList({u"حسنًا"_qs, u"ألغِ"_qs, u"نعم"_qs, u"لا"_qs}));
    }

    // Every window shows the program's picture as its icon, never Qt's logo: a maximised child
    // window shows its icon in the corner of the main window's menu bar.
    void windowsShowTheProgramsPicture()
    {
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        for (const int size : {16, 32, 48})
            QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
        QMainWindow main;
        auto* area = new QMdiArea(&main);
        main.setCentralWidget(area);
        QMdiSubWindow* child = area->addSubWindow(new QWidget);
        child->showMaximized();
        for (const QWidget* window : {static_cast<QWidget*>(&main), static_cast<QWidget*>(child)})
            QCOMPARE(window->windowIcon().cacheKey(), icon.cacheKey());
    }

    // A text box's menu reads right to left like every other Arabic text, also in a box laid out
    // left to right (a path): its entries' texts at the right, their shortcuts at the left.
    void contextMenusReadRightToLeft_data()
    {
        QTest::addColumn<int>("boxDirection");
        QTest::newRow("right-to-left box") << int(Qt::RightToLeft);
        QTest::newRow("left-to-right box") << int(Qt::LeftToRight);
    }

    void contextMenusReadRightToLeft()
    {
        QFETCH(int, boxDirection);
        QWidget window;
        auto* box = new QLineEdit(QStringLiteral("/home/shop/Surbelan.mdb"), &window);
        box->setLayoutDirection(Qt::LayoutDirection(boxDirection));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->selectAll();
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        menu->popup(box->mapToGlobal(box->rect().center()));
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));

        QCOMPARE(menu->layoutDirection(), Qt::RightToLeft);
        // The box itself keeps its own direction.
        QCOMPARE(box->layoutDirection(), Qt::LayoutDirection(boxDirection));
    }

    // Each action waits for another program's lock on its own account: a second event, handled
    // after the first one's wait ran out, waits again.
    void eachActionWaitsForALockOnce()
    {
        testsupport::TestDataFile data;
        std::unique_ptr<Database> other = Database::open(data.path(), data::defaultKey());
        other->executeScript(QStringLiteral("BEGIN EXCLUSIVE;"));
        QList<LockWait::Waited> waited;
        Window window;
        window.handler = [&] {
            for (int statement = 0; statement < 2; ++statement) {
                try {
                    data.db().execute(QStringLiteral("INSERT INTO Main (Name) VALUES ('x')"));
                } catch (const DbError&) {
                }
            }
            waited << LockWait::waited();
        };
        post(&window);
        post(&window);
        QCoreApplication::sendPostedEvents(&window);
        other->executeScript(QStringLiteral("ROLLBACK;"));

        QCOMPARE(waited.size(), 2);
        for (const LockWait::Waited& action : waited) {
            QCOMPARE(action.locksMet, 2);
            QVERIFY2(action.ms >= Database::BusyTimeoutMs - 100 && action.ms <= Database::BusyTimeoutMs + 200,
                     qPrintable(QString::number(action.ms)));
        }
    }

    // Work an action runs aside (the start-up's indexes) waits on the action's account: what it waited
    // is not waited again by the action's next statement.
    void workAsideWaitsOnTheActionsAccount()
    {
        testsupport::TestDataFile data;
        std::unique_ptr<Database> other = Database::open(data.path(), data::defaultKey());
        other->executeScript(QStringLiteral("BEGIN EXCLUSIVE;"));
        const auto write = [](Database& db) {
            try {
                db.execute(QStringLiteral("INSERT INTO Main (Name) VALUES ('x')"));
            } catch (const DbError&) {
            }
        };
        LockWait::Waited aside;
        LockWait::Waited action;
        Window window;
        window.handler = [&] {
            {
                ConnectionLease lease(data.db());
                WorkAside::run([&] { write(lease.take()); });
            }
            aside = LockWait::waited();
            write(data.db());
            action = LockWait::waited();
        };
        post(&window);
        QCoreApplication::sendPostedEvents(&window);
        other->executeScript(QStringLiteral("ROLLBACK;"));

        QCOMPARE(aside.locksMet, 1);
        QVERIFY2(aside.ms >= Database::BusyTimeoutMs - 100, qPrintable(QString::number(aside.ms)));
        QCOMPARE(action.locksMet, 2);
        QVERIFY2(action.ms <= Database::BusyTimeoutMs + 200, qPrintable(QString::number(action.ms)));
    }

    void escapedErrorIsShownAndTheLoopGoesOn_data()
    {
        QTest::addColumn<std::function<void()>>("fail");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("technical");
        QTest::newRow("a number beyond a double")
            << std::function<void()>([] { Val(QLatin1Char('1') + QString(400, QLatin1Char('0'))); })
            << QStringLiteral("الرقم المدخل أكبر مما يمكن حسابه") << "(6: Overflow)";
        QTest::newRow("engine error") << std::function<void()>([] {
            testsupport::TestDataFile data;
            data.db().execute(QStringLiteral("UPDATE NoSuchTable SET x = 1"));
        }) << QStringLiteral("رفض محرك قاعدة البيانات العملية")
                                      << "(SQLCipher 1: no such table: NoSuchTable)";
        QTest::newRow("out of memory") << std::function<void()>([] { throw std::bad_alloc(); })
                                       << QStringLiteral("لا تكفي ذاكرة الجهاز") << "(7: Out of memory)";
        QTest::newRow("standard exception")
            << std::function<void()>([] { throw std::out_of_range("vector index"); })
            << QStringLiteral("حدث خطأ غير متوقع") << "(51: Internal error: vector index)";
        QTest::newRow("anything else")
            << std::function<void()>([] { throw 42; }) << QStringLiteral("حدث خطأ غير متوقع")
            << "(51: Internal error: an exception of an unknown type)";
    }

    // Inside a running event loop, as in the program: exec() neither ends nor rethrows.
    void escapedErrorIsShownAndTheLoopGoesOn()
    {
        QFETCH(std::function<void()>, fail);
        QFETCH(QString, cause);
        QFETCH(QString, technical);
        Window window;
        window.handler = [&] {
            if (window.handled == 1)
                fail();
        };
        QTest::ignoreMessage(QtCriticalMsg, Logged);

        QEventLoop loop;
        bool secondHandled = false;
        post(&window);
        post(&window);
        QTimer::singleShot(0, &loop, [&] {
            secondHandled = window.handled == 2;
            loop.quit();
        });
        QCOMPARE(loop.exec(), 0);

        QVERIFY(secondHandled);
        QCOMPARE(DialogQueue::shown().size(), 1);
        const DialogQueue::Shown box = DialogQueue::shown().first();
        QCOMPARE(box.style, vbCritical | vbOKOnly | vbMsgBoxRight | vbMsgBoxRtlReading);
        QCOMPARE(box.title, QStringLiteral("خطأ"));
        const QStringList lines = box.prompt.split(QLatin1Char('\n'));
        QVERIFY2(lines.first().startsWith(WhatHappened), qPrintable(box.prompt));
        QVERIFY2(box.prompt.contains(cause), qPrintable(box.prompt));
        QCOMPARE(lines.last(), technical);
        // The Arabic cause comes before the technician's line.
        QVERIFY(box.prompt.indexOf(cause) < box.prompt.indexOf(technical));
    }
};

SURBELAN_TEST_MAIN(TestApplication)
#include "TestApplication.moc"
