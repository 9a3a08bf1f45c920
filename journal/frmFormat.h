#pragma once

#include "Database.h"
#include "ListingState.h"

#include <QWidget>
#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform
{
class BoundCombo;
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

// The opening balances: what each party owed or was owed (debts page, tab 0), the stock of each
// goods class (goods page, tab 1) and the cash in the box (cash-box page, tab 2) before the program
// was used. Each balance is one row of Main marked by LastCase; the grid lists the rows of the page
// shown, and a picked row loads into that page's fields.
class frmFormat : public QWidget
{
    Q_OBJECT
public:
    explicit frmFormat(QWidget* parent = nullptr);

    static constexpr int DebtsTab = 0;
    static constexpr int GoodsTab = 1;
    static constexpr int BoxTab = 2;

    QTabWidget* SSTab1;
    platform::FlexGrid* msfView;
    platform::DataSource* datView;
    platform::DataSource* datName;
    platform::DataSource* datClass;
    core::KeyPreview* keyPreview;

    // Debts page.
    QCheckBox* chkSundries;
    platform::BoundCombo* dbcName;
    QRadioButton* optComming;
    QRadioButton* optExport;
    QLineEdit* txtComming;
    QLineEdit* txtExport;
    QLineEdit* txtBillNum;
    platform::DatePicker* dtpDate;
    QPushButton* cmdSaveMadeen;
    QPushButton* cmdUpdateDebt;
    QPushButton* cmdDeleteDebt;
    QPushButton* cmdExit[2];

    // Goods page.
    platform::BoundCombo* dbcClass;
    QLineEdit* txtCount;
    QLineEdit* txtPrice;
    QLineEdit* txtTotal;
    platform::DatePicker* dtpDateGoods;
    QPushButton* cmdSaveGoods;
    QPushButton* cmdUpdateGoods;
    QPushButton* cmdDeleteGoods;

    // Cash-box page.
    QLineEdit* txtBalance;
    platform::DatePicker* dtpDateBox;
    QPushButton* cmdSaveBox;
    QPushButton* cmdUpdateBox;
    QPushButton* cmdDeleteBox;

    // Lists the rows of the page shown and lays the grid out.
    void ViewData();
    // Lay the grid out for one page's listing without listing again.
    void FormatDebt();
    void FormatGoods();
    void Formatbox();

public slots:
    void SSTab1_Click();
    void msfView_EnterCell();
    void msfView_Click();
    void optComming_Click();
    void optExport_Click();
    void txtCount_Change();
    void txtPrice_Change();
    void cmdExit_Click(int Index);

    void cmdSaveMadeen_Click();
    void cmdUpdateDebt_Click();
    void cmdDeleteDebt_Click();
    void cmdSaveGoods_Click();
    void cmdUpdateGoods_Click();
    void cmdDeleteGoods_Click();
    void cmdSaveBox_Click();
    void cmdUpdateBox_Click();
    void cmdDeleteBox_Click();

private:
    struct Column;

    void makeControls();
    QWidget* makeDebtsPage();
    QWidget* makeGoodsPage();
    QWidget* makeBoxPage();
    void setTabOrder();
    void connectHandlers();
    void Form_Load();
    void layOutGrid(const QList<Column>& columns);
    void openAmountSide(bool comming);
    void writeTotal();

    // Saving, correcting and deleting.
    bool debtFieldsRefused();
    bool openingCount(int16_t* count);
    qint64 selectedKey() const;
    qint64 loadedRowKey(int page) const;
    void rewrite(int page, const QString& sql, const platform::Params& values);
    void deleteSelectedRow();
    void selectNewRow();
    void clearPage(int page);

    QLabel* m_heading;
    // The page's listing; a failed one refuses saves, corrections and deletions.
    core::ListingState m_listing;
    bool m_loading = false;
    // The ID of the row each page's fields hold (0: none), so that a correction never writes one
    // row's values over another.
    qint64 m_loadedId[3] = {0, 0, 0};
};

} // namespace journal
