// The controls of the opening-balances window at their documented places, their tab order and the
// wiring of their handlers.
#include "Heading.h"
#include "frmFormat.h"

#include "BoundCombo.h"
#include "DataSource.h"
#include "DatePicker.h"
#include "FieldRoutines.h"
#include "FlexGrid.h"
#include "Fonts.h"
#include "KeyPreview.h"
#include "Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace journal
{

using platform::setGeometryTwips;

namespace
{

// The custom format every date picker on the three pages shows; datePicker pairs it with the small
// default face so the long form fits the documented widths.
const QString DatePattern = QStringLiteral("م yyy / ( MMM ) MM / dd ddd");

// Height of the tab row in twips. pageTop subtracts it from documented tops, and makeControls sets
// the tab height from it, so the two stay in step.
constexpr int TabHeight = 520;
// Shared by every label and both radio buttons of the debts page.
constexpr int LabelHeight = 195;
// Under the form's RightToLeft layout, AlignRight alone would be mirrored to the left edge;
// AlignAbsolute keeps the text at the physical right.
constexpr Qt::Alignment RightAligned = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;

// The tab control's contents stand below its row of tabs; the documented tops count from the
// control's own top.
int pageTop(int top)
{
    // For example, a documented top of 780 becomes 260, and one of 400 (which would fall inside
    // the tab row) is held at the 60-twip floor.
    return std::max(60, top - TabHeight);
}

// Always LabelHeight tall. The label is returned so a caller can change it afterwards, as the
// goods page does for its total's caption.
QLabel* label(QWidget* frame, const char* name, const QString& caption, int left, int top, int width)
{
    auto* l = new QLabel(caption, frame);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(RightAligned);
    setGeometryTwips(l, left, top, width, LabelHeight);
    return l;
}

// Right-aligned, so typed amounts and numbers line up on the right.
QLineEdit* textBox(QWidget* frame, const char* name, int left, int top, int width, int height)
{
    auto* box = new QLineEdit(frame);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(RightAligned);
    setGeometryTwips(box, left, top, width, height);
    return box;
}

// Binds the combo to one field of its data source. Its height is fixed at 315 twips, matching the
// text boxes beside it.
platform::BoundCombo* combo(QWidget* frame, const char* name, platform::DataSource* source,
                            const QString& field, int left, int top, int width)
{
    auto* c = new platform::BoundCombo(frame);
    c->setObjectName(QString::fromLatin1(name));
    c->setDataSource(source, field);
    setGeometryTwips(c, left, top, width, 315);
    return c;
}

platform::DatePicker* datePicker(QWidget* frame, const char* name, int left, int top, int width, int height)
{
    auto* d = new platform::DatePicker(frame);
    d->setObjectName(QString::fromLatin1(name));
    d->setCustomFormat(DatePattern);
    // The long date fits its documented width only in the forms' small default face.
    d->setFont(platform::makeFont(QStringLiteral("MS Sans Serif"), 8.25));
    setGeometryTwips(d, left, top, width, height);
    return d;
}

// Every button has the same 1575 by 375 twip size; only its position varies.
QPushButton* button(QWidget* frame, const char* name, const QString& caption, int left, int top)
{
    auto* b = new QPushButton(caption, frame);
    b->setObjectName(QString::fromLatin1(name));
    setGeometryTwips(b, left, top, 1575, 375);
    return b;
}

// Only frames go through pageTop. Controls placed inside a frame use tops counted from the frame
// itself.
QGroupBox* frame(QWidget* page, const char* name, const QString& caption, int left, int top, int width,
                 int height)
{
    auto* f = new QGroupBox(caption, page);
    f->setObjectName(QString::fromLatin1(name));
    setGeometryTwips(f, left, pageTop(top), width, height);
    return f;
}

} // namespace

// The data sources come before the pages because the pages' combos bind to datName and datClass.
// The pages come before the key preview because cmdSaveMadeen is created in makeDebtsPage. No
// handler is connected yet, so nothing here triggers a listing.
void frmFormat::makeControls()
{
    m_heading = core::makeHeading(this, QStringLiteral("Label9"));
    m_heading->setAlignment(RightAligned);
    m_heading->adjustSize();
    // adjustSize fits the heading to its text first; the move then sets only its position.
    m_heading->move(platform::px(4320), 0);

    datView = new platform::DataSource(this);
    datView->setObjectName(QStringLiteral("datView"));
    datName = new platform::DataSource(this);
    datName->setObjectName(QStringLiteral("datName"));
    datClass = new platform::DataSource(this);
    datClass->setObjectName(QStringLiteral("datClass"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Four pixels are taken off so the rendered tab row fits within TabHeight.
    SSTab1->setStyleSheet(QStringLiteral("QTabBar::tab { height: %1px; }").arg(platform::px(TabHeight) - 4));
    setGeometryTwips(SSTab1, 60, 840, 11700, 2955);
    SSTab1->addTab(makeDebtsPage(), QStringLiteral("دفتر الذمم الوارد والصادر"));
    SSTab1->addTab(makeGoodsPage(), QStringLiteral("بطاقة تموين"));
    SSTab1->addTab(makeBoxPage(), QStringLiteral("الصندوق"));
    // The debts page opens first, which matches the default button set on the key preview below.
    SSTab1->setCurrentIndex(DebtsTab);

    // The grid shows whatever datView holds, so it must be created after datView.
    msfView = new platform::FlexGrid(this);
    msfView->setObjectName(QStringLiteral("msfView"));
    msfView->setFont(platform::makeFont(QStringLiteral("MS Sans Serif"), 8.25));
    msfView->setWordWrap(true);
    msfView->setDataSource(datView);
    setGeometryTwips(msfView, 60, 3960, 11700, 4155);

    // The key preview is given the seven text boxes by the starts of their names. SSTab1_Click
    // later replaces this default button with the save button of the page shown.
    keyPreview = new core::KeyPreview(
        this, core::KeyPreview::namesStartingWith({QStringLiteral("txtBalance"), QStringLiteral("txtBillNum"),
                                                   QStringLiteral("txtComming"), QStringLiteral("txtCount"),
                                                   QStringLiteral("txtExport"), QStringLiteral("txtPrice"),
                                                   QStringLiteral("txtTotal")}));
    keyPreview->setDefaultButton(cmdSaveMadeen);
}

// ---- Pages ----

QWidget* frmFormat::makeDebtsPage()
{
    auto* page = new QWidget;
    // A documented top of 400 lies inside the tab row, so pageTop places this frame at 60.
    QGroupBox* f = frame(page, "Frame2(1)", QString(), 240, 400, 11295, 2175);

    chkSundries = new QCheckBox(QStringLiteral("نثريات"), f);
    chkSundries->setObjectName(QStringLiteral("chkSundries"));
    setGeometryTwips(chkSundries, 10440, 240, 735, 255);

    label(f, "Label10(1)", QStringLiteral("اسم العميل"), 8760, 540, 2355);
    dbcName = combo(f, "dbcName", datName, QStringLiteral("Name"), 8760, 840, 2355);

    optComming = new QRadioButton(QStringLiteral("له"), f);
    optComming->setObjectName(QStringLiteral("optComming"));
    setGeometryTwips(optComming, 7485, 540, 495, LabelHeight);
    optExport = new QRadioButton(QStringLiteral("عليه"), f);
    optExport->setObjectName(QStringLiteral("optExport"));
    setGeometryTwips(optExport, 5790, 540, 615, LabelHeight);
    // These options are set before connectHandlers runs, so openAmountSide does not run here. That
    // is why txtExport is disabled by hand below, giving the same state as choosing the "له" side.
    optComming->setChecked(true);

    txtComming = textBox(f, "txtComming", 7080, 840, 1275, 315);
    txtExport = textBox(f, "txtExport", 5490, 840, 1215, 315);
    core::SetEnabled(false, {txtExport});

    label(f, "Label16(1)", QStringLiteral("رقم الوصل"), 3765, 540, 1335);
    txtBillNum = textBox(f, "txtBillNum", 3765, 840, 1335, 315);
    label(f, "Label7(1)", QStringLiteral("التاريخ"), 180, 540, 3195);
    dtpDate = datePicker(f, "dtpDate", 180, 840, 3195, 315);

    cmdSaveMadeen = button(f, "cmdSaveMadeen", QStringLiteral("حفظ"), 9540, 1500);
    cmdUpdateDebt = button(f, "cmdUpdateDebt", QStringLiteral("تعديل"), 6420, 1500);
    cmdDeleteDebt = button(f, "cmdDeleteDebt", QStringLiteral("حذف"), 3300, 1440);
    cmdExit[0] = button(f, "cmdExit(0)", QStringLiteral("خــروج"), 180, 1440);
    return page;
}

QWidget* frmFormat::makeGoodsPage()
{
    auto* page = new QWidget;
    QGroupBox* f = frame(page, "Frame3", QString(), 240, 400, 11055, 2295);

    label(f, "Label1", QStringLiteral("اسم الصنف"), 8820, 540, 2115);
    dbcClass = combo(f, "dbcClass", datClass, QStringLiteral("Class"), 8820, 840, 2115);
    label(f, "Label2", QStringLiteral("العدد"), 7260, 540, 1335);
    txtCount = textBox(f, "txtCount", 7260, 840, 1335, 315);
    label(f, "Label3", QStringLiteral("السعر الإفرادي"), 5520, 540, 1335);
    txtPrice = textBox(f, "txtPrice", 5520, 840, 1335, 315);
    // Its hamza below and the tall letters above reach one pixel past the design height.
    platform::setHeightTwips(label(f, "Label4", QStringLiteral("الإجمالي"), 3735, 540, 1515), 210);
    txtTotal = textBox(f, "txtTotal", 3735, 840, 1515, 315);
    label(f, "Label5", QStringLiteral("التاريخ"), 180, 540, 3255);
    dtpDateGoods = datePicker(f, "dtpDateGoods", 180, 840, 3255, 315);

    cmdSaveGoods = button(f, "cmdSaveGoods", QStringLiteral("حفظ"), 9360, 1560);
    cmdUpdateGoods = button(f, "cmdUpdateGoods", QStringLiteral("تعديل"), 6300, 1560);
    cmdDeleteGoods = button(f, "cmdDeleteGoods", QStringLiteral("حذف"), 3240, 1560);
    cmdExit[1] = button(f, "cmdExit(1)", QStringLiteral("خــروج"), 180, 1560);
    return page;
}

QWidget* frmFormat::makeBoxPage()
{
    auto* page = new QWidget;
    // This frame keeps its 780 top shifted to 260, leaving space above its captioned border.
    QGroupBox* f = frame(page, "Frame1", QStringLiteral("رصيد الصندوق"), 240, 780, 11235, 1455);

    label(f, "Label6", QStringLiteral("المبلغ"), 9360, 420, 1755);
    txtBalance = textBox(f, "txtBalance", 9360, 660, 1755, 375);
    label(f, "Label8", QStringLiteral("التاريخ"), 5925, 420, 3315);
    dtpDateBox = datePicker(f, "dtpDateBox", 5925, 660, 3315, 375);

    cmdSaveBox = button(f, "cmdSaveBox", QStringLiteral("حفظ"), 4140, 660);
    cmdUpdateBox = button(f, "cmdUpdateBox", QStringLiteral("تعديل"), 2190, 660);
    cmdDeleteBox = button(f, "cmdDeleteBox", QStringLiteral("حذف"), 240, 660);
    return page;
}

void frmFormat::setTabOrder()
{
    // Runs the cash-box page first, then the goods page, then the debts page, ending with the two
    // options, the grid and the sundries box.
    const QList<QWidget*> order{
        SSTab1,        txtBalance,    dtpDateBox, cmdSaveBox,   cmdUpdateBox, cmdDeleteBox,   dbcClass,
        txtCount,      txtPrice,      txtTotal,   dtpDateGoods, cmdSaveGoods, cmdUpdateGoods, cmdDeleteGoods,
        cmdExit[1],    dbcName,       txtComming, txtExport,    txtBillNum,   dtpDate,        cmdSaveMadeen,
        cmdUpdateDebt, cmdDeleteDebt, cmdExit[0], optComming,   optExport,    msfView,        chkSundries};
    // Each widget is linked to the one before it, so the list gives one continuous chain.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void frmFormat::connectHandlers()
{
    // Switching pages lists that page's rows again and moves the default button.
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmFormat::SSTab1_Click);
    // Entering a cell loads its row into the current page's fields. A click on the cell that is
    // already current reloads the row through msfView_Click.
    connect(msfView, &platform::FlexGrid::EnterCell, this, &frmFormat::msfView_EnterCell);
    connect(msfView, &platform::FlexGrid::Click, this, &frmFormat::msfView_Click);
    // toggled fires both for the option turned off and for the one turned on. Acting only when on
    // runs the side rule once per change, including when msfView_EnterCell checks an option.
    connect(optComming, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optComming_Click();
    });
    connect(optExport, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optExport_Click();
    });
    connect(txtCount, &QLineEdit::textChanged, this, &frmFormat::txtCount_Change);
    connect(txtPrice, &QLineEdit::textChanged, this, &frmFormat::txtPrice_Change);
    // Index is captured by value, so each exit button passes its own number.
    for (int Index : {0, 1})
        connect(cmdExit[Index], &QPushButton::clicked, this, [this, Index] { cmdExit_Click(Index); });

    // Each page's save, correct and delete button has its own handler.
    connect(cmdSaveMadeen, &QPushButton::clicked, this, &frmFormat::cmdSaveMadeen_Click);
    connect(cmdUpdateDebt, &QPushButton::clicked, this, &frmFormat::cmdUpdateDebt_Click);
    connect(cmdDeleteDebt, &QPushButton::clicked, this, &frmFormat::cmdDeleteDebt_Click);
    connect(cmdSaveGoods, &QPushButton::clicked, this, &frmFormat::cmdSaveGoods_Click);
    connect(cmdUpdateGoods, &QPushButton::clicked, this, &frmFormat::cmdUpdateGoods_Click);
    connect(cmdDeleteGoods, &QPushButton::clicked, this, &frmFormat::cmdDeleteGoods_Click);
    connect(cmdSaveBox, &QPushButton::clicked, this, &frmFormat::cmdSaveBox_Click);
    connect(cmdUpdateBox, &QPushButton::clicked, this, &frmFormat::cmdUpdateBox_Click);
    connect(cmdDeleteBox, &QPushButton::clicked, this, &frmFormat::cmdDeleteBox_Click);
}

} // namespace journal
