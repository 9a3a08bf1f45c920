#include "ProgressWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace platform
{

namespace
{

// How long the window manager may take to put a new window on the screen.
constexpr int MapWaitMs = 1000;
constexpr int CreepEveryMs = 50;

} // namespace

ProgressWindow::ProgressWindow(const QString& caption, const QStringList& steps, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_steps(steps)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    setWindowModality(Qt::ApplicationModal);

    // Shown with its first step, which is the next thing to run.
    lblStep = new QLabel(steps.value(0), this);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    // The physical right: a plain AlignRight reads as "the end of the line", the left under
    // right-to-left.
    lblStep->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    pgsSteps = new QProgressBar(this);
    pgsSteps->setObjectName(QStringLiteral("pgsSteps"));
    pgsSteps->setRange(0, int(steps.size()) * StepUnits);
    pgsSteps->setValue(0);
    pgsSteps->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStep);
    layout->addWidget(pgsSteps);
    setFixedWidth(420);

    m_creep.setInterval(CreepEveryMs);
    connect(&m_creep, &QTimer::timeout, this, &ProgressWindow::creep);
    m_creep.start();

    show();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    paintNow();
}

ProgressWindow::~ProgressWindow() = default;

QStringList ProgressWindow::numberedSteps(const QString& what, qsizetype n)
{
    QStringList steps;
    for (qsizetype i = 0; i < n; ++i)
        steps << QStringLiteral("%1 : الخطوة %2 من %3").arg(what).arg(i + 1).arg(n);
    return steps;
}

void ProgressWindow::startStep(int i)
{
    if (QThread::currentThread() == thread())
        showStep(i);
    else
        QMetaObject::invokeMethod(
            this, [this, i] { showStep(i); }, Qt::QueuedConnection);
}

void ProgressWindow::showStepText(const QString& text)
{
    lblStep->setText(text);
}

void ProgressWindow::showReportedSteps()
{
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void ProgressWindow::showStep(int i)
{
    m_step = i;
    lblStep->setText(i >= 0 && i < m_steps.size() ? m_steps.at(i) : QString());
    pgsSteps->setValue(i * StepUnits);
    emit stepShown(i);
}

void ProgressWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

// A new window reaches the screen only once the window manager has mapped it: the window waits for
// that, so that it is on the screen with its first step whatever its caller does next.
void ProgressWindow::paintNow()
{
    QTimer givenUp;
    givenUp.setSingleShot(true);
    givenUp.start(MapWaitMs);
    WorkAside::waitUntil(
        [&] { return (windowHandle() && windowHandle()->isExposed()) || !givenUp.isActive(); });
    repaint();
}

// While a step runs, the bar moves towards the step's end, a little less each time, and reaches it
// only with the next step: it shows that the work goes on, not how much of it is left.
void ProgressWindow::creep()
{
    const int end = (m_step + 1) * StepUnits - 1;
    const int value = pgsSteps->value();
    if (value < end) {
        pgsSteps->setValue(value + std::max(1, (end - value) / 40));
        // The bar repaints itself only once it has grown by a chunk of the style's; it moves smoothly
        // when painted at every look.
        pgsSteps->update();
    }
}

} // namespace platform
