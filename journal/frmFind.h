#pragma once

#include "Database.h"
#include "ListingState.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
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

class Corrections;
class EntryFields;

// The search and correction window. It works in cash mode (cash-box movements) or credit mode
// (credit movements), lists every movement of the mode, finds them by class, name, amount, date or
// several criteria at once, sorts and prints the result, and corrects or deletes the listed row
// loaded into the edit page's fields.
//
// The window is split over four files: this class's controls and layout (frmFindControls.cpp), the
// load, the modes, the pages and the edit page (frmFind.cpp), the criteria of the advanced page and
// the options (frmFindCriteria.cpp), and the searches and sorting (frmFindSearch.cpp).
class frmFind : public QWidget
{
    Q_OBJECT
public:
    explicit frmFind(QWidget* parent = nullptr);

    // Pages of SSTab2.
    static constexpr int AdvancedPage = 0;
    static constexpr int AmountPage = 1;
    static constexpr int DatePage = 2;
    static constexpr int NamePage = 3;
    static constexpr int ClassPage = 4; // credit mode only
    static constexpr int EditPage = 5;

    // The select lists of the two modes; every listing and search selects ViewColumns, the current
    // mode's.
    QString CashColumns;
    QString FutureColumns;
    QString ViewColumns;

    // Outside the tabs. The mode is optCash's state: checked is cash mode.
    QPushButton* optCash;
    QPushButton* optFuture;
    QPushButton* cmdPrint;
    QPushButton* cmdPrintSel;
    QLabel* lblFindResult;
    QTabWidget* SSTab2;
    platform::FlexGrid* msfView;
    // 0 on the class page, 1 to 4 on the advanced, amount, date and name pages, 5 in framFuture and
    // 6 in framCash.
    QPushButton* cmdExit[7];

    // The advanced page's criteria, each a check box and the controls it enables.
    QCheckBox* CheckName;
    platform::BoundCombo* dbcNameAdv;
    QComboBox* cmbSameAdv;
    QCheckBox* chkClassName;
    platform::BoundCombo* dbcClassNameAdv;
    QComboBox* cmbSameClassAdv;
    QCheckBox* CheckDate;
    QRadioButton* optDayAdv;
    QRadioButton* optBetweenAdv;
    QCheckBox* chkBillNum;
    QLineEdit* txtBillNumF;
    QCheckBox* chkTieType;
    QComboBox* cmbTieType;
    QCheckBox* chkType; // cash mode only
    QComboBox* cmbType;
    QCheckBox* chkSundriesF;
    QComboBox* cmbSundries;
    // The sort frame.
    QComboBox* cmbOrderCash;
    QComboBox* cmbOrderFuture;
    QRadioButton* optAsc;
    QRadioButton* optDesc;
    QPushButton* cmdFindAdv;

    // By amount.
    QRadioButton* optCoust[4]; // =, >, <, between
    QLineEdit* txtCoust;
    QLineEdit* txtFrom;
    QLineEdit* txtTo;
    QRadioButton* optCommingFind;
    QRadioButton* optExportFind;
    QPushButton* cmdFindCoust;

    // By date; dtp 0 to 2 are the date page's, 3 to 5 the advanced page's.
    QRadioButton* optDay;
    QRadioButton* optBetween;
    platform::DatePicker* dtp[6];
    QPushButton* cmdFindDate;

    // By name (the statement of a cash row, the customer of a credit row).
    QLabel* lblName;
    platform::BoundCombo* dbcNameFind;
    QComboBox* cmbSame;
    QPushButton* cmdFindName;

    // By goods class.
    platform::BoundCombo* dbcClassName;
    QComboBox* cmbSameClass;
    QPushButton* cmdFindClass;

    // The edit page: one frame shown by mode, and the date a correction writes.
    QGroupBox* framCash;
    QGroupBox* framFuture;
    QPushButton* cmdUpdate;
    QPushButton* cmdUpdateCash;
    QPushButton* cmdDelete;
    QPushButton* cmdDeleteCash;
    platform::DatePicker* dtpDay;

    platform::DataSource* datView;
    platform::DataSource* datNames;
    platform::DataSource* datClassFind;
    platform::DataSource* datName;
    platform::DataSource* datClass;
    core::KeyPreview* keyPreview;

    // The edit frames' fields: 0 framCash, 1 framFuture.
    EntryFields* fields(int Index) const { return Index == 0 ? m_cash : m_credit; }

    // A listing of the mode shows its first FirstListed rows at once (more than any screen holds)
    // and the rest as the grid shows its last row or from the event loop.
    static constexpr int FirstListed = 200;

public slots:
    void optCash_Click();
    void optFuture_Click();
    void InitialCheckBox();
    void CheckName_Click();
    void chkClassName_Click();
    void CheckDate_Click();
    void chkBillNum_Click();
    void chkTieType_Click();
    void chkType_Click();
    void chkSundriesF_Click();
    void optDay_Click();
    void optBetween_Click();
    void optDayAdv_Click();
    void optBetweenAdv_Click();
    void optCoust_Click(int Index);
    void optAsc_Click();
    void optDesc_Click();
    void SSTab2_Click();
    void cmdPrint_Click();
    void cmdPrintSel_Click();
    void cmdExit_Click(int Index);
    void msfView_EnterCell();
    void msfView_Click();

    void cmdFindClass_Click();
    void cmdFindName_Click();
    void cmdFindCoust_Click();
    void cmdFindDate_Click();
    void cmdFindAdv_Click();
    void cmbOrderCash_Click();
    void cmbOrderFuture_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // frmFindControls.cpp
    void makeControls();
    QWidget* makeAdvancedPage();
    QWidget* makeAmountPage();
    QWidget* makeDatePage();
    QWidget* makeNamePage();
    QWidget* makeClassPage();
    QWidget* makeEditPage();
    QGroupBox* makeEditFrame(int Index);
    void placeControls();
    void connectHandlers();

    // frmFind.cpp
    void Form_Load();
    void switchMode(bool cash);
    void relist(int throughRow);

    // frmFindSearch.cpp
    void runSearch(const char* procedure, const QString& sql, const platform::Params& params,
                   bool sortsCashResult);
    void sortBy(const char* procedure, const QComboBox* keys, const QList<int>& keyColumns);

    bool isCash() const;
    QString modeWord() const;

    // The mode's listing or the last search; a failed one refuses corrections, deletions and printing.
    core::ListingState m_listing;
    EntryFields* m_cash = nullptr;
    EntryFields* m_credit = nullptr;
    Corrections* m_corrections = nullptr;
    QLabel* m_heading = nullptr;
    // Each page's controls stand in a panel of the design width that keeps to the page's right.
    QList<QWidget*> m_pagePanels;
};

} // namespace journal
