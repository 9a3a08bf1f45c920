/*
 * Builds rows of Main for the ledger tests and runs a fixture that owns a test data file and a
 * recording printer. Before start, rows go into the file; after start, the connection moves to
 * core::DB and the ledger windows are registered with their sundries flags. The helpers then open
 * windows by instance name, read grid cells, and act as the user would on buttons, cells, dates
 * and names. The destructor puts the program-wide state back, so each test starts from the same
 * state.
 */
#pragma once

// The ledgers and the receipts viewer over a data file of their own, with the helpers their tests
// share.

#include "BoundCombo.h"
#include "DatePicker.h"
#include "FieldRoutines.h"
#include "FlexGrid.h"
#include "LedgerWindow.h"
#include "MessageBox.h"
#include "PrintGraid.h"
#include "Program.h"
#include "RecordingPrinter.h"
#include "ReportWindows.h"
#include "TestDataFile.h"
#include "Windows.h"
#include "frmBill.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace ledgertest
{

inline const QString Ali = QStringLiteral("علي");
inline const QString Omar = QStringLiteral("عمر");
inline const QString Zaid = QStringLiteral("زيد");
inline const QString Sami = QStringLiteral("سامي");
inline const QString Payment = QStringLiteral("دفعة");

// Dates are stored in TheDate as ISO text, for example 2023-01-05.
inline QString stored(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// Rows of Main as the journal and the opening balances write them.
inline QVariantMap creditLine(const QDate& day, const QString& name, double sale, double purchase,
                              int billNum, bool sundries = false)
{
    // A credit row, with Cash 0; a positive sale makes BillType 1, otherwise 0.
    return {{"TheDate", stored(day)},
            {"Name", name},
            {"Export", sale},
            {"Comming", purchase},
            {"BillNum", billNum},
            {"BillType", sale > 0 ? 1 : 0},
            {"Cash", 0},
            {"Sundries", sundries},
            {"Class", QStringLiteral("شاي")}};
}
inline QVariantMap receiptLine(const QDate& day, const QString& name, int billNum, bool sale, int count,
                               double price, const QString& notes = QString())
{
    // The amount is count × price, put in Export for a sale and in Comming for a purchase, and a
    // sale's Count is negative: a sale of 3 at 2.5 gives Export 7.5 and Count −3.
    return {{"TheDate", stored(day)},
            {"Name", name},
            {sale ? "Export" : "Comming", count * price},
            {"BillNum", billNum},
            {"BillType", sale ? 1 : 0},
            {"Cash", 0},
            {"Class", QStringLiteral("شاي")},
            {"Count", sale ? -count : count},
            {"Price", price},
            {"Notes", notes}};
}
inline QVariantMap cashPayment(const QDate& day, const QString& name, double in, double out,
                               bool sundries = false)
{
    // Money in goes to Comming and money out to Export; BillType is 1 only when money came in.
    return {{"TheDate", stored(day)},
            {"Name", name},
            {"Type", Payment},
            {"Cash", 1},
            {"Comming", in},
            {"Export", out},
            {"BillType", in > 0 ? 1 : 0},
            {"Sundries", sundries}};
}
inline QVariantMap openingDebt(const QDate& day, const QString& name, double owedToParty, double owedByParty)
{
    // LastCase LastDebt marks the row as an opening balance rather than a day's movement.
    return {{"TheDate", stored(day)},
            {"Name", name},
            {"Comming", owedToParty},
            {"Export", owedByParty},
            {"Cash", 0},
            {"LastCase", QStringLiteral("LastDebt")},
            {"Notes", QStringLiteral("رصيد سابق")}};
}

class LedgerFixture
{
public:
    // Clearing the dialog queue stops answers left by an earlier test from reaching this one, and
    // all printing goes to the recording printer.
    LedgerFixture()
    {
        platform::DialogQueue::clear();
        core::setPrinter(&printer);
    }
    ~LedgerFixture()
    {
        core::clearWindows();
        core::DB.reset();
        // Unsetting the printer keeps core from holding a pointer to the member printer after it
        // is destroyed.
        core::setPrinter(nullptr);
        platform::DialogQueue::clear();
    }

    qint64 insert(const QVariantMap& columns)
    {
        // Before start the file still holds the connection, so the row goes through it; after
        // start the row goes through core::DB.
        return core::DB ? testsupport::insertRow(*core::DB, QStringLiteral("Main"), columns)
                        : file.insertMain(columns);
    }

    // Registers the windows with the books the main window gives them, and hands the file over.
    void start()
    {
        // After take, core::DB holds the connection, and insert writes through core::DB from then
        // on.
        core::DB = file.take();
        reports::registerWindows();
        core::instance(QStringLiteral("DebtorsLedger")).Sundries = false;
        core::instance(QStringLiteral("CreditorsLedger")).Sundries = false;
        core::instance(QStringLiteral("SundryDebtorsLedger")).Sundries = true;
        core::instance(QStringLiteral("SundryCreditorsLedger")).Sundries = true;
    }

    reports::LedgerWindow* ledger(const QString& instanceName)
    {
        // windowOf gives the window of that instance, and show then sizes and activates it.
        auto* w = core::windowOf<reports::LedgerWindow>(instanceName);
        show(w);
        return w;
    }
    reports::frmBill* bill()
    {
        auto* w = core::windowOf<reports::frmBill>(reports::frmBill::InstanceName);
        show(w);
        return w;
    }
    reports::frmBill* loadedBill() const
    {
        // Returns the bill window only if it is already loaded, without creating it; otherwise the
        // result is null.
        return qobject_cast<reports::frmBill*>(core::instance(reports::frmBill::InstanceName).loaded());
    }

    static void show(QWidget* w)
    {
        // A fixed size keeps cell positions the same from run to run; a window that does not
        // become active only logs a warning.
        w->resize(900, 650);
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("%s did not become the active window", qPrintable(w->objectName()));
    }

    // Texts of a grid row from column 1 to the last.
    static QStringList gridRow(const platform::FlexGrid* grid, int row)
    {
        QStringList cells;
        for (int c = 1; c < grid->Cols(); ++c)
            cells << grid->TextMatrix(row, c);
        return cells;
    }
    // Every row below the caption row.
    static QList<QStringList> gridRows(const platform::FlexGrid* grid)
    {
        QList<QStringList> rows;
        // Starting at FixedRows skips the caption rows: with 1 fixed row and 4 rows, rows 1 to 3
        // are read.
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            rows << gridRow(grid, r);
        return rows;
    }

    // The user's click on an option or check box: on its indicator, at the reading start.
    static void click(QAbstractButton* button)
    {
        QPoint at = button->rect().center();
        if (qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button))
            at.setX(button->isRightToLeft() ? button->width() - 8 : 8);
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }

    static QRect cellRect(platform::FlexGrid* grid, int row, int col)
    {
        // Grid coordinates count the fixed rows and columns but model indexes do not: with one of
        // each, cell (2, 3) is index (1, 2). Scrolling first puts the cell in view before its
        // rectangle is taken.
        const QModelIndex index = grid->model()->index(row - grid->FixedRows(), col - grid->FixedCols());
        grid->scrollTo(index);
        return grid->visualRect(index);
    }
    static void doubleClickCell(platform::FlexGrid* grid, int row, int col)
    {
        const QPoint at = cellRect(grid, row, col).center();
        // visualRect is in viewport coordinates, so the double-click goes to the viewport.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    // The user picks a date in a picker: its Change follows.
    static void pickDate(platform::DatePicker* picker, const QDate& day)
    {
        picker->setFocus();
        picker->setValue(day);
        // setValue alone does not raise Change, so it is emitted as the user's pick would emit it.
        emit picker->Change();
    }

    // The user picks a name from the list.
    static void pickName(platform::BoundCombo* combo, const QString& name)
    {
        core::setControlText(combo, name);
        // Setting the text does not raise Click, so it is emitted after the text is set.
        emit combo->Click();
    }

    testsupport::TestDataFile file;
    platform::RecordingPrinter printer;
};

} // namespace ledgertest
