#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform
{
class DataSource;
class FlexGrid;
} // namespace platform

namespace reports
{

// The capital balance, shown modally: the cash box, what the customers owe the business, what it
// owes, the goods in stock at their first purchase price, and the capital they make.
class frmBalance : public QDialog
{
    Q_OBJECT
public:
    explicit frmBalance(QWidget* parent = nullptr);

    QLabel* Label7;
    QLabel* lblDate;
    QLineEdit* txtBox;
    QLineEdit* txtComming;
    QLineEdit* txtExport;
    QLineEdit* txtGoods;
    QLineEdit* txtBalance;
    QPushButton* cmdExit;
    // The stock valuation, never shown.
    platform::DataSource* datView;
    platform::FlexGrid* msfView;

public slots:
    void cmdExit_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void makeControls();
    QLineEdit* addFigure(const char* boxName, const char* labelName, const QString& caption, int top);
    void Form_Load();
    double goodsValue();
};

} // namespace reports
