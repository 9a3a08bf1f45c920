/*
 * Paints the about box from one pixmap drawn at construction: a green gradient with a white frame,
 * a heading, a small open ledger, the program's name, a line on its purpose and its version. The
 * window is fixed to the picture's size, centred on the primary screen, and closes on a click or
 * on releasing Esc. ShowAbout registers the window on its first call and brings the one instance
 * forward.
 */
#include "frmAbout.h"

#include "Fonts.h"
#include "Windows.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace core
{

namespace
{

// The picture's size is also the window's fixed size, so the pixmap covers the window exactly.
constexpr int PictureWidth = 533;
constexpr int PictureHeight = 400;

// An open ledger with ruled lines and a column of figures.
void drawLedger(QPainter& p, const QRectF& box)
{
    // The box is split into two pages at its centre. For a box 180 wide starting at x 176, each
    // page is 90 wide and the right one starts at x 266.
    const QRectF left(box.left(), box.top(), box.width() / 2, box.height());
    const QRectF right(box.center().x(), box.top(), box.width() / 2, box.height());
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    for (const QRectF& page : {left, right}) {
        p.setBrush(QColor(252, 250, 240));
        p.drawRoundedRect(page, 4, 4);
        p.setPen(QPen(QColor(150, 190, 220), 1));
        // Ruled lines run every 12 from 18 below the top to 8 above the bottom. On a page from y
        // 80 to 200 that gives y 98 to 182, which is eight lines.
        for (qreal y = page.top() + 18; y < page.bottom() - 8; y += 12)
            p.drawLine(QPointF(page.left() + 8, y), QPointF(page.right() - 8, y));
        p.setPen(QPen(QColor(200, 80, 80), 1));
        p.drawLine(QPointF(page.right() - 30, page.top() + 8), QPointF(page.right() - 30, page.bottom() - 8));
        // The rules and the margin changed the pen, so the outline pen is restored for the next
        // page's border.
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
    }
    p.setPen(QColor(30, 90, 40));
    p.setFont(platform::makeFont(QStringLiteral("DejaVu Sans"), 7));
    const char* figures[] = {"1,250.00", "730.50", "2,400.00", "95.25", "4,475.75"};
    qreal y = right.top() + 16;
    for (const char* figure : figures) {
        // Each figure sits in a row 12 high, right-aligned in a box that ends 34 short of the
        // page's right edge. That puts it just left of the red margin line, which is 30 from that
        // edge.
        p.drawText(QRectF(right.left() + 6, y - 10, right.width() - 40, 12),
                   Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter, QString::fromLatin1(figure));
        y += 12;
    }
}

} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_picture(picture())
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("حول البرنامج"));
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(PictureWidth, PictureHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QPixmap frmAbout::picture()
{
    QPixmap pixmap(PictureWidth, PictureHeight);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, PictureHeight);
    sky.setColorAt(0, QColor(18, 78, 52));
    sky.setColorAt(1, QColor(192, 255, 192));
    p.fillRect(pixmap.rect(), sky);

    p.setPen(QPen(QColor(255, 255, 255, 180), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(10, 10, PictureWidth - 20, PictureHeight - 20), 12, 12);

    const auto centred = Qt::AlignHCenter | Qt::AlignVCenter;
    p.setPen(Qt::white);
    p.setFont(platform::makeFont(QStringLiteral("Monotype Koufi"), 14));
    p.drawText(QRectF(0, 22, PictureWidth, 36), centred, QStringLiteral("بسم الله الرحمن الرحيم"));

    // The ledger box is centred: (533 - 180) / 2 = 176.5, taken as 176.
    drawLedger(p, QRectF(176, 80, 180, 120));

    p.setPen(Qt::white);
    p.setFont(platform::makeFont(QStringLiteral("DejaVu Sans"), 30, true));
    p.drawText(QRectF(0, 215, PictureWidth, 50), centred, QStringLiteral("Surbelan6"));
    p.setPen(QColor(10, 50, 30));
    p.setFont(platform::makeFont(QStringLiteral("Monotype Koufi"), 16, true));
    p.drawText(QRectF(0, 270, PictureWidth, 40), centred, QStringLiteral("برنامج المحاسبة للمحلات التجارية"));
    p.setFont(platform::makeFont(QStringLiteral("Monotype Koufi"), 12));
    p.drawText(QRectF(0, 320, PictureWidth, 30), centred, QStringLiteral("الإصدار 6"));
    return pixmap;
}

void frmAbout::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

void frmAbout::mouseReleaseEvent(QMouseEvent*)
{
    close();
}

void frmAbout::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeated releases are ignored, so holding Esc down does not close the box; letting the
    // key go does.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat())
        close();
}

void ShowAbout()
{
    const QString name = QStringLiteral("frmAbout");
    // The window is registered on the first call only. It deletes itself when closed, so a later
    // call makes a new one through the factory.
    if (!isRegistered(name))
        registerWindow(name, [](WindowInstance&) { return new frmAbout; });
    QWidget* about = instance(name).get();
    about->show();
    about->raise();
    about->activateWindow();
}

} // namespace core
