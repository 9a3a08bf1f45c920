#include "ConnectionLease.h"
#include "DataFile.h"
#include "Database.h"
#include "Errors.h"
#include "MessageBox.h"
#include "ProgressWindow.h"
#include "Sqlite.h"
#include "TestDataFile.h"
#include "TestMain.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <stdexcept>

using platform::ProgressWindow;

namespace
{

const QStringList Steps{QStringLiteral("الخطوة الأولى"), QStringLiteral("الخطوة الثانية"),
                        QStringLiteral("الخطوة الثالثة")};

// The long statement, held half-way by screenSeen() until the test has seen what it looks for.
const QString HeldStatement =
    QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 1000000) "
                   "SELECT count(*) FROM n WHERE CASE WHEN x = 500000 THEN screenSeen() ELSE 1 END");

// screenSeen(): waits until the flag given at its registration holds, within a bound against a fault.
void awaitScreen(sqlite3_context* context, int, sqlite3_value**)
{
    const auto* seen = static_cast<const std::atomic<bool>*>(sqlite3_user_data(context));
    const QDeadlineTimer bound(60000);
    while (!*seen && !bound.hasExpired())
        QThread::msleep(1);
    sqlite3_result_int(context, 1);
}

// Counts the paints of the progress window and its controls, from before it is made.
class Paints : public QObject
{
public:
    Paints() { qApp->installEventFilter(this); }
    ~Paints() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            for (QObject* o = receiver; o; o = o->parent()) {
                if (o->objectName() == QLatin1String("frmProgress")) {
                    ++count;
                    break;
                }
            }
        }
        return false;
    }
};

} // namespace

class TestProgressWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { platform::DialogQueue::enable(); }

    void showsEachStepWithTheBusyCursor()
    {
        {
            ProgressWindow progress(QStringLiteral("تجهيز ملف البيانات"), Steps);
            QVERIFY(progress.isVisible());
            QCOMPARE(progress.windowTitle(), QStringLiteral("تجهيز ملف البيانات"));
            // No title bar, so no close button that would refuse: the caption stands at its top.
            QCOMPARE(progress.windowType(), Qt::SplashScreen);
            QCOMPARE(progress.lblCaption->text(), QStringLiteral("تجهيز ملف البيانات"));
            QVERIFY(progress.lblCaption->geometry().bottom() < progress.lblStep->geometry().top());
            QCOMPARE(progress.layoutDirection(), Qt::RightToLeft);
            // The step's text stands at the right, where an Arabic line begins.
            QVERIFY(
                QStyle::visualAlignment(progress.lblStep->layoutDirection(), progress.lblStep->alignment()) &
                Qt::AlignRight);
            QCOMPARE(progress.pgsSteps->maximum(), 3 * ProgressWindow::StepUnits);
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            for (int i = 0; i < Steps.size(); ++i) {
                progress.startStep(i);
                QCOMPARE(progress.lblStep->text(), Steps.at(i));
                QVERIFY(progress.pgsSteps->value() >= i * ProgressWindow::StepUnits);
                QVERIFY(progress.pgsSteps->value() < (i + 1) * ProgressWindow::StepUnits);
            }
            // The work cannot be stopped half-way: the window stays until it is done.
            progress.close();
            QVERIFY(progress.isVisible());
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    // The first step may be one statement of several seconds: the window is on the screen, painted,
    // with the step it is about to run, before the constructor returns.
    void paintedBeforeItsFirstStep()
    {
        Paints paints;
        ProgressWindow progress(QStringLiteral("تجهيز ملف البيانات"), Steps);
        QVERIFY(progress.windowHandle()->isExposed());
        QVERIFY(paints.count > 0);
        QCOMPARE(progress.lblStep->text(), Steps.at(0));
    }

    // Through one long statement the window paints and its bar moves within the step, short of the
    // next one. Meanwhile the connection lent to the work runs no statement here, and another one does.
    void keepsPaintingThroughALongStatement()
    {
        testsupport::TestDataFile file;
        std::unique_ptr<platform::Database> other = platform::Database::open(file.path(), data::defaultKey());
        ProgressWindow progress(QStringLiteral("تجهيز ملف البيانات"), Steps);
        Paints paints;
        int largestValue = -1;
        QString refused;
        int otherRan = 0;
        // Half-way, the statement waits until the screen has shown all that: however loaded the
        // machine, the screen has had its turns within one statement.
        std::atomic<bool> seen = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            largestValue = std::max(largestValue, progress.pgsSteps->value());
            otherRan += other->execute(QStringLiteral("UPDATE PageHeader SET Left1 = Left1"));
            if (refused.isEmpty()) {
                try {
                    file.db().execute(QStringLiteral("SELECT 1"));
                    refused = QStringLiteral("ran");
                } catch (const platform::DbError& e) {
                    refused = e.description();
                }
            }
            seen = paints.count > 0 && largestValue > ProgressWindow::StepUnits && otherRan > 0;
        });
        sqlite3_create_function_v2(file.db().handle(), "screenSeen", 0, SQLITE_UTF8, &seen, &awaitScreen,
                                   nullptr, nullptr, nullptr);
        const double counted = [&] {
            platform::ConnectionLease lease(file.db());
            return progress.run([&] {
                progress.startStep(1);
                // From the statement's start on.
                QMetaObject::invokeMethod(
                    &watch,
                    [&] {
                        paints.count = 0;
                        watch.start(10);
                    },
                    Qt::BlockingQueuedConnection);
                return lease.take().openRecordset(HeldStatement).Fields(0).number();
            });
        }();
        watch.stop();

        QCOMPARE(counted, 1000000.0);
        QVERIFY(seen);
        QVERIFY(paints.count > 0);
        QVERIFY2(largestValue > ProgressWindow::StepUnits, qPrintable(QString::number(largestValue)));
        QVERIFY(largestValue < 2 * ProgressWindow::StepUnits);
        QCOMPARE(refused, QStringLiteral("The connection is lent to work running on another thread"));
        QVERIFY(otherRan > 0);
        // Once the work is done, the connection works here as before.
        QCOMPARE(file.db().execute(QStringLiteral("DELETE FROM Main")), 0);
        QVERIFY(platform::DialogQueue::shown().isEmpty());
    }

    // Work that fails leaves no window and no busy cursor behind.
    void failingWorkClosesIt()
    {
        try {
            ProgressWindow progress(QStringLiteral("تجهيز"), {QStringLiteral("خطوة")});
            progress.startStep(0);
            throw std::runtime_error("step failed");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!QApplication::overrideCursor());
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != QLatin1String("frmProgress"));
    }
};

SURBELAN_TEST_MAIN(TestProgressWindow)
#include "TestProgressWindow.moc"
