#include "TotalsCheck.h"

#include "BusyCursor.h"
#include "ConnectionLease.h"
#include "Database.h"
#include "EngineMessages.h"
#include "Errors.h"
#include "MessageBox.h"
#include "Program.h"
#include "ProgressWindow.h"
#include "TotalsComparison.h"
#include "TotalsStamp.h"
#include "TotalsTables.h"
#include "Transaction.h"
#include "WorkAside.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace core
{

namespace
{

// A comparison that runs longer than this shows in the progress window.
constexpr int ShownAfterMs = 500;
// Comparisons made in a row, each outrun by another program's write, before the window gives up.
constexpr int ComparisonsAtMost = 3;

// What a look at the totals found: vouched for by the stamp (nothing compared), or compared with
// Main at `comparison.mark`.
struct Answer {
    bool vouched = false;
    data::TotalsComparison comparison;
};

Answer compare(
    platform::Database& db, const std::function<bool()>& stopping = [] { return false; },
    const std::function<void(int)>& step = {})
{
    Answer answer;
    const data::StampReading stamp = data::readStamp(db);
    answer.vouched = stamp.checked;
    if (answer.vouched)
        answer.comparison.mark = stamp.now;
    else
        answer.comparison = data::compareTotals(db, stopping, step);
    return answer;
}

// A look at the totals on a connection of its own, aside, begun now and taken later; `table` is the
// table it compares, for the progress window.
struct Comparison {
    std::shared_ptr<std::atomic<int>> table;
    platform::PendingWork<Answer> work;
};

std::unique_ptr<Comparison> startComparison(const QString& file, const QByteArray& key)
{
    auto table = std::make_shared<std::atomic<int>>(0);
    return std::make_unique<Comparison>(Comparison{
        table, platform::PendingWork<Answer>([file, key, table](const platform::StopRequest& stop) {
            auto db = platform::Database::open(file, key);
            // Read once, in order: the program's own cache size would only hold what is never
            // read again.
            db->executeScript(QStringLiteral("PRAGMA cache_size = -8192;"));
            const auto interrupting = stop.interrupting(*db);
            return compare(
                *db, [&stop] { return stop.requested(); }, [&table](int i) { *table = i; });
        })});
}

struct State {
    std::unique_ptr<Comparison> pending;
    // One whose answer is no longer wanted, asked to stop and let go of once it has.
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

// The pending comparison's answer is not wanted: its statement is interrupted at once, so that its
// read never holds back the program's next write.
void abandonPending()
{
    if (!state().pending)
        return;
    state().pending->work.requestStop();
    state().abandoned = std::move(state().pending);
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
        data::refillTotals(lease.take(), tables, comparison.mark,
                           [&progress](int step) { progress.startStep(step); });
    });
}

// Waits for the comparison with the busy cursor; one that lasts shows in the progress window, table
// by table, which paints and drops input meanwhile.
Answer awaited(Comparison& comparison)
{
    if (!comparison.work.done()) {
        const platform::BusyCursor busy;
        QTimer late;
        late.setSingleShot(true);
        late.start(ShownAfterMs);
        platform::WorkAside::waitUntil([&] { return comparison.work.done() || !late.isActive(); });
        if (!comparison.work.done()) {
            platform::ProgressWindow progress(
                QStringLiteral("تجهيز ملف البيانات"),
                platform::ProgressWindow::numberedSteps(QStringLiteral("مقارنة المجاميع بالحركات"),
                                                        data::totalsTableNames().size()));
            int shown = 0;
            // The window's bar moves on a timer, which also wakes this wait to show the next table.
            platform::WorkAside::waitUntil([&] {
                if (const int table = *comparison.table; table != shown)
                    progress.startStep(shown = table);
                return comparison.work.done();
            });
        }
    }
    return comparison.work.take();
}

// Waits for the pending comparison and takes its answer. One that could not run on its own
// connection runs again here on DB, which has just read the file: a file held by another program
// has been waited for there once already. Throws DbError.
Answer pendingAnswer()
{
    const std::unique_ptr<Comparison> comparison = std::move(state().pending);
    QString failure;
    try {
        return awaited(*comparison);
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

void refuseTheWindow(const QString& why)
{
    platform::MsgBox(why, platform::vbCritical + platform::vbMsgBoxRight + platform::vbMsgBoxRtlReading);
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
        // Only the stamp says yes, as the file stands now: an answer tells where the file stood when
        // its comparison began, and is noted in the stamp only if the file still stands there.
        for (int compared = 0; compared <= ComparisonsAtMost; ++compared) {
            if (state().trustedAt && data::dataVersion(*DB) == *state().trustedAt)
                return true;
            if (vouchedByStamp()) {
                abandonPending();
                return true;
            }
            if (compared == ComparisonsAtMost)
                break;
            // Deleted during the run (a start puts it back too), no answer could ever be noted.
            if (data::readStamp(*DB).now.writes < 0)
                data::putStampBack(*DB);
            if (!state().pending)
                state().pending = startComparison(DB->path(), state().key);
            const Answer answer = pendingAnswer();
            if (!answer.comparison.differences.isEmpty())
                remake(answer.comparison);
            else if (!answer.vouched)
                data::stampChecked(*DB, answer.comparison.mark);
        }
    } catch (const platform::DbError& error) {
        refuseTheWindow(platform::failureText(QStringLiteral("تعذر التحقق من مجاميع ملف البيانات، فلن تفتح "
                                                             "النافذة الآن. أعد المحاولة بعد قليل."),
                                              error));
        return false;
    }
    refuseTheWindow(QStringLiteral("تعذر التحقق من مجاميع ملف البيانات، لأن برنامجاً آخر يكتب فيه بلا توقف، "
                                   "فلن تفتح النافذة الآن. أعد المحاولة بعد قليل."));
    return false;
}

void leaveTotalsChecked()
{
    if (!DB || !state().trustedAt)
        return;
    try {
        // Nothing to note: the stamp vouches already, and the file is not waited for.
        if (vouchedByStamp())
            return;
        // Another connection could commit between the look and the note: both under the write lock.
        platform::Transaction writing(*DB, platform::Transaction::Immediate);
        if (data::dataVersion(*DB) != *state().trustedAt)
            return;
        data::noteChecked(*DB, data::readStamp(*DB).now);
        writing.commit();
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
