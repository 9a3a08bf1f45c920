#include "frmSplash.h"

#include "DataFile.h"
#include "Pictures.h"
#include "Program.h"
#include "ProgramFolder.h"
#include "TotalsCheck.h"
#include "frmZMDI.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace core
{

namespace
{

constexpr int Width = 400;
constexpr int PictureHeight = 300;
constexpr int BarHeight = 16;

} // namespace

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(InstanceName);
    setFixedSize(Width, PictureHeight);
    setFocusPolicy(Qt::StrongFocus);

    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setPixmap(Pictures::splash());
    picture->setGeometry(0, 0, Width, PictureHeight);

    pgsSplash = new QProgressBar(this);
    pgsSplash->setObjectName(QStringLiteral("pgsSplash"));
    pgsSplash->setRange(0, 1000);
    pgsSplash->setValue(0);
    pgsSplash->setTextVisible(false);
    pgsSplash->setGeometry(0, PictureHeight - BarHeight, Width, BarHeight);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    Timer1->start();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The look at the totals begins now: most often only the stamp is read; when the whole history
    // must be compared, it is under way by the time the main window is up. A file that cannot be
    // opened is reported by the main window.
    const QString file = platform::programFolder() + data::DataFileName;
    if (QFileInfo::exists(file))
        startTotalsCheck(file, dataFileKey());
}

void frmSplash::Timer1_Timer()
{
    if (pgsSplash->value() < 1000)
        pgsSplash->setValue(pgsSplash->value() + 100);
    else
        showMainAndUnload();
}

void frmSplash::keyPressEvent(QKeyEvent*)
{
    showMainAndUnload();
}

// The timer and a key both lead here; only the first one counts.
void frmSplash::showMainAndUnload()
{
    if (m_done)
        return;
    m_done = true;
    Timer1->stop();
    showMainWindow();
    close();
}

} // namespace core
