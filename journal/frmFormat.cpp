#include "frmFormat.h"

#include "BoundCombo.h"
#include "Convert.h"
#include "DataSource.h"
#include "DateFormat.h"
#include "DatePicker.h"
#include "FieldRoutines.h"
#include "FlexGrid.h"
#include "Fonts.h"
#include "GridRoutines.h"
#include "JournalErrors.h"
#include "KeyPreview.h"
#include "Program.h"
#include "Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <cmath>

namespace journal
{

using platform::RuntimeError;
using platform::setGeometryTwips;

namespace
{

const QString DatePattern = QStringLiteral("م yyy / ( MMM ) MM / dd ddd");
const QString SundriesMark = QStringLiteral("نثريات");

const QString DebtsListing =
    QStringLiteral("SELECT iif(Sundries=False,'ذمم','نثريات'),format(thedate,'ddd dd / mm / yyyy'),BillNum,"
                   "Export,Comming,Name ,ID From Main Where LastCase='LastDebt' Order By ID");
const QString GoodsListing =
    QStringLiteral("SELECT format(thedate,'ddd dd / mm / yyyy'),abs(Count*Price) as Total,Price,abs(Count) "
                   "as Counts,Class,ID From Main Where LastCase='LastGoods' Order By ID");
const QString BoxListing =
    QStringLiteral("SELECT format(thedate,'ddd dd / mm / yyyy'),Name,Comming,ID From Main "
                   "Where LastCase='LastBox' Order By ID");

constexpr int TabHeight = 520;
constexpr int LabelHeight = 195;
constexpr Qt::Alignment RightAligned = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;

// The tab control's contents stand below its row of tabs; the documented tops count from the
// control's own top.
int pageTop(int top)
{
    return std::max(60, top - TabHeight);
}

QLabel* label(QWidget* frame, const char* name, const QString& caption, int left, int top, int width)
{
    auto* l = new QLabel(caption, frame);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(RightAligned);
    setGeometryTwips(l, left, top, width, LabelHeight);
    return l;
}

QLineEdit* textBox(QWidget* frame, const char* name, int left, int top, int width, int height)
{
    auto* box = new QLineEdit(frame);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(RightAligned);
    setGeometryTwips(box, left, top, width, height);
    return box;
}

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

QPushButton* button(QWidget* frame, const char* name, const QString& caption, int left, int top)
{
    auto* b = new QPushButton(caption, frame);
    b->setObjectName(QString::fromLatin1(name));
    setGeometryTwips(b, left, top, 1575, 375);
    return b;
}

QGroupBox* frame(QWidget* page, const char* name, const QString& caption, int left, int top, int width,
                 int height)
{
    auto* f = new QGroupBox(caption, page);
    f->setObjectName(QString::fromLatin1(name));
    setGeometryTwips(f, left, pageTop(top), width, height);
    return f;
}

} // namespace

// A grid column of a listing: the caption written into the header row (none for the fixed column
// and the ID column) and the width in twips.
struct frmFormat::Column {
    const char16_t* caption;
    int width;
};

frmFormat::frmFormat(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFormat"));
    setWindowTitle(QStringLiteral("تهيئة"));
    setLayoutDirection(Qt::RightToLeft);
    resize(platform::px(11880), platform::px(7155));

    m_heading = new QLabel(QStringLiteral("بسم الله الرحمن الرحيم"), this);
    m_heading->setObjectName(QStringLiteral("Label9"));
    m_heading->setAlignment(RightAligned);
    m_heading->setFont(platform::makeFont(QStringLiteral("Monotype Koufi"), 20.25, true));
    QPalette headingColours = m_heading->palette();
    headingColours.setColor(QPalette::WindowText, QColor(0, 0, 192));
    m_heading->setPalette(headingColours);
    m_heading->adjustSize();
    m_heading->move(platform::px(4320), 0);

    datView = new platform::DataSource(this);
    datView->setObjectName(QStringLiteral("datView"));
    datName = new platform::DataSource(this);
    datName->setObjectName(QStringLiteral("datName"));
    datClass = new platform::DataSource(this);
    datClass->setObjectName(QStringLiteral("datClass"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setStyleSheet(QStringLiteral("QTabBar::tab { height: %1px; }").arg(platform::px(TabHeight) - 4));
    setGeometryTwips(SSTab1, 60, 840, 11700, 2955);
    SSTab1->addTab(makeDebtsPage(), QStringLiteral("دفتر الذمم الوارد والصادر"));
    SSTab1->addTab(makeGoodsPage(), QStringLiteral("بطاقة تموين"));
    SSTab1->addTab(makeBoxPage(), QStringLiteral("الصندوق"));
    SSTab1->setCurrentIndex(DebtsTab);

    msfView = new platform::FlexGrid(this);
    msfView->setObjectName(QStringLiteral("msfView"));
    msfView->setFont(platform::makeFont(QStringLiteral("MS Sans Serif"), 8.25));
    msfView->setWordWrap(true);
    msfView->setDataSource(datView);
    setGeometryTwips(msfView, 60, 3960, 11700, 4155);

    keyPreview = new core::KeyPreview(
        this, core::KeyPreview::namesStartingWith({QStringLiteral("txtBalance"), QStringLiteral("txtBillNum"),
                                                   QStringLiteral("txtComming"), QStringLiteral("txtCount"),
                                                   QStringLiteral("txtExport"), QStringLiteral("txtPrice"),
                                                   QStringLiteral("txtTotal")}));
    keyPreview->setDefaultButton(cmdSaveMadeen);

    setTabOrder();
    connectHandlers();
    Form_Load();
}

// ---- Pages ----

QWidget* frmFormat::makeDebtsPage()
{
    auto* page = new QWidget;
    QGroupBox* f = frame(page, "Frame2(1)", QString(), 240, 400, 11295, 2175);

    chkSundries = new QCheckBox(SundriesMark, f);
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
    label(f, "Label4", QStringLiteral("الإجمالي"), 3735, 540, 1515);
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
    const QList<QWidget*> order{
        SSTab1,        txtBalance,    dtpDateBox, cmdSaveBox,   cmdUpdateBox, cmdDeleteBox,   dbcClass,
        txtCount,      txtPrice,      txtTotal,   dtpDateGoods, cmdSaveGoods, cmdUpdateGoods, cmdDeleteGoods,
        cmdExit[1],    dbcName,       txtComming, txtExport,    txtBillNum,   dtpDate,        cmdSaveMadeen,
        cmdUpdateDebt, cmdDeleteDebt, cmdExit[0], optComming,   optExport,    msfView,        chkSundries};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void frmFormat::connectHandlers()
{
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmFormat::SSTab1_Click);
    connect(msfView, &platform::FlexGrid::EnterCell, this, &frmFormat::msfView_EnterCell);
    connect(msfView, &platform::FlexGrid::Click, this, &frmFormat::msfView_Click);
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
    for (int Index : {0, 1})
        connect(cmdExit[Index], &QPushButton::clicked, this, [this, Index] { cmdExit_Click(Index); });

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

// ---- Loading and the page ----

void frmFormat::Form_Load()
{
    try {
        datClass->setDatabase(core::DB.get());
        datClass->setRecordSource(QStringLiteral("Select Class From Main Group By Class Order By Class "));
        datClass->Refresh();
        datName->setDatabase(core::DB.get());
        datName->setRecordSource(QStringLiteral(
            "Select Name From main Where Cash=false OR Type='دفعة' Group By Name Order By Name "));
        datName->Refresh();
        datView->setDatabase(core::DB.get());
        ViewData();
        const QDate yesterday = QDate::currentDate().addDays(-1);
        for (platform::DatePicker* picker : {dtpDate, dtpDateBox, dtpDateGoods})
            picker->setValue(yesterday);
        msfView->setLeftCol(msfView->Cols() - 1);
    } catch (const RuntimeError& e) {
        noteLeftEarly("Form_Load", e);
    }
}

void frmFormat::SSTab1_Click()
{
    ViewData();
    QPushButton* const saves[] = {cmdSaveMadeen, cmdSaveGoods, cmdSaveBox};
    keyPreview->setDefaultButton(saves[SSTab1->currentIndex()]);
}

// ---- Listing ----

void frmFormat::ViewData()
{
    try {
        switch (SSTab1->currentIndex()) {
        case DebtsTab:
            datView->setRecordSource(DebtsListing);
            datView->Refresh();
            FormatDebt();
            break;
        case GoodsTab:
            datView->setRecordSource(GoodsListing);
            datView->Refresh();
            FormatGoods();
            break;
        case BoxTab:
            datView->setRecordSource(BoxListing);
            datView->Refresh();
            txtBalance->clear();
            m_loadedId[BoxTab] = 0;
            Formatbox();
            break;
        default:
            break;
        }
    } catch (const RuntimeError& e) {
        noteLeftEarly("ViewData", e);
    }
}

void frmFormat::layOutGrid(const QList<Column>& columns)
{
    for (qsizetype c = columns.size() - 1; c >= 1; --c) {
        if (columns.at(c).caption)
            msfView->setTextMatrix(0, int(c), QString::fromUtf16(columns.at(c).caption));
    }
    for (int c = 0; c < msfView->Cols(); ++c)
        msfView->setColAlignment(c, platform::flexAlignCenterCenter);
    for (qsizetype c = 0; c < columns.size(); ++c)
        msfView->setColWidth(int(c), columns.at(c).width);
    core::FitGraidHeight(this, msfView, 350);
}

void frmFormat::FormatDebt()
{
    layOutGrid({{nullptr, 500},
                {u"ذمم/نثريات", 1000},
                {u"التاريخ ", 2650},
                {u"رقم الوصل ", 1500},
                {u"علــيه", 1500},
                {u"لـــه", 1500},
                {u"اسم العميل ", 3000},
                {nullptr, 0}});
}

void frmFormat::FormatGoods()
{
    layOutGrid({{nullptr, 1500},
                {u"التاريخ ", 2500},
                {u"الإجمالي ", 1500},
                {u"سعر القطعة", 1500},
                {u"العدد", 1500},
                {u"الصنف", 3150},
                {nullptr, 0}});
}

void frmFormat::Formatbox()
{
    layOutGrid({{nullptr, 1500}, {u"التاريخ", 4000}, {u"البيان", 3650}, {u"المبلغ", 2500}, {nullptr, 0}});
}

// ---- Loading a listed row ----

void frmFormat::msfView_EnterCell()
{
    const int page = SSTab1->currentIndex();
    try {
        const int row = msfView->Row();
        const qint64 id = selectedKey();
        // The caption row of an empty listing has no ID: there is nothing to load.
        if (id <= 0)
            return;
        const QScopedValueRollback loading(m_loading, true);
        m_loadedId[page] = 0;
        if (!core::DB)
            throw RuntimeError(91, QStringLiteral("Object variable not set"));
        const platform::Recordset stored =
            core::DB->openRecordset(QStringLiteral("select thedate from Main where ID =?"), {id});
        const auto cell = [&](int col) { return msfView->TextMatrix(row, col); };
        // The date comes from the row itself, not from the grid's date text.
        const auto storedDay = [&] {
            return platform::parseStoredDate(stored.Fields(QStringLiteral("TheDate")).text());
        };
        switch (page) {
        case DebtsTab: {
            chkSundries->setChecked(cell(1) == SundriesMark);
            dbcName->setText(cell(6));
            txtComming->setText(cell(5));
            txtExport->setText(cell(4));
            txtBillNum->setText(cell(3));
            dtpDate->setValue(storedDay());
            // The side rule runs even when the option is chosen already, so the other box closes.
            QRadioButton* side = platform::Val(txtComming->text()) > 0 ? optComming : optExport;
            if (side->isChecked())
                openAmountSide(side == optComming);
            else
                side->setChecked(true);
            break;
        }
        case GoodsTab:
            dbcClass->setText(cell(5));
            txtCount->setText(cell(4));
            txtPrice->setText(cell(3));
            txtTotal->setText(cell(2));
            dtpDateGoods->setValue(storedDay());
            break;
        case BoxTab:
            txtBalance->setText(cell(3));
            dtpDateBox->setValue(storedDay());
            break;
        default:
            return;
        }
        m_loadedId[page] = id;
    } catch (const RuntimeError& e) {
        noteLeftEarly("msfView_EnterCell", e);
    }
}

// The ID in the hidden last column of the grid's current row; 0 when the listing is empty.
qint64 frmFormat::selectedKey() const
{
    if (msfView->Rows() <= msfView->FixedRows())
        return 0;
    return qint64(platform::Val(msfView->TextMatrix(msfView->Row(), msfView->Cols() - 1)));
}

void frmFormat::msfView_Click()
{
    // Clicking the current cell again reloads the row over any edits.
    msfView_EnterCell();
}

// ---- Amount side of an opening debt ----

void frmFormat::openAmountSide(bool comming)
{
    QLineEdit* open = comming ? txtComming : txtExport;
    QLineEdit* closed = comming ? txtExport : txtComming;
    core::SetEnabled(true, {open});
    core::SetEnabled(false, {closed});
    // An amount typed on the other side moves over; a loaded row brings its own amounts.
    if (!m_loading)
        open->setText(closed->text());
    closed->clear();
}

void frmFormat::optComming_Click()
{
    openAmountSide(true);
}

void frmFormat::optExport_Click()
{
    openAmountSide(false);
}

// ---- Goods total ----

void frmFormat::writeTotal()
{
    const double total = platform::Val(txtPrice->text()) * platform::Val(txtCount->text());
    if (std::isfinite(total))
        txtTotal->setText(platform::numberText(total));
}

void frmFormat::txtCount_Change()
{
    writeTotal();
}

void frmFormat::txtPrice_Change()
{
    writeTotal();
}

void frmFormat::cmdExit_Click(int Index)
{
    Q_UNUSED(Index);
    close();
}

} // namespace journal
