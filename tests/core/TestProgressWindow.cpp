/*
 * Checks the window shown during long work. Constructing it with a caption and a list of steps
 * shows it at once, laid out right to left, with its bar sized to the step count and the wait
 * cursor set for the whole application. Each startStep call shows that step's text. Destroying the
 * window, whether its scope ends normally or through an exception, removes both the window and the
 * cursor.
 */
#include "ProgressWindow.h"
#include "TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QtTest>
#include <stdexcept>

using core::ProgressWindow;

class TestProgressWindow : public QObject
{
    Q_OBJECT
private slots:
    void showsEachStepWithTheBusyCursor()
    {
        const QStringList steps{QStringLiteral("الخطوة الأولى"), QStringLiteral("الخطوة الثانية"),
                                QStringLiteral("الخطوة الثالثة")};
        {
            ProgressWindow progress(QStringLiteral("تجهيز ملف البيانات"), steps);
            QVERIFY(progress.isVisible());
            QCOMPARE(progress.windowTitle(), QStringLiteral("تجهيز ملف البيانات"));
            QCOMPARE(progress.layoutDirection(), Qt::RightToLeft);
            QCOMPARE(progress.pgsSteps->maximum(), 3);
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            for (int i = 0; i < steps.size(); ++i) {
                progress.startStep(i);
                QCOMPARE(progress.lblStep->text(), steps.at(i));
                // The bar counts the steps done before the current one, so step 0 reads 0 and the
                // last of three steps reads 2.
                QCOMPARE(progress.pgsSteps->value(), i);
            }
        }
        // The override cursor goes with the window when the block ends.
        QVERIFY(!QApplication::overrideCursor());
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
