#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QEvent;

namespace platform
{

// What the user gives: a click, a key, a shortcut, a turn of the wheel, a close from the window
// manager. Posted and synthesized events of the same types belong to the code that sent them.
bool isUserInput(const QEvent* event);

// The one way of holding the user off while the screen thread runs its events for work under way
// (work aside, a long routine): while it lasts, the input given to the windows open at its start is
// taken from the window system and dropped. Held back instead, it would reach those windows once the
// work is done, against the state the work left. A window opened meanwhile (a message) answers as
// always, and a close reaches every window: one that must not close meanwhile refuses it itself.
class InputDropped : public QObject
{
public:
    InputDropped();
    ~InputDropped() override;
    InputDropped(const InputDropped&) = delete;
    InputDropped& operator=(const InputDropped&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool wasOpen(QObject* receiver) const;

    // The top-level widgets shown at the start, and their windows.
    QList<QPointer<QObject>> m_open;
};

} // namespace platform
