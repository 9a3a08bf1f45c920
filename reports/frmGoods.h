#pragma once

#include "ListingState.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace platform
{
class DataSource;
class FlexGrid;
} // namespace platform

namespace reports
{

// The stock card: one row per goods class with its selling price, the value of its stock at the
// last purchase price, that price, the stock and the class, then a totals row of the values. A
// double click on a class's selling price sets it in table Class.
class frmGoods : public QWidget
{
    Q_OBJECT
public:
    explicit frmGoods(QWidget* parent = nullptr);

    // The grid's columns, read from the right.
    static constexpr int ColSellPrice = 1;
    static constexpr int ColValue = 2;
    static constexpr int ColLastPrice = 3;
    static constexpr int ColCount = 4;
    static constexpr int ColClass = 5;
    static constexpr int ColSerial = 6;

    QLabel* Label1;
    QPushButton* cmdPrint;
    QPushButton* cmdExit;
    platform::FlexGrid* msfView;
    platform::DataSource* datView;

    // The last purchase price and the value of every listed class.
    void FillLastPrices();

public slots:
    void msfView_DblClick();
    void cmdPrint_Click();
    void cmdExit_Click();

private:
    void makeControls();
    void placeControls();
    void Form_Load();
    void layOutColumns();
    bool storeSellPrice(const QString& ClassName, double SellPrice);
    void showStoredSellPrice(int Row, const QString& ClassName);

    // Rows 1 .. ClassRows hold classes; the totals row follows them.
    int m_classRows = 0;
    // The card's listing; a failed one refuses the selling price and printing.
    core::ListingState m_listing;
};

} // namespace reports
