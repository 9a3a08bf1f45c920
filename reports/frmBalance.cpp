#include "frmBalance.h"

#include "Convert.h"
#include "DataSource.h"
#include "DateFormat.h"
#include "EngineMessages.h"
#include "FieldRoutines.h"
#include "FlexGrid.h"
#include "Heading.h"
#include "LastPrice.h"
#include "MessageBox.h"
#include "Program.h"
#include "ReportRoutines.h"
#include "TitleBar.h"
#include "Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace reports
{

using namespace platform;

namespace
{

constexpr int Width = 5655, Height = 5160;
constexpr int CaptionLeft = 3720, CaptionWidth = 1695;
constexpr int BoxLeft = 240, BoxWidth = 3360, RowHeight = 420;

// The grid columns of the view Goods (GoodsValue, LastPrice, Counts, Class, Num): the value, the
// price, the stock and the class.
enum GoodsColumn { GoodsValue = 1, GoodsPrice, GoodsCounts, GoodsClass };

// Every error of the load is shown in full, as every message shows it, and the load goes on with its
// next step.
template <class Step> void loadStep(Step&& step)
{
    try {
        step();
    } catch (const RuntimeError& e) {
        MsgBox(failureText(QString(), e), vbOKOnly);
    }
}

// The named total of the first row of a statement's result, to the cent, or "0" when it has none.
QString firstTotal(const QString& sql, const QString& field)
{
    core::RS = Connection().openRecordset(sql);
    return core::RS.RecordCount() > 0 ? moneyText(core::RS.Fields(field).number()) : QStringLiteral("0");
}

void setTextColour(QWidget* w, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = w->palette();
    palette.setColor(role, colour);
    w->setPalette(palette);
}

} // namespace

frmBalance::frmBalance(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmBalance"));
    setWindowTitle(QStringLiteral("رأس المال"));
    platform::onlyCloseInTitleBar(*this);
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(px(Width), px(Height));
    makeControls();
    connect(cmdExit, &QPushButton::clicked, this, &frmBalance::cmdExit_Click);
    // Esc and the close box unload it too, so each opening loads afresh.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    Form_Load();
}

void frmBalance::makeControls()
{
    Label7 = core::makeHeading(this, QStringLiteral("Label7"));
    setGeometryTwips(Label7, 120, 120, Width - 240, 615);

    auto* dateCaption = new QLabel(QStringLiteral("التاريــــــــــخ"), this);
    dateCaption->setObjectName(QStringLiteral("Label6"));
    setGeometryTwips(dateCaption, CaptionLeft, 840, CaptionWidth, RowHeight);
    lblDate = new QLabel(this);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    lblDate->setAlignment(Qt::AlignCenter);
    setGeometryTwips(lblDate, BoxLeft, 840, BoxWidth, RowHeight);

    txtBox = addFigure("txtBox", "Label1", QStringLiteral("رصيد الصندوق"), 1440);
    txtComming = addFigure("txtComming", "Label2", QStringLiteral("لنــــــــــــــــا"), 2040);
    txtExport = addFigure("txtExport", "Label4", QStringLiteral("عليــــــــــــنا"), 2640);
    txtGoods = addFigure("txtGoods", "Label3", QStringLiteral("ثمن البضــائع"), 3240);
    txtBalance = addFigure("txtBalance", "Label5", QStringLiteral("رأس المـــال"), 3840);
    auto* capitalCaption = findChild<QLabel*>(QStringLiteral("Label5"));
    QFont bold = capitalCaption->font();
    bold.setBold(true);
    capitalCaption->setFont(bold);
    setTextColour(capitalCaption, QPalette::WindowText, Qt::blue);
    setTextColour(txtBalance, QPalette::Text, Qt::blue);

    cmdExit = new QPushButton(QStringLiteral("&موافــــــق"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    setGeometryTwips(cmdExit, (Width - 1935) / 2, 4500, 1935, 495);

    datView = new DataSource(this);
    datView->setObjectName(QStringLiteral("datView"));
    msfView = new FlexGrid(this);
    msfView->setObjectName(QStringLiteral("msfView"));
    msfView->setDataSource(datView);
    msfView->setVisible(false);
}

// A figure's box with its caption to the right of it.
QLineEdit* frmBalance::addFigure(const char* boxName, const char* labelName, const QString& caption, int top)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(QLatin1String(labelName));
    setGeometryTwips(label, CaptionLeft, top, CaptionWidth, RowHeight);
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(boxName));
    box->setAlignment(Qt::AlignCenter);
    setGeometryTwips(box, BoxLeft, top, BoxWidth, RowHeight);
    return box;
}

void frmBalance::Form_Load()
{
    const double goods = goodsValue();
    txtGoods->setText(moneyText(goods));
    loadStep(
        [this] { txtBox->setText(firstTotal(core::CashBoxBalanceSql(), QStringLiteral("BalanceBox"))); });
    loadStep([this] {
        txtComming->setText(firstTotal(
            QStringLiteral("Select GroupF ,Sum(Total) as DebtorTotal From Qdebtor Group By GroupF"),
            QStringLiteral("DebtorTotal")));
    });
    loadStep([this] {
        txtExport->setText(firstTotal(
            QStringLiteral("Select GroupF, Sum(Total) as CriditorTotal From QCriditor Group By GroupF"),
            QStringLiteral("CriditorTotal")));
    });
    // An empty box counts as 0.
    txtBalance->setText(moneyText(Val(txtBox->text()) + Val(txtGoods->text()) + Val(txtComming->text()) -
                                  Val(txtExport->text())));
    lblDate->setText(formatDate(QDate::currentDate(), QStringLiteral("dddd d / M ( MMM ) / yyyy م")));
}

// The stock of every class at its first purchase price, row by row in the hidden grid over the view
// Goods, whose fields fill these columns.
double frmBalance::goodsValue()
{
    loadStep([this] {
        datView->setDatabase(core::DB.get());
        datView->setRecordSource(QStringLiteral("Select * from Goods"));
        datView->Refresh();
    });
    double value = 0;
    for (int r = 1; r < msfView->Rows(); ++r) {
        loadStep([&] {
            msfView->setTextMatrix(
                r, GoodsPrice, PurchasePrice(msfView->TextMatrix(r, GoodsClass), PurchaseOrder::Earliest));
            msfView->setTextMatrix(r, GoodsValue,
                                   moneyText(Val(msfView->TextMatrix(r, GoodsPrice)) *
                                             Val(msfView->TextMatrix(r, GoodsCounts))));
            value += Val(msfView->TextMatrix(r, GoodsValue));
        });
    }
    return value;
}

void frmBalance::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmBalance::cmdExit_Click()
{
    close();
}

} // namespace reports
