/*
 * Builds one set of entry controls inside a frame, as a cash set (with a type box) or a credit
 * set, connects their signals and gives the window checks of a line and a way to load a listed
 * row. A type pick reroutes the name and class lists and opens or closes the goods fields; a side
 * pick opens one amount box and closes the other; count and price typed by the user write their
 * product into the open amount box. Choosing a class writes its selling price into the price
 * boxes, which recomputes the amount in turn. LoadRow fills every box from a grid row while
 * m_loading holds, so the side rule keeps both amounts as loaded.
 */
#include "EntryFields.h"

#include "BoundCombo.h"
#include "Convert.h"
#include "DataSource.h"
#include "ErrorModes.h"
#include "FieldRoutines.h"
#include "FlexGrid.h"
#include "Fonts.h"
#include "JournalErrors.h"
#include "MessageBox.h"
#include "MoveListing.h"
#include "MovementWrite.h"
#include "Program.h"
#include "Twips.h"
#include "TypedNumbers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <cmath>

namespace journal
{

using platform::RuntimeError;

// Keeps every name except those of rows that are expenses (the same text as Expense) paid in cash.
const QString PayeeNamesOrdered = core::NameListSql(QStringLiteral("Type <> 'مصروف' OR cash=False"));

namespace
{

// The three choices of the cash type box; the handlers compare the box's text with these exactly.
const QString Payment = QStringLiteral("دفعة");
const QString GoodsItem = QStringLiteral("صنف");
const QString Expense = QStringLiteral("مصروف");

const QColor SellPriceGreen(192, 255, 192);

// Gives a control its set's number, e.g. "txtCount" with Index 1 becomes "txtCount(1)", so the two
// sets in one window keep apart.
QString indexed(const QString& name, int index)
{
    return name + u'(' + QString::number(index) + u')';
}

// Sets the Base colour in every colour group, so the colour shows whether the box is enabled or
// not.
void setBackColor(QWidget* box, const QColor& color)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::All, QPalette::Base, color);
    box->setPalette(palette);
}

// The grey that closed or waiting boxes are painted with.
QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

// Selects a box's whole text whenever it takes the focus. A mouse click places the caret after the
// focus arrives, so that case selects once more when the click is done.
class SelectOnFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returns false so the box still receives its own focus event.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto* box = static_cast<QWidget*>(watched);
            core::SelectText(box);
            // The timer takes the box as its context, so the queued selection is dropped if the
            // box is gone.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                QTimer::singleShot(0, box, [box] { core::SelectText(box); });
        }
        return false;
    }
};

} // namespace

// Both styles list names with PayeeNamesOrdered; each of their five flags is the opposite of the
// other's.
EntryFieldsStyle EntryFieldsStyle::journal()
{
    return EntryFieldsStyle{PayeeNamesOrdered, true, true, true, true, false};
}

EntryFieldsStyle EntryFieldsStyle::search()
{
    return EntryFieldsStyle{PayeeNamesOrdered, false, false, false, false, true};
}

// The frame owns this object; controls are made before any handler is connected, so their first
// states raise no handler.
EntryFields::EntryFields(int index, QWidget* frame, QWidget* window, platform::DataSource* datName,
                         platform::DataSource* datClass, const EntryFieldsStyle& style)
    : QObject(frame), Index(index), m_window(window), m_style(style), m_datName(datName), m_datClass(datClass)
{
    makeControls(frame, datName, datClass);
    connectHandlers();
}

QLabel* EntryFields::makeLabel(QWidget* frame, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, frame);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Boxes take the set's number in their name; labels get their name as given.
QLineEdit* EntryFields::makeBox(QWidget* frame, const QString& name)
{
    auto* box = new QLineEdit(frame);
    box->setObjectName(indexed(name, Index));
    box->setAlignment(Qt::AlignCenter);
    return box;
}

void EntryFields::makeControls(QWidget* frame, platform::DataSource* datName, platform::DataSource* datClass)
{
    const bool cash = isCash();
    optComming = new QRadioButton(cash ? QStringLiteral("وارد") : QStringLiteral("شراء"), frame);
    optComming->setObjectName(indexed(QStringLiteral("optComming"), Index));
    optExport = new QRadioButton(cash ? QStringLiteral("نافذ") : QStringLiteral("بيع"), frame);
    optExport->setObjectName(indexed(QStringLiteral("optExport"), Index));
    // The group makes the two options exclusive and belongs to this object.
    m_side = new QButtonGroup(this);
    m_side->addButton(optComming);
    m_side->addButton(optExport);
    // No handler is connected yet, so the side rule does not run here; the export box is closed
    // separately below.
    optComming->setChecked(true);

    txtComming = makeBox(frame, QStringLiteral("txtComming"));
    txtExport = makeBox(frame, QStringLiteral("txtExport"));
    core::SetEnabled(false, {txtExport});

    if (cash) {
        dbcType = new platform::BoundCombo(frame);
        dbcType->setObjectName(QStringLiteral("dbcType"));
        // The box starts with no type, so MissingLineData asks for one before anything is saved.
        dbcType->setFixedList({Payment, GoodsItem, Expense});
        dbcType->setText(QString());
        m_lblType = makeLabel(frame, QStringLiteral("Label3(0)"), QStringLiteral("النوع"));
    }

    dbcName = new platform::BoundCombo(frame);
    dbcName->setObjectName(indexed(QStringLiteral("dbcName"), Index));
    dbcName->setDataSource(datName, QStringLiteral("Name"));
    // The cash statement box is bound to the current row of its list as well.
    dbcName->setTextFollowsFirstRow(cash);
    m_lblName = makeLabel(frame, cash ? QStringLiteral("Label4(0)") : QStringLiteral("Label4(1)"),
                          cash ? QStringLiteral("البيان") : QStringLiteral("اسم العميل"));

    txtBillNum = makeBox(frame, QStringLiteral("txtBillNum"));
    m_lblBillNum = makeLabel(frame, cash ? QStringLiteral("Label2(1)") : QStringLiteral("Label2(0)"),
                             QStringLiteral("رقم الوصل"));

    dbcClass = new platform::BoundCombo(frame);
    dbcClass->setObjectName(indexed(QStringLiteral("dbcClass"), Index));
    dbcClass->setDataSource(datClass, QStringLiteral("Class"));
    m_lblClass = makeLabel(frame, cash ? QStringLiteral("Label3(2)") : QStringLiteral("Label3(1)"),
                           QStringLiteral("الصنف"));

    txtCount = makeBox(frame, QStringLiteral("txtCount"));
    m_lblCount = makeLabel(frame, indexed(QStringLiteral("Label5"), Index), QStringLiteral("العدد"));
    txtPrice = makeBox(frame, QStringLiteral("txtPrice"));
    m_lblPrice = makeLabel(frame, indexed(QStringLiteral("Label8"), Index), QStringLiteral("سعر القطعة"));

    txtSellPrice = makeBox(frame, QStringLiteral("txtSellPrice"));
    setBackColor(txtSellPrice, SellPriceGreen);
    m_lblSellPrice = makeLabel(frame, indexed(QStringLiteral("Label9"), Index), QStringLiteral("سعر البيع"));
    cmdMoveSellPrice = new QPushButton(frame);
    cmdMoveSellPrice->setObjectName(indexed(QStringLiteral("cmdMoveSellPrice"), Index));
    // The arrow the symbol font draws for "5": up, from the selling price to the unit price.
    cmdMoveSellPrice->setText(QStringLiteral("▲"));
    // On the cash set the selling price opens only when EnabaledControl opens the goods fields.
    const bool sellPriceOpen = !cash && m_style.creditSellPriceOpen;
    txtSellPrice->setEnabled(sellPriceOpen);
    cmdMoveSellPrice->setEnabled(sellPriceOpen);

    txtNotes = makeBox(frame, QStringLiteral("txtNotes"));
    m_lblNotes = makeLabel(frame, indexed(QStringLiteral("Label6"), Index), QStringLiteral("ملاحظات"));

    chkSundries = new QCheckBox(QStringLiteral("نثريات"), frame);
    chkSundries->setObjectName(cash ? QStringLiteral("chkSundriesCash") : QStringLiteral("chkSundries"));

    // The button starts disabled; setSideOpen and dbcType_Click open it later.
    if (m_style.withNewBill) {
        cmdNewBill = new QPushButton(QStringLiteral("وصل جديد"), frame);
        cmdNewBill->setObjectName(indexed(QStringLiteral("cmdNewBill"), Index));
        cmdNewBill->setEnabled(false);
    }

    // Only the count is closed here; price, bill number and class stay usable while painted grey.
    if (cash) {
        // Until a type is chosen the goods fields wait: the count closed, the rest open but grey.
        core::SetEnabled(false, {txtCount});
        for (QWidget* box : {static_cast<QWidget*>(txtPrice), static_cast<QWidget*>(txtBillNum),
                             static_cast<QWidget*>(dbcClass)})
            setBackColor(box, buttonFace());
    }
}

void EntryFields::connectHandlers()
{
    // Only the cash set has a type box.
    if (dbcType) {
        // A pick raises Click and then Change for the same choice; the rule runs once for it.
        connect(dbcType, &platform::BoundCombo::Click, this, [this] {
            m_typeClicked = dbcType->Text();
            dbcType_Click();
        });
        connect(dbcType, &platform::BoundCombo::Change, this, [this] {
            // Picking GoodsItem: Click stores its text and runs the rule; the Change that follows
            // finds the same text and skips. A Change with no Click before (typing, or LoadRow's
            // setText) finds no stored text and runs the rule.
            if (std::exchange(m_typeClicked, std::nullopt) != dbcType->Text())
                dbcType_Click();
        });
    }
    // toggled fires for the option turned off as well; only the one turned on acts.
    connect(optComming, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optComming_Click();
    });
    connect(optExport, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optExport_Click();
    });
    // textChanged fires on writes by code too, which is why these handlers test isActive first.
    connect(txtCount, &QLineEdit::textChanged, this, &EntryFields::txtCount_Change);
    connect(txtPrice, &QLineEdit::textChanged, this, &EntryFields::txtPrice_Change);
    connect(dbcClass, &platform::BoundCombo::Change, this, &EntryFields::dbcClass_Change);
    if (m_style.sellPriceButtonCopies)
        connect(cmdMoveSellPrice, &QPushButton::clicked, this, &EntryFields::cmdMoveSellPrice_Click);

    // One filter, owned by this object, serves the five number boxes.
    auto* selectAll = new SelectOnFocus(this);
    for (QLineEdit* box : {txtBillNum, txtComming, txtCount, txtExport, txtPrice})
        box->installEventFilter(selectAll);
}

// True when the window's focus is on the control or inside it, such as a combo's own edit; tells
// the user's typing from writes by code.
bool EntryFields::isActive(const QWidget* control) const
{
    const QWidget* focus = m_window->focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

QString EntryFields::typeText() const
{
    return dbcType ? dbcType->Text() : QString();
}

QLineEdit* EntryFields::amountBox() const
{
    return optComming->isChecked() ? txtComming : txtExport;
}

// ---- Operation type ----

void EntryFields::dbcType_Click()
{
    // The credit set has no type box, so there is nothing to apply.
    if (!dbcType)
        return;
    try {
        const QString type = dbcType->Text();
        // A payment keeps no goods: EnabaledControl(false) closes and empties the goods fields.
        if (type == Payment) {
            m_datName->setRecordSource(m_style.payeeNamesSql);
            m_datName->Refresh();
            if (m_style.emptyNameForPayee)
                dbcName->setText(QString());
            EnabaledControl(false);
            if (cmdNewBill)
                cmdNewBill->setEnabled(false);
        } else if (type == GoodsItem) {
            m_datName->setRecordSource(m_style.payeeNamesSql);
            m_datClass->setRecordSource(core::ClassListSql());
            m_datName->Refresh();
            m_datClass->Refresh();
            if (m_style.emptyNameForPayee)
                dbcName->setText(QString());
            EnabaledControl(true);
            if (cmdNewBill)
                cmdNewBill->setEnabled(optComming->isChecked());
        } else if (type == Expense) {
            dbcName->setText(Expense);
            EnabaledControl(false);
            if (cmdNewBill)
                cmdNewBill->setEnabled(false);
        }
    } catch (const RuntimeError& e) {
        // The failure is noted under the handler's name and the rest of the rule is skipped.
        noteLeftEarly("dbcType_Click", e);
    }
}

// Closing empties each goods field; opening leaves what they hold.
void EntryFields::EnabaledControl(bool IsEnabled)
{
    txtSellPrice->setEnabled(IsEnabled);
    cmdMoveSellPrice->setEnabled(IsEnabled);
    for (QWidget* box : {static_cast<QWidget*>(txtCount), static_cast<QWidget*>(txtPrice),
                         static_cast<QWidget*>(txtBillNum), static_cast<QWidget*>(dbcClass)}) {
        core::SetEnabled(IsEnabled, {box});
        if (!IsEnabled)
            core::setControlText(box, QString());
    }
}

// ---- Amount side ----

void EntryFields::setSideOpen(bool comming)
{
    // The open box is the incoming one when comming is true, else the outgoing one.
    QLineEdit* open = comming ? txtComming : txtExport;
    QLineEdit* closed = comming ? txtExport : txtComming;
    open->setEnabled(true);
    closed->setEnabled(false);
    setBackColor(open, Qt::white);
    // An amount typed on the other side moves over, but never while a listed row is loading.
    if (m_style.amountMovesOver && !m_loading)
        open->setText(closed->text());
    setBackColor(closed, buttonFace());
    closed->setText(QString());
    // The receipt the shop issues: money into the cash box, a sale on account.
    if (cmdNewBill)
        cmdNewBill->setEnabled(comming == isCash());
}

void EntryFields::optComming_Click()
{
    setSideOpen(true);
}

void EntryFields::optExport_Click()
{
    setSideOpen(false);
}

// ---- Amount = count x unit price ----

// A count or price beyond any number, or a product beyond a double, leaves the amount box as it
// was; the save then says which box cannot be read.
void EntryFields::writeAmount()
{
    // Count 3 and price 2.5 give 7.5, written into the box of the chosen side.
    const std::optional<double> count = typedNumber(txtCount->text());
    const std::optional<double> price = typedNumber(txtPrice->text());
    if (!count || !price || !std::isfinite(*count * *price))
        return;
    amountBox()->setText(platform::moneyText(*count * *price));
}

void EntryFields::txtCount_Change()
{
    // Only the user's own typing in the count recomputes the amount.
    if (isActive(txtCount))
        writeAmount();
}

void EntryFields::txtPrice_Change()
{
    // The class box counts too: choosing a class writes its selling price as the unit price.
    if (isActive(txtPrice) || isActive(dbcClass))
        writeAmount();
}

// ---- Selling price ----

void EntryFields::dbcClass_Change()
{
    // With no database open a class change writes nothing.
    if (!core::DB)
        return;
    platform::Recordset classes;
    core::runStep([&] { classes = core::DB->openRecordset(QStringLiteral("select * from Class")); });
    // The class is looked up by its trimmed text; with no match both price boxes keep their text.
    core::runStep([&] { classes.FindFirst(QStringLiteral("Name"), dbcClass->Text().trimmed()); });
    if (classes.NoMatch())
        return;
    core::runStep([&] { txtSellPrice->setText(classes.Fields(QStringLiteral("SellPrice")).text()); });
    // This write raises txtPrice_Change with the class box active, which recomputes the amount.
    core::runStep([&] { txtPrice->setText(classes.Fields(QStringLiteral("SellPrice")).text()); });
}

// A selling price that cannot be read is not copied; the focus still moves.
void EntryFields::cmdMoveSellPrice_Click()
{
    // The focus moves first so that the price box is active when its text changes, and the amount
    // is recomputed.
    txtPrice->setFocus();
    if (const std::optional<double> price = typedNumber(txtSellPrice->text()))
        txtPrice->setText(platform::numberText(*price));
}

// ---- Checks of a line ----

bool EntryFields::MissingLineData() const
{
    // A credit line needs all six: the amount of its side, name, bill number, class, count and
    // price.
    if (!isCash())
        return core::MissingData(6, {amountBox(), dbcName, txtBillNum, dbcClass, txtCount, txtPrice});
    const QString type = typeText();
    // Payments and expenses need only the amount and the name.
    if (type == Payment || type == Expense)
        return core::MissingData(2, {amountBox(), dbcName});
    if (type == GoodsItem)
        return core::MissingData(5, {amountBox(), dbcName, dbcClass, txtCount, txtPrice});
    // No type chosen: the user is told, the focus goes to the type box, and the line counts as
    // missing data.
    platform::MsgBox(QStringLiteral("الرجاء إختيار نوع العملية "),
                     platform::vbOKOnly | platform::vbExclamation | platform::vbMsgBoxRight |
                         platform::vbMsgBoxRtlReading,
                     QStringLiteral("نقص بيانات"));
    dbcType->setFocus();
    return true;
}

bool EntryFields::BothAmountsFilled() const
{
    // Only when both amounts are above zero is it an error, e.g. 0 and 50 pass.
    if (platform::Val(txtComming->text()) <= 0 || platform::Val(txtExport->text()) <= 0)
        return false;
    platform::MsgBox(isCash() ? QStringLiteral("لايمكن أن تحتوي خانتي الوارد والنافذ على قيم في نفس الوقت")
                              : QStringLiteral("لايمكن أن تحتوي خانتي البيع  والشراء على قيم في نفس الوقت"),
                     platform::vbOKOnly | platform::vbCritical | platform::vbMsgBoxRight |
                         platform::vbMsgBoxRtlReading,
                     QStringLiteral("خطأ"));
    return true;
}

bool EntryFields::NumbersReadable() const
{
    // The count is not among these; signedCount reads it.
    return journal::NumbersReadable({txtComming, txtExport, txtPrice, txtBillNum});
}

// ---- Count of a line ----

bool EntryFields::signedCount(bool negative, int16_t* count) const
{
    // Corrections passes negative for a sale on the credit set and for incoming on the cash set.
    return TypedCount(txtCount, negative, count);
}

// ---- Loading a listed movement ----

void EntryFields::LoadRow(const platform::FlexGrid* grid, int row)
{
    // m_loading is restored on every exit from this method, an exception included.
    const QScopedValueRollback loading(m_loading, true);
    try {
        const core::MoveColumns& c = core::MoveColumnsOf(isCash());
        const auto cell = [&](int col) { return grid->TextMatrix(row, col); };
        // Corrections compares this ID with the grid's current key before it rewrites anything.
        m_loadedId = qint64(platform::Val(cell(c.ID)));
        chkSundries->setChecked(cell(c.Sundries) == core::SundriesMark);
        if (isCash()) {
            // The type first, so that its rule opens or closes the goods fields the values go into.
            txtBillNum->setText(cell(c.BillNum));
            // Setting the type runs its rule, and a closing rule empties the goods fields, so they
            // are filled only after it.
            dbcType->setText(cell(c.Type));
            dbcName->setText(cell(c.Name));
            txtCount->setText(cell(c.Counts));
            dbcClass->setText(cell(c.Class));
            txtNotes->setText(cell(c.Notes));
            txtPrice->setText(cell(c.Price));
            txtComming->setText(cell(c.Comming));
            txtExport->setText(cell(c.Export));
        } else {
            dbcName->setText(cell(c.Name));
            txtBillNum->setText(cell(c.BillNum));
            dbcClass->setText(cell(c.Class));
            txtCount->setText(cell(c.Counts));
            txtPrice->setText(cell(c.Price));
            txtNotes->setText(cell(c.Notes));
            // The class lookup may have written its selling price: the row's own price wins.
            txtPrice->setText(cell(c.Price));
            txtComming->setText(cell(c.Comming));
            txtExport->setText(cell(c.Export));
        }
        // The side rule runs even when the option is already chosen, so the other box is closed.
        QRadioButton* side = platform::Val(txtComming->text()) > 0 ? optComming : optExport;
        if (side->isChecked())
            setSideOpen(side == optComming);
        else
            side->setChecked(true);
    } catch (const RuntimeError& e) {
        // Reported under the grid's cell-entry handler, which loads the row.
        noteLeftEarly("msfView_EnterCell", e);
    }
}

// ---- Layout ----

void EntryFields::placeFields(int frameWidth, int* notesLeft)
{
    using platform::setGeometryTwips;
    // All positions are in twips.
    constexpr int Margin = 240, Gap = 120;
    constexpr int CaptionTop = 240, BoxTop = 600, Height = 375, SellTop = 1080, BottomTop = 1560;

    struct Slot {
        QWidget* caption;
        QWidget* box;
        int width;
    };
    // Slots run from right to left in this order.
    QList<Slot> line{{optComming, txtComming, 1500}, {optExport, txtExport, 1500}};
    if (dbcType)
        line.append({m_lblType, dbcType, 1300});
    line.append({{m_lblName, dbcName, 2600},
                 {m_lblBillNum, txtBillNum, 1000},
                 {m_lblClass, dbcClass, 2000},
                 {m_lblCount, txtCount, 900},
                 {m_lblPrice, txtPrice, 1200}});

    // Right to left: the incoming or purchase amount at the far right, the unit price at the left.
    int right = frameWidth - Margin;
    int countLeft = 0, priceLeft = 0;
    // With frameWidth 12000 the first box spans 10260 to 11760, and the next ends at 10140.
    for (const Slot& slot : line) {
        const int left = right - slot.width;
        setGeometryTwips(slot.caption, left, CaptionTop, slot.width, 300);
        setGeometryTwips(slot.box, left, BoxTop, slot.width, Height);
        if (slot.box == txtCount)
            countLeft = left;
        if (slot.box == txtPrice)
            priceLeft = left;
        right = left - Gap;
    }
    // The selling price row sits under the count and price columns; the arrow (330) and box (810)
    // with a gap of 60 fill the price's 1200.
    setGeometryTwips(m_lblSellPrice, countLeft, SellTop, 900, Height);
    setGeometryTwips(txtSellPrice, priceLeft + 390, SellTop, 810, Height);
    setGeometryTwips(cmdMoveSellPrice, priceLeft, SellTop, 330, Height);

    const int notesRight = frameWidth - Margin;
    setGeometryTwips(m_lblNotes, notesRight - 900, BottomTop, 900, Height);
    // With frameWidth 12000: label at 10860, box from 6540 to 10740, and notesLeft 6420 for the
    // caller to place beside.
    setGeometryTwips(txtNotes, notesRight - 900 - Gap - 4200, BottomTop, 4200, Height);
    *notesLeft = notesRight - 900 - Gap - 4200 - Gap;
    // The sundries check stands at the left margin on the notes' line.
    setGeometryTwips(chkSundries, Margin, BottomTop, 1000, Height);
}

} // namespace journal
