/*
 * Runs a window's listing steps and turns the first run-time error they throw into the window's
 * standing failure message. Nested calls share m_depth and m_pending, so only the outermost list()
 * clears the pending text at its start, then copies it to m_message and shows it at its end.
 * runLaterPart and listEach are built on list(), and refuses() reads the message it left.
 */
#include "ListingState.h"

#include "EngineMessages.h"
#include "Errors.h"
#include "MessageBox.h"

#include <QScopeGuard>

namespace core
{

namespace
{

void showFailure(const QString& message)
{
    platform::MsgBox(message,
                     platform::vbOKOnly | platform::vbCritical | platform::vbMsgBoxRight |
                         platform::vbMsgBoxRtlReading,
                     QStringLiteral("خطأ"));
}

} // namespace

ListingState::ListingState(QString shown, QString refused, QString retry)
    : m_shown(std::move(shown)), m_refused(std::move(refused)), m_retry(std::move(retry))
{
}

bool ListingState::list(const char* procedure, const std::function<void()>& step)
{
    // Only the outermost call clears the pending failure, so a nested step's failure lasts until
    // the outermost call ends.
    const bool outermost = m_depth == 0;
    if (outermost)
        m_pending.clear();
    ++m_depth;
    bool ran = true;
    {
        // The guard lowers the depth however the step leaves, including by an exception this block
        // does not catch.
        const auto leave = qScopeGuard([this] { --m_depth; });
        try {
            step();
        } catch (const platform::RuntimeError& e) {
            qWarning("%s left early: error %d, %s", procedure, e.number(), qPrintable(e.description()));
            // Only the first failure is kept; later ones are only logged.
            if (m_pending.isEmpty()) {
                const QString what = QStringLiteral("تعذر عرض %1، فلا يُقبل %2 في هذه النافذة حتى يتم "
                                                    "العرض من جديد. لإعادة المحاولة %3.")
                                         .arg(m_shown, m_refused, m_retry);
                m_pending = platform::failureText(what, e);
            }
            ran = false;
        }
    }
    if (outermost) {
        // A clean outermost run copies an empty pending text, which clears an earlier failure.
        m_message = m_pending;
        if (failed())
            showFailure(m_message);
    }
    return ran;
}

bool ListingState::runLaterPart(const char* procedure, const std::function<void()>& step)
{
    const QString before = m_message;
    const bool ran = list(procedure, step);
    // Only a clean outermost run restores the earlier message; a failure's new message stays.
    if (ran && m_depth == 0)
        m_message = before;
    return ran;
}

bool ListingState::listEach(const char* procedure, std::initializer_list<std::function<void()>> steps)
{
    bool all = true;
    list(procedure, [&] {
        for (const std::function<void()>& step : steps)
            all = list(procedure, step) && all;
    });
    return all;
}

bool ListingState::refuses() const
{
    if (!failed())
        return false;
    showFailure(m_message);
    return true;
}

} // namespace core
