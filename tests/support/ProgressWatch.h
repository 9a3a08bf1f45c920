#pragma once

// The labels of the progress windows shown while a watch lasts, each once, in the order shown:
// make it, run the work, read steps.
#include "ProgressWindow.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStringList>

namespace testsupport
{

class ProgressWatch : public QObject
{
public:
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { stop(); }
    void stop() { qApp->removeEventFilter(this); }

    QStringList steps;
    QStringList captions; // of each window shown
    // Of a window that lists its steps: the list's lines at each step shown, joined by new lines.
    QStringList lists;

    // The steps of one piece of work, by what its labels begin with: another that happened to last
    // long enough to show (a comparison on a loaded machine) is left out.
    QStringList stepsOf(const QString& what) const
    {
        QStringList found;
        for (const QString& step : steps) {
            if (step.startsWith(what))
                found << step;
        }
        return found;
    }

protected:
    // Each step as the window shows it: a step reported while the screen was busy shows in the same
    // turn as the next one.
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        auto* progress = qobject_cast<platform::ProgressWindow*>(receiver);
        if (progress && event->type() == QEvent::Show) {
            captions << progress->windowTitle();
            note(progress);
            connect(progress, &platform::ProgressWindow::stepShown, this,
                    [this, progress] { note(progress); });
        }
        return false;
    }

private:
    void note(const platform::ProgressWindow* progress)
    {
        if (steps.contains(progress->lblStep->text()))
            return;
        steps << progress->lblStep->text();
        if (progress->lblSteps.isEmpty())
            return;
        QStringList lines;
        for (const QLabel* line : progress->lblSteps)
            lines << line->text();
        lists << lines.join(u'\n');
    }
};

} // namespace testsupport
