/*
 * Widget tests for DatePicker, a date edit derived from QDateEdit that shows its date through a
 * custom Arabic format. They check the shown text in both layout directions, and after the
 * direction changes, with ASCII digits only. They check that Change fires only for user edits
 * (arrow keys, typed digits, a calendar pick) and not for setValue or setDate. They also check
 * that a setValue inside a Change handler does not run that handler again.
 */
#include "DateFormat.h"
#include "DatePicker.h"
#include "TestMain.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using namespace platform;

namespace
{

const QString LongFormat = QStringLiteral("م yyy / ( MMM ) MM / dd ddd");
const QString ShortFormat = QStringLiteral("م yyy / MM / dd ddd");

// The date edit draws its text in an internal QLineEdit, so reading that child gives exactly what
// the user sees.
QString shownText(const DatePicker& picker)
{
    return picker.findChild<QLineEdit*>()->text();
}

// QChar::isDigit is also true for Arabic-Indic and other digits, so any digit outside '0'..'9'
// fails the check.
bool hasOnlyAsciiDigits(const QString& text)
{
    for (const QChar c : text)
        if (c.isDigit() && (c < u'0' || c > u'9'))
            return false;
    return true;
}

} // namespace

class TestDatePicker : public QObject
{
    Q_OBJECT
private slots:
    // The text is kept in reading order (right to left): day name, day, month, month name, year, "م".
    void showsTheWindowsFormats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("text");
        // Tuesday 7 May 2024; the expected text is the same whichever direction the window has.
        const QString longText = QStringLiteral("الثلاثاء 07 / 05 ( مايو ) / 2024 م");
        const QString shortText = QStringLiteral("الثلاثاء 07 / 05 / 2024 م");
        QTest::newRow("long, right to left") << LongFormat << int(Qt::RightToLeft) << longText;
        QTest::newRow("short, right to left") << ShortFormat << int(Qt::RightToLeft) << shortText;
        QTest::newRow("long, left to right") << LongFormat << int(Qt::LeftToRight) << longText;
    }
    void showsTheWindowsFormats()
    {
        QFETCH(QString, format);
        QFETCH(int, direction);
        QFETCH(QString, text);

        QWidget window;
        window.setLayoutDirection(Qt::LayoutDirection(direction));
        DatePicker picker(&window);
        picker.setCustomFormat(format);
        picker.setValue(QDate(2024, 5, 7));
        QCOMPARE(shownText(picker), text);
        // The Arabic locale must not bring Arabic-Indic digits into the text.
        QVERIFY(hasOnlyAsciiDigits(shownText(picker)));
        QCOMPARE(picker.customFormat(), format);
        QVERIFY(picker.calendarPopup());
    }

    // Made before it is put into its window, as a window under construction may do.
    void keepsTheFormatWhenTheDirectionChangesLater()
    {
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        // Created without a parent, the picker takes the window's right-to-left direction only at
        // setParent, so the text must not depend on the direction at construction.
        auto* picker = new DatePicker;
        picker->setCustomFormat(LongFormat);
        picker->setValue(QDate(2023, 12, 1));
        picker->setParent(&window);
        QVERIFY(picker->isRightToLeft());
        QCOMPARE(shownText(*picker), QStringLiteral("الجمعة 01 / 12 ( ديسمبر ) / 2023 م"));

        // A later switch to left to right leaves the text unchanged.
        window.setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(shownText(*picker), QStringLiteral("الجمعة 01 / 12 ( ديسمبر ) / 2023 م"));
    }

    // The program turns the whole application right to left at start-up.
    void keepsTheFormatWhenTheApplicationTurnsRightToLeft()
    {
        DatePicker picker;
        picker.setCustomFormat(ShortFormat);
        picker.setValue(QDate(2023, 12, 1));
        // The direction is read and restored before the checks, so a failing check cannot leave
        // the application right to left for the tests that follow.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        const bool rightToLeft = picker.isRightToLeft();
        const QString text = shownText(picker);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY(rightToLeft);
        QCOMPARE(text, QStringLiteral("الجمعة 01 / 12 / 2023 م"));
    }

    void changeComesFromTheUserOnly()
    {
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        DatePicker picker(&window);
        picker.setCustomFormat(LongFormat);
        QSignalSpy change(&picker, &DatePicker::Change);
        QSignalSpy dateChanged(&picker, &QDateEdit::dateChanged);

        // Both code paths emit dateChanged, yet neither may emit Change.
        picker.setValue(QDate(2024, 5, 7));
        picker.setDate(QDate(2024, 5, 8));
        QCOMPARE(dateChanged.count(), 2);
        QCOMPARE(change.count(), 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QDate seen;
        // The handler reads Value during the signal, so the new date must already be in place when
        // Change fires.
        connect(&picker, &DatePicker::Change, this, [&] { seen = picker.Value(); });
        const QDate before = picker.Value();
        // Key_Up steps the section under the cursor, which counts as a change made by the user.
        QTest::keyClick(&picker, Qt::Key_Up);
        QVERIFY(picker.Value() != before);
        QCOMPARE(change.count(), 1);
        QCOMPARE(seen, picker.Value());
    }

    // A handler that moves its own picker from code does not run itself again.
    void setValueInsideTheHandlerIsQuiet()
    {
        DatePicker picker;
        picker.setCustomFormat(ShortFormat);
        picker.setValue(QDate(2024, 1, 10));
        int runs = 0;
        // Within its own handler setValue emits no Change, so the handler runs exactly once and
        // its date is the one that remains.
        connect(&picker, &DatePicker::Change, this, [&] {
            ++runs;
            picker.setValue(QDate(2000, 1, 1));
        });
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QTest::keyClick(&picker, Qt::Key_Down);
        QCOMPARE(runs, 1);
        QCOMPARE(picker.Value(), QDate(2000, 1, 1));
    }

    void typedDayRaisesChange()
    {
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        DatePicker picker(&window);
        picker.setCustomFormat(ShortFormat);
        picker.setValue(QDate(2024, 5, 7));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        picker.setFocus(Qt::TabFocusReason);
        QSignalSpy change(&picker, &DatePicker::Change);

        // The user selects the day's digits and types over them.
        QLineEdit* edit = picker.findChild<QLineEdit*>();
        // Selecting "07" puts the cursor in the day section so the typed digits replace it; 19 May
        // 2024 is a Sunday, so the day name must be recomputed too.
        edit->setSelection(edit->text().indexOf("07"), 2);
        QTest::keyClicks(&picker, "19");
        QCOMPARE(picker.Value(), QDate(2024, 5, 19));
        // More than one Change is allowed, since the digits arrive one key at a time.
        QVERIFY(change.count() >= 1);
        QCOMPARE(shownText(picker), QStringLiteral("الأحد 19 / 05 / 2024 م"));
    }

    void calendarPickRaisesChange()
    {
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        window.resize(400, 60);
        DatePicker picker(&window);
        picker.setCustomFormat(LongFormat);
        picker.setGeometry(10, 10, 380, 30);
        picker.setValue(QDate(2024, 5, 7));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy change(&picker, &DatePicker::Change);

        // The drop-down button sits at the left edge in a right-to-left window.
        QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(6, picker.height() / 2));
        QCalendarWidget* calendar = picker.calendarWidget();
        // The popup opens after the click has been handled, so visibility is polled rather than
        // checked once.
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), QDate(2024, 5, 7));
        // Arabic month and day names, though a popup takes no locale from its box.
        QCOMPARE(calendar->locale(), platform::arabicLocale());
        auto* view = calendar->findChild<QTableView*>();
        QVERIFY(view);
        QTest::keyClick(view, Qt::Key_Down); // a week later
        // Return accepts the highlighted day and closes the popup, which must then report 14 May
        // and raise Change.
        QTest::keyClick(view, Qt::Key_Return);

        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(picker.Value(), QDate(2024, 5, 14));
        QVERIFY(change.count() >= 1);
    }
};

SURBELAN_TEST_MAIN(TestDatePicker)
#include "TestDatePicker.moc"
