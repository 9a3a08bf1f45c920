#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace core
{

// Lets the window repaint and run its timers during a long routine; the user's input to the windows
// open meanwhile is dropped (platform::InputDropped), so no click can start a second listing half-way
// through, nor act once the routine is done. Yields at the first tick, then at most every 50 ms.
//
// A close that arrives meanwhile (from the window manager, which is not user input) would unload
// the window the routine works on, under the routine and under the event procedure that called it.
// It is held back instead: the routine sees it coming through tick() and stops, and the window is
// closed once that event procedure has returned to the event loop.
class EventPump : public QObject
{
public:
    // `watched`: the control the routine works on; closes of the windows holding it are held back.
    explicit EventPump(QWidget* watched);
    ~EventPump() override;

    // Processes pending events when it is time to; false once the watched control's window is to
    // close, or the control is gone.
    bool tick();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool going() const { return !m_watched || !m_heldCloses.isEmpty(); }

    QElapsedTimer m_clock;
    QPointer<QWidget> m_watched;
    QList<QPointer<QWidget>> m_heldCloses;
};

} // namespace core
