#pragma once

#include "BusyCursor.h"
#include "WorkAside.h"

#include <QScopeGuard>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace platform
{

// A small window that shows long work a program does before the shopkeeper can go on (the
// start-up's steps, making the indexes and totals of an upgraded file, comparing the totals and
// making them again, listing or printing every row of a long listing, upgrading a file): its
// caption, the step running, in Arabic, and a bar. It is painted before the constructor returns, so before
// the first step. The work runs aside (WorkAside) through run(): however long one statement of a step takes,
// the window keeps painting and its bar creeps towards the step's end. The busy cursor shows while the window
// is open.
//
//     ConnectionLease lease(db);
//     ProgressWindow progress(QStringLiteral("تجهيز ملف البيانات"), labels);
//     progress.run([&] {
//         Database& db = lease.take();
//         for (int i = 0; i < labels.size(); ++i) {
//             progress.startStep(i);
//             ... the work of step i on db, touching no window ...
//         }
//     });
//
// The window closes when it goes out of scope, also when a step throws; nothing else closes it, so it
// has no title bar with a close button that would refuse: its caption stands at its top.
//
// Steps of their own names (an upgrade's) are listed, each marked done or running, with
// "الخطوة i من n" under the list: a step of a moment is not missed.
class ProgressWindow : public QWidget
{
    Q_OBJECT
public:
    // The bar's units per step.
    static constexpr int StepUnits = 100;
    // Whether the steps are listed, or only the running one is shown.
    enum class Steps { Running, Listed };

    ProgressWindow(const QString& caption, const QStringList& steps, QWidget* parent = nullptr,
                   Steps shown = Steps::Running);
    ~ProgressWindow() override;

    // The labels of n steps of one piece of work: "<what> : الخطوة i من n".
    static QStringList numberedSteps(const QString& what, qsizetype n);

    // Shows step i (from 0) as the one running, with the steps before it done. From the work running
    // aside too, which goes on at once: the window shows the step at its thread's next turn.
    void startStep(int i);
    // Shows the running step's text in its place: a step that counts what it has done (rows
    // listed, pages printed). On the window's thread.
    void showStepText(const QString& text);

    // Runs the work aside while the window shows it; returns what it returns, throws what it throws.
    // The steps it reported in its last moments are shown, in order, before it returns.
    template <class Work> auto run(Work&& work)
    {
        const auto showReported = qScopeGuard([this] { showReportedSteps(); });
        return platform::WorkAside::result(std::forward<Work>(work));
    }

    QLabel* lblCaption;
    QLabel* lblStep;
    // Listed steps only: one line per step, in order.
    QList<QLabel*> lblSteps;
    QProgressBar* pgsSteps;

    // The marks of a listed step.
    static const QString DoneMark;
    static const QString RunningMark;

signals:
    // Step i is on the window.
    void stepShown(int i);

protected:
    // The work cannot be stopped half-way: a close from the window manager is refused.
    void closeEvent(QCloseEvent* event) override;

private:
    void paintNow();
    void showStep(int i);
    void showReportedSteps();
    void creep();

    platform::BusyCursor m_busy;
    QStringList m_steps;
    bool m_listed;
    int m_step = 0;
    QTimer m_creep;
};

} // namespace platform
