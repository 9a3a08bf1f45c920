#pragma once

namespace core
{

// Acknowledges a save, correction or deletion: the completion flash fills its bar in about a quarter
// of a second and closes itself. A flash still on screen goes on unchanged.
void ShowFlash();

} // namespace core
