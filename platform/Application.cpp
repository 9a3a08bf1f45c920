#include "Application.h"

#include "EngineMessages.h"
#include "Errors.h"
#include "LockWait.h"
#include "MessageBox.h"
#include "ProgramPicture.h"
#include "ProgramStyle.h"
#include "UserInput.h"

#include <QLibraryInfo>
#include <QScopedValueRollback>
#include <QtDebug>
#include <new>

namespace platform
{

namespace
{

const QString WhatHappened =
    QStringLiteral("توقفت العملية الأخيرة بسبب خطأ لم يعالجه البرنامج، والبرنامج مستمر في العمل.\n"
                   "ربما لم يُحفظ ما كانت العملية تقوم به: تحقق منه قبل المتابعة.");

// While one such message is up, a handler that fails again (a paint that throws, say) would
// stack messages without end: the later ones go to the error output only.
bool reporting = false;

void report(const RuntimeError& error)
{
    qCritical().noquote() << "An error reached the event loop:" << technicalText(error);
    if (reporting)
        return;
    const QScopedValueRollback<bool> guard(reporting, true);
    MsgBox(failureText(WhatHappened, error), vbCritical + vbOKOnly + vbMsgBoxRight + vbMsgBoxRtlReading,
           QStringLiteral("خطأ"));
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setLayoutDirection(Qt::RightToLeft);
    setStyle(new ProgramStyle);
    // Every window without an icon of its own shows it, never Qt's logo.
    setWindowIcon(ProgramPicture::windowIcon());
    // Debian's qt6-translations-l10n; without it Qt's dialogs and menus speak English, and say so here.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (m_qtTexts.load(QStringLiteral("qtbase_ar"), folder))
        installTranslator(&m_qtTexts);
    else
        qWarning().noquote() << "Qt's Arabic texts (qtbase_ar.qm) are missing from" << folder
                             << "- Qt's own dialogs and menus show English";
}

// The one place that catches everything: whatever it catches, it shows.
bool Application::notify(QObject* receiver, QEvent* event)
{
    // The user's input begins an action of its own, also inside a modal window.
    const LockWait::ActionScope action(isUserInput(event));
    try {
        return QApplication::notify(receiver, event);
    } catch (const RuntimeError& error) {
        report(error);
    } catch (const std::bad_alloc&) {
        report(RuntimeError(7, QStringLiteral("Out of memory")));
    } catch (const std::exception& error) {
        report(
            RuntimeError(51, QStringLiteral("Internal error: %1").arg(QString::fromLocal8Bit(error.what()))));
    } catch (...) {
        report(RuntimeError(51, QStringLiteral("Internal error: an exception of an unknown type")));
    }
    return false;
}

} // namespace platform
