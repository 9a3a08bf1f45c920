#include "ProgressWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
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

const QString ProgressWindow::DoneMark = QStringLiteral("✓");
const QString ProgressWindow::RunningMark = QStringLiteral("◀");

ProgressWindow::ProgressWindow(const QString& caption, const QStringList& steps, QWidget* parent, Steps shown)
    // A window manager gives a splash window no title bar, so no buttons that would do nothing.
    : QWidget(parent, Qt::SplashScreen), m_steps(steps), m_listed(shown == Steps::Listed)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    setWindowModality(Qt::ApplicationModal);

    // The physical right: a plain AlignRight reads as "the end of the line", the left under
    // right-to-left.
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);

    lblCaption = new QLabel(caption, frame);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setAlignment(right);
    QFont bold = lblCaption->font();
    bold.setBold(true);
    lblCaption->setFont(bold);
    layout->addWidget(lblCaption);

    if (m_listed) {
        for (qsizetype i = 0; i < steps.size(); ++i) {
            auto* line = new QLabel(frame);
            line->setObjectName(QStringLiteral("lblSteps(%1)").arg(i));
            line->setAlignment(right);
            layout->addWidget(line);
            lblSteps << line;
        }
    }
    // Shown with its first step, which is the next thing to run.
    lblStep = new QLabel(frame);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    lblStep->setAlignment(right);
    pgsSteps = new QProgressBar(frame);
    pgsSteps->setObjectName(QStringLiteral("pgsSteps"));
    pgsSteps->setRange(0, int(steps.size()) * StepUnits);
    pgsSteps->setTextVisible(false);
    layout->addWidget(lblStep);
    layout->addWidget(pgsSteps);
    setFixedWidth(420);
    showStep(0);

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
    const bool known = i >= 0 && i < m_steps.size();
    if (m_listed) {
        lblStep->setText(known ? QStringLiteral("الخطوة %1 من %2").arg(i + 1).arg(m_steps.size())
                               : QString());
        for (qsizetype j = 0; j < lblSteps.size(); ++j) {
            QLabel* line = lblSteps.at(j);
            const QString mark = j < i ? DoneMark : j == i ? RunningMark : QString();
            line->setText(mark.isEmpty() ? m_steps.at(j) : mark + u' ' + m_steps.at(j));
            QFont font = line->font();
            font.setBold(j == i);
            line->setFont(font);
            // A step still to come is there, dimmed.
            line->setEnabled(j <= i);
        }
    } else {
        lblStep->setText(known ? m_steps.at(i) : QString());
    }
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
