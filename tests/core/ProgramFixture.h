#pragma once

// The program started afresh for each case of the tests of its main window, login and password
// window: include only where the core library is linked.
#include "CoreWindows.h"
#include "MessageBox.h"
#include "Program.h"
#include "ProgramFolder.h"
#include "Settings.h"
#include "Shutdown.h"
#include "TestDataFile.h"
#include "TotalsCheck.h"
#include "WhenShown.h"
#include "Windows.h"
#include "frmZMDI.h"

#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QtTest>
#include <functional>
#include <memory>

namespace testsupport
{

// Through the settings store itself, so the place the program reads is checked too.
inline QString storedPassword()
{
    return platform::GetSetting(QStringLiteral("Surbelan6"), QStringLiteral("System"),
                                QStringLiteral("3VEzeded"));
}

inline void storePassword(const QString& stored)
{
    platform::SaveSetting(QStringLiteral("Surbelan6"), QStringLiteral("System"), QStringLiteral("3VEzeded"),
                          stored);
}

// Character by character: QTest::keyClicks cannot send Arabic text.
inline void typeText(QLineEdit* box, const QString& text)
{
    box->clear();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A working window of another library, as the menu finds it by name: one box that takes the focus,
// at a design size of its own.
inline const QSize WorkingWindowSize(792, 477);

inline void registerWorkingWindow(const QString& name, const QString& title = QStringLiteral("نافذة"))
{
    core::registerWindow(name, [title](core::WindowInstance&) {
        auto* window = new QWidget;
        window->setWindowTitle(title);
        window->resize(WorkingWindowSize);
        auto* box = new QLineEdit(window);
        box->setObjectName(QStringLiteral("txtBox"));
        return window;
    });
}

// Each case starts with the core windows registered, no password and no page header, a data file of
// its own in the program folder, and the program's ending recorded instead of done.
class ProgramFixture
{
public:
    // Called from the test's own initTestCase, init and cleanup.
    void initTestCase()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        core::setEndProgramHandler([this](int code) { ends.append(code); });
        platform::DialogQueue::enable();
    }

    void init()
    {
        platform::DialogQueue::clear();
        ends.clear();
        m_watchers = std::make_unique<QObject>();
        core::clearWindows();
        core::registerCoreWindows();
        core::DB.reset();
        core::PassWord.clear();
        for (QString* header : {&core::HdrRight1, &core::HdrLeft1, &core::HdrRight2, &core::HdrLeft2})
            header->clear();
        storePassword(QString());
        data = std::make_unique<TestDataFile>();
        platform::setProgramFolder(data->folder());
    }

    void cleanup()
    {
        core::stopTotalsCheck();
        m_watchers.reset();
        core::clearWindows();
        core::DB.reset();
        data.reset();
        platform::setProgramFolder(QString());
    }

    // Loads and shows the main window and waits until it is active; nullptr when its load failed.
    core::frmZMDI* startMainWindow()
    {
        if (!core::showMainWindow())
            return nullptr;
        auto* main = qobject_cast<core::frmZMDI*>(core::instance(core::frmZMDI::InstanceName).loaded());
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main))
            return nullptr;
        QCoreApplication::processEvents();
        return main;
    }

    // Runs act on the registered window once it is shown, from inside its modal loop; the watch ends
    // with the case.
    void whenShown(const QString& name, std::function<void(QWidget*)> act, Watch watch = Watch::Once)
    {
        testsupport::whenShown(m_watchers.get(), name, std::move(act), watch);
    }

    QList<int> ends; // the exit codes the program ended with
    std::unique_ptr<TestDataFile> data;

private:
    std::unique_ptr<QObject> m_watchers;
};

} // namespace testsupport
