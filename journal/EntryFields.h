#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace platform
{
class BoundCombo;
class DataSource;
class FlexGrid;
} // namespace platform

namespace journal
{

// What the daily journal's field sets and the search window's edit frames do differently.
struct EntryFieldsStyle {
    // The name list for a payment or a goods item.
    QString payeeNamesSql;
    // After choosing a payment or a goods item the journal empties the statement box; the search
    // window leaves the bound box showing the first name of the refreshed list.
    bool emptyNameForPayee = true;
    // An amount typed on one side moves over when the other side is chosen.
    bool amountMovesOver = true;
    bool withNewBill = true;
    // The selling-price arrow copies the price into the unit price.
    bool sellPriceButtonCopies = true;
    // The credit set's selling price box and its arrow are open from the start.
    bool creditSellPriceOpen = false;

    static EntryFieldsStyle journal();
    static EntryFieldsStyle search();
};

// One set of movement entry fields: index 0 the cash set, index 1 the credit set. The set makes its
// controls (named "txtComming(0)" and so on) inside the frame it is given and runs their rules:
// the operation type, the amount side, count x unit price, the class's selling price, select-all on
// focus and loading a listed movement.
class EntryFields : public QObject
{
    Q_OBJECT
public:
    // window: whose active control the rules consult. datName and datClass feed the name and class
    // boxes of both sets.
    EntryFields(int index, QWidget* frame, QWidget* window, platform::DataSource* datName,
                platform::DataSource* datClass, const EntryFieldsStyle& style);

    const int Index;
    bool isCash() const { return Index == 0; }

    QRadioButton* optComming;
    QRadioButton* optExport;
    QLineEdit* txtComming;
    QLineEdit* txtExport;
    platform::BoundCombo* dbcType = nullptr; // the cash set only
    platform::BoundCombo* dbcName;
    QLineEdit* txtBillNum;
    platform::BoundCombo* dbcClass;
    QLineEdit* txtCount;
    QLineEdit* txtPrice;
    QLineEdit* txtSellPrice;
    QPushButton* cmdMoveSellPrice;
    QLineEdit* txtNotes;
    QCheckBox* chkSundries; // "chkSundriesCash" on the cash set
    QPushButton* cmdNewBill = nullptr;

    // Lays the fields out in one line from right to left across a frame this wide (twips), the
    // selling price under the unit price and the notes box at the start of the bottom line, which
    // ends at notesLeft (the window puts its buttons to the left of it).
    void placeFields(int frameWidth, int* notesLeft);

    // The rules, as the controls' handlers run them.
    void dbcType_Click();
    void EnabaledControl(bool IsEnabled);
    void optComming_Click();
    void optExport_Click();
    void txtCount_Change();
    void txtPrice_Change();
    void dbcClass_Change();
    void cmdMoveSellPrice_Click();

    // Fills the set from a listed movement of the grid (the cash listing's columns on the cash set,
    // the credit listing's on the credit set). The caller has checked that the row is a movement.
    void LoadRow(const platform::FlexGrid* grid, int row);
    // The ID of the movement loaded last, 0 before any.
    qint64 LoadedId() const { return m_loadedId; }

    QString typeText() const;
    // The amount box of the side chosen.
    QLineEdit* amountBox() const;
    // The field checks of a save and a correction. Each says what is wrong and answers true when the
    // line must not be written. Missing data: the amount box of the chosen side and the fields the
    // line needs (on the cash set by the operation type, which must be one of the three); the focus
    // goes to the first empty field, or to the type box.
    bool MissingLineData() const;
    // Both amount boxes hold an amount.
    bool BothAmountsFilled() const;
    // The amounts, the unit price and the receipt number can be read; one that cannot says so.
    bool NumbersReadable() const;
    // The count of the line, negated when negative is true, as a 16-bit whole number. A count
    // outside the range says so and focuses the count box; the result is then false.
    bool signedCount(bool negative, int16_t* count) const;

private:
    void makeControls(QWidget* frame, platform::DataSource* datName, platform::DataSource* datClass);
    void connectHandlers();
    QLabel* makeLabel(QWidget* frame, const QString& name, const QString& caption);
    QLineEdit* makeBox(QWidget* frame, const QString& name);
    bool isActive(const QWidget* control) const;
    void writeAmount();
    void setSideOpen(bool comming);

    QWidget* m_window;
    EntryFieldsStyle m_style;
    platform::DataSource* m_datName;
    platform::DataSource* m_datClass;
    QButtonGroup* m_side;
    bool m_loading = false;
    // The type just picked from the list, whose Change is the same choice.
    std::optional<QString> m_typeClicked;
    qint64 m_loadedId = 0;
    QLabel* m_lblType = nullptr;
    QLabel* m_lblName;
    QLabel* m_lblBillNum;
    QLabel* m_lblClass;
    QLabel* m_lblCount;
    QLabel* m_lblPrice;
    QLabel* m_lblNotes;
    QLabel* m_lblSellPrice;
};

// The journal's listing statements for payments and goods items list these names.
extern const QString PayeeNamesOrdered;

} // namespace journal
