// The program on a shop's whole history: 1,000,000 movements over ten years, opened, listed,
// written, searched, reported and printed through the windows' own code, each operation against
// its target.
//
//   bench_history [--make] [--statements] [folder]     (default folder: bench-data/history)
//
// The data file is made on the first run and reused while the layout and the builder stay the same;
// --make only makes it, so that the peak memory of a later run is the program's alone.
// --statements lists, under each operation, the statements it ran with their times and plans.
// The lines the saves add are deleted at the end, so every run starts from the same file.

#include "BenchSupport.h"
#include "BoundCombo.h"
#include "Convert.h"
#include "CoreWindows.h"
#include "DatePicker.h"
#include "EntryFields.h"
#include "FieldRoutines.h"
#include "FlexGrid.h"
#include "Fonts.h"
#include "JournalWindows.h"
#include "MessageBox.h"
#include "PrintGraid.h"
#include "Program.h"
#include "ProgramFolder.h"
#include "RecordingPrinter.h"
#include "ReportWindows.h"
#include "ShopHistory.h"
#include "Windows.h"
#include "frmBalance.h"
#include "frmBill.h"
#include "frmCriditor.h"
#include "frmDay.h"
#include "frmDebtor.h"
#include "frmFind.h"
#include "frmGoods.h"
#include "frmZMDI.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace
{

constexpr int Runs = 5;
// A day half-way through the history, and its last day: the journal opens on today, whose cash-box
// balance sums the whole history.
const QDate Day(2019, 6, 14);
const QDate LastDay(2023, 12, 30);
// A customer of the debts book only, and one who also keeps a sundries account.
const QString Customer = QStringLiteral("عميل 1234");
const QString SundriesCustomer = QStringLiteral("عميل 1232");

QString rowsListed(const platform::FlexGrid* grid)
{
    return QStringLiteral("%1 rows listed").arg(grid->Rows() - grid->FixedRows());
}

void openingTheFile(bench::Table& table, core::frmZMDI& main)
{
    table.run("opening the data file (main window's load)", 300, [&] {
        core::DB.reset();
        main.MDIForm_Load();
    });
}

void dailyJournal(bench::Table& table)
{
    using journal::frmDay;
    frmDay* w = nullptr;
    table.run("journal: opening the window", 0, [&] {
        delete w;
        w = new frmDay;
    });
    w->resize(1200, 800);
    w->show();
    QApplication::processEvents();
    journal::EntryFields& cash = *w->fields(0);
    journal::EntryFields& credit = *w->fields(1);

    cash.dbcType->setText(QStringLiteral("دفعة"));
    w->dtpDay->setValue(LastDay);
    table.run("journal: the last day's cash page, balances, payees", 50, [&] { w->dtpDay_Change(); });
    table.note(rowsListed(w->msfView));
    w->dtpDay->setValue(Day);
    table.run("journal: a day's cash page, balances, payees", 50, [&] { w->dtpDay_Change(); });
    table.note(rowsListed(w->msfView));
    w->SSTab1->setCurrentIndex(frmDay::CreditTab);
    table.run("journal: a day's credit page, names", 50, [&] { w->dtpDay_Change(); });
    table.note(rowsListed(w->msfView));

    table.run("journal: saving a credit sale with its checks", 50, [&] {
        credit.optExport->setChecked(true);
        credit.dbcName->setText(Customer);
        credit.txtBillNum->setText(QStringLiteral("5"));
        credit.dbcClass->setText(QStringLiteral("صنف 42"));
        credit.txtCount->setText(QStringLiteral("1"));
        credit.txtPrice->setText(QStringLiteral("100"));
        credit.txtExport->setText(QStringLiteral("100"));
        w->cmdSave_Click();
    });
    w->SSTab1->setCurrentIndex(frmDay::CashTab);
    table.run("journal: saving a payment with its checks", 50, [&] {
        cash.dbcType->setText(QStringLiteral("دفعة"));
        cash.optExport->setChecked(true);
        cash.dbcName->setText(Customer);
        cash.txtExport->setText(QStringLiteral("50"));
        w->cmdSaveCash_Click();
    });
    table.run("NextBillNum", 5, [] { core::NextBillNum(); });
    delete w;
}

// Returns the window, left open on a result of well over 1,000 rows for the printing.
journal::frmFind* search(bench::Table& table)
{
    journal::frmFind* w = nullptr;
    table.run("search: opening the window (every cash row)", 0, [&] {
        delete w;
        w = new journal::frmFind;
    });
    w->resize(1200, 800);
    w->show();
    QApplication::processEvents();

    w->optFuture->setChecked(true);
    table.run("search: all credit rows listed", 3000, [&] { w->optFuture_Click(); });
    table.note(rowsListed(w->msfView));

    w->dbcNameFind->setText(QStringLiteral("1234"));
    w->cmbSame->setCurrentIndex(0);
    table.run("search: by name, any part (\"*1234*\")", 200, [&] { w->cmdFindName_Click(); });
    table.note(rowsListed(w->msfView));
    w->dbcNameFind->setText(Customer);
    w->cmbSame->setCurrentIndex(2);
    table.run("search: by name, whole field", 200, [&] { w->cmdFindName_Click(); });
    table.note(rowsListed(w->msfView));

    w->optCoust[0]->setChecked(true);
    w->optExportFind->setChecked(true);
    w->txtCoust->setText(QStringLiteral("250"));
    table.run("search: by amount, sale = 250", 0, [&] { w->cmdFindCoust_Click(); });
    table.note(rowsListed(w->msfView));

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
    table.run("search: advanced (name, class, period, sales)", 0, [&] { w->cmdFindAdv_Click(); });
    table.note(rowsListed(w->msfView));
    return w;
}

void printing(bench::Table& table, platform::FlexGrid* grid)
{
    platform::RecordingPrinter printer;
    table.run("printing 1,000 rows to the recording target", 0,
              [&] { core::PrintGraid(grid, 1000, grid->FixedRows(), 2, 5, printer); });
}

void ledger(bench::Table& table, reports::LedgerWindow* w, const char* book, const QString& party)
{
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();
    table.run(qPrintable(QStringLiteral("%1: all parties").arg(QLatin1String(book))), 500,
              [&] { w->OptAll_Click(); });
    table.note(rowsListed(w->msfView));
    w->dbcName->setText(party);
    w->optOne->setChecked(true);
    table.run(qPrintable(QStringLiteral("%1: one party's statement").arg(QLatin1String(book))), 100,
              [&] { w->optOne_Click(); });
    table.note(rowsListed(w->msfView));
}

void ledgers(bench::Table& table)
{
    reports::LedgerWindow* w = nullptr;
    table.run("debtors' ledger: opening the window", 0, [&] {
        delete w;
        w = new reports::frmDebtor(false);
    });
    ledger(table, w, "debtors' ledger", Customer);

    // A receipt of the statement, opened by its double click as the user does.
    constexpr int BillNumCol = 2, ChargedCol = 3;
    int line = 0;
    for (int r = w->msfView->FixedRows(); r < w->msfView->Rows() && !line; ++r) {
        if (platform::Val(w->msfView->TextMatrix(r, BillNumCol)) > 0 &&
            platform::Val(w->msfView->TextMatrix(r, ChargedCol)) > 0)
            line = r;
    }
    w->msfView->setRow(line);
    w->msfView_DblClick(); // the receipts viewer's first load, untimed
    auto* bill = core::windowOf<reports::frmBill>(reports::frmBill::InstanceName);
    const int32_t number = platform::CLng(platform::Val(w->msfView->TextMatrix(line, BillNumCol)));
    table.run("a receipt (ViewBill)", 20, [&] { bill->ViewBill(number, Customer); });
    table.note(QStringLiteral("%1 lines").arg(bill->msfView->Rows() - 2));
    table.run("a receipt from a statement line (double click)", 0, [&] { w->msfView_DblClick(); });
    delete w;

    w = new reports::frmCriditor(false);
    ledger(table, w, "creditors' ledger", Customer);
    delete w;
    w = new reports::frmDebtor(true);
    ledger(table, w, "sundries debtors' ledger", SundriesCustomer);
    delete w;
    w = new reports::frmCriditor(true);
    ledger(table, w, "sundries creditors' ledger", SundriesCustomer);
    delete w;
}

void stockAndCapital(bench::Table& table)
{
    table.run("stock card", 500, [] { delete new reports::frmGoods; });
    table.run("capital balance", 1000, [] { delete new reports::frmBalance; });
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's settings stay untouched: the key is the default one.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    platform::installFonts();

    QStringList args = QApplication::arguments().mid(1);
    const bool makeOnly = args.removeAll(QStringLiteral("--make")) > 0;
    const bool statements = args.removeAll(QStringLiteral("--statements")) > 0;
    const QString folder = bench::shopHistoryFolder(args.value(0));
    if (makeOnly)
        return 0;
    platform::setProgramFolder(folder);
    core::registerCoreWindows();
    journal::registerWindows();
    reports::registerWindows();
    // No message may wait for a click: each takes its default answer.
    platform::DialogQueue::enable();

    std::printf("Shop history in %s, median of %d runs\n", qPrintable(folder), Runs);
    bench::Table table(Runs);
    auto* mainWindow = core::windowOf<core::frmZMDI>(core::frmZMDI::InstanceName);
    openingTheFile(table, *mainWindow);
    if (statements)
        table.traceStatements(core::DB.get());
    const qint64 lastId =
        core::DB->openRecordset(QStringLiteral("SELECT max(ID) FROM Main")).Fields(0).number();

    dailyJournal(table);
    journal::frmFind* find = search(table);
    printing(table, find->msfView);
    delete find;
    ledgers(table);
    stockAndCapital(table);

    if (!platform::DialogQueue::shown().isEmpty())
        std::printf("%lld messages were shown, the first: %s\n",
                    static_cast<long long>(platform::DialogQueue::shown().size()),
                    qPrintable(platform::DialogQueue::shown().first().prompt.simplified()));
    table.traceStatements(nullptr);
    core::DB->execute(QStringLiteral("DELETE FROM Main WHERE ID > ?"), {lastId});
    core::DB.reset();
    return 0;
}
