#pragma once

// The labels of the progress windows shown while a watch runs: start it, run the work, read steps.
#include "ProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTimer>

namespace testsupport
{

class ProgressWatch
{
public:
    ProgressWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<core::ProgressWindow*>(w);
                if (progress && progress->isVisible() && !steps.contains(progress->lblStep->text()))
                    steps << progress->lblStep->text();
            }
        });
        m_timer.start(0);
    }
    void stop() { m_timer.stop(); }

    QStringList steps;

private:
    QTimer m_timer;
};

} // namespace testsupport
