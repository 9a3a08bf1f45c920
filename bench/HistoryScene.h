#pragma once

// The operations timed on the shop's history, each with what it needs prepared first: the windows
// are made when an operation first needs them, so that a cold run prepares only its own.

#include "BoundCombo.h"
#include "ColdWarm.h"
#include "Convert.h"
#include "DataFile.h"
#include "DatePicker.h"
#include "EntryFields.h"
#include "FieldRoutines.h"
#include "FlexGrid.h"
#include "LongListings.h"
#include "MassDeletion.h"
#include "PrintGraid.h"
#include "Program.h"
#include "ProgramFolder.h"
#include "RecordingPrinter.h"
#include "ShopHistory.h"
#include "TotalsCheck.h"
#include "Windows.h"
#include "frmBalance.h"
#include "frmBill.h"
#include "frmCriditor.h"
#include "frmDay.h"
#include "frmDebtor.h"
#include "frmFind.h"
#include "frmFormat.h"
#include "frmGoods.h"
#include "frmZMDI.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QThread>
#include <array>
#include <memory>

namespace bench
{

// A day half-way through the history, and its last day: the journal opens on today, whose cash-box
// balance sums the whole history.
inline const QDate Day(2019, 6, 14);
inline const QDate LastDay(2023, 12, 30);
// A customer of the debts book only, and one who also keeps a sundries account.
inline const QString Customer = QStringLiteral("عميل 1234");
inline const QString SundriesCustomer = QStringLiteral("عميل 1232");

class HistoryScene
{
public:
    // beforeSaves is called before the first save of the process, so its lines can be deleted.
    // On the history in the program's folder.
    explicit HistoryScene(std::function<void()> beforeSaves)
        : m_beforeSaves(std::move(beforeSaves)), m_history(platform::programFolder())
    {
    }

    QList<Operation> operations()
    {
        QList<Operation> ops = historyOperations();
        // Each made ready on the whole history, whichever history the one before it ran on.
        for (Operation& op : ops)
            op.prepare = [this, prepare = op.prepare] {
                onHistory(m_history);
                prepare();
            };
        return ops;
    }

private:
    QList<Operation> historyOperations()
    {
        QList<Operation> ops;
        ops << Operation{QStringLiteral("opening the data file (main window's load)"), 300, 300, [] {},
                         [] {
                             core::DB.reset();
                             core::windowOf<core::frmZMDI>(core::frmZMDI::InstanceName)->MDIForm_Load();
                         }};
        totalsOperations(ops);
        journalOperations(ops);
        openingBalanceOperations(ops);
        searchOperations(ops);
        for (int book = 0; book < 4; ++book)
            ledgerOperations(ops, book);
        ops << Operation{QStringLiteral("stock card"), 150, 100, [this] { open(); },
                         [] { delete new reports::frmGoods; }};
        ops << Operation{QStringLiteral("capital balance"), 200, 100, [this] { open(); },
                         [] { delete new reports::frmBalance; }};
        ops << m_deletion.operations();
        return ops;
    }

    static QString rowsListed(const platform::FlexGrid* grid)
    {
        return QStringLiteral("%1 rows listed").arg(grid->Rows() - grid->FixedRows());
    }

    template <typename Window>
    static void showWindow(Window* w, int width, int height,
                           QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents)
    {
        w->resize(width, height);
        w->show();
        QApplication::processEvents(flags);
    }

    // The data file open and its totals compared, as when the shopkeeper's first window opens.
    void open()
    {
        if (!core::DB) {
            core::windowOf<core::frmZMDI>(core::frmZMDI::InstanceName)->MDIForm_Load();
            core::totalsChecked();
        }
    }

    // ---- The start: the totals compared with the movements ----

    // The comparison runs in a thread of its own from the splash on; a menu item chosen as soon as
    // the main window is up waits for the rest: from the start of the main window's load, the splash
    // skipped at once (warm runs have no splash); from the main window up, after the splash's second.
    static void mainWindowLoaded()
    {
        core::DB.reset();
        core::windowOf<core::frmZMDI>(core::frmZMDI::InstanceName)->MDIForm_Load();
    }
    static void startedFromTheSplash(unsigned long splashMs)
    {
        core::DB.reset();
        core::stopTotalsCheck();
        core::startTotalsCheck(platform::programFolder() + data::DataFileName, core::dataFileKey());
        QThread::msleep(splashMs);
        mainWindowLoaded();
    }
    static void startedAfterTheSplash() { startedFromTheSplash(1000); }

    // The program's folder made the given one, the data file closed if it was another's.
    static void onHistory(const QString& folder)
    {
        if (platform::programFolder() == folder)
            return;
        core::DB.reset();
        core::stopTotalsCheck();
        platform::setProgramFolder(folder);
    }

    // Another program's committed insert of a movement, through a connection of its own; with the
    // number of rows the history was made with, the movements it inserted before are taken away first.
    static void anotherProgramWrites(int madeRows = 0)
    {
        auto other =
            platform::Database::open(platform::programFolder() + data::DataFileName, core::dataFileKey());
        if (madeRows > 0)
            other->execute(QStringLiteral("DELETE FROM Main WHERE ID > ?"), {madeRows});
        other->execute(
            QStringLiteral("INSERT INTO Main (TheDate, Name, Export, Cash, BillNum, BillType, Class, "
                           "Count, Price, Notes) VALUES (?, ?, 100, 0, 5, 1, ?, -1, 100, '')"),
            {Day, Customer, QStringLiteral("صنف 42")});
    }

    void totalsOperations(QList<Operation>& ops)
    {
        ops << Operation{QStringLiteral("the totals compared: splash skipped, a window chosen"), 0, 0,
                         [] {
                             core::DB.reset();
                             core::stopTotalsCheck();
                         },
                         [] {
                             mainWindowLoaded();
                             core::totalsChecked();
                         }};
        // On a file only the program wrote since its totals were last found right.
        Operation afterSplash{QStringLiteral("the totals compared: a window chosen after the splash"), 20, 20,
                              [] {}, [] { core::totalsChecked(); }};
        afterSplash.beforeEach = startedAfterTheSplash;
        ops << afterSplash;
        // On the shop's history of 100,000 movements, a file of its own, the whole comparison after
        // another program's write: from the splash's start, the splash skipped at once (after its
        // second, the comparison would have ended). Run before the whole history's line, whose saves
        // are taken away from the whole history when the process ends.
        Operation smallWritten{QStringLiteral("the totals compared: another program wrote, 100,000"), 600, 0,
                               [this] { onHistory(shopHistoryFolder({}, SmallHistoryRows)); },
                               [] {
                                   startedFromTheSplash(0);
                                   core::totalsChecked();
                               }};
        smallWritten.beforeEach = [] {
            core::DB.reset();
            core::stopTotalsCheck();
            anotherProgramWrites(SmallHistoryRows);
        };
        ops << smallWritten;
        // The program's first connection notes where the added lines start.
        Operation written{QStringLiteral("the totals compared: a file another program wrote"), 3000, 0,
                          [this] {
                              open();
                              m_beforeSaves();
                          },
                          [] { core::totalsChecked(); }};
        written.beforeEach = [] {
            core::DB.reset();
            core::stopTotalsCheck();
            anotherProgramWrites();
            startedAfterTheSplash();
        };
        ops << written;
    }

    // ---- The journal ----

    void newJournal()
    {
        m_day = std::make_unique<journal::frmDay>();
        showWindow(m_day.get(), 1200, 800);
    }
    // The journal on a page and a day; listed as the user's pick of the day lists it, unless the
    // listing is what is timed.
    journal::frmDay& journalOn(int tab, const QDate& day, bool listed)
    {
        open();
        if (!m_day)
            newJournal();
        m_day->SSTab1->setCurrentIndex(tab);
        m_day->dtpDay->setValue(day);
        if (listed)
            m_day->dtpDay_Change();
        return *m_day;
    }

    void journalOperations(QList<Operation>& ops)
    {
        using journal::frmDay;
        ops << Operation{QStringLiteral("journal: opening the window"), 0, 0, [this] { open(); },
                         [this] { newJournal(); }};
        for (const QDate& day : {LastDay, Day}) {
            ops << Operation{day == LastDay
                                 ? QStringLiteral("journal: the last day's cash page, balances, payees")
                                 : QStringLiteral("journal: a day's cash page, balances, payees"),
                             20,
                             20,
                             [this, day] {
                                 journalOn(frmDay::CashTab, day, false)
                                     .fields(0)
                                     ->dbcType->setText(QStringLiteral("دفعة"));
                             },
                             [this] { m_day->dtpDay_Change(); },
                             [this] { return rowsListed(m_day->msfView); }};
        }
        ops << Operation{QStringLiteral("journal: a day's credit page, names"),
                         50,
                         50,
                         [this] { journalOn(frmDay::CreditTab, Day, false); },
                         [this] { m_day->dtpDay_Change(); },
                         [this] { return rowsListed(m_day->msfView); }};
        for (const QString& itemClass : {QStringLiteral("صنف 42"), BusiestClass}) {
            ops << Operation{itemClass == BusiestClass
                                 ? QStringLiteral("journal: saving a credit sale in the busiest class")
                                 : QStringLiteral("journal: saving a credit sale with its checks"),
                             50, 50,
                             [this] {
                                 journalOn(frmDay::CreditTab, Day, true);
                                 m_beforeSaves();
                             },
                             [this, itemClass] {
                                 journal::EntryFields& credit = *m_day->fields(1);
                                 credit.optExport->setChecked(true);
                                 credit.dbcName->setText(Customer);
                                 credit.txtBillNum->setText(QStringLiteral("5"));
                                 credit.dbcClass->setText(itemClass);
                                 credit.txtCount->setText(QStringLiteral("1"));
                                 credit.txtPrice->setText(QStringLiteral("100"));
                                 credit.txtExport->setText(QStringLiteral("100"));
                                 m_day->cmdSave_Click();
                             }};
        }
        ops << Operation{QStringLiteral("journal: saving a payment with its checks"), 25, 25,
                         [this] {
                             journalOn(frmDay::CashTab, Day, true);
                             m_beforeSaves();
                         },
                         [this] {
                             journal::EntryFields& cash = *m_day->fields(0);
                             cash.dbcType->setText(QStringLiteral("دفعة"));
                             cash.optExport->setChecked(true);
                             cash.dbcName->setText(Customer);
                             cash.txtExport->setText(QStringLiteral("50"));
                             m_day->cmdSaveCash_Click();
                         }};
        ops << Operation{QStringLiteral("NextBillNum"), 5, 5, [this] { open(); },
                         [] { core::NextBillNum(); }};
    }

    // ---- The opening balances ----

    void openingBalanceOperations(QList<Operation>& ops)
    {
        ops << Operation{QStringLiteral("opening balances: opening the window"),
                         100,
                         50,
                         [this] { open(); },
                         [this] {
                             m_format.reset();
                             m_format = std::make_unique<journal::frmFormat>();
                             showWindow(m_format.get(), 1200, 800);
                         },
                         [this] {
                             return QStringLiteral("%1 opening debts listed, %2 names, %3 classes")
                                 .arg(m_format->msfView->Rows() - m_format->msfView->FixedRows())
                                 .arg(m_format->dbcName->count())
                                 .arg(m_format->dbcClass->count());
                         }};
    }

    // ---- The search window ----

    // The window shown with its first screen of rows painted; for the first screen alone, the event
    // loop's timers, which bring the rest of the listing, wait.
    void newSearch(bool firstScreen = false)
    {
        m_find.reset(); // one at a time: each holds every cash row
        m_find = std::make_unique<journal::frmFind>();
        showWindow(m_find.get(), 1200, 800,
                   firstScreen ? QEventLoop::X11ExcludeTimers : QEventLoop::AllEvents);
    }
    journal::frmFind& searchInCredit()
    {
        open();
        if (!m_find)
            newSearch();
        m_find->optFuture->setChecked(true);
        return *m_find;
    }
    void prepareAdvanced()
    {
        journal::frmFind& w = searchInCredit();
        w.CheckName->setChecked(true);
        w.dbcNameAdv->setText(QStringLiteral("عميل 12"));
        w.cmbSameAdv->setCurrentIndex(1);
        w.chkClassName->setChecked(true);
        w.dbcClassNameAdv->setText(QStringLiteral("صنف 2"));
        w.cmbSameClassAdv->setCurrentIndex(1);
        w.CheckDate->setChecked(true);
        w.optBetweenAdv->setChecked(true);
        w.dtp[4]->setValue(QDate(2016, 1, 1));
        w.dtp[5]->setValue(QDate(2020, 12, 31));
        w.chkTieType->setChecked(true);
        w.cmbTieType->setCurrentIndex(1);
    }

    void searchOperations(QList<Operation>& ops)
    {
        const auto listed = [this] { return rowsListed(m_find->msfView); };
        ops << Operation{QStringLiteral("search: opening the window, first screen"),
                         150,
                         100,
                         [this] { open(); },
                         [this] { newSearch(true); },
                         listed};
        ops << Operation{QStringLiteral("search: opening the window, whole listing"),
                         0,
                         0,
                         [this] { open(); },
                         [this] {
                             newSearch();
                             m_find->msfView->listEveryRow();
                         },
                         listed};
        Operation all{QStringLiteral("search: all credit rows listed"),
                      3000,
                      3000,
                      [this] { searchInCredit(); },
                      [this] {
                          m_find->optFuture_Click();
                          m_find->msfView->listEveryRow();
                      },
                      listed};
        all.memoryTarget = false;
        ops << all;
        for (const bool whole : {false, true}) {
            ops << Operation{whole ? QStringLiteral("search: by name, whole field")
                                   : QStringLiteral("search: by name, any part (\"*1234*\")"),
                             200,
                             200,
                             [this, whole] {
                                 journal::frmFind& w = searchInCredit();
                                 w.dbcNameFind->setText(whole ? Customer : QStringLiteral("1234"));
                                 w.cmbSame->setCurrentIndex(whole ? 2 : 0);
                             },
                             [this] { m_find->cmdFindName_Click(); },
                             listed};
        }
        ops << Operation{QStringLiteral("search: by amount, sale = 250"),
                         0,
                         0,
                         [this] {
                             journal::frmFind& w = searchInCredit();
                             w.optCoust[0]->setChecked(true);
                             w.optExportFind->setChecked(true);
                             w.txtCoust->setText(QStringLiteral("250"));
                         },
                         [this] { m_find->cmdFindCoust_Click(); },
                         listed};
        ops << Operation{QStringLiteral("search: advanced (name, class, period, sales)"),
                         0,
                         0,
                         [this] { prepareAdvanced(); },
                         [this] { m_find->cmdFindAdv_Click(); },
                         listed};
        ops << Operation{QStringLiteral("printing 1,000 rows to the recording target"), 0, 0,
                         [this] {
                             prepareAdvanced();
                             m_find->cmdFindAdv_Click();
                         },
                         [this] {
                             platform::RecordingPrinter printer;
                             platform::FlexGrid* grid = m_find->msfView;
                             core::PrintGraid(grid, 1000, grid->FixedRows(), 2, 5, printer);
                         }};
        ops << m_longListings.operations();
    }

    // ---- The ledgers: debtors, creditors, and the same in the sundries book ----

    static const char* bookName(int book)
    {
        static const char* const names[] = {"debtors' ledger", "creditors' ledger",
                                            "sundries debtors' ledger", "sundries creditors' ledger"};
        return names[book];
    }
    void newLedger(int book)
    {
        m_find.reset();
        const bool sundries = book >= 2;
        m_ledgers[book].reset();
        if (book % 2 == 0)
            m_ledgers[book] = std::make_unique<reports::frmDebtor>(sundries);
        else
            m_ledgers[book] = std::make_unique<reports::frmCriditor>(sundries);
        showWindow(m_ledgers[book].get(), 1000, 700);
    }
    reports::LedgerWindow& ledger(int book)
    {
        open();
        if (!m_ledgers[book])
            newLedger(book);
        return *m_ledgers[book];
    }
    reports::LedgerWindow& statementShown(int book)
    {
        reports::LedgerWindow& w = ledger(book);
        w.dbcName->setText(book >= 2 ? SundriesCustomer : Customer);
        w.optOne->setChecked(true);
        return w;
    }

    void ledgerOperations(QList<Operation>& ops, int book)
    {
        const QString name = QLatin1String(bookName(book));
        const auto listed = [this, book] { return rowsListed(m_ledgers[book]->msfView); };
        ops << Operation{name + QStringLiteral(": opening the window"), 300, 150, [this] { open(); },
                         [this, book] { newLedger(book); }};
        ops << Operation{name + QStringLiteral(": all parties"),
                         300,
                         150,
                         [this, book] { ledger(book); },
                         [this, book] { m_ledgers[book]->OptAll_Click(); },
                         listed};
        ops << Operation{name + QStringLiteral(": one party's statement"),
                         100,
                         100,
                         [this, book] { statementShown(book); },
                         [this, book] { m_ledgers[book]->optOne_Click(); },
                         listed};
        if (book == 0)
            receiptOperations(ops);
        ops << Operation{name + QStringLiteral(": all parties of one year"),
                         0,
                         0,
                         [this, book] {
                             reports::LedgerWindow& w = ledger(book);
                             w.dtpStart->setValue(QDate(2019, 1, 1));
                             w.dtpEnd->setValue(QDate(2019, 12, 31));
                         },
                         [this, book] { m_ledgers[book]->OptAll_Click(); },
                         listed};
    }

    // A receipt of the statement, opened by its double click as the user does.
    void receiptOperations(QList<Operation>& ops)
    {
        const auto prepare = [this] {
            reports::LedgerWindow& w = statementShown(0);
            w.optOne_Click();
            constexpr int BillNumCol = 2, ChargedCol = 3;
            int line = 0;
            for (int r = w.msfView->FixedRows(); r < w.msfView->Rows() && !line; ++r) {
                if (platform::Val(w.msfView->TextMatrix(r, BillNumCol)) > 0 &&
                    platform::Val(w.msfView->TextMatrix(r, ChargedCol)) > 0)
                    line = r;
            }
            w.msfView->setRow(line);
            w.msfView_DblClick(); // the receipts viewer's first load
            m_billNumber = platform::CLng(platform::Val(w.msfView->TextMatrix(line, BillNumCol)));
        };
        ops << Operation{QStringLiteral("a receipt (ViewBill)"),
                         20,
                         20,
                         prepare,
                         [this] {
                             core::windowOf<reports::frmBill>(reports::frmBill::InstanceName)
                                 ->ViewBill(m_billNumber, Customer);
                         },
                         [] {
                             auto* bill = core::windowOf<reports::frmBill>(reports::frmBill::InstanceName);
                             return QStringLiteral("%1 lines").arg(bill->msfView->Rows() - 2);
                         }};
        ops << Operation{QStringLiteral("a receipt from a statement line (double click)"), 0, 0, prepare,
                         [this] { m_ledgers[0]->msfView_DblClick(); }};
    }

    std::function<void()> m_beforeSaves;
    const QString m_history;
    MassDeletion m_deletion;
    LongListings m_longListings{[this]() -> journal::frmFind& { return searchInCredit(); }};
    std::unique_ptr<journal::frmDay> m_day;
    std::unique_ptr<journal::frmFind> m_find;
    std::unique_ptr<journal::frmFormat> m_format;
    std::array<std::unique_ptr<reports::LedgerWindow>, 4> m_ledgers;
    int32_t m_billNumber = 0;
};

} // namespace bench
