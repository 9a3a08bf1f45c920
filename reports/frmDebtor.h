#pragma once

#include "LedgerWindow.h"

namespace reports
{

// The debtors' ledger: the parties who owe the shop.
class frmDebtor : public LedgerWindow
{
    Q_OBJECT
public:
    explicit frmDebtor(bool sundries, QWidget* parent = nullptr);
};

} // namespace reports
