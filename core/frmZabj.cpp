/*
 * A small frameless tool window that stays on top and sits centred on the primary screen. Its
 * timer advances the bar every 50 ms and closes the window once the bar is full.
 */
#include "frmZabj.h"

#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace core
{

frmZabj::frmZabj(QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      ProgressBar1(new QProgressBar(this)), Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("frmZabj"));
    // Closing also deletes the window, so a caller must not keep its pointer once the timer has
    // closed it.
    setAttribute(Qt::WA_DeleteOnClose);
    // The window that showed the flash keeps the focus and goes on with its work.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Sizes are given in twips and converted to pixels by platform::px.
    resize(platform::px(6735), platform::px(570));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 1000);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    platform::setGeometryTwips(ProgressBar1, 120, 97, 6495, 375);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &frmZabj::Timer1_Timer);
    Timer1->start();
}

void frmZabj::Timer1_Timer()
{
    // The bar goes 0, 250, 500, 750, 1000 over four ticks; the fifth tick closes the window.
    if (ProgressBar1->value() < 1000)
        ProgressBar1->setValue(ProgressBar1->value() + 250);
    else
        close();
}

} // namespace core
