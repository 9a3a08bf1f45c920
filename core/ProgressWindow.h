#pragma once

#include "BusyCursor.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace core
{

// A small window that shows long work the program does before the shopkeeper can go on (making
// the indexes of an upgraded file, for instance): its caption, the step running, in Arabic, and a
// bar that fills step by step. The work runs on the user-interface thread; each step paints the
// window before it starts, and the busy cursor shows while the window is open.
//
//     ProgressWindow progress(QStringLiteral("تجهيز ملف البيانات"), labels);
//     for (int i = 0; i < labels.size(); ++i) {
//         progress.startStep(i);
//         ... the work of step i ...
//     }
//
// The window closes when it goes out of scope, also when a step throws.
class ProgressWindow : public QWidget
{
    Q_OBJECT
public:
    ProgressWindow(const QString& caption, const QStringList& steps, QWidget* parent = nullptr);
    ~ProgressWindow() override;

    // The labels of n steps of one piece of work: "<what> : الخطوة i من n".
    static QStringList numberedSteps(const QString& what, qsizetype n);

    // Shows step i (from 0) as the one running, with the steps before it done.
    void startStep(int i);

    QLabel* lblStep;
    QProgressBar* pgsSteps;

private:
    platform::BusyCursor m_busy;
    QStringList m_steps;
};

} // namespace core
