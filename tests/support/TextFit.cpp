/*
 * Finds texts that do not fit. textsThatDoNotFit walks every shown child of a window and measures
 * each label, button, frame caption, tab, date picker and grid cell with that control's font
 * against the room its style gives, collecting a Misfit when the text needs more.
 * printedTextsOverRules does the same for recorded print pages: it finds the vertical rules of
 * each printed table and flags texts that cross them. describe turns the list into one line per
 * misfit.
 */
#include "TextFit.h"

#include "DatePicker.h"
#include "FlexGrid.h"
#include "RecordingPrinter.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace testsupport
{

namespace
{

// A run of non-space characters, then a two-digit day and month and a four-digit year separated by
// " / ". Only body cells of this shape are measured in grids.
const QRegularExpression ListedDate(QStringLiteral("^\\S+ \\d\\d / \\d\\d / \\d{4}$"));

QString nameOf(const QWidget* w)
{
    // Falls back to the class name when the widget has no object name, so the misfit still names
    // the kind of control.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// What a caption shows: the access-key marks are not drawn.
QString shownCaption(QString text)
{
    // Swaps "&&" for a placeholder, drops the single "&" marks, then restores the literal ones:
    // "Save && &Close" becomes "Save \x01 &Close", then "Save \x01 Close", then "Save & Close".
    return text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(u'&').replace(u'\x01', u'&');
}

void check(QList<Misfit>& misfits, const QString& where, const QString& text, double needed, double room)
{
    // Only a strictly larger need is reported, so a text exactly as wide as its room passes.
    if (needed > room)
        misfits.append({where, text, needed, room});
}

void checkLabel(QList<Misfit>& misfits, const QLabel* label)
{
    // A word-wrapped label is not one line's advance wide, so it is not measured.
    if (label->text().isEmpty() || label->wordWrap())
        return;
    const QFontMetrics fm(label->font());
    const QRect room = label->contentsRect();
    check(misfits, nameOf(label), label->text(), fm.horizontalAdvance(label->text()), room.width());
    // The height uses the tight box of the glyphs' ink, not the font's full line height.
    check(misfits, nameOf(label) + QStringLiteral(" (height)"), label->text(),
          fm.tightBoundingRect(label->text()).height(), room.height());
}

void checkButton(QList<Misfit>& misfits, const QAbstractButton* button)
{
    const QString caption = shownCaption(button->text());
    if (caption.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    // The style gets the raw text with its marks, as the button itself would pass it, while the
    // shown caption is what gets measured.
    option.text = button->text();
    // Check and radio boxes use their own contents element, which leaves out the indicator, so the
    // room is only the text area beside it.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const QFontMetrics fm(button->font());
    check(misfits, nameOf(button), caption, fm.horizontalAdvance(caption), room.width());
    check(misfits, nameOf(button) + QStringLiteral(" (height)"), caption,
          fm.tightBoundingRect(caption).height(), room.height());
}

void checkFrame(QList<Misfit>& misfits, const QGroupBox* frame)
{
    if (frame->title().isEmpty())
        return;
    // The room is the frame's whole width, not its contents rect.
    const QFontMetrics fm(frame->font());
    // The caption stands in the frame's top edge, clear of its corners.
    check(misfits, nameOf(frame), frame->title(), fm.horizontalAdvance(frame->title()) + 16, frame->width());
}

void checkTabs(QList<Misfit>& misfits, QTabWidget* tabs)
{
    const QTabBar* bar = tabs->tabBar();
    const QFontMetrics fm(bar->font());
    // The style's horizontal padding inside a tab, added to the caption's advance before comparing
    // with the tab's actual rect.
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i) {
        // Hidden tabs take no room, so they are not measured.
        if (!bar->isTabVisible(i))
            continue;
        const QString caption = shownCaption(bar->tabText(i));
        check(misfits, nameOf(tabs) + QStringLiteral(" tab %1").arg(i), caption,
              fm.horizontalAdvance(caption) + space, bar->tabRect(i).width());
    }
    // A check with no text: the bar's preferred width against the tab widget, which catches tabs
    // that overflow together even when each fits its own rect.
    check(misfits, nameOf(tabs) + QStringLiteral(" tabs"), QString(), bar->sizeHint().width(), tabs->width());
}

// The dates a picker shows, every day of the week with a two-digit day in every month, measured
// against the room of its text.
void checkPicker(QList<Misfit>& misfits, platform::DatePicker* picker)
{
    // The picker's value is saved here and set back after the loop, since the measuring changes
    // it.
    const QDate kept = picker->Value();
    const QLineEdit* edit = picker->findChild<QLineEdit*>();
    const QFontMetrics fm(edit->font());
    QString widest;
    for (int month = 1; month <= 12; ++month) {
        // Days 10 to 16 are seven consecutive dates, so each weekday appears in every month with a
        // two-digit day: 84 renderings, of which the one with the widest advance is kept.
        for (int day = 10; day <= 16; ++day) {
            picker->setValue(QDate(2024, month, day));
            if (fm.horizontalAdvance(edit->text()) > fm.horizontalAdvance(widest))
                widest = edit->text();
        }
    }
    // Puts back the value the window had before the check.
    picker->setValue(kept);
    // A line edit keeps two pixels clear on either side of its text.
    check(misfits, nameOf(picker), widest, fm.horizontalAdvance(widest) + 4, edit->contentsRect().width());
}

// The caption row and the cells holding a listed date; the fixed column stays empty.
void checkGrid(QList<Misfit>& misfits, const platform::FlexGrid* grid)
{
    const QAbstractItemModel* model = grid->model();
    const QHeaderView* header = grid->horizontalHeader();
    const int headerMargin = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.features = QStyleOptionViewItem::HasDisplay;
    // Grid column c counts the fixed columns and the model's does not: with one fixed column, c =
    // 3 maps to column 2 for width, hiding and header data.
    for (int c = grid->FixedCols(); c < grid->Cols(); ++c) {
        const int column = c - grid->FixedCols();
        const int width = grid->columnWidth(column);
        // A hidden or zero-width column shows nothing, so none of its cells are measured.
        if (grid->isColumnHidden(column) || width == 0)
            continue;
        for (int r = 0; r < grid->Rows(); ++r) {
            const QString text = grid->TextMatrix(r, c);
            const QString where = QStringLiteral("%1 (%2, %3)").arg(nameOf(grid)).arg(r).arg(c);
            if (text.isEmpty())
                continue;
            // Rows above FixedRows are the caption row, measured in the header's font, or in the
            // font the model gives that header, plus the header margin on both sides.
            if (r < grid->FixedRows()) {
                QFont font = header->font();
                const QVariant cellFont = model->headerData(column, Qt::Horizontal, Qt::FontRole);
                if (cellFont.isValid())
                    font = cellFont.value<QFont>();
                check(misfits, where, text, QFontMetrics(font).horizontalAdvance(text) + 2 * headerMargin,
                      width);
                continue;
            }
            // Of the body cells, only texts shaped like a listed date are measured.
            if (!ListedDate.match(text).hasMatch())
                continue;
            // Body rows are offset by FixedRows, as columns by FixedCols, to reach the model
            // index.
            const QModelIndex index = model->index(r - grid->FixedRows(), column);
            QStyleOptionViewItem cell = option;
            cell.font = grid->font();
            const QVariant cellFont = index.data(Qt::FontRole);
            if (cellFont.isValid())
                cell.font = cellFont.value<QFont>();
            cell.fontMetrics = QFontMetrics(cell.font);
            // The need is the delegate's size hint, so it includes the padding the delegate puts
            // around the text.
            check(misfits, where, text, grid->itemDelegateForIndex(index)->sizeHint(cell, index).width(),
                  width);
        }
    }
}

bool shown(const QWidget* w, const QWidget* window)
{
    // Both must hold: the widget is visible within the window, and it is actually visible now,
    // which also needs the window shown.
    return w->isVisibleTo(window) && w->isVisible();
}

} // namespace

QString describe(const QList<Misfit>& misfits)
{
    QStringList lines;
    for (const Misfit& m : misfits)
        lines << QStringLiteral("%1 \"%2\": needs %3, has %4").arg(m.where, m.text).arg(m.needed).arg(m.room);
    return lines.join(u'\n');
}

QList<Misfit> textsThatDoNotFit(QWidget* window)
{
    QList<Misfit> misfits;
    // findChildren searches at every depth. The first matching kind wins, so check and radio boxes
    // go to checkButton as buttons.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!shown(w, window))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            checkLabel(misfits, label);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            checkButton(misfits, button);
        else if (auto* frame = qobject_cast<QGroupBox*>(w))
            checkFrame(misfits, frame);
        else if (auto* tabs = qobject_cast<QTabWidget*>(w))
            checkTabs(misfits, tabs);
        else if (auto* picker = qobject_cast<platform::DatePicker*>(w))
            checkPicker(misfits, picker);
        else if (auto* grid = qobject_cast<platform::FlexGrid*>(w))
            checkGrid(misfits, grid);
    }
    return misfits;
}

QList<Misfit> printedTextsOverRules(const platform::RecordingPrinter& printer)
{
    using platform::PrintRecord;
    QList<Misfit> misfits;
    // A separate printer used only to measure each text in its recorded font.
    platform::RecordingPrinter measure;
    int pageNumber = 0;
    for (const platform::RecordedPage& page : printer.pages()) {
        ++pageNumber;
        // Each box on a page is taken as a table; its rules are gathered and sorted before any
        // text is placed between them.
        for (const PrintRecord& table : page.ofKind(PrintRecord::Box)) {
            // The rules of the table: its frame's sides and the vertical lines inside it.
            QList<double> rules{table.x, table.x2};
            for (const PrintRecord& line : page.ofKind(PrintRecord::Line)) {
                // Only vertical lines (x equal to x2) strictly inside the box's sides and within
                // its height count as rules.
                if (line.x == line.x2 && line.x > table.x && line.x < table.x2 && line.y >= table.y &&
                    line.y2 <= table.y2)
                    rules << line.x;
            }
            std::sort(rules.begin(), rules.end());
            for (const PrintRecord& text : page.ofKind(PrintRecord::Text)) {
                // A text whose y lies outside the box's height belongs to another table.
                if (text.text.isEmpty() || text.y < table.y || text.y > table.y2)
                    continue;
                measure.setFont(text.fontName, text.fontSize, text.fontBold);
                const double width = measure.TextWidth(text.text);
                const double middle = text.x + width / 2;
                // The cell is chosen by the text's middle: upper_bound finds the first rule right
                // of it. With rules {100, 900, 2000} and a text at x 950 of width 400, the middle
                // is 1150, the right rule is 2000 and the left is 900, and the overrun is max(-50,
                // -650), so it fits.
                const auto right = std::upper_bound(rules.begin(), rules.end(), middle);
                // A middle left of the first rule, or at or past the last one, lies outside the
                // table and is reported with room 0.
                if (right == rules.begin() || right == rules.end()) {
                    misfits.append(
                        {QStringLiteral("page %1 outside the table").arg(pageNumber), text.text, width, 0});
                    continue;
                }
                const double left = *(right - 1);
                const double room = *right - left;
                const double over = std::max(left - text.x, text.x + width - *right);
                // An overrun of up to half a unit passes; otherwise the need is the width plus the
                // overrun counted on both sides.
                if (over > 0.5)
                    misfits.append({QStringLiteral("page %1 cell at %2").arg(pageNumber).arg(left), text.text,
                                    width + 2 * over, room});
            }
        }
    }
    return misfits;
}

} // namespace testsupport
