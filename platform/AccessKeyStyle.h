#pragma once

namespace platform
{

// Access keys work without their underline; drawn, it splits an Arabic word into letters that no
// longer join ("وص&ل"). Windows shows them only once Alt is pressed. Installs the application style
// that leaves them undrawn.
void installAccessKeyStyle();

} // namespace platform
