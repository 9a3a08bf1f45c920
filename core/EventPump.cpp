#include "EventPump.h"

#include "UserInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

namespace core
{

namespace
{

constexpr int YieldEveryMs = 50;

// Closes the windows when the event procedure that posted it has returned to its event loop: a
// deferred deletion waits for exactly that, also through the modal loops of message boxes.
class DeferredClose : public QObject
{
public:
    explicit DeferredClose(QList<QPointer<QWidget>> windows) : m_windows(std::move(windows)) {}

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::DeferredDelete) {
            for (const QPointer<QWidget>& window : std::as_const(m_windows)) {
                if (window)
                    window->close();
            }
        }
        return QObject::event(event);
    }

private:
    QList<QPointer<QWidget>> m_windows;
};

} // namespace

EventPump::EventPump(QWidget* watched) : m_watched(watched) {}

EventPump::~EventPump()
{
    if (!m_heldCloses.isEmpty())
        (new DeferredClose(m_heldCloses))->deleteLater();
}

bool EventPump::tick()
{
    if (going())
        return false;
    if (m_clock.isValid() && m_clock.elapsed() < YieldEveryMs)
        return true;
    QCoreApplication::instance()->installEventFilter(this);
    {
        const platform::InputDropped dropped;
        QCoreApplication::processEvents();
    }
    QCoreApplication::instance()->removeEventFilter(this);
    m_clock.start();
    return !going();
}

bool EventPump::eventFilter(QObject* receiver, QEvent* event)
{
    auto* window = receiver->isWidgetType() ? static_cast<QWidget*>(receiver) : nullptr;
    if (event->type() == QEvent::Close && window && window->isAncestorOf(m_watched)) {
        // Ignored, the window stays open; it is asked again later.
        event->ignore();
        if (!m_heldCloses.contains(window))
            m_heldCloses.append(window);
        return true;
    }
    return QObject::eventFilter(receiver, event);
}

} // namespace core
