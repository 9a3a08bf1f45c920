/*
 * Builds the daily journal window: a date picker, a tab control with a credit page and a cash page
 * of entry fields, and a grid listing the chosen day's movements for the page shown. The
 * constructor makes the controls, places them in twips, connects the handlers and then loads the
 * window. Each change of day or page relists through m_listing, which runs the listing work in one
 * guarded place. Selecting a listed row loads it into the current page's fields. Corrections and
 * deletions go to a Corrections object that shares the grid, both field sets, the date and the
 * listing state.
 */
#include "frmDay.h"

#include "BoundCombo.h"
#include "Convert.h"
#include "Corrections.h"
#include "DataSource.h"
#include "DateFormat.h"
#include "DatePicker.h"
#include "EntryFields.h"
#include "FieldRoutines.h"
#include "FlexGrid.h"
#include "Fonts.h"
#include "GridButtons.h"
#include "GridRoutines.h"
#include "Heading.h"
#include "JournalErrors.h"
#include "KeyPreview.h"
#include "MoveListing.h"
#include "Program.h"
#include "Twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace journal
{

using platform::RuntimeError;

namespace
{

// Tab captions. The credit page is added first and the cash page second, so tab positions run the
// other way from the field-set indexes.
const QString CreditCaption = QStringLiteral("ديـــــــــــــــــن");
const QString CashCaption = QStringLiteral("نقــــــــــــــــــد");
// Format of the date cell in the two balance rows that the cash listing adds.
const QString ListedDate = QStringLiteral("ddd dd / mm / yyyy");
// What the journal's listings show in the book column of a customer-debts row.
const QString DebtsMark = QStringLiteral("ذمم");

// Design width of the window (twips); the tab control and the grid follow the window's width.
constexpr int DesignWidth = 15000, DesignHeight = 8595;
constexpr int Margin = 240;
constexpr int TabTop = 1260, TabHeight = 3100;
// The grid starts 120 twips below the tab control: 1260 + 3100 + 120 = 4480.
constexpr int GridTop = TabTop + TabHeight + 120;
// Left edges of the frames and of the credit page's sundries box; resizeEvent adds the same shift
// to each of them.
constexpr int FrameLeft = 120, CreditSundriesLeft = 240;

} // namespace

frmDay::frmDay(QWidget* parent)
    : QWidget(parent),
      m_listing(QStringLiteral("عمليات اليوم"), QStringLiteral("الحفظ أو التعديل أو الحذف أو الطباعة"),
                QStringLiteral("غيّر التاريخ أو انتقل إلى الصفحة الأخرى"))
{
    setObjectName(QStringLiteral("frmDay"));
    setWindowTitle(QStringLiteral("دفتر اليومية"));
    setLayoutDirection(Qt::RightToLeft);
    // makeControls must run before placing and connecting, because both use the field sets and
    // buttons that makePage creates. Form_Load runs last, once every control exists and is
    // connected.
    makeControls();
    placeControls();
    connectHandlers();
    Form_Load();
}

// ---- Controls ----

void frmDay::makeControls()
{
    m_heading = core::makeHeading(this, QStringLiteral("Label1(1)"));

    m_dateCaption = new QLabel(QStringLiteral("التاريخ"), this);
    m_dateCaption->setObjectName(QStringLiteral("Label1(0)"));
    dtpDay = new platform::DatePicker(this);
    dtpDay->setObjectName(QStringLiteral("dtpDay"));
    dtpDay->setFont(platform::makeFont(QStringLiteral("MS Sans Serif"), 13.5, true));
    dtpDay->setCustomFormat(QStringLiteral("م yyy / ( MMM ) MM / dd ddd"));

    cmdPrint = new QPushButton(QStringLiteral("طباعة الكل"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrintSel = new QPushButton(QStringLiteral("طباعة المحدد"), this);
    cmdPrintSel->setObjectName(QStringLiteral("cmdPrintSel"));

    // datView feeds the grid; datName and datClass are handed to both field sets for their name
    // and class boxes.
    datView = new platform::DataSource(this);
    datView->setObjectName(QStringLiteral("datView"));
    datName = new platform::DataSource(this);
    datName->setObjectName(QStringLiteral("datName"));
    datClass = new platform::DataSource(this);
    datClass->setObjectName(QStringLiteral("datClass"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->tabBar()->setFont(platform::makeFont(QStringLiteral("MS Sans Serif"), 18));
    // makePage(1) builds the credit set and makePage(0) the cash set. Each call stores its set in
    // m_cash or m_credit before the next control is made.
    SSTab1->addTab(makePage(1), CreditCaption);
    SSTab1->addTab(makePage(0), CashCaption);
    // The window opens on the cash page.
    SSTab1->setCurrentIndex(CashTab);

    msfView = new platform::FlexGrid(this);
    msfView->setObjectName(QStringLiteral("msfView"));
    msfView->setFont(platform::makeFont(QStringLiteral("MS Sans Serif"), 8.25));
    // The grid shows whatever datView's record source lists, so each listing only resets the
    // source and refreshes it.
    msfView->setDataSource(datView);

    // The key preview is given the number boxes of both field sets by the start of their names, so
    // the indexed names the sets create are covered by one list.
    keyPreview = new core::KeyPreview(
        this, core::KeyPreview::namesStartingWith({QStringLiteral("txtComming"), QStringLiteral("txtExport"),
                                                   QStringLiteral("txtCount"), QStringLiteral("txtBillNum"),
                                                   QStringLiteral("txtPrice")}));
    // Enter starts on the cash save button because the window opens on the cash page; SSTab1_Click
    // changes the default button along with the page.
    keyPreview->setDefaultButton(cmdSaveCash);

    // Corrections works on the same grid, field sets, date and listing state as the window. It
    // relists through ViewData, and the argument passed to relist is ignored here.
    CorrectionSite site;
    site.grid = msfView;
    site.cash = m_cash;
    site.credit = m_credit;
    site.date = dtpDay;
    site.relist = [this](int) { ViewData(); };
    site.listing = &m_listing;
    site.style = CorrectionStyle::journal();
    m_corrections = new Corrections(std::move(site), this);
}

// One tab page: its frame of entry fields and, in the frame's bottom line, its buttons.
QWidget* frmDay::makePage(int Index)
{
    auto* page = new QWidget;
    auto* frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("Frame1(%1)").arg(Index));
    // The set makes its controls inside this frame. Index 0 is kept as the cash set and 1 as the
    // credit set, which is what fields() and the handlers rely on.
    auto* set = new EntryFields(Index, frame, this, datName, datClass, EntryFieldsStyle::journal());
    (Index == 0 ? m_cash : m_credit) = set;

    const auto button = [frame](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, frame);
        b->setObjectName(name);
        return b;
    };
    const bool cash = Index == 0;
    QPushButton* save =
        button(cash ? QStringLiteral("cmdSaveCash") : QStringLiteral("cmdSave"), QStringLiteral("حفظ"));
    QPushButton* update =
        button(cash ? QStringLiteral("cmdUpdateCash") : QStringLiteral("cmdUpdate"), QStringLiteral("تعديل"));
    QPushButton* remove =
        button(cash ? QStringLiteral("cmdDeleteCash") : QStringLiteral("cmdDelete"), QStringLiteral("حذف"));
    // The close buttons' indexes run the other way round from the pages'.
    QPushButton* exit =
        button(cash ? QStringLiteral("cmdExi(1)") : QStringLiteral("cmdExi(0)"), QStringLiteral("خـروج"));
    (cash ? cmdSaveCash : cmdSave) = save;
    (cash ? cmdUpdateCash : cmdUpdate) = update;
    (cash ? cmdDeleteCash : cmdDelete) = remove;
    cmdExi[cash ? 1 : 0] = exit;
    if (!cash)
        set->chkSundries->setParent(page); // the credit page carries it outside the frame
    return page;
}

void frmDay::placeControls()
{
    using platform::setGeometryTwips;
    // The window opens at its design size; resizeEvent widens the wide controls from there.
    resize(platform::px(DesignWidth), platform::px(DesignHeight));
    setGeometryTwips(m_heading, Margin, 60, DesignWidth - 2 * Margin, 600);
    setGeometryTwips(m_dateCaption, DesignWidth - Margin - 1000, 720, 1000, 420);
    // The picker's right edge sits 120 twips left of its caption: 15000 - 240 - 1000 - 120 =
    // 13640, so its left edge is 13640 - 5400 = 8240.
    setGeometryTwips(dtpDay, DesignWidth - Margin - 1000 - 120 - 5400, 720, 5400, 420);
    setGeometryTwips(cmdPrint, Margin, 720, 1500, 420);
    setGeometryTwips(cmdPrintSel, Margin + 1620, 720, 1500, 420);
    setGeometryTwips(SSTab1, Margin, TabTop, DesignWidth - 2 * Margin, TabHeight);
    setGeometryTwips(msfView, Margin, GridTop, DesignWidth - 2 * Margin, 3000);

    // Each frame is 360 twips narrower than the tab control: 15000 - 480 - 360 = 14160.
    const int frameWidth = DesignWidth - 2 * Margin - 360;
    for (int Index : {0, 1}) {
        EntryFields* set = fields(Index);
        QWidget* frame = set->txtComming->parentWidget();
        setGeometryTwips(frame, FrameLeft, 60, frameWidth, 2040);
        int left = 0;
        // placeFields reports through left where the notes box ends, and the page's buttons are
        // laid out leftward from that point.
        set->placeFields(frameWidth, &left);
        const bool cash = Index == 0;
        // From right to left after the notes box: save, correct, delete, new receipt, close.
        for (QPushButton* b : {cash ? cmdSaveCash : cmdSave, cash ? cmdUpdateCash : cmdUpdate,
                               cash ? cmdDeleteCash : cmdDelete, set->cmdNewBill, cmdExi[cash ? 1 : 0]}) {
            // Each button is 1100 twips wide with a 120-twip gap. If the notes box ends at L, the
            // save button spans L-1100 to L, and the correct button starts at L-2320.
            left -= 1100;
            setGeometryTwips(b, left, 1560, 1100, 375);
            left -= 120;
        }
    }
    // The credit page's sundries box sits on the page under the frame, which ends at 60 + 2040 =
    // 2100 twips.
    platform::setGeometryTwips(m_credit->chkSundries, CreditSundriesLeft, 2160, 1000, 300);

    // Tab goes along the line of boxes, then to the buttons, then to the options.
    for (int Index : {0, 1}) {
        const EntryFields& f = *fields(Index);
        const bool cash = Index == 0;
        QList<QWidget*> order{f.txtComming, f.txtExport};
        // Only the cash set has a type box, so the credit set's tab chain goes straight from the
        // amounts to the name box.
        if (f.dbcType)
            order << f.dbcType;
        order << f.dbcName << f.txtBillNum << f.dbcClass << f.txtCount << f.txtPrice << f.txtNotes
              << (cash ? cmdSaveCash : cmdSave) << (cash ? cmdUpdateCash : cmdUpdate)
              << (cash ? cmdDeleteCash : cmdDelete) << f.cmdNewBill << cmdExi[cash ? 1 : 0] << f.optComming
              << f.optExport << f.chkSundries << f.txtSellPrice << f.cmdMoveSellPrice;
        // Each pair links one control to the next, so Tab follows the list's order and ends at the
        // selling-price arrow.
        for (qsizetype i = 1; i < order.size(); ++i)
            QWidget::setTabOrder(order.at(i - 1), order.at(i));
    }
}

void frmDay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    using platform::px;
    // The width never drops below the design width, so a small window clips the controls instead
    // of narrowing them. A window 16000 twips wide gives controls 16000 - 480 = 15520 twips wide.
    const int width = std::max(platform::twips(this->width()), DesignWidth) - 2 * Margin;
    SSTab1->resize(px(width), SSTab1->height());
    msfView->resize(px(width), msfView->height());
    m_heading->resize(px(width), m_heading->height());
    // What is read first stays at the right-hand side, where reading starts.
    const int shift = px(width - (DesignWidth - 2 * Margin));
    // Each right-side control moves from its design position plus the shift, never from where it
    // stands now, so repeated resizes do not add up.
    m_dateCaption->move(px(DesignWidth - Margin - 1000) + shift, m_dateCaption->y());
    dtpDay->move(px(DesignWidth - Margin - 1000 - 120 - 5400) + shift, dtpDay->y());
    for (int Index : {0, 1}) {
        QWidget* frame = fields(Index)->txtComming->parentWidget();
        frame->move(px(FrameLeft) + shift, frame->y());
    }
    m_credit->chkSundries->move(px(CreditSundriesLeft) + shift, m_credit->chkSundries->y());
}

void frmDay::connectHandlers()
{
    connect(dtpDay, &platform::DatePicker::Change, this, &frmDay::dtpDay_Change);
    // A page change relists the day and moves the default button and the focus to the page now
    // shown.
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmDay::SSTab1_Click);
    connect(msfView, &platform::FlexGrid::EnterCell, this, &frmDay::msfView_EnterCell);
    connect(msfView, &platform::FlexGrid::Click, this, &frmDay::msfView_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmDay::cmdSave_Click);
    connect(cmdSaveCash, &QPushButton::clicked, this, &frmDay::cmdSaveCash_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmDay::cmdUpdate_Click);
    connect(cmdUpdateCash, &QPushButton::clicked, this, &frmDay::cmdUpdateCash_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDay::cmdDelete_Click);
    connect(cmdDeleteCash, &QPushButton::clicked, this, &frmDay::cmdDeleteCash_Click);
    // The new-receipt and exit buttons pass their set index to the handler. cmdExi is indexed the
    // way makePage stored it.
    for (int Index : {0, 1}) {
        connect(fields(Index)->cmdNewBill, &QPushButton::clicked, this,
                [this, Index] { cmdNewBill_Click(Index); });
        connect(cmdExi[Index], &QPushButton::clicked, this, [this, Index] { cmdExi_Click(Index); });
    }
    connect(cmdPrint, &QPushButton::clicked, this, &frmDay::cmdPrint_Click);
    connect(cmdPrintSel, &QPushButton::clicked, this, &frmDay::cmdPrintSel_Click);
}

// ---- Loading, the day and the page ----

// The day and the data sources are set before anything can fail, so that a load that fails
// leaves today's date and a later change of day lists again.
void frmDay::Form_Load()
{
    dtpDay->setValue(QDate::currentDate());
    for (platform::DataSource* source : {datClass, datName, datView})
        source->setDatabase(core::DB.get());
    // The class list's source is set before the guarded listing; only its refresh can fail inside
    // it.
    datClass->setRecordSource(core::ClassListSql());
    // Inside the guarded work: refresh the class list, list the day through dtpDay_Change, then
    // clear the cash name box so the window opens with no name in it.
    m_listing.list("Form_Load", [this] {
        datClass->Refresh();
        dtpDay_Change();
        m_cash->dbcName->setText(QString());
    });
}

void frmDay::dtpDay_Change()
{
    // The carried balance is read afresh by every listing, so a change of day is a listing.
    ViewData();
}

void frmDay::SSTab1_Click()
{
    ViewData();
    const bool credit = SSTab1->currentIndex() == CreditTab;
    keyPreview->setDefaultButton(credit ? cmdSave : cmdSaveCash);
    // The focus goes to the name box of the set on the page now shown.
    fields(credit ? 1 : 0)->dbcName->setFocus();
}

// ---- Listing ----

double frmDay::cashBoxBalance(const QString& comparison) const
{
    const platform::Recordset balance =
        core::DB->openRecordset(core::CashBoxBalanceSql(comparison, dtpDay->Value()));
    // When the query returns no record the balance counts as 0, so a day with no earlier rows
    // carries nothing.
    return balance.RecordCount() >= 1 ? balance.Fields(QStringLiteral("BalanceBox")).number() : 0;
}

// A balance row of the cash page: the day, the statement and the balance in the money-in column.
void frmDay::addBalanceRow(int index, const QString& statement, double balance)
{
    const core::MoveColumns& c = core::CashMoveColumns;
    // The list holds c.ID empty cells, so the ID cell stays empty. msfView_EnterCell reads that as
    // no ID and never loads a balance row.
    QStringList cells(c.ID);
    cells[c.TheDate] = platform::formatDate(dtpDay->Value(), ListedDate);
    cells[c.Name] = statement;
    cells[c.Comming] = platform::moneyText(balance);
    // AddItem joins the cells with tabs and inserts the row at index.
    msfView->AddItem(cells.join(u'\t'), index);
}

void frmDay::ViewData()
{
    m_listing.list("ViewData", [this] {
        // The day enters both statements through core::SqlDate, so cash and credit listings
        // compare TheDate the same way.
        const QString day = core::SqlDate(dtpDay->Value());
        if (SSTab1->currentIndex() == CashTab) {
            // The cash set's type rule runs again on each cash listing, before the grid's source
            // changes.
            m_cash->dbcType_Click();
            datView->setRecordSource(QStringLiteral("Select ") + core::MoveSelectList(true, DebtsMark) +
                                     QStringLiteral(" From Main Where TheDate =") + day +
                                     QStringLiteral(" And Cash=True And LastCase <> 'LastBox' Order By ID "));
            datView->Refresh();
            // CarriedBoxBalance is kept on the window and read again on every cash listing, so a
            // change of day never shows an earlier day's carry.
            CarriedBoxBalance = cashBoxBalance(QStringLiteral("<"));
            // The day's own rows on top of what was carried: the sum of every row up to the day's end,
            // without reading the whole history a second time.
            const double current = CarriedBoxBalance + cashBoxBalance(QStringLiteral("="));
            // The carried row goes in at index 1, under the caption row; the current row goes at
            // Rows(), after the last movement. With a caption and 3 movements, these become rows 1
            // and 5.
            addBalanceRow(1, QStringLiteral("مدور من الصندوق"), CarriedBoxBalance);
            addBalanceRow(msfView->Rows(), QStringLiteral("الرصيد الحالي للصندوق"), current);
            // Both balance rows are coloured. Rows() - 1 is the current balance row, because it
            // was added last.
            core::ColorGraidRow(msfView, 1, true);
            core::ColorGraidRow(msfView, msfView->Rows() - 1, true);
            datClass->Refresh();
            core::FormatMoveGraid(msfView, true);
        } else {
            // Only the credit listing resets the shared name list's source here, using a condition
            // on Type and Cash.
            datName->setRecordSource(core::NameListSql(QStringLiteral("Type<>'مصروف' Or Cash=False")));
            datName->Refresh();
            datView->setRecordSource(
                QStringLiteral("Select ") + core::MoveSelectList(false, DebtsMark) +
                QStringLiteral(" From Main Where TheDate =") + day +
                QStringLiteral(" And Cash=False And LastCase <> 'LastGoods' Order By ID "));
            datView->Refresh();
            datClass->Refresh();
            core::FormatMoveGraid(msfView, false);
        }
        // The grid scrolls so that its last column, which holds the ID, is the first column shown.
        msfView->setLeftCol(msfView->Cols() - 1);
    });
}

// ---- Loading a listed row ----

void frmDay::msfView_EnterCell()
{
    try {
        const int row = msfView->Row();
        // The balance rows, the caption row and an empty listing have no ID: nothing to load.
        if (platform::Val(msfView->TextMatrix(row, msfView->Cols() - 1)) <= 0)
            return;
        // A tab index that is neither page loads nothing.
        switch (SSTab1->currentIndex()) {
        case CashTab:
            m_cash->LoadRow(msfView, row);
            break;
        case CreditTab:
            m_credit->LoadRow(msfView, row);
            break;
        default:
            break;
        }
    } catch (const RuntimeError& e) {
        // A failed load leaves the fields half-filled and only logs the cause.
        noteLeftEarly("msfView_EnterCell", e);
    }
}

void frmDay::msfView_Click()
{
    // A click runs the same load as entering a cell; clicking the row already loaded fills the
    // same fields again.
    msfView_EnterCell();
}

// ---- Correcting and deleting ----

void frmDay::cmdUpdate_Click()
{
    // Both pages' corrections and deletions go to Corrections, which relists through ViewData when
    // it changes something.
    m_corrections->cmdUpdate_Click();
}

void frmDay::cmdUpdateCash_Click()
{
    m_corrections->cmdUpdateCash_Click();
}

void frmDay::cmdDelete_Click()
{
    m_corrections->cmdDelete_Click();
}

void frmDay::cmdDeleteCash_Click()
{
    m_corrections->cmdDeleteCash_Click();
}

// ---- Printing and closing ----

void frmDay::cmdPrint_Click()
{
    // The printed title joins the day in a long date format with the caption of the tab now shown.
    printGrid("cmdPrint_Click", m_listing, msfView, PrintedRows::Every,
              QStringLiteral("يومية ") +
                  platform::formatDate(dtpDay->Value(), QStringLiteral("dddd dd / MM (MMMM) / yyyy م")) +
                  QStringLiteral(" ـ ") + SSTab1->tabText(SSTab1->currentIndex()));
}

void frmDay::cmdPrintSel_Click()
{
    // A selection print has no title; printGrid clears the title for it.
    printGrid("cmdPrintSel_Click", m_listing, msfView, PrintedRows::Selected);
}

void frmDay::cmdExi_Click(int Index)
{
    // Both exit buttons close the window the same way; the index only tells the pages' buttons
    // apart.
    Q_UNUSED(Index);
    exitWindow(this);
}

} // namespace journal
