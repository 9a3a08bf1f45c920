#pragma once

#include <functional>

namespace core
{

// Ends the program at once: nothing is asked, saved or closed first. The code is the program's exit
// code; the windows still shown go when the event loops have stopped.
void EndProgram(int exitCode = 0);

// Tests put their own ending in place, so that ending the program does not stop their event loops;
// an empty handler goes back to the real ending.
void setEndProgramHandler(std::function<void(int exitCode)> handler);

} // namespace core
