#include "TotalsCheck.h"

#include "BusyCursor.h"
#include "Database.h"
#include "EngineMessages.h"
#include "Errors.h"
#include "MessageBox.h"
#include "Program.h"
#include "ProgressWindow.h"
#include "Sqlite.h"
#include "Summaries.h"
#include "TotalsStamp.h"
#include "Transaction.h"
#include "WorkAside.h"

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace core
{

namespace
{

// What a comparison found: the totals vouched for by the stamp (nothing compared), or compared with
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

// One comparison on a connection of its own, in a thread of its own.
class Comparison
{
public:
    Comparison(const QString& file, const QByteArray& key)
        : m_file(file), m_worker([this, file, key] { run(file, key); })
    {
    }
    ~Comparison() { stop(); }
    Comparison(const Comparison&) = delete;
    Comparison& operator=(const Comparison&) = delete;

    bool done() const { return m_done; }
    QString file() const { return m_file; }

    // What it found; nothing when it could not compare (failure() says why). Waits for the end.
    std::optional<Answer> answer()
    {
        join();
        return m_answer;
    }
    QString failure() const { return m_failure; }

    void stop()
    {
        abandon();
        join();
    }

    // Its answer is no longer wanted: it ends as soon as it can, without being waited for.
    void abandon()
    {
        m_stopping = true;
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_handle)
            sqlite3_interrupt(m_handle);
    }

private:
    void join()
    {
        if (m_worker.joinable())
            m_worker.join();
    }

    void run(const QString& file, const QByteArray& key)
    {
        std::unique_ptr<platform::Database> db;
        try {
            db = platform::Database::open(file, key);
            // Read once, in order: the program's own cache size would only hold what is never read again.
            db->executeScript(QStringLiteral("PRAGMA cache_size = -8192;"));
            bool wanted = false;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                wanted = !m_stopping;
                m_handle = wanted ? db->handle() : nullptr;
            }
            // An interrupt between two statements is lost: the stop is looked at between tables too.
            if (wanted)
                m_answer = compare(*db, [this] { return m_stopping.load(); });
        } catch (const platform::RuntimeError& error) {
            m_failure = platform::technicalText(error);
        } catch (const std::exception& error) {
            // Nothing may leave the thread; the comparison runs again on the program's connection.
            m_failure = QString::fromLocal8Bit(error.what());
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_handle = nullptr;
        }
        db.reset();
        m_done = true;
    }

    const QString m_file;
    std::mutex m_mutex;
    sqlite3* m_handle = nullptr; // while the connection is open, for stop()
    std::optional<Answer> m_answer;
    QString m_failure;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_stopping{false}; // its answer no longer wanted
    std::thread m_worker;                // last: started once everything above is made
};

struct State {
    std::unique_ptr<Comparison> pending;
    // One no longer waited for, ending on its own.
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
    ProgressWindow progress(
        QStringLiteral("تجهيز ملف البيانات"),
        ProgressWindow::numberedSteps(QStringLiteral("إعادة حساب المجاميع من الحركات"), tables.size()));
    progress.run([&] {
        data::refillSummaries(*DB, tables, comparison.mark,
                              [&progress](int step) { progress.startStep(step); });
    });
}

// Waits for the pending comparison and takes its answer; one that could not run on its own
// connection runs again here on DB, which has just read the file (one held by another program has
// been waited for there already). Throws DbError.
Answer pendingAnswer()
{
    std::unique_ptr<Comparison> comparison = std::move(state().pending);
    if (!comparison->done()) {
        const platform::BusyCursor busy;
        while (!comparison->done()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
            QThread::msleep(5);
        }
    }
    if (std::optional<Answer> answer = comparison->answer())
        return *answer;
    std::fprintf(stderr, "Surbelan6: the totals were not compared on a connection of their own %s.\n",
                 qUtf8Printable(comparison->failure()));
    const platform::BusyCursor busy;
    return platform::WorkAside::result([] { return compare(*DB); });
}

} // namespace

void startTotalsCheck(const QString& file, const QByteArray& key)
{
    // A new opening of the file: nothing is trusted until its stamp or a comparison vouches for it.
    state().trustedAt.reset();
    state().file = file;
    state().key = key;
    if (state().pending && state().pending->file() == file)
        return;
    state().pending.reset();
    state().pending = std::make_unique<Comparison>(file, key);
    // The thread must not outlive what it uses: stopped when the program leaves its event loop, or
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
            if (state().pending) {
                state().pending->abandon();
                state().abandoned = std::move(state().pending);
            }
            return true;
        }
        // One that failed before (the file held) is tried again.
        if (!state().pending || (state().pending->done() && !state().pending->answer()))
            state().pending = std::make_unique<Comparison>(DB->path(), state().key);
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
