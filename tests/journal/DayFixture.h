#pragma once

// A daily journal over a data file of its own, with the helpers its tests share.

#include "BoundCombo.h"
#include "DatePicker.h"
#include "EntryFields.h"
#include "FieldRoutines.h"
#include "FlexGrid.h"
#include "JournalWindows.h"
#include "MessageBox.h"
#include "Program.h"
#include "TestDataFile.h"
#include "Windows.h"
#include "frmDay.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace daytest
{

// The journal's day in every test; the rows of a test are written for it or around it.
inline const QDate Day(2024, 3, 7);
inline QString stored(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

inline const QString Tea = QStringLiteral("شاي");
inline const QString Ali = QStringLiteral("علي");
inline const QString Payment = QStringLiteral("دفعة");
inline const QString GoodsItem = QStringLiteral("صنف");
inline const QString Expense = QStringLiteral("مصروف");

class DayFixture
{
public:
    DayFixture() { platform::DialogQueue::clear(); }
    virtual ~DayFixture()
    {
        core::clearWindows();
        core::DB.reset();
        platform::DialogQueue::clear();
    }

    // Writes a row of Main before or after the window is open.
    qint64 insert(const QVariantMap& columns)
    {
        return core::DB ? testsupport::insertRow(*core::DB, QStringLiteral("Main"), columns)
                        : file.insertMain(columns);
    }
    void insertClass(const QString& name, const QVariant& sellPrice)
    {
        file.insert(QStringLiteral("Class"),
                    {{QStringLiteral("Name"), name}, {QStringLiteral("SellPrice"), sellPrice}});
    }

    // Opens the journal as the menu does and makes Day the journal's day.
    journal::frmDay* open()
    {
        core::DB = file.take();
        journal::registerWindows();
        w = core::windowOf<journal::frmDay>(QStringLiteral("frmDay"));
        w->resize(1000, 700);
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("The journal did not become the active window");
        chooseDay(Day);
        return w;
    }

    // The user picks a day.
    void chooseDay(const QDate& day)
    {
        w->dtpDay->setValue(day);
        w->dtpDay_Change();
    }
    void chooseTab(int tab) { w->SSTab1->setCurrentIndex(tab); }

    // The window and the grid the helpers drive; a fixture of another window of the journal names its own.
    virtual QWidget* form() const { return w; }
    virtual platform::FlexGrid* grid() const { return w->msfView; }

    template <class T> T* control(const QString& name) const
    {
        T* found = form()->findChild<T*>(name);
        if (!found)
            qFatal("No control %s", qPrintable(name));
        return found;
    }
    QLineEdit* box(const QString& name) const { return control<QLineEdit>(name); }
    platform::BoundCombo* combo(const QString& name) const { return control<platform::BoundCombo>(name); }

    // Types into a control as the user does, one character at a time (Arabic included).
    void type(QWidget* target, const QString& text)
    {
        target->setFocus();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Writes a text as a pick from a list or a paste does.
    void put(QWidget* target, const QString& text) { core::setControlText(target, text); }
    void click(QAbstractButton* button)
    {
        // Option and check boxes take a click on their indicator, which stands at the reading start.
        QPoint at = button->rect().center();
        if (qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button))
            at.setX(button->isRightToLeft() ? button->width() - 8 : 8);
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }
    void click(const QString& buttonName) { click(control<QAbstractButton>(buttonName)); }

    // A click on a cell of the grid (of another window's grid when one is given), as the user makes it.
    void clickCell(int row, int col = 1, platform::FlexGrid* g = nullptr)
    {
        if (!g)
            g = grid();
        const QModelIndex index = g->model()->index(row - g->FixedRows(), col - g->FixedCols());
        g->scrollTo(index);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
    }

    // The texts of a grid row from column 1 to the last.
    QStringList gridRow(int row) const
    {
        QStringList cells;
        for (int c = 1; c < grid()->Cols(); ++c)
            cells << grid()->TextMatrix(row, c);
        return cells;
    }

    // Every row of Main in insertion order.
    QList<QVariantMap> mainRows() const
    {
        platform::Recordset rs = core::DB->openRecordset(QStringLiteral("SELECT * FROM Main ORDER BY ID"));
        QList<QVariantMap> rows;
        for (; !rs.isEOF(); rs.MoveNext()) {
            QVariantMap row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row.insert(rs.fieldName(i), rs.Fields(i).value());
            rows << row;
        }
        return rows;
    }
    int mainCount() const { return int(mainRows().size()); }

    bool flashShown() const
    {
        return core::isRegistered(QStringLiteral("frmZabj")) &&
               core::instance(QStringLiteral("frmZabj")).loaded() != nullptr;
    }

    void dismissFlash()
    {
        if (flashShown())
            delete core::instance(QStringLiteral("frmZabj")).loaded();
    }

    QList<platform::DialogQueue::Shown> shown() const { return platform::DialogQueue::shown(); }

    testsupport::TestDataFile file;
    journal::frmDay* w = nullptr;
};

} // namespace daytest
