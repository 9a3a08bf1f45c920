#include "TotalsCheck.h"

#include "BusyCursor.h"
#include "ConnectionLease.h"
#include "Database.h"
#include "EngineMessages.h"
#include "Errors.h"
#include "MessageBox.h"
#include "Program.h"
#include "ProgressWindow.h"
#include "Sqlite.h"
#include "Summaries.h"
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

using Differences = QList<QPair<QString, QString>>; // table, how it differs

Differences compare(
    platform::Database& db, const std::function<bool()>& stopping = [] { return false; })
{
    Differences found;
    for (const QString& table : data::summaryTables()) {
        if (stopping())
            break;
        if (const QString how = data::summaryDifference(db, table); !how.isEmpty())
            found << qMakePair(table, how);
    }
    return found;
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

    // The differences found; nothing when it could not compare (failure() says why). Waits for the end.
    std::optional<Differences> answer()
    {
        join();
        return m_answer;
    }
    QString failure() const { return m_failure; }

    void stop()
    {
        m_stopping = true;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_handle)
                sqlite3_interrupt(m_handle);
        }
        join();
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
    std::optional<Differences> m_answer;
    QString m_failure;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_stopping{false}; // its answer no longer wanted
    std::thread m_worker;                // last: started once everything above is made
};

std::unique_ptr<Comparison>& pending()
{
    static std::unique_ptr<Comparison> comparison;
    return comparison;
}

void remake(const Differences& differences)
{
    platform::ConnectionLease lease(*DB);
    platform::ProgressWindow progress(
        QStringLiteral("تجهيز ملف البيانات"),
        platform::ProgressWindow::numberedSteps(QStringLiteral("إعادة حساب المجاميع من الحركات"),
                                                differences.size()));
    progress.run([&] {
        for (qsizetype i = 0; i < differences.size(); ++i) {
            progress.startStep(int(i));
            std::fprintf(stderr, "Surbelan6: %s; making it again from Main.\n",
                         qUtf8Printable(differences.at(i).second));
            data::refillSummary(lease.take(), differences.at(i).first);
        }
    });
}

} // namespace

void startTotalsCheck(const QString& file, const QByteArray& key)
{
    if (pending() && pending()->file() == file)
        return;
    pending().reset();
    pending() = std::make_unique<Comparison>(file, key);
    // The thread must not outlive what it uses: stopped when the program leaves its event loop, or
    // at the latest as the application object goes, before anything static is torn down.
    static const bool stopsAtTheEnd = [] {
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { stopTotalsCheck(); });
        qAddPostRoutine([] { stopTotalsCheck(); });
        return true;
    }();
    Q_UNUSED(stopsAtTheEnd);
}

bool totalsChecked()
{
    // No file open, no window to wait: the opening's failure has been shown.
    if (!pending() || !DB)
        return true;
    Comparison& comparison = *pending();
    if (!comparison.done()) {
        const platform::BusyCursor busy;
        while (!comparison.done()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
            QThread::msleep(5);
        }
    }
    std::optional<Differences> differences = comparison.answer();
    try {
        if (!differences) {
            std::fprintf(stderr, "Surbelan6: the totals were not compared on a connection of their own %s.\n",
                         qUtf8Printable(comparison.failure()));
            const platform::BusyCursor busy;
            platform::ConnectionLease lease(*DB);
            differences = platform::WorkAside::result([&lease] { return compare(lease.take()); });
        }
        if (!differences->isEmpty())
            remake(*differences);
    } catch (const platform::DbError& error) {
        platform::MsgBox(platform::failureText(QStringLiteral("تعذر التحقق من مجاميع ملف البيانات، فلن تفتح "
                                                              "النافذة الآن. أعد المحاولة بعد قليل."),
                                               error),
                         platform::vbCritical + platform::vbMsgBoxRight + platform::vbMsgBoxRtlReading);
        return false;
    }
    pending().reset();
    return true;
}

void stopTotalsCheck()
{
    pending().reset();
}

} // namespace core
