// The search window on a shop's whole history: the journal benchmark's data file of a million
// movements, listed, searched and sorted through the window's own code.
//
//   bench_find [data file]     (default: bench-data/find.mdb under the current folder)
//
// The file is made on the first run, by the journal benchmark's builder, and reused afterwards.

#include "BoundCombo.h"
#include "DatePicker.h"
#include "FlexGrid.h"
#include "JournalHistory.h"
#include "MessageBox.h"
#include "frmFind.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace
{

// Prints the grid's row count less one, the row taken as its header, next to the window's own
// result label, so the count and the window's summary can be compared after each step.
void reportRows(const journal::frmFind* w)
{
    std::printf("    %d rows listed; %s\n", w->msfView->Rows() - 1, qPrintable(w->lblFindResult->text()));
}

} // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless the caller chose one, so the benchmark runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = bench::dataFilePath(argc, argv, QStringLiteral("find.mdb"));
    // An existing file is used as it is; only a missing one is made, and making it inserts the
    // million rows and the 300 class prices first.
    if (!QFileInfo::exists(path))
        bench::makeJournalHistory(path);
    platform::DialogQueue::enable();

    std::printf("Search window on %s\n", qPrintable(path));
    // core::DB is opened before the window exists, because the window lists rows as soon as it is
    // constructed, which is what the next measurement times.
    bench::measure("open the data file", 1,
                   [&] { core::DB = platform::Database::open(path, data::defaultKey()); });

    journal::frmFind* w = nullptr;
    // Measured once only, since each run would construct another window.
    bench::measure("load the window (lists, every cash movement)", 1, [&] { w = new journal::frmFind; });
    w->resize(1100, 760);
    w->show();
    // Lets the window show and paint before its rows are counted.
    QApplication::processEvents();
    reportRows(w);

    std::printf("Listing a mode\n");
    // The radio button is checked by hand and its handler called directly, so each timed run is
    // only the handler's own work.
    w->optFuture->setChecked(true);
    bench::measure("every credit movement (optFuture_Click)", 3, [&] { w->optFuture_Click(); });
    reportRows(w);
    std::printf("  peak memory so far: %ld MB\n", bench::peakMegabytes());

    std::printf("Searches in credit mode\n");
    // Parties are numbered 0 to 1999, so the whole name "عميل 1234" matches one party, and the
    // prefix "عميل 123" matches 11 parties: 123 and 1230 to 1239.
    w->dbcNameFind->setText(QStringLiteral("عميل 1234"));
    w->cmbSame->setCurrentIndex(2);
    bench::measure("by name, whole field (\"عميل 1234\")", 5, [&] { w->cmdFindName_Click(); });
    reportRows(w);
    w->dbcNameFind->setText(QStringLiteral("عميل 123"));
    w->cmbSame->setCurrentIndex(1);
    bench::measure("by name, start of the field (\"عميل 123*\")", 5, [&] { w->cmdFindName_Click(); });
    reportRows(w);
    w->dbcNameFind->setText(QStringLiteral("1234"));
    w->cmbSame->setCurrentIndex(0);
    bench::measure("by name, any part (\"*1234*\")", 5, [&] { w->cmdFindName_Click(); });
    reportRows(w);

    // The amount searches keep the credit mode listed above, switching only the comparison between
    // one value and a range.
    w->optCoust[0]->setChecked(true);
    w->optExportFind->setChecked(true);
    w->txtCoust->setText(QStringLiteral("2450"));
    bench::measure("by amount, sale = 2450", 5, [&] { w->cmdFindCoust_Click(); });
    reportRows(w);
    w->optCoust[3]->setChecked(true);
    w->txtFrom->setText(QStringLiteral("2000"));
    w->txtTo->setText(QStringLiteral("2010"));
    bench::measure("by amount, sale between 2000 and 2010", 5, [&] { w->cmdFindCoust_Click(); });
    reportRows(w);

    w->optBetween->setChecked(true);
    w->dtp[1]->setValue(QDate(2019, 6, 1));
    w->dtp[2]->setValue(QDate(2019, 6, 30));
    bench::measure("by date, a month", 5, [&] { w->cmdFindDate_Click(); });
    reportRows(w);

    // Four filters are combined at once; the fourth plan below shows the statement this is meant
    // to mirror: two name prefixes, a period and Export > 0.
    w->CheckName->setChecked(true);
    w->dbcNameAdv->setText(QStringLiteral("عميل 12"));
    w->cmbSameAdv->setCurrentIndex(1);
    w->chkClassName->setChecked(true);
    w->dbcClassNameAdv->setText(QStringLiteral("صنف 2"));
    w->cmbSameClassAdv->setCurrentIndex(1);
    w->CheckDate->setChecked(true);
    w->optBetweenAdv->setChecked(true);
    w->dtp[4]->setValue(QDate(2016, 1, 1));
    w->dtp[5]->setValue(QDate(2020, 12, 31));
    w->chkTieType->setChecked(true);
    w->cmbTieType->setCurrentIndex(1);
    bench::measure("advanced: name, class, period and sales", 5, [&] { w->cmdFindAdv_Click(); });
    reportRows(w);

    std::printf("Cash mode\n");
    w->optCash->setChecked(true);
    bench::measure("every cash movement (optCash_Click)", 3, [&] { w->optCash_Click(); });
    reportRows(w);
    w->cmbOrderCash->setCurrentIndex(0);
    bench::measure("sorting every cash movement by money in", 3, [&] { w->cmbOrderCash_Click(); });
    // The earlier advanced filters are cleared so that this search filters on the movement type
    // alone.
    w->CheckName->setChecked(false);
    w->chkClassName->setChecked(false);
    w->CheckDate->setChecked(false);
    w->chkTieType->setChecked(false);
    w->chkType->setChecked(true);
    w->cmbType->setCurrentIndex(0);
    bench::measure("advanced: payments, sorted by money in", 3, [&] { w->cmdFindAdv_Click(); });
    reportRows(w);

    std::printf("Plans of the searches\n");
    // Uses the window's own credit column list, so each explained statement selects the same
    // columns as the window's listing.
    const QString columns = w->FutureColumns;
    bench::explain(QStringLiteral("select ") + columns +
                       QStringLiteral(" from Main where name like ? AND cash=False order by name,ID"),
                   {QStringLiteral("عميل 1234")});
    // Passes the amount as a number, as the amount search compares a number column.
    bench::explain(QStringLiteral("select ") + columns +
                       QStringLiteral(" from Main where Export =? AND Cash=False  order by name,ID"),
                   {2450});
    bench::explain(QStringLiteral("select ") + columns +
                   QStringLiteral(" from Main where thedate between '2019-06-01' AND '2019-06-30' and "
                                  "Cash=False order by thedate,ID"));
    bench::explain(
        QStringLiteral("select ") + columns +
            QStringLiteral(" from Main  Where  name like ? AND Class like ? And thedate between "
                           "'2016-01-01' AND '2020-12-31' AND Export>0 And Cash=False order by ID"),
        {QStringLiteral("عميل 12*"), QStringLiteral("صنف 2*")});
    // Mirrors the full credit listing: every non-cash row except the opening stock lines.
    bench::explain(QStringLiteral("select ") + columns +
                   QStringLiteral(" from Main Where Cash=false And LastCase <> 'LastGoods' order by ID"));

    std::printf("Peak memory: %ld MB\n", bench::peakMegabytes());
    // The window is deleted before core::DB is released, the reverse of the order in which they
    // were made.
    delete w;
    core::DB.reset();
    return 0;
}
