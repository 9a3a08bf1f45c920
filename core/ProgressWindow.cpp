/*
 * Builds the progress window as a right-to-left, application-modal dialog with a step label over a
 * bar. The bar's range is the number of steps. The window is shown and centred on its screen as
 * soon as it is made, and startStep then moves the label and the bar on to each step.
 */
#include "ProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace core
{

ProgressWindow::ProgressWindow(const QString& caption, const QStringList& steps, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_steps(steps)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    setWindowModality(Qt::ApplicationModal);

    lblStep = new QLabel(this);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    lblStep->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pgsSteps = new QProgressBar(this);
    pgsSteps->setObjectName(QStringLiteral("pgsSteps"));
    // One bar unit per step: with 3 steps, startStep(1) shows the bar a third full.
    pgsSteps->setRange(0, int(steps.size()));
    pgsSteps->setValue(0);
    pgsSteps->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStep);
    layout->addWidget(pgsSteps);
    setFixedWidth(420);

    show();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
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
    // An index outside the labels clears the text instead of failing, and the bar still takes i.
    lblStep->setText(i >= 0 && i < m_steps.size() ? m_steps.at(i) : QString());
    pgsSteps->setValue(i);
    // The work blocks the event loop: let the window show the step before it starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Paints at once instead of waiting for the blocked event loop to get to it.
    repaint();
}

} // namespace core
