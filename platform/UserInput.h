#pragma once

class QEvent;

namespace platform
{

// What the user gives: a click, a key, a shortcut, a turn of the wheel, a close from the window
// manager. Posted and synthesized events of the same types belong to the code that sent them.
bool isUserInput(const QEvent* event);

} // namespace platform
