// The search window's controls: what each page holds, where it stands and which handler it runs.
#include "Heading.h"
#include "frmFind.h"

#include "BoundCombo.h"
#include "Corrections.h"
#include "DataSource.h"
#include "DatePicker.h"
#include "EntryFields.h"
#include "FieldRoutines.h"
#include "FindKeyPreview.h"
#include "FlexGrid.h"
#include "Fonts.h"
#include "GridRoutines.h"
#include "Twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace journal
{

namespace
{

// Design sizes in twips. The tab control and the grid follow the window's width; the pages'
// contents keep to the right-hand side, where reading starts.
constexpr int DesignWidth = 15000, DesignHeight = 8595;
constexpr int Margin = 240;
constexpr int TabTop = 1260, TabHeight = 3300, TabWidth = DesignWidth - 2 * Margin;
constexpr int GridTop = TabTop + TabHeight + 120;
constexpr int PanelWidth = TabWidth - 120, PanelHeight = TabHeight - 450;
constexpr int RowHeight = 375;
constexpr int ButtonsRight = 12800, ButtonWidth = 1300;

// One caption shared by the search buttons of the advanced, amount, date, name and class pages.
const QString SearchCaption = QStringLiteral("إبحــــــــث");
// Criterion check boxes take this colour; lblFindResult uses Qt::blue instead.
const QColor CaptionBlue(0, 0, 192);

// Builds an object name for a slot of a control array: indexed("cmdExit", 3) gives "cmdExit(3)".
QString indexed(const QString& name, int index)
{
    return name + u'(' + QString::number(index) + u')';
}

// Sets the object name and hands back the same pointer with its own type, so a control can be
// created, named and stored in one expression.
template <class W> W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// Places a control by its distance from the panel's right-hand edge.
void fromRight(QWidget* w, int right, int top, int width, int height = RowHeight)
{
    // The left edge is what is left of the panel's width after the right distance and the width.
    // For example, right 1540 and width 3500 give a left of 14400 - 1540 - 3500 = 9360 twips. It
    // only fits widgets whose parent is a page panel.
    platform::setGeometryTwips(w, PanelWidth - right - width, top, width, height);
}

// The label belongs to its parent, so callers that place it and keep no pointer still leave it
// owned.
QLabel* caption(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text)
{
    return named(new QPushButton(text, parent), name);
}

// Joining the group makes the option exclusive with the others in that group only.
QRadioButton* option(QWidget* parent, const QString& name, const QString& text, QButtonGroup* group)
{
    auto* o = named(new QRadioButton(text, parent), name);
    group->addButton(o);
    return o;
}

// The item list may be empty; cmbTieType starts with none.
QComboBox* dropDownList(QWidget* parent, const QString& name, const QStringList& items)
{
    auto* list = named(new QComboBox(parent), name);
    list->addItems(items);
    return list;
}

platform::BoundCombo* boundList(QWidget* parent, const QString& name, platform::DataSource* source,
                                const QString& field)
{
    auto* list = named(new platform::BoundCombo(parent), name);
    list->setDataSource(source, field);
    return list;
}

// The text colour is set through the palette's WindowText role, so only this box changes.
QCheckBox* criterion(QWidget* parent, const QString& name, const QString& text)
{
    auto* box = named(new QCheckBox(text, parent), name);
    QPalette colours = box->palette();
    colours.setColor(QPalette::WindowText, CaptionBlue);
    box->setPalette(colours);
    return box;
}

platform::DatePicker* datePicker(QWidget* parent, const QString& name)
{
    auto* picker = named(new platform::DatePicker(parent), name);
    // Every picker made here, on any page, shows the same custom format.
    picker->setCustomFormat(QStringLiteral("م yyy / MM / dd ddd"));
    return picker;
}

// A page's panel: it holds the page's controls at their design places.
QWidget* pagePanel(QWidget* page, QList<QWidget*>& panels)
{
    // The panel is laid out at the design width, so fromRight places its contents against the
    // design right edge; resizeEvent shifts the whole panel instead of each control.
    auto* panel = new QWidget(page);
    platform::setGeometryTwips(panel, 0, 0, PanelWidth, PanelHeight);
    // The list is how resizeEvent finds every page's panel, so each page must be built through
    // this function.
    panels << panel;
    return panel;
}

// Selects a box's whole text whenever it takes the focus, also by a click, which places the caret
// after the focus arrives.
class SelectOnFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    // The filter always returns false, so the focus event still reaches the box and it takes the
    // focus as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        // The filter is only installed on widgets in connectHandlers, so this cast holds.
        auto* box = static_cast<QWidget*>(watched);
        // Selecting at once is enough when the focus comes by keyboard.
        core::SelectText(box);
        // A mouse press places the caret after the focus arrives and clears the selection. A
        // zero-delay timer selects again once that press has been handled. The box is the timer's
        // context, so the call is dropped if the box is destroyed first.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, box, [box] { core::SelectText(box); });
        return false;
    }
};

// The four match lists (cmbSameAdv, cmbSameClassAdv, cmbSame, cmbSameClass) all take these items
// in this order.
const QStringList MatchItems{QStringLiteral("أي جزء من الحقل"), QStringLiteral("بداية الحقل"),
                             QStringLiteral("الحقل بالكامل")};

// Every search page has its search button and its exit button at the same place, at the left.
void placeSearchButton(QPushButton* search)
{
    // Right 12800 and width 1300 give a left of 14400 - 12800 - 1300 = 300 twips.
    fromRight(search, ButtonsRight, 300, ButtonWidth, 450);
}

QPushButton* exitButton(QWidget* panel, int index)
{
    // The exit button stands under the search button, top 900 against 300. Index is the button's
    // slot in cmdExit.
    QPushButton* exit = button(panel, indexed(QStringLiteral("cmdExit"), index), QStringLiteral("خروج"));
    fromRight(exit, ButtonsRight, 900, ButtonWidth, 450);
    return exit;
}

// The controls of a page that finds a text: its caption, the list to pick or type the text in,
// the match list and the search button.
struct TextSearch {
    // The caption is returned so a page can name or keep it; the name page names it, the class
    // page leaves it unnamed.
    QLabel* caption;
    platform::BoundCombo* list;
    QComboBox* match;
    QPushButton* search;
};

TextSearch textSearch(QWidget* panel, const QString& captionText, const QString& listName,
                      platform::DataSource* source, const QString& field, const QString& matchName,
                      const QString& searchName)
{
    // A braced initializer evaluates left to right, so the four controls are created in the order
    // listed.
    const TextSearch c{caption(panel, captionText), boundList(panel, listName, source, field),
                       dropDownList(panel, matchName, MatchItems), button(panel, searchName, SearchCaption)};
    // Each control starts 120 twips past the one before it. The caption runs 120–1420 from the
    // right, the list 1540–5040, the match caption 5160–6360 and the match list 6480–8680.
    fromRight(c.caption, 120, 300, 1300);
    fromRight(c.list, 1540, 300, 3500);
    // This caption is not kept; the panel owns it.
    fromRight(caption(panel, QStringLiteral("مطــــــابقة")), 5160, 300, 1200);
    fromRight(c.match, 6480, 300, 2200);
    placeSearchButton(c.search);
    return c;
}

} // namespace

void frmFind::makeControls()
{
    // The heading belongs to the window itself, not to a page.
    m_heading = core::makeHeading(this, QStringLiteral("Label1"));

    // The two modes are options drawn as push buttons.
    auto* modes = new QButtonGroup(this);
    // Both modes are checkable push buttons in one group, which is exclusive by default. Checking
    // one therefore unchecks the other.
    optCash = button(this, QStringLiteral("optCash"), QStringLiteral("نقــــــــــــد"));
    optFuture = button(this, QStringLiteral("optFuture"), QStringLiteral("ديــــــــــــــــــــن"));
    for (QPushButton* mode : {optCash, optFuture}) {
        mode->setCheckable(true);
        modes->addButton(mode);
    }
    // This fires toggled only for handlers already connected. optCash_Click runs here only if
    // connectHandlers has already been called.
    optCash->setChecked(true);
    cmdPrint = button(this, QStringLiteral("cmdPrint"), QStringLiteral(" طباعة الكل"));
    cmdPrintSel = button(this, QStringLiteral("cmdPrintSel"), QStringLiteral("طباعة المحدد"));
    // The result label stays blue through its palette.
    lblFindResult = named(new QLabel(this), QStringLiteral("lblFindResult"));
    lblFindResult->setAlignment(Qt::AlignCenter);
    QPalette resultColours = lblFindResult->palette();
    resultColours.setColor(QPalette::WindowText, Qt::blue);
    lblFindResult->setPalette(resultColours);

    // The data sources must exist before the pages are built, because boundList and makeEditFrame
    // bind to them.
    datView = named(new platform::DataSource(this), QStringLiteral("datView"));
    datNames = named(new platform::DataSource(this), QStringLiteral("datNames"));
    datClassFind = named(new platform::DataSource(this), QStringLiteral("datClassFind"));
    datName = named(new platform::DataSource(this), QStringLiteral("datName"));
    datClass = named(new platform::DataSource(this), QStringLiteral("datClass"));

    // The order of addTab sets each page's index. setCurrentIndex(EditPage) opens on whichever
    // page that index names.
    SSTab2 = named(new QTabWidget(this), QStringLiteral("SSTab2"));
    SSTab2->addTab(makeAdvancedPage(), QStringLiteral("بحث متقدم"));
    SSTab2->addTab(makeAmountPage(), QStringLiteral("بحث حسب المبلغ"));
    SSTab2->addTab(makeDatePage(), QStringLiteral("بحث حسب التاريخ"));
    SSTab2->addTab(makeNamePage(), QStringLiteral("بحث حسب البيان"));
    SSTab2->addTab(makeClassPage(), QStringLiteral("بحث حسب الصنف"));
    SSTab2->addTab(makeEditPage(), QStringLiteral("تعديـــل"));
    SSTab2->setCurrentIndex(EditPage);

    // The grid lists the rows of datView.
    msfView = named(new platform::FlexGrid(this), QStringLiteral("msfView"));
    msfView->setFont(platform::makeFont(QStringLiteral("MS Sans Serif"), 8.25));
    msfView->setDataSource(datView);

    keyPreview = new FindKeyPreview(this);
    // cmdFindAdv must already exist, so this stays after the pages are built.
    keyPreview->setDefaultButton(cmdFindAdv);
}

QWidget* frmFind::makeAdvancedPage()
{
    // The page has no parent yet; addTab hands it to the tab widget.
    auto* page = new QWidget;
    QWidget* p = pagePanel(page, m_pagePanels);

    CheckName = criterion(p, QStringLiteral("CheckName"), QStringLiteral("البيان"));
    dbcNameAdv = boundList(p, QStringLiteral("dbcNameAdv"), datNames, QStringLiteral("name"));
    cmbSameAdv = dropDownList(p, QStringLiteral("cmbSameAdv"), MatchItems);
    chkClassName = criterion(p, QStringLiteral("chkClassName"), QStringLiteral("اسم الصنف"));
    dbcClassNameAdv = boundList(p, QStringLiteral("dbcClassNameAdv"), datClassFind, QStringLiteral("Class"));
    cmbSameClassAdv = dropDownList(p, QStringLiteral("cmbSameClassAdv"), MatchItems);

    CheckDate = criterion(p, QStringLiteral("CheckDate"), QStringLiteral("التاريخ"));
    // Each page has its own group, so the advanced page's date options are exclusive only among
    // themselves.
    auto* dates = new QButtonGroup(p);
    optDayAdv = option(p, QStringLiteral("optDayAdv"), QStringLiteral("بحـــث خــــلال يوم "), dates);
    optBetweenAdv = option(p, QStringLiteral("optBetweenAdv"), QStringLiteral("بحث خلال الفترة من  "), dates);
    optDayAdv->setChecked(true);
    // Slots 3 to 5 belong to this page: dtp[3] is the single day, and dtp[4] and dtp[5] are the
    // start and end of the period, as optDayAdv_Click passes them. Slots 0 to 2 belong to the date
    // page.
    for (int i = 3; i <= 5; ++i)
        dtp[i] = datePicker(p, indexed(QStringLiteral("dtp"), i));

    chkBillNum = criterion(p, QStringLiteral("chkBillNum"), QStringLiteral("رقم الوصل"));
    txtBillNumF = named(new QLineEdit(p), QStringLiteral("txtBillNumF"));
    txtBillNumF->setAlignment(Qt::AlignCenter);
    chkTieType = criterion(p, QStringLiteral("chkTieType"), QStringLiteral("نوع القيد"));
    cmbTieType = dropDownList(p, QStringLiteral("cmbTieType"), {});
    chkType = criterion(p, QStringLiteral("chkType"), QStringLiteral("نوع العملية"));
    cmbType = dropDownList(p, QStringLiteral("cmbType"),
                           {QStringLiteral("دفعة"), QStringLiteral("صنف"), QStringLiteral("مصروف")});
    chkSundriesF = criterion(p, QStringLiteral("chkSundriesF"), QStringLiteral("ذمم/نثريات"));
    cmbSundries =
        dropDownList(p, QStringLiteral("cmbSundries"), {QStringLiteral("النثريات"), QStringLiteral("الذمم")});

    // The two order lists share one place in this box. optAsc_Click and optDesc_Click tell which
    // applies by checking whether cmbOrderCash is hidden.
    auto* order = named(new QGroupBox(QStringLiteral("ترتيب"), p), QStringLiteral("framOrder"));
    cmbOrderCash =
        dropDownList(order, QStringLiteral("cmbOrderCash"),
                     {QStringLiteral("الوارد"), QStringLiteral("النافذ"), QStringLiteral("البيان")});
    cmbOrderFuture = dropDownList(order, QStringLiteral("cmbOrderFuture"),
                                  {QStringLiteral("شراء"), QStringLiteral("بيــع"),
                                   QStringLiteral("اسم العميل"), QStringLiteral("الصنـــف")});
    // The direction options get their own group, separate from the date options on the same page.
    auto* directions = new QButtonGroup(order);
    optAsc = option(order, QStringLiteral("optAsc"), QStringLiteral("تصاعدي"), directions);
    optDesc = option(order, QStringLiteral("optDesc"), QStringLiteral("تنازلي"), directions);
    optAsc->setChecked(true);

    cmdFindAdv = button(p, QStringLiteral("cmdFindAdv"), SearchCaption);
    placeSearchButton(cmdFindAdv);
    cmdExit[1] = exitButton(p, 1);

    // Right column: name, class and date; middle column: the four short criteria; then the sort.
    constexpr int Check = 1300, Gap = 120;
    // The check box sits Gap from the right edge. Each following control starts Gap past the one
    // before it.
    const auto criterionLine = [&](QWidget* check, QWidget* first, int firstWidth, QWidget* second,
                                   int secondWidth, int top) {
        fromRight(check, Gap, top, Check);
        fromRight(first, 2 * Gap + Check, top, firstWidth);
        fromRight(second, 3 * Gap + Check + firstWidth, top, secondWidth);
    };
    // Name line: check 120–1420 from the right, list 1540–4140, match list 4260–6160.
    criterionLine(CheckName, dbcNameAdv, 2600, cmbSameAdv, 1900, 120);
    criterionLine(chkClassName, dbcClassNameAdv, 2600, cmbSameClassAdv, 1900, 540);
    // The date line puts the day option where the name list sits and its picker one column further
    // left.
    criterionLine(CheckDate, optDayAdv, 1900, dtp[3], 2600, 960);
    // The period option stands under the day option. Its start picker is beside it at 1380, and
    // its end picker is under that one at 1800.
    fromRight(optBetweenAdv, 2 * Gap + Check, 1380, 1900);
    fromRight(dtp[4], 3 * Gap + Check + 1900, 1380, 2600);
    fromRight(dtp[5], 3 * Gap + Check + 1900, 1800, 2600);

    // Middle column: the check box runs 6400–7900 from the right, and its box runs 8020–9720, a
    // left of 4680.
    constexpr int Middle = 6400, Short = 1500;
    int top = 120;
    // Four rows, 420 twips apart, at tops 120, 540, 960 and 1380.
    for (auto [check, box] : {std::pair<QWidget*, QWidget*>{chkBillNum, txtBillNumF},
                              {chkTieType, cmbTieType},
                              {chkType, cmbType},
                              {chkSundriesF, cmbSundries}}) {
        fromRight(check, Middle, top, Short);
        fromRight(box, Middle + Short + Gap, top, 1700);
        top += 420;
    }

    // The box is 2600 wide with its right edge 9900 from the panel's right, a left of 1900. Its
    // children are placed in the box's own coordinates, because fromRight measures from the
    // panel's width.
    fromRight(order, 9900, 60, 2600, 1800);
    // cmbOrderFuture is given the same place just below.
    platform::setGeometryTwips(cmbOrderCash, 150, 360, 2300, RowHeight);
    platform::setGeometryTwips(cmbOrderFuture, 150, 360, 2300, RowHeight);
    platform::setGeometryTwips(optAsc, 150, 900, 2300, 300);
    platform::setGeometryTwips(optDesc, 150, 1320, 2300, 300);

    return page;
}

QWidget* frmFind::makeAmountPage()
{
    auto* page = new QWidget;
    QWidget* p = pagePanel(page, m_pagePanels);

    auto* comparisons = new QButtonGroup(p);
    const QStringList captions{QStringLiteral("المبلغ  هــو"), QStringLiteral("المبلغ أكبر من"),
                               QStringLiteral("المبلغ أصغر من"), QStringLiteral("المبلغ واقع بين")};
    // The options stand at tops 120, 540, 960 and 1380. Index 3 is the range, which optCoust_Click
    // treats apart.
    for (int i = 0; i < 4; ++i) {
        optCoust[i] = option(p, indexed(QStringLiteral("optCoust"), i), captions.at(i), comparisons);
        fromRight(optCoust[i], 120, 120 + 420 * i, 1900);
    }
    // With the first comparison checked, only the single amount box applies.
    optCoust[0]->setChecked(true);
    txtCoust = named(new QLineEdit(p), QStringLiteral("txtCoust"));
    txtFrom = named(new QLineEdit(p), QStringLiteral("txtFrom"));
    txtTo = named(new QLineEdit(p), QStringLiteral("txtTo"));
    for (QLineEdit* box : {txtCoust, txtFrom, txtTo})
        box->setAlignment(Qt::AlignCenter);
    // The range boxes start closed to match the first comparison. optCoust_Click(3) opens them.
    txtFrom->setEnabled(false);
    txtTo->setEnabled(false);
    cmdFindCoust = button(p, QStringLiteral("cmdFindCoust"), SearchCaption);
    // The amount box and its button stand beside the chosen comparison; the range below them all.
    fromRight(txtCoust, 2140, 120, 1500);
    // Unlike the other pages, this search button does not sit at the common place. It stands at
    // top 120 beside txtCoust, left 9340, and optCoust_Click moves both to the chosen option's
    // height.
    fromRight(cmdFindCoust, 3760, 120, ButtonWidth);
    // The range row sits at 1800, below the fourth option at 1380.
    fromRight(txtFrom, 2140, 1800, 1500);
    fromRight(caption(p, QStringLiteral("وبين")), 3760, 1800, 600);
    fromRight(txtTo, 4480, 1800, 1500);

    // A separate group, so choosing the column does not clear the comparison.
    auto* columns = new QButtonGroup(p);
    optCommingFind = option(p, QStringLiteral("optCommingFind"), QStringLiteral("المبلغ وارد"), columns);
    optExportFind = option(p, QStringLiteral("optExportFind"), QStringLiteral("المبلغ نافذ"), columns);
    optCommingFind->setChecked(true);
    // Right 7000 and width 1900 put the column options at a left of 5500.
    fromRight(optCommingFind, 7000, 120, 1900);
    fromRight(optExportFind, 7000, 540, 1900);

    cmdExit[2] = exitButton(p, 2);
    return page;
}

QWidget* frmFind::makeDatePage()
{
    auto* page = new QWidget;
    QWidget* p = pagePanel(page, m_pagePanels);

    auto* dates = new QButtonGroup(p);
    optDay = option(p, QStringLiteral("optDay"), QStringLiteral("بحث خلال يوم "), dates);
    optBetween = option(p, QStringLiteral("optBetween"), QStringLiteral("بحث خلال الفترة من  "), dates);
    optDay->setChecked(true);
    // Slots 0 to 2: dtp[0] is the single day, and dtp[1] and dtp[2] are the period, as
    // optDay_Click passes them.
    for (int i = 0; i <= 2; ++i)
        dtp[i] = datePicker(p, indexed(QStringLiteral("dtp"), i));
    fromRight(optDay, 120, 300, 2100);
    fromRight(dtp[0], 2340, 300, 2600);
    fromRight(optBetween, 120, 900, 2100);
    fromRight(dtp[1], 2340, 900, 2600);
    fromRight(caption(p, QStringLiteral("إلى")), 5060, 900, 500);
    fromRight(dtp[2], 5680, 900, 2600);

    cmdFindDate = button(p, QStringLiteral("cmdFindDate"), SearchCaption);
    placeSearchButton(cmdFindDate);
    cmdExit[3] = exitButton(p, 3);
    return page;
}

QWidget* frmFind::makeNamePage()
{
    auto* page = new QWidget;
    QWidget* p = pagePanel(page, m_pagePanels);
    const TextSearch c =
        textSearch(p, QStringLiteral("البيان"), QStringLiteral("dbcNameFind"), datNames,
                   QStringLiteral("name"), QStringLiteral("cmbSame"), QStringLiteral("cmdFindName"));
    // caption() sets no object name, so it is named here.
    lblName = named(c.caption, QStringLiteral("lblName"));
    dbcNameFind = c.list;
    cmbSame = c.match;
    cmdFindName = c.search;
    cmdExit[4] = exitButton(p, 4);
    return page;
}

QWidget* frmFind::makeClassPage()
{
    auto* page = new QWidget;
    QWidget* p = pagePanel(page, m_pagePanels);
    const TextSearch c =
        textSearch(p, QStringLiteral("الصنف"), QStringLiteral("dbcClassName"), datClassFind,
                   QStringLiteral("Class"), QStringLiteral("cmbSameClass"), QStringLiteral("cmdFindClass"));
    dbcClassName = c.list;
    cmbSameClass = c.match;
    cmdFindClass = c.search;
    // Slot 0 goes to the class page; the pages use slots 0 to 4 and the edit frames 5 and 6.
    cmdExit[0] = exitButton(p, 0);
    return page;
}

QWidget* frmFind::makeEditPage()
{
    auto* page = new QWidget;
    QWidget* p = pagePanel(page, m_pagePanels);

    dtpDay = datePicker(p, QStringLiteral("dtpDay"));
    fromRight(caption(p, QStringLiteral("التاريخ")), 120, 60, 900);
    fromRight(dtpDay, 1140, 60, 2800);
    // The frames are built without a parent and adopted by the panel in the loop below.
    framCash = makeEditFrame(0);
    framFuture = makeEditFrame(1);
    for (QGroupBox* frame : {framCash, framFuture}) {
        frame->setParent(p);
        // Both frames take the same place. Width 14400 - 240 = 14160 and right 120 leave a left of
        // 120, so the margins are equal.
        fromRight(frame, 120, 480, PanelWidth - 240, 2300);
    }
    return page;
}

// An edit frame: the entry fields of its index and, left of the notes box, correct, delete, exit.
QGroupBox* frmFind::makeEditFrame(int Index)
{
    const bool cash = Index == 0;
    auto* frame = new QGroupBox(cash ? QStringLiteral("نقـــــــد") : QStringLiteral("ديــــــن"));
    frame->setObjectName(cash ? QStringLiteral("framCash") : QStringLiteral("framFuture"));
    // The field set is stored in m_cash or m_credit. connectHandlers hands both to Corrections, so
    // the edit page must be built before it runs.
    auto* set = new EntryFields(Index, frame, this, datName, datClass, EntryFieldsStyle::search());
    (cash ? m_cash : m_credit) = set;

    QPushButton* update = button(frame, cash ? QStringLiteral("cmdUpdateCash") : QStringLiteral("cmdUpdate"),
                                 QStringLiteral("تعديل"));
    QPushButton* remove = button(frame, cash ? QStringLiteral("cmdDeleteCash") : QStringLiteral("cmdDelete"),
                                 QStringLiteral("حذف"));
    // With the pages' slots 0 to 4, these fill cmdExit up to 6, the seven buttons connectHandlers
    // connects.
    const int exitIndex = cash ? 6 : 5;
    cmdExit[exitIndex] = button(frame, indexed(QStringLiteral("cmdExit"), exitIndex), QStringLiteral("خروج"));
    (cash ? cmdUpdateCash : cmdUpdate) = update;
    (cash ? cmdDeleteCash : cmdDelete) = remove;

    // placeFields writes left, the right edge from which the three buttons are laid leftwards.
    // Each is 1100 wide with a 120 gap: from 5000 they stand at 3900, 2680 and 1460.
    int left = 0;
    set->placeFields(PanelWidth - 240, &left);
    for (QPushButton* b : {update, remove, cmdExit[exitIndex]}) {
        left -= 1100;
        platform::setGeometryTwips(b, left, 1560, 1100, RowHeight);
        left -= 120;
    }
    return frame;
}

void frmFind::placeControls()
{
    using platform::setGeometryTwips;
    // The window opens at the design size, the one every twips place in this file assumes.
    resize(platform::px(DesignWidth), platform::px(DesignHeight));
    setGeometryTwips(m_heading, Margin, 60, TabWidth, 600);
    // Cash takes the rightmost 1800 twips at 12960. Future stands at 11040, ending 120 before it.
    setGeometryTwips(optCash, DesignWidth - Margin - 1800, 720, 1800, 450);
    setGeometryTwips(optFuture, DesignWidth - Margin - 3720, 720, 1800, 450);
    setGeometryTwips(lblFindResult, 3600, 780, 7200, 360);
    // The print buttons start at the left margin; cmdPrintSel starts at 240 + 1620 = 1860.
    setGeometryTwips(cmdPrint, Margin, 720, 1500, 450);
    setGeometryTwips(cmdPrintSel, Margin + 1620, 720, 1500, 450);
    setGeometryTwips(SSTab2, Margin, TabTop, TabWidth, TabHeight);
    setGeometryTwips(msfView, Margin, GridTop, TabWidth, 3000);
}

void frmFind::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    using platform::px;
    // The width never falls below the design width. A window of 18000 twips gives 17520; a
    // narrower one keeps 14520, so controls are never squeezed.
    const int width = std::max(platform::twips(this->width()), DesignWidth) - 2 * Margin;
    // Only the widths change; each keeps its height.
    for (QWidget* w :
         {static_cast<QWidget*>(m_heading), static_cast<QWidget*>(SSTab2), static_cast<QWidget*>(msfView)})
        w->resize(px(width), w->height());
    // What is read first stays at the right-hand side, where reading starts.
    const int shift = px(width - TabWidth);
    // Places are worked out from design positions plus the shift, not from the current x, so
    // repeated resizes do not add up. With width 17520 the shift is 3000 twips.
    optCash->move(px(DesignWidth - Margin - 1800) + shift, optCash->y());
    optFuture->move(px(DesignWidth - Margin - 3720) + shift, optFuture->y());
    // The label moves half the shift, which keeps its distance from the middle of the widened tab.
    lblFindResult->move(px(3600) + shift / 2, lblFindResult->y());
    // Each panel moves right inside its page by the shift, so its contents keep their distance
    // from the right edge.
    for (QWidget* panel : std::as_const(m_pagePanels))
        panel->move(shift, 0);
    // The grid's height follows the window, as each listing fits it: a correction's listing then
    // finds it as the window left it.
    core::FitMoveGraidHeight(msfView);
}

void frmFind::connectHandlers()
{
    // The handler runs only when its button becomes checked. A sibling being unchecked in the same
    // group therefore does not run its handler too.
    const auto onChecked = [this](QAbstractButton* b, auto handler) {
        connect(b, &QAbstractButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    onChecked(optCash, &frmFind::optCash_Click);
    onChecked(optFuture, &frmFind::optFuture_Click);
    onChecked(optDay, &frmFind::optDay_Click);
    onChecked(optBetween, &frmFind::optBetween_Click);
    onChecked(optDayAdv, &frmFind::optDayAdv_Click);
    onChecked(optBetweenAdv, &frmFind::optBetweenAdv_Click);
    onChecked(optAsc, &frmFind::optAsc_Click);
    onChecked(optDesc, &frmFind::optDesc_Click);
    // Each comparison passes its own index, which optCoust_Click uses to choose the box and its
    // height.
    for (int i = 0; i < 4; ++i) {
        connect(optCoust[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optCoust_Click(i);
        });
    }

    // A criterion's handler runs when it is ticked or unticked, by the user or from code.
    connect(CheckName, &QCheckBox::toggled, this, &frmFind::CheckName_Click);
    // toggled also fires when InitialCheckBox or other code changes the tick, unlike clicked.
    connect(chkClassName, &QCheckBox::toggled, this, &frmFind::chkClassName_Click);
    connect(CheckDate, &QCheckBox::toggled, this, &frmFind::CheckDate_Click);
    connect(chkBillNum, &QCheckBox::toggled, this, &frmFind::chkBillNum_Click);
    connect(chkTieType, &QCheckBox::toggled, this, &frmFind::chkTieType_Click);
    connect(chkType, &QCheckBox::toggled, this, &frmFind::chkType_Click);
    connect(chkSundriesF, &QCheckBox::toggled, this, &frmFind::chkSundriesF_Click);

    // The sort lists sort on the user's choice, the same key chosen again included.
    connect(cmbOrderCash, &QComboBox::activated, this, &frmFind::cmbOrderCash_Click);
    // activated fires on every choice by the user, even of the current item, and not on changes
    // made from code.
    connect(cmbOrderFuture, &QComboBox::activated, this, &frmFind::cmbOrderFuture_Click);

    connect(cmdFindAdv, &QPushButton::clicked, this, &frmFind::cmdFindAdv_Click);
    connect(cmdFindCoust, &QPushButton::clicked, this, &frmFind::cmdFindCoust_Click);
    connect(cmdFindDate, &QPushButton::clicked, this, &frmFind::cmdFindDate_Click);
    connect(cmdFindName, &QPushButton::clicked, this, &frmFind::cmdFindName_Click);
    connect(cmdFindClass, &QPushButton::clicked, this, &frmFind::cmdFindClass_Click);
    // SSTab2_Click receives the index of the page now shown.
    connect(SSTab2, &QTabWidget::currentChanged, this, &frmFind::SSTab2_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmFind::cmdPrint_Click);
    connect(cmdPrintSel, &QPushButton::clicked, this, &frmFind::cmdPrintSel_Click);
    // All seven slots must be filled by the pages and edit frames before this loop runs.
    for (int i = 0; i < 7; ++i)
        connect(cmdExit[i], &QPushButton::clicked, this, [this, i] { cmdExit_Click(i); });
    // The grid's own signals go to the window's handlers.
    connect(msfView, &platform::FlexGrid::EnterCell, this, &frmFind::msfView_EnterCell);
    connect(msfView, &platform::FlexGrid::Click, this, &frmFind::msfView_Click);

    // One filter, owned by the window, serves all four boxes.
    auto* selectAll = new SelectOnFocus(this);
    for (QWidget* box : {static_cast<QWidget*>(dbcNameAdv), static_cast<QWidget*>(txtCoust),
                         static_cast<QWidget*>(txtFrom), static_cast<QWidget*>(txtTo)})
        box->installEventFilter(selectAll);

    // The site gives Corrections the grid, both field sets, the edit date and the listing. m_cash
    // and m_credit are set by makeEditFrame, so makeControls must have run first.
    CorrectionSite site;
    site.grid = msfView;
    site.cash = m_cash;
    site.credit = m_credit;
    site.date = dtpDay;
    // Corrections calls back into the window to list again up to a row.
    site.relist = [this](int throughRow) { relist(throughRow); };
    site.listing = &m_listing;
    site.style = CorrectionStyle::search();
    m_corrections = new Corrections(site, this);
    // The edit frames' correct and delete buttons are handled by Corrections, not by the window.
    connect(cmdUpdate, &QPushButton::clicked, m_corrections, &Corrections::cmdUpdate_Click);
    connect(cmdUpdateCash, &QPushButton::clicked, m_corrections, &Corrections::cmdUpdateCash_Click);
    connect(cmdDelete, &QPushButton::clicked, m_corrections, &Corrections::cmdDelete_Click);
    connect(cmdDeleteCash, &QPushButton::clicked, m_corrections, &Corrections::cmdDeleteCash_Click);
}

} // namespace journal
