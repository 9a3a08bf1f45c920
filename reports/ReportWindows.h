#pragma once

namespace reports
{

// Registers the windows of the ledgers and reports with the program's window registry, so the main
// window's menu can open them by name ("frmBill", the four ledger instances, ...).
void registerWindows();

} // namespace reports
