#pragma once

#include "ListingState.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTabWidget;

namespace platform
{
class DataSource;
class DatePicker;
class FlexGrid;
} // namespace platform

namespace core
{
class KeyPreview;
}

namespace journal
{

class Corrections;
class EntryFields;

// The daily journal: the movements of one day, a credit page (tab 0) and a cash page (tab 1), the
// grid listing the day's rows of the page shown and, on the cash page, the cash-box balance before
// the day (first row) and up to its end (last row).
class frmDay : public QWidget
{
    Q_OBJECT
public:
    explicit frmDay(QWidget* parent = nullptr);

    static constexpr int CreditTab = 0;
    static constexpr int CashTab = 1;

    platform::DatePicker* dtpDay;
    QTabWidget* SSTab1;
    platform::FlexGrid* msfView;
    QPushButton* cmdPrint;
    QPushButton* cmdPrintSel;
    QPushButton* cmdSave;
    QPushButton* cmdSaveCash;
    QPushButton* cmdUpdate;
    QPushButton* cmdUpdateCash;
    QPushButton* cmdDelete;
    QPushButton* cmdDeleteCash;
    QPushButton* cmdExi[2];
    platform::DataSource* datView;
    platform::DataSource* datName;
    platform::DataSource* datClass;
    core::KeyPreview* keyPreview;

    // The entry fields of a page: 0 the cash page, 1 the credit page.
    EntryFields* fields(int Index) const { return Index == 0 ? m_cash : m_credit; }

    // The cash-box balance before the day; every listing of the cash page sets it.
    double CarriedBoxBalance = 0;

    // Lists the day's movements of the page shown, with the balance rows on the cash page.
    void ViewData();
    // Asks before a line takes more pieces of a class than its stock (plus LastGoodCount) holds;
    // false when the user says No.
    bool TestGoods(const QString& GoodName, int GoodCount, int LastGoodCount = 0);
    // Asks before a debt line goes to a name that has sundries rows; true when the user says No.
    bool Sundries_Customer(int Index);

public slots:
    void dtpDay_Change();
    void SSTab1_Click();
    void msfView_EnterCell();
    void msfView_Click();
    void cmdSave_Click();
    void cmdSaveCash_Click();
    void cmdNewBill_Click(int Index);
    // Correcting and deleting the grid's current row.
    void cmdUpdate_Click();
    void cmdUpdateCash_Click();
    void cmdDelete_Click();
    void cmdDeleteCash_Click();
    void cmdPrint_Click();
    void cmdPrintSel_Click();
    void cmdExi_Click(int Index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void makeControls();
    QWidget* makePage(int Index);
    void placeControls();
    void connectHandlers();
    void Form_Load();
    double cashBoxBalance(const QString& comparison) const;
    void addBalanceRow(int index, const QString& statement, double balance);
    bool insertLine(const QString& sql, const QVariantList& values);
    void showSavedLine(int newRow);

    // The day's listing; a failed one refuses saves, corrections, deletions and printing.
    core::ListingState m_listing;
    EntryFields* m_cash;
    EntryFields* m_credit;
    Corrections* m_corrections;
    QLabel* m_heading;
    QLabel* m_dateCaption;
};

} // namespace journal
