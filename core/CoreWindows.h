#pragma once

namespace core
{

// Registers the windows of the core under their instance names; the program calls it once at start.
void registerCoreWindows();

} // namespace core
