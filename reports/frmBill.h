#pragma once

#include "ListingState.h"

#include <QString>
#include <QWidget>
#include <cstdint>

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

// The receipts viewer: the receipt numbers of one kind (sale or purchase), all of them, those of one
// date or those of one customer; a double click or Enter on a number shows that receipt's lines with
// a whole-number total, which can be printed with the receipt's number, date, kind and customer.
class frmBill : public QWidget
{
    Q_OBJECT
public:
    static inline const QString InstanceName = QStringLiteral("frmBill");

    explicit frmBill(QWidget* parent = nullptr);

    QPushButton* cmdPrint;
    QPushButton* cmdExit;
    QGroupBox* Frame2;
    QRadioButton* optSell;
    QRadioButton* optBuy;
    QGroupBox* Frame1;
    QRadioButton* OptAll;
    QRadioButton* optByDate;
    platform::DatePicker* dtpDate;
    QRadioButton* optByName;
    platform::BoundCombo* dbcName;
    platform::FlexGrid* msfBillNumbers;
    QLabel* lblBillNum;
    QLabel* lblDate;
    QLabel* lblName;
    platform::FlexGrid* msfView;
    platform::DataSource* datBillNum;
    platform::DataSource* datName;
    platform::DataSource* datView;

    // Shows receipt BillNum of the selected kind issued to CustomerName; nothing when BillNum is not
    // above 0.
    void ViewBill(int32_t BillNum, const QString& CustomerName);
    // Selects the listed row of that receipt (its customer named blind to the case of Latin letters),
    // when the list shows it.
    void Go_To_Row(int32_t BillNum, const QString& CustomerName);
    // Lists the receipt numbers again for the selected list mode.
    void ViewBillNumbers();

public slots:
    void optSell_Click();
    void optBuy_Click();
    void OptAll_Click();
    void optByDate_Click();
    void optByName_Click();
    void dtpDate_Change();
    void dbcName_Change();
    void msfBillNumbers_DblClick();
    void msfBillNumbers_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void cmdPrint_Click();
    void cmdExit_Click();

private:
    void makeControls();
    void placeControls();
    void connectHandlers();
    void Form_Load();
    // The kind of the statements: True for sale receipts.
    QString kind() const;
    void listNames();
    void listBillNumbers(const QString& condition, const QVariantList& values);
    void layOutBillNumbers();
    void formatReceipt();

    QLabel* m_heading;
    QLabel* m_numberCaption;
    QLabel* m_dateCaption;
    QLabel* m_nameCaption;
    // The kind the receipt shown was loaded with; it names the receipt on paper.
    bool m_shownIsSale = true;
    // The lists and the receipt; a failed listing refuses printing.
    core::ListingState m_listing;
};

} // namespace reports
