#include "GridRoutines.h"

#include "Convert.h"
#include "DateFormat.h"
#include "ErrorModes.h"
#include "EventPump.h"
#include "MoveListing.h"
#include "Twips.h"

#include <QMdiSubWindow>
#include <algorithm>
#include <cmath>
#include <span>

using platform::FlexGrid;

namespace core
{

namespace
{

constexpr int CentreCentre = platform::flexAlignCenterCenter;
constexpr int StyledRowHeight = 350;

// A column of a movement listing with its caption and width.
struct MoveCaption {
    int MoveColumns::*column;
    const char16_t* caption;
    int width;
};

const MoveCaption CashLayout[] = {
    {&MoveColumns::Sundries, u"ذمم/نثريات", 1000}, {&MoveColumns::Notes, u"ملاحظات", 2070},
    {&MoveColumns::TheDate, u"التاريخ", 1800},     {&MoveColumns::Price, u"سعر القطعة ", 1000},
    {&MoveColumns::Counts, u"العدد ", 1000},       {&MoveColumns::Class, u"الصنف", 2000},
    {&MoveColumns::BillNum, u"رقم الوصل ", 1000},  {&MoveColumns::Name, u"البيان ", 2500},
    {&MoveColumns::Type, u"النوع", 1000},          {&MoveColumns::Export, u"النافذ", 1500},
    {&MoveColumns::Comming, u"الوارد", 1500},
};
const MoveCaption CreditLayout[] = {
    {&MoveColumns::Sundries, u"ذمم/نثريات", 1000}, {&MoveColumns::Notes, u"ملاحظات", 3070},
    {&MoveColumns::TheDate, u"التاريخ", 1800},     {&MoveColumns::Price, u"سعر القطعة", 1000},
    {&MoveColumns::Counts, u"العدد", 1000},        {&MoveColumns::Class, u"الصنف ", 2000},
    {&MoveColumns::BillNum, u"رقم الوصل ", 1000},  {&MoveColumns::Name, u"اسم العميل", 2500},
    {&MoveColumns::Export, u"بيع", 1500},          {&MoveColumns::Comming, u"شراء", 1500},
};
// The fixed column's width; the ID column is hidden.
constexpr int FixedMoveColumnWidth = 900;

// Styles columns 1 .. Cols − 1 of the row, which becomes the current row; an invalid fore colour
// leaves the text colour as it is.
void styleRow(FlexGrid* Graid, int RowIndex, const QColor& back, const QColor& fore, bool bold)
{
    runStep([&] {
        Graid->setRow(RowIndex);
        for (int c = 1; c < Graid->Cols(); ++c) {
            Graid->setCol(c);
            Graid->setCellFontBold(bold);
            Graid->setCellBackColor(back);
            if (fore.isValid())
                Graid->setCellForeColor(fore);
            Graid->setCellAlignment(CentreCentre);
        }
        Graid->setRowHeight(RowIndex, StyledRowHeight);
    });
}

QString grouped(const QString& wholeDigits, QChar separator)
{
    QString out;
    out.reserve(wholeDigits.size() + wholeDigits.size() / 3);
    for (qsizetype i = 0; i < wholeDigits.size(); ++i) {
        if (i > 0 && (wholeDigits.size() - i) % 3 == 0)
            out += separator;
        out += wholeDigits.at(i);
    }
    return out;
}

// A number as the text of a value reads: an empty or non-numeric text is no number.
bool readNumber(const QVariant& amount, double& value)
{
    bool ok = false;
    switch (amount.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        value = amount.toDouble(&ok);
        return ok;
    default:
        value = QLocale::c().toDouble(amount.toString().trimmed(), &ok);
        return ok;
    }
}

// The window a control sits on: a top-level window or a child window of the main window.
QWidget* formOf(QWidget* control)
{
    QWidget* w = control;
    while (!w->isWindow() && w->parentWidget() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

} // namespace

void FormatMoveGraid(FlexGrid* Graid, bool IsCash)
{
    const MoveColumns& columns = MoveColumnsOf(IsCash);
    const auto layout =
        IsCash ? std::span<const MoveCaption>(CashLayout) : std::span<const MoveCaption>(CreditLayout);
    runStep([&] {
        // The captions and widths from the last column to the first, the ID column's header kept.
        for (auto it = layout.rbegin(); it != layout.rend(); ++it)
            Graid->setTextMatrix(0, columns.*it->column, QString::fromUtf16(it->caption));
        for (int c = 0; c < Graid->Cols(); ++c)
            Graid->setColAlignment(c, CentreCentre);
        Graid->setColWidth(columns.ID, 0);
        for (auto it = layout.rbegin(); it != layout.rend(); ++it)
            Graid->setColWidth(columns.*it->column, it->width);
        Graid->setColWidth(0, FixedMoveColumnWidth);
        FitMoveGraidHeight(Graid);
    });
}

void FitMoveGraidHeight(FlexGrid* Graid)
{
    FitGraidHeight(formOf(Graid), Graid, 350);
}

void FitGraidHeight(QWidget* Frm, FlexGrid* Graid, int ExtraHeight)
{
    runStep([&] {
        const int top = Graid->topTwips();
        int room = platform::heightTwips(Frm) - top - 1000;
        if (platform::heightTwips(Frm) < 8775)
            room = 8775 - top - 1000;
        qint64 sum = 0;
        // Past the room, more rows change nothing (a long listing has hundreds of thousands).
        for (int r = 0; r < Graid->Rows() && sum <= room; ++r)
            sum += Graid->RowHeight(r);
        Graid->setHeightTwips(ExtraHeight + int(sum > room ? room : sum));
    });
}

void SetGraidHeader(FlexGrid* Graid, const QVariantList& HeaderArgs)
{
    runStep([&] {
        const int header = HeaderArgs.size() % 2 == 1 ? HeaderArgs.last().toInt() : 0;
        const int pairs = int(HeaderArgs.size() / 2);
        const int cols = Graid->Cols();
        Graid->setRow(header);
        for (int c = 0; c < cols; ++c) {
            if (c >= pairs)
                return; // a missing pair ends it before the scroll
            Graid->setCol(c);
            Graid->setTextMatrix(header, c, platform::valueText(HeaderArgs.at(2 * c)));
            Graid->setColWidth(c, HeaderArgs.at(2 * c + 1).toInt());
            Graid->setCellFontBold(true);
            Graid->setColAlignment(c, CentreCentre);
        }
        Graid->setLeftCol(cols - 1);
    });
}

void NumberGraidRows(FlexGrid* Graid)
{
    runStep([&] {
        const int last = Graid->Cols() - 1;
        for (int r = Graid->FixedRows(); r < Graid->Rows(); ++r)
            Graid->setTextMatrix(r, last, QString::number(r - Graid->FixedRows() + 1));
    });
}

void AddTotalRows(FlexGrid* Graid, int& LabelCol, bool WithNumbers, bool WithBalance,
                  const QList<int>& SumCols)
{
    // The window may be closed while events run: the totals then stop, and the grid stays until the
    // caller has returned.
    EventPump pump(Graid);
    // The totals follow every row: a listing still arriving is listed to its end first.
    runStep([&] { Graid->listEveryRow(); });
    if (LabelCol == -1)
        LabelCol = Graid->Cols() - 1;

    QList<double> sums(SumCols.size(), 0.0);
    const int rows = Graid->Rows();
    for (int r = Graid->FixedRows(); r < rows; ++r) {
        if (!pump.tick())
            return;
        for (qsizetype i = 0; i < SumCols.size(); ++i)
            runStep([&] { sums[i] += platform::Val(Graid->TextMatrix(r, SumCols.at(i))); });
    }

    QString line;
    for (int c = 1; c < Graid->Cols(); ++c) {
        if (!pump.tick())
            return;
        line += u'\t';
        const qsizetype i = SumCols.indexOf(c);
        if (i >= 0)
            line += platform::moneyText(sums.at(i));
    }
    runStep([&] { Graid->AddItem(line, Graid->Rows()); });
    if (WithNumbers)
        NumberGraidRows(Graid);
    runStep([&] { Graid->setTextMatrix(Graid->Rows() - 1, LabelCol, QStringLiteral("الاجمالي")); });

    if (WithBalance) {
        runStep([&] { Graid->AddItem(line, Graid->Rows()); });
        const int balanceRow = Graid->Rows() - 1;
        for (qsizetype i = 0; i + 1 < SumCols.size(); i += 2) {
            if (!pump.tick())
                return;
            const int a = SumCols.at(i);
            const int b = SumCols.at(i + 1);
            runStep([&] {
                const double p = platform::Val(Graid->TextMatrix(balanceRow, a));
                const double q = platform::Val(Graid->TextMatrix(balanceRow, b));
                const bool toB = q - p >= 0;
                Graid->setTextMatrix(balanceRow, a, toB ? QStringLiteral("0") : platform::moneyText(p - q));
                Graid->setTextMatrix(balanceRow, b, toB ? platform::moneyText(q - p) : QStringLiteral("0"));
            });
        }
        runStep([&] { Graid->setTextMatrix(balanceRow, LabelCol, QStringLiteral("الرصيد")); });
        ColorTotalRow(Graid, Graid->Rows() - 2, TotalRowGreen, NearBlack, false);
    }
    ColorTotalRow(Graid, Graid->Rows() - 1, NearBlack, White, false);
}

void ColorGraidRow(FlexGrid* Graid, int RowIndex, bool IsTotal)
{
    Q_UNUSED(IsTotal); // every caller styles a totals row
    styleRow(Graid, RowIndex, TotalRowGreen, QColor(), true);
}

void ColorTotalRow(FlexGrid* Graid, int RowIndex, const QColor& RowBackColor, const QColor& RowForeColor,
                   bool RowBold)
{
    styleRow(Graid, RowIndex, RowBackColor, RowForeColor, RowBold);
}

void FormatGraidNumbers(FlexGrid* Graid, const QList<int>& NumCols)
{
    const int rows = Graid->Rows();
    for (int r = Graid->FixedRows(); r < rows; ++r) {
        for (int c : NumCols)
            runStep([&] { Graid->setTextMatrix(r, c, FormatAmount(Graid->TextMatrix(r, c), true)); });
    }
}

QString FormatAmount(const QVariant& Amount, bool GroupDigits)
{
    double value = 0;
    QString text;
    if (GroupDigits) {
        // A number beyond a double cannot be read: the step is passed over and there is no text.
        if (!runStep([&] { value = platform::Val(platform::valueText(Amount)); }))
            return QString();
        // The noise in the last digits of a sum is no fraction: 1500.0000000001 shows no decimals.
        text = platform::numberText(std::round(value * 1e6) / 1e6);
    } else {
        text = platform::valueText(Amount);
        if (!readNumber(Amount, value))
            return QString(); // no number to format
    }
    const int decimals = text.contains(u'.') ? 2 : 0;
    const QString digits = platform::decimalText(std::fabs(value), decimals);
    const qsizetype point = digits.indexOf(u'.');
    const QString whole = point < 0 ? digits : digits.left(point);
    const QLocale& locale = platform::arabicLocale();
    QString out = GroupDigits ? grouped(whole, locale.groupSeparator().at(0)) : whole;
    if (point >= 0)
        out += locale.decimalPoint() + digits.mid(point + 1);
    const bool showsZero =
        std::none_of(digits.begin(), digits.end(), [](QChar ch) { return ch >= u'1' && ch <= u'9'; });
    return value < 0 && !showsZero ? u'-' + out : out;
}

void SelectGraidRow(FlexGrid* Graid, int TopIndex, int RowIndex)
{
    runStep([&] { Graid->setTopRow(TopIndex); });
    runStep([&] { Graid->setRow(RowIndex); });
    // The place kept may no longer show the row: the user scrolled away from it, or rows went.
    runStep([&] { Graid->showRow(RowIndex); });
    runStep([&] { Graid->setCol(1); });
    runStep([&] { Graid->setColSel(Graid->Cols() - 1); });
}

} // namespace core
