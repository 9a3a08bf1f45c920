#include "TotalsCheck.h"

#include "BusyCursor.h"
#include "ConnectionLease.h"
#include "Database.h"
#include "EngineMessages.h"
#include "Errors.h"
#include "MessageBox.h"
#include "Program.h"
#include "ProgressWindow.h"
#include "Summaries.h"
#include "TotalsStamp.h"
#include "Transaction.h"
#include "WorkAside.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace core
{

namespace
{

// What a look at the totals found: vouched for by the stamp (nothing compared), or compared with
// Main at `comparison.mark`.
struct Answer {
    bool vouched = false;
    data::TotalsComparison comparison;
};

Answer compare(
    platform::Database& db, const std::function<bool()>& stopping = [] { return false; })
{
    Answer answer;
    const data::StampReading stamp = data::readStamp(db);
    answer.vouched = stamp.checked;
    if (answer.vouched)
        answer.comparison.mark = stamp.now;
    else
        answer.comparison = data::compareTotals(db, stopping);
    return answer;
}

// A look at the totals on a connection of its own, aside, begun now and taken later.
using Comparison = platform::PendingWork<Answer>;

std::unique_ptr<Comparison> startComparison(const QString& file, const QByteArray& key)
{
    return std::make_unique<Comparison>([file, key](const platform::StopRequest& stop) {
        auto db = platform::Database::open(file, key);
        // Read once, in order: the program's own cache size would only hold what is never read again.
        db->executeScript(QStringLiteral("PRAGMA cache_size = -8192;"));
        const auto interrupting = stop.interrupting(*db);
        return compare(*db, [&stop] { return stop.requested(); });
    });
}

struct State {
    std::unique_ptr<Comparison> pending;
    // One whose answer is no longer wanted, left to end on its own rather than waited for.
    std::unique_ptr<Comparison> abandoned;
    QString file;
    QByteArray key;
    // The totals were found right on DB when its data_version was this; until another connection
    // commits, only the program's own writes, which the triggers keep, reach them.
    std::optional<qint64> trustedAt;
};

State& state()
{
    static State current;
    return current;
}

// Whether the stamp vouches for the totals as DB sees the file now; if so, they are trusted from here on.
bool vouchedByStamp()
{
    platform::Transaction reading(*DB);
    const qint64 version = data::dataVersion(*DB);
    const bool checked = data::readStamp(*DB).checked;
    reading.commit();
    if (checked)
        state().trustedAt = version;
    return checked;
}

void remake(const data::TotalsComparison& comparison)
{
    QStringList tables;
    for (const auto& difference : comparison.differences) {
        std::fprintf(stderr, "Surbelan6: %s; making it again from Main.\n",
                     qUtf8Printable(difference.second));
        tables << difference.first;
    }
    platform::ConnectionLease lease(*DB);
    platform::ProgressWindow progress(QStringLiteral("تجهيز ملف البيانات"),
                                      platform::ProgressWindow::numberedSteps(
                                          QStringLiteral("إعادة حساب المجاميع من الحركات"), tables.size()));
    progress.run([&] {
        data::refillSummaries(lease.take(), tables, comparison.mark,
                              [&progress](int step) { progress.startStep(step); });
    });
}

// Waits for the pending comparison and takes its answer. One that could not run on its own
// connection runs again here on DB, which has just read the file: a file held by another program
// has been waited for there once already. Throws DbError.
Answer pendingAnswer()
{
    const std::unique_ptr<Comparison> comparison = std::move(state().pending);
    QString failure;
    try {
        std::optional<platform::BusyCursor> busy;
        if (!comparison->done())
            busy.emplace();
        return comparison->take();
    } catch (const platform::RuntimeError& error) {
        failure = platform::technicalText(error);
    } catch (const std::exception& error) {
        failure = QString::fromLocal8Bit(error.what());
    }
    std::fprintf(stderr, "Surbelan6: the totals were not compared on a connection of their own %s.\n",
                 qUtf8Printable(failure));
    const platform::BusyCursor busy;
    platform::ConnectionLease lease(*DB);
    return platform::WorkAside::result([&lease] { return compare(lease.take()); });
}

} // namespace

void startTotalsCheck(const QString& file, const QByteArray& key)
{
    // A new opening of the file: nothing is trusted until its stamp or a comparison vouches for it.
    state().trustedAt.reset();
    const bool sameFile = state().pending && state().file == file;
    state().file = file;
    state().key = key;
    if (sameFile)
        return;
    state().pending.reset();
    state().pending = startComparison(file, key);
    // The work must not outlive what it uses: stopped when the program leaves its event loop, or
    // at the latest as the application object goes, before anything static is torn down.
    static const bool stopsAtTheEnd = [] {
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            leaveTotalsChecked();
            stopTotalsCheck();
        });
        qAddPostRoutine([] { stopTotalsCheck(); });
        return true;
    }();
    Q_UNUSED(stopsAtTheEnd);
}

bool totalsChecked()
{
    // No file open, no window to wait: the opening's failure has been shown.
    if (!DB)
        return true;
    try {
        if (state().trustedAt && data::dataVersion(*DB) == *state().trustedAt)
            return true;
        // Nothing vouched for the totals yet, or another connection wrote since: the stamp may still,
        // at once, without waiting for the comparison's own connection to open.
        if (vouchedByStamp()) {
            if (state().pending)
                state().abandoned = std::move(state().pending);
            return true;
        }
        if (!state().pending)
            state().pending = startComparison(DB->path(), state().key);
        const Answer answer = pendingAnswer();
        if (answer.vouched) {
            vouchedByStamp();
        } else if (answer.comparison.differences.isEmpty()) {
            if (data::stampChecked(*DB, answer.comparison.mark))
                vouchedByStamp();
        } else {
            remake(answer.comparison);
            vouchedByStamp();
        }
    } catch (const platform::DbError& error) {
        platform::MsgBox(platform::failureText(QStringLiteral("تعذر التحقق من مجاميع ملف البيانات، فلن تفتح "
                                                              "النافذة الآن. أعد المحاولة بعد قليل."),
                                               error),
                         platform::vbCritical + platform::vbMsgBoxRight + platform::vbMsgBoxRtlReading);
        return false;
    }
    return true;
}

void leaveTotalsChecked()
{
    if (!DB || !state().trustedAt)
        return;
    try {
        if (data::dataVersion(*DB) == *state().trustedAt)
            data::stampChecked(*DB, data::readStamp(*DB).now);
    } catch (const platform::DbError& error) {
        // The next start compares them instead.
        std::fprintf(stderr, "Surbelan6: the totals were not noted as checked: %s\n",
                     qUtf8Printable(platform::technicalText(error)));
    }
}

void stopTotalsCheck()
{
    state().pending.reset();
    state().abandoned.reset();
    state().trustedAt.reset();
}

} // namespace core
