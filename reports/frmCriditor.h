#pragma once

#include "LedgerWindow.h"

namespace reports
{

// The creditors' ledger: the parties the shop owes.
class frmCriditor : public LedgerWindow
{
    Q_OBJECT
public:
    explicit frmCriditor(bool sundries, QWidget* parent = nullptr);
};

} // namespace reports
