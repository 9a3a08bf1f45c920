#pragma once

#include "ListingState.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace platform
{
class BoundCombo;
class DataSource;
class DatePicker;
class FlexGrid;
} // namespace platform

namespace reports
{

// What tells the debtors' ledger from the creditors'; everything else the twins share.
struct LedgerTwin {
    QString caption;
    QString optOneCaption;
    // Also the title of the all-parties view.
    QString optAllCaption;
    QString namesCaption;
    // The all-parties balance of a party, as an expression over its rows.
    QString balance;
    // The comparison, against 0, of a party's Σ Export − Σ Comming that puts it in the name list (a
    // zero balance joins it only on request) and in the all-parties view.
    QString namesHaving;
    QString allHaving;
    // Followed by the party's name.
    QString statementTitle;
};

// A ledger of one book (customer debts or sundries): every party's balance over a period, or one
// party's statement over it, from whose receipt lines a double click opens the receipts viewer.
class LedgerWindow : public QWidget
{
    Q_OBJECT
public:
    // The book: False the customer debts, True the sundries; fixed for the life of the window.
    const bool Sundries;

    QCheckBox* chkShowZeroCustomers;
    QGroupBox* Frame1;
    QRadioButton* optOne;
    QRadioButton* OptAll;
    platform::DatePicker* dtpStart;
    platform::DatePicker* dtpEnd;
    QPushButton* cmdPrint;
    QPushButton* cmdExit;
    QLabel* Label2;
    platform::BoundCombo* dbcName;
    QLabel* lblDebtors;
    platform::FlexGrid* msfView;
    platform::DataSource* datName;
    platform::DataSource* datView;

public slots:
    void chkShowZeroCustomers_Click();
    void dbcName_Click(int Area);
    void OptAll_Click();
    void optOne_Click();
    void dtpStart_Change();
    void dtpEnd_Change();
    void msfView_DblClick();
    void cmdPrint_Click();
    void cmdExit_Click();

protected:
    LedgerWindow(const LedgerTwin& twin, bool sundries, QWidget* parent);

private:
    void makeControls();
    void placeControls();
    void connectHandlers();
    void Form_Load();
    QString flag() const;
    void periodChanged();

    const LedgerTwin& m_twin;
    QLabel* m_heading;
    QLabel* m_periodFrom;
    QLabel* m_periodTo;
    // The party whose statement the grid shows; the name box may have been edited since.
    QString m_statementName;
    // The names and the view; a failed listing refuses printing.
    core::ListingState m_listing;
};

// Captions, centring and widths of the all-parties grid and of a statement grid. Any ledger lays out
// its grid with them.
void FormatAllDebt(platform::FlexGrid* GraidaName);
void FormatOneDebt(platform::FlexGrid* GraidName);

} // namespace reports
