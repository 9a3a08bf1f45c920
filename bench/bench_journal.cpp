// The daily journal on a shop's whole history: a data file of a million movements (2,000 parties,
// 300 classes, ten years), listed and written through the journal window's own code.
//
//   bench_journal [data file]     (default: bench-data/journal.mdb under the current folder)
//
// The file is made on the first run and reused afterwards; each run adds the few lines it saves.

#include "BoundCombo.h"
#include "DataFile.h"
#include "DatePicker.h"
#include "EntryFields.h"
#include "FieldRoutines.h"
#include "FlexGrid.h"
#include "JournalHistory.h"
#include "MessageBox.h"
#include "Program.h"
#include "StockCheck.h"
#include "frmDay.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace
{

// Milliseconds of each of a few runs of an action: the first, and the median of the rest.
void measure(const char* what, int runs, const std::function<void()>& action)
{
    // Times each run in milliseconds. The first is kept apart, and the median is the middle of the
    // sorted rest, the upper one for an even count. With 5 runs, the rest has 4 and index 2 is the
    // third smallest; with 1 run, the median is the first time.
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        action();
        times << clock.nsecsElapsed() / 1e6;
    }
    QList<double> rest = times.mid(1);
    std::sort(rest.begin(), rest.end());
    const double median = rest.isEmpty() ? times.first() : rest.at(rest.size() / 2);
    std::printf("  %-58s first %8.1f ms   median %8.1f ms\n", what, times.first(), median);
}

// Runs the statement under EXPLAIN QUERY PLAN with the same parameters. It prints at most 100
// characters of the whitespace-collapsed SQL, then field 3 of each plan row, SQLite's detail text.
void explain(const QString& sql, const platform::Params& params = {})
{
    platform::Recordset plan = core::DB->openRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
    std::printf("  %s\n", qPrintable(sql.simplified().left(100)));
    for (; !plan.isEOF(); plan.MoveNext())
        std::printf("      %s\n", qPrintable(plan.Fields(3).text()));
}

// On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes, truncated. For example,
// 2,097,152 KB gives 2048.
long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QDir::current().filePath(QStringLiteral("bench-data/journal.mdb"));
    // The folder is made if missing, and the history is only built when the file is absent. Later
    // runs reuse it along with the lines earlier runs saved.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!QFileInfo::exists(path))
        bench::makeJournalHistory(path);

    // Enabled before the window exists, so no message box can block a measured action.
    platform::DialogQueue::enable();
    using journal::frmDay;
    const QDate day(2019, 6, 14);

    std::printf("Daily journal on %s\n", qPrintable(path));
    // Run once: it sets core::DB, which the window, the count and explain all use.
    measure("open the data file", 1, [&] { core::DB = platform::Database::open(path, data::defaultKey()); });
    std::printf(
        "  rows in Main: %s\n",
        qPrintable(core::DB->openRecordset(QStringLiteral("SELECT count(*) FROM Main")).Fields(0).text()));

    frmDay* w = nullptr;
    // The window is made inside the timed action, and w stays valid after it until the delete at
    // the end.
    measure("load the window (class list, today's cash page)", 1, [&] { w = new frmDay; });
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();
    // Page 0 holds the cash fields and page 1 the credit fields. The references live as long as w.
    journal::EntryFields& cash = *w->fields(0);
    journal::EntryFields& credit = *w->fields(1);

    std::printf("Listing a day\n");
    w->dtpDay->setValue(day);
    measure("cash page of a day (dtpDay_Change: listing, balances)", 5, [&] { w->dtpDay_Change(); });
    // The cash count leaves out three grid rows, the credit count below one.
    std::printf("    %d rows listed, carried balance %.2f\n", w->msfView->Rows() - 3, w->CarriedBoxBalance);
    measure("cash page with the type \"دفعة\" (name list refreshed too)", 5, [&] {
        cash.dbcType->setText(QStringLiteral("دفعة"));
        w->ViewData();
    });
    // Each run switches to credit and back, so both tab changes are timed.
    measure("choosing the credit page (names, listing, classes)", 5, [&] {
        w->SSTab1->setCurrentIndex(frmDay::CreditTab);
        w->SSTab1->setCurrentIndex(frmDay::CashTab);
    });
    w->SSTab1->setCurrentIndex(frmDay::CreditTab);
    measure("credit page of a day (ViewData)", 5, [&] { w->ViewData(); });
    std::printf("    %d rows listed\n", w->msfView->Rows() - 1);

    std::printf("Filling a line\n");
    measure("picking a class (selling price lookup)", 5, [&] {
        // Cleared first, so every run sets a text different from the one held.
        credit.dbcClass->setText(QString());
        credit.dbcClass->setText(QStringLiteral("صنف 42"));
    });
    measure("stock check of a class", 5,
            [&] { journal::CheckStock(QStringLiteral("صنف 42"), 1, 0, journal::ShortStock::Ask); });
    measure("new receipt number", 5, [&] { w->cmdNewBill_Click(1); });

    std::printf("Saving a line\n");
    // Each run saves a real line, so five lines are added to the file per process.
    measure("credit sale (checks, INSERT, names, listing)", 5, [&] {
        credit.optExport->setChecked(true);
        credit.dbcName->setText(QStringLiteral("عميل 7"));
        credit.txtBillNum->setText(QStringLiteral("5"));
        credit.dbcClass->setText(QStringLiteral("صنف 42"));
        credit.txtCount->setText(QStringLiteral("1"));
        credit.txtPrice->setText(QStringLiteral("100"));
        credit.txtExport->setText(QStringLiteral("100"));
        w->cmdSave_Click();
    });
    w->SSTab1->setCurrentIndex(frmDay::CashTab);
    measure("cash payment out (cash-box check, INSERT, listing)", 5, [&] {
        // The queued answer is cleared after each run, so an unused one cannot answer a later
        // message.
        platform::DialogQueue::queueAnswer(platform::vbYes); // in case the box runs short
        cash.dbcType->setText(QStringLiteral("دفعة"));
        cash.optExport->setChecked(true);
        cash.dbcName->setText(QStringLiteral("عميل 9"));
        cash.txtExport->setText(QStringLiteral("50"));
        w->cmdSaveCash_Click();
        platform::DialogQueue::clear();
    });

    std::printf("Plans of the hot statements\n");
    // The date in this statement is the listed day set above.
    explain(
        QStringLiteral("Select cash, (Sum(Comming)-Sum(Export)) as BalanceBox From Main Where Cash=True And "
                       "TheDate<'2019-06-14' Group By Cash"));
    explain(
        QStringLiteral("Select Name From main where  Name <> '' And (Type<>'مصروف' Or Cash=False)  Group By "
                       "Name Order By Name "));
    explain(QStringLiteral("Select Class From Main Where Class <> '' Group By Class Order By Class "));
    explain(QStringLiteral("select Counts From Goods where Class = ?"), {QStringLiteral("صنف 42")});
    explain(QStringLiteral(
        "Select Top 1 BillNum From Main Where BillNum>0 AND BillType=True Order By BillNum Desc"));

    std::printf("Peak memory: %ld MB\n", peakMegabytes());
    // The window is deleted before core::DB is reset, because it reads through that connection.
    delete w;
    core::DB.reset();
    return 0;
}
