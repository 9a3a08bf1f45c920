/*
 * Checks the splash window and the about box through the shared window registry: ShowFlash and
 * ShowAbout load the registered form or reuse the one already loaded, and the helpers fetch that
 * loaded instance. Splash ticks are driven by hand through Timer1_Timer once the real timer is
 * stopped, except in the case that lets it run on its own. Closed windows are watched through
 * QPointer after posted deferred deletes are sent. cleanup calls clearWindows so each case starts
 * with no loaded form.
 */
#include "Flash.h"
#include "TestMain.h"
#include "Windows.h"
#include "frmAbout.h"
#include "frmZMDI.h"
#include "frmZabj.h"

#include <QAction>
#include <QPointer>
#include <QtTest>

using namespace core;

namespace
{

// Null when the name is not registered or the loaded object is not a frmZabj.
frmZabj* loadedFlash()
{
    return isRegistered("frmZabj") ? qobject_cast<frmZabj*>(instance("frmZabj").loaded()) : nullptr;
}

frmAbout* loadedAbout()
{
    return isRegistered("frmAbout") ? qobject_cast<frmAbout*>(instance("frmAbout").loaded()) : nullptr;
}

// Objects queued with deleteLater are destroyed only when their deferred-delete events are sent;
// this sends them now, so QPointer can turn null.
void processDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestFlashAndAbout : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { clearWindows(); }

    void flashFillsInFourTicksAndUnloadsAtTheFifth();
    void secondShowDoesNotRestart();
    void flashRunsOnItsOwnAndLoadsAfresh();
    void aboutBox();
    void aboutClosesOnEscReleasedOnly();
    void aboutClosesOnClick();
    void menuOpensAboutModeless();
};

void TestFlashAndAbout::flashFillsInFourTicksAndUnloadsAtTheFifth()
{
    ShowFlash();
    QPointer<frmZabj> flash = loadedFlash();
    QVERIFY(flash && flash->isVisible());
    QVERIFY(flash->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(flash->ProgressBar1->minimum(), 0);
    QCOMPARE(flash->ProgressBar1->maximum(), 1000);
    QVERIFY(flash->Timer1->isActive());
    QCOMPARE(flash->Timer1->interval(), 50);
    flash->Timer1->stop(); // the ticks come from the test

    // The bar starts at 0; each tick adds 250 of the 1000, so four ticks fill it and the fifth
    // hides the window.
    QList<int> seen{flash->ProgressBar1->value()};
    for (int tick = 0; tick < 4; ++tick) {
        flash->Timer1_Timer();
        seen << flash->ProgressBar1->value();
    }
    QCOMPARE(seen, (QList<int>{0, 250, 500, 750, 1000}));
    QVERIFY(flash->isVisible());

    flash->Timer1_Timer();
    QVERIFY(!flash->isVisible());
    processDeletes();
    QVERIFY(flash.isNull());
}

void TestFlashAndAbout::secondShowDoesNotRestart()
{
    ShowFlash();
    frmZabj* flash = loadedFlash();
    flash->Timer1->stop();
    flash->Timer1_Timer();
    flash->Timer1_Timer();
    // A second ShowFlash keeps the same window and its progress of 500.
    ShowFlash();
    QCOMPARE(loadedFlash(), flash);
    QCOMPARE(flash->ProgressBar1->value(), 500);
}

void TestFlashAndAbout::flashRunsOnItsOwnAndLoadsAfresh()
{
    QWidget caller;
    caller.show();
    QVERIFY(QTest::qWaitForWindowActive(&caller));
    ShowFlash();
    QPointer<frmZabj> first = loadedFlash();
    QVERIFY(first);
    // The caller stays the active window while the splash runs.
    QCOMPARE(QApplication::activeWindow(), &caller); // the caller keeps working
    // The timer runs for real here; five ticks of 50 ms end well inside the 5 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 5000);

    ShowFlash();
    QCOMPARE(loadedFlash()->ProgressBar1->value(), 0);
}

void TestFlashAndAbout::aboutBox()
{
    ShowAbout();
    frmAbout* about = loadedAbout();
    QVERIFY(about && about->isVisible());
    QCOMPARE(about->windowTitle(), QString("حول البرنامج"));
    QCOMPARE(about->size(), QSize(533, 400));
    QCOMPARE(about->minimumSize(), about->maximumSize());
    QCOMPARE(about->layoutDirection(), Qt::RightToLeft);
    QVERIFY(!about->isModal());
    QVERIFY(!(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    // The picture is drawn, not a blank face.
    const QImage face = frmAbout::picture().toImage();
    QCOMPARE(face.size(), QSize(533, 400));
    // Two points at the same x near the top and bottom differ, so the picture is not one flat
    // colour.
    QVERIFY(face.pixelColor(5, 5) != face.pixelColor(5, 395));

    ShowAbout(); // an open box is the same window
    QCOMPARE(loadedAbout(), about);
}

void TestFlashAndAbout::aboutClosesOnEscReleasedOnly()
{
    ShowAbout();
    QPointer<frmAbout> about = loadedAbout();
    // Neither A nor Return closes the box, and pressing Esc alone does not either; only its
    // release does.
    QTest::keyClick(about, Qt::Key_A);
    QTest::keyClick(about, Qt::Key_Return);
    QTest::keyPress(about, Qt::Key_Escape);
    QVERIFY(about && about->isVisible());
    QTest::keyRelease(about, Qt::Key_Escape);
    processDeletes();
    QVERIFY(about.isNull());
}

void TestFlashAndAbout::aboutClosesOnClick()
{
    ShowAbout();
    QPointer<frmAbout> about = loadedAbout();
    // A left click inside the 533 by 400 box closes it.
    QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(400, 300));
    processDeletes();
    QVERIFY(about.isNull());
}

void TestFlashAndAbout::menuOpensAboutModeless()
{
    frmZMDI main;
    main.show();
    main.findChild<QAction*>("mnuAbout")->trigger();
    QVERIFY(loadedAbout() && loadedAbout()->isVisible());
    // No modal widget is active once the menu opens the box.
    QVERIFY(!QApplication::activeModalWidget());
}

SURBELAN_TEST_MAIN(TestFlashAndAbout)
#include "TestFlashAndAbout.moc"
