/*
 * Tests the program's MsgBox and InputBox in two modes. With DialogQueue enabled, the answers are
 * scripted in advance and each box is recorded. With it disabled, real Qt dialogs open and are
 * driven from a timer that finds the active modal widget. init and cleanup clear the queue and
 * turn it on and off around each test, so the real-dialog tests disable it first. A queued answer
 * of the wrong kind ends the process, so those cases run this same binary again as a child with
 * --answer-mismatch, and main sends that flag to runMismatch before QTest starts. The last test
 * checks that ProgramStyle keeps icons off dialog buttons when the underlying style would add
 * them.
 */
#include "Application.h"
#include "MessageBox.h"
#include "ProgramStyle.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace platform;

namespace
{

// The captions the boxes' buttons are expected to carry. They are compared as exact text, both for
// the button lists and for choosing the button to click.
const QString Ok = QStringLiteral("موافق");
const QString Cancel = QStringLiteral("إلغاء الأمر");
const QString Yes = QStringLiteral("نعم");
const QString No = QStringLiteral("لا");

// Runs act on the next modal dialog once it is up; the box under test is running its own loop then.
void onNextModal(std::function<void(QWidget*)> act)
{
    // The timer is heap-allocated and has no parent, because the caller goes straight into the
    // blocking MsgBox or InputBox. The timer then fires inside that box's own modal loop and
    // deletes itself with deleteLater once it has acted.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        // Until the box is up there is no modal widget, so the timer keeps polling every 10 ms.
        if (!modal)
            return;
        // Stopping before act runs means that closing the dialog, or a later modal, cannot trigger
        // a second run of act.
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

// A platform's style that puts a standard icon beside every dialog button's caption, as Qt does
// under X without a desktop's theme.
class IconsOnButtons : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Only this hint is forced on. Every other hint goes to the base style unchanged.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Sorts a copy so that button sets can be compared without depending on the order the platform
// lays the buttons out in.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Filled inside the timer callback and checked in the test method after MsgBox returns, so every
// comparison happens in the test method itself.
struct SeenBox {
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
    QStringList buttons;
    QString defaultButton;
};

} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Clearing first keeps answers or records left over from an earlier test out of this one.
        DialogQueue::clear();
        DialogQueue::enable();
    }
    void cleanup()
    {
        DialogQueue::disable();
        DialogQueue::clear();
    }

    void queuedAnswersAreTakenInOrderAndRecorded()
    {
        // The prompt mixes \r and \r\n line breaks. shown[0].prompt must return it exactly as
        // given.
        const QString question = QStringLiteral("لا يوجد رصيد\r المبلغ\r\nفهل تريد ؟");
        const int questionStyle = vbYesNo | vbExclamation | vbMsgBoxRight | vbMsgBoxRtlReading;
        // Answers and inputs are queued in the same order as the calls below take them. The empty
        // input stands for a cancelled input box, so InputBox returns an empty string.
        DialogQueue::queueAnswer(vbNo);
        DialogQueue::queueInput(QStringLiteral("12.5"));
        DialogQueue::queueAnswer(vbCancel);
        DialogQueue::queueInput(QString());
        DialogQueue::queueAnswer(vbOK);
        // pending counts both kinds together: three answers and two inputs make 5.
        QCOMPARE(DialogQueue::pending(), 5);

        QCOMPARE(MsgBox(question, questionStyle, QStringLiteral("رصيد الصندوق")), int(vbNo));
        QCOMPARE(InputBox(QStringLiteral("أدخل سعر البيع للصنف - قلم"), QStringLiteral("سعر البيع"),
                          QStringLiteral("3")),
                 QStringLiteral("12.5"));
        QCOMPARE(MsgBox(QStringLiteral("second"), vbYesNoCancel), int(vbCancel));
        QCOMPARE(InputBox(QStringLiteral("cancelled")), QString());
        QCOMPARE(MsgBox(QStringLiteral("done"), vbInformation, QString()), int(vbOK));

        const QList<DialogQueue::Shown> shown = DialogQueue::shown();
        QCOMPARE(shown.size(), 5);
        const QStringList kinds{"MsgBox", "InputBox", "MsgBox", "InputBox", "MsgBox"};
        for (int i = 0; i < shown.size(); ++i)
            QCOMPARE(shown[i].kind, kinds[i]);
        // The prompt is kept as the program gave it, line breaks and all.
        QCOMPARE(shown[0].prompt, question);
        QCOMPARE(shown[0].title, QStringLiteral("رصيد الصندوق"));
        QCOMPARE(shown[0].style, questionStyle);
        QCOMPARE(shown[1].prompt, QStringLiteral("أدخل سعر البيع للصنف - قلم"));
        QCOMPARE(shown[1].title, QStringLiteral("سعر البيع"));
        QCOMPARE(shown[2].prompt, QStringLiteral("second"));
        // With the title left out, the recorded title is the application's display name. A title
        // given as empty stays empty, as the next check shows.
        QCOMPARE(shown[2].title, QGuiApplication::applicationDisplayName()); // left out
        QCOMPARE(shown[4].title, QString());                                 // given empty
        QCOMPARE(shown[2].style, int(vbYesNoCancel));
        QCOMPARE(shown[4].style, int(vbInformation));
        // Every queued item was used and no box had to fall back to its default.
        QCOMPARE(DialogQueue::pending(), 0);
        QCOMPARE(DialogQueue::unanswered(), 0);
    }

    void unansweredBoxTakesItsDefaultButton_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("result");
        // Nothing is queued, so each box returns its default button. The second and third
        // default-button flags pick later buttons, and a third default on a two-button box falls
        // back to the first.
        QTest::newRow("ok only") << int(vbOKOnly | vbCritical) << int(vbOK);
        QTest::newRow("ok/cancel") << int(vbOKCancel) << int(vbOK);
        QTest::newRow("ok/cancel, second") << int(vbOKCancel | vbDefaultButton2) << int(vbCancel);
        QTest::newRow("yes/no") << int(vbYesNo | vbQuestion) << int(vbYes);
        QTest::newRow("yes/no, second") << int(vbYesNo | vbDefaultButton2) << int(vbNo);
        QTest::newRow("yes/no/cancel, second") << int(vbYesNoCancel | vbDefaultButton2) << int(vbNo);
        QTest::newRow("yes/no/cancel, third") << int(vbYesNoCancel | vbDefaultButton3) << int(vbCancel);
        QTest::newRow("third of two is the first") << int(vbYesNo | vbDefaultButton3) << int(vbYes);
        QTest::newRow("journal's question") << 1572916 << int(vbYes);
    }
    void unansweredBoxTakesItsDefaultButton()
    {
        QFETCH(int, style);
        QFETCH(int, result);
        QCOMPARE(MsgBox(QStringLiteral("?"), style), result);
        // A box that took its default still counts as shown, and it is also counted once in
        // unanswered.
        QCOMPARE(DialogQueue::unanswered(), 1);
        QCOMPARE(DialogQueue::shown().size(), 1);
    }

    void unansweredInputBoxIsCancelled()
    {
        DialogQueue::queueAnswer(vbYes);
        QCOMPARE(MsgBox(QStringLiteral("answered"), vbYesNo), int(vbYes));
        // With no input queued, InputBox returns an empty string rather than its proposed text, so
        // it behaves as cancelled.
        QCOMPARE(InputBox(QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("proposed")), QString());
        QCOMPARE(MsgBox(QStringLiteral("not answered"), vbOKOnly), int(vbOK));
        // The input box and the last message box both went without a queued answer, which makes 2.
        QCOMPARE(DialogQueue::unanswered(), 2);
        QCOMPARE(DialogQueue::shown().size(), 3);
        QCOMPARE(DialogQueue::shown().at(1).kind, QStringLiteral("InputBox"));
    }

    void clearForgetsShownAndQueued()
    {
        DialogQueue::queueAnswer(vbYes);
        MsgBox(QStringLiteral("answered"), vbYesNo);
        MsgBox(QStringLiteral("unanswered"), vbOKOnly);
        DialogQueue::queueAnswer(vbNo);
        // clear drops the shown records, the unanswered count and the still-queued vbNo, but
        // leaves the queue enabled.
        DialogQueue::clear();
        QCOMPARE(DialogQueue::shown().size(), 0);
        QCOMPARE(DialogQueue::unanswered(), 0);
        QCOMPARE(DialogQueue::pending(), 0);
        QVERIFY(DialogQueue::isEnabled());
    }

    // A queued answer the box cannot give means the test lost step with the program: it must stop.
    void wrongAnswerStopsTheProgram_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("text for a message box") << "text-for-msgbox";
        QTest::newRow("button for an input box") << "button-for-inputbox";
        QTest::newRow("button the box lacks") << "yes-for-ok-box";
    }
    void wrongAnswerStopsTheProgram()
    {
        QFETCH(QString, mode);
        QProcess child;
        // Runs this same executable again. main sees the flag and calls runMismatch instead of the
        // test runner.
        child.start(QCoreApplication::applicationFilePath(), {"--answer-mismatch", mode});
        QVERIFY(child.waitForFinished(60000));
        // The queue must end the child abnormally rather than return. Its error output has to name
        // DialogQueue and quote the box's prompt.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QString err = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(err.contains("DialogQueue") && err.contains("the prompt"), qPrintable(err));
    }

    // --- Boxes actually shown ---

    void messageBoxShowsTheStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QVariant>("title"); // an invalid value: left out
        QTest::addColumn<QString>("action"); // "esc", "close" or the text of the button to click
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("rightToLeft");

        // Escape gives OK on an OK-only box, Cancel where there is a cancel button, and No on a
        // yes/no box.
        QTest::newRow("ok only, esc") << int(vbOKOnly) << QVariant() << "esc" << int(vbOK) << QStringList{Ok}
                                      << Ok << int(QMessageBox::NoIcon) << false;
        QTest::newRow("ok/cancel critical, esc")
            << int(vbOKCancel | vbCritical) << QVariant("خطأ") << "esc" << int(vbCancel)
            << QStringList{Ok, Cancel} << Ok << int(QMessageBox::Critical) << false;
        QTest::newRow("yes/no question, esc gives no")
            << int(vbYesNo | vbQuestion | vbMsgBoxRtlReading) << QVariant("سؤال") << "esc" << int(vbNo)
            << QStringList{Yes, No} << Yes << int(QMessageBox::Question) << true;
        // An empty title is given explicitly, and the window is closed instead of a key being
        // pressed. Closing a box that has a cancel button gives Cancel.
        QTest::newRow("yes/no/cancel, third, closed")
            << int(vbYesNoCancel | vbExclamation | vbDefaultButton3 | vbMsgBoxRight) << QVariant("")
            << "close" << int(vbCancel) << QStringList{Yes, No, Cancel} << Cancel << int(QMessageBox::Warning)
            << true;
        QTest::newRow("yes/no, second, yes clicked")
            << int(vbYesNo | vbInformation | vbDefaultButton2) << QVariant("t") << Yes << int(vbYes)
            << QStringList{Yes, No} << No << int(QMessageBox::Information) << false;
        QTest::newRow("journal's question, no clicked")
            << 1572916 << QVariant("رصيد الصندوق") << No << int(vbNo) << QStringList{Yes, No} << Yes
            << int(QMessageBox::Warning) << true;
        QTest::newRow("missing data, ok clicked")
            << 1572912 << QVariant("نقص بيانات") << Ok << int(vbOK) << QStringList{Ok} << Ok
            << int(QMessageBox::Warning) << true;
    }
    void messageBoxShowsTheStyle()
    {
        QFETCH(int, style);
        QFETCH(QVariant, title);
        QFETCH(QString, action);
        QFETCH(int, result);
        QFETCH(QStringList, buttons);
        QFETCH(QString, defaultButton);
        QFETCH(int, icon);
        QFETCH(bool, rightToLeft);

        // With the queue off, MsgBox opens a real QMessageBox and the timer below answers it.
        DialogQueue::disable();
        SeenBox seen;
        onNextModal([&seen, action](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // Any other modal is closed so that the blocking call returns and the test does not
            // hang.
            if (!box) {
                modal->close();
                return;
            }
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.format = box->textFormat();
            seen.icon = box->icon();
            seen.direction = box->layoutDirection();
            for (QAbstractButton* b : box->buttons())
                seen.buttons << b->text();
            if (box->defaultButton())
                seen.defaultButton = box->defaultButton()->text();
            if (action == "esc") {
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (action == "close") {
                box->close();
            } else {
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == action)
                        b->click();
            }
        });
        // An invalid QVariant in the table means the title argument is left out (nullopt), which
        // is different from an empty title.
        const std::optional<QString> given =
            title.isValid() ? std::optional<QString>(title.toString()) : std::nullopt;
        // The text has a bare \r, a \r\n, markup and an ampersand. The box must show both breaks
        // as \n and show the markup literally.
        const int answer = MsgBox(QStringLiteral("سطر\rسطر\r\n<b>نص</b> & تم"), style, given);

        QCOMPARE(answer, result);
        // Left out means the display name is shown. Empty only needs to look blank after trimming.
        // Any other title must match exactly.
        if (!given)
            QCOMPARE(seen.title, QGuiApplication::applicationDisplayName());
        else if (given->isEmpty())
            QVERIFY2(seen.title.trimmed().isEmpty(), qPrintable(seen.title));
        else
            QCOMPARE(seen.title, *given);
        QCOMPARE(seen.text, QStringLiteral("سطر\nسطر\n<b>نص</b> & تم"));
        // Plain text format is what keeps the <b> tags from being rendered.
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(int(seen.icon), icon);
        QCOMPARE(seen.direction, rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        QCOMPARE(sorted(seen.buttons), sorted(buttons));
        QCOMPARE(seen.defaultButton, defaultButton);
        // With the queue disabled, real boxes leave no record.
        QCOMPARE(DialogQueue::shown().size(), 0); // the queue was off: nothing recorded
    }

    void inputBoxReturnsTheTextOrNothing_data()
    {
        QTest::addColumn<QString>("action"); // "ok", "cancel" or "esc"
        QTest::addColumn<QString>("result");
        QTest::newRow("typed and ok") << "ok"
                                      << "12.5";
        QTest::newRow("cancel") << "cancel"
                                << "";
        QTest::newRow("esc") << "esc"
                             << "";
    }
    void inputBoxReturnsTheTextOrNothing()
    {
        QFETCH(QString, action);
        QFETCH(QString, result);

        DialogQueue::disable();
        QString title, label, proposed;
        QStringList buttons;
        onNextModal([&, action](QWidget* dialog) {
            title = dialog->windowTitle();
            // The label is kept only if it is plain text. Otherwise a marker is stored so that the
            // label comparison below fails.
            if (auto* l = dialog->findChild<QLabel*>())
                label = l->textFormat() == Qt::PlainText ? l->text() : QStringLiteral("<not plain>");
            auto* edit = dialog->findChild<QLineEdit*>();
            auto* box = dialog->findChild<QDialogButtonBox*>();
            if (!edit || !box) {
                dialog->close();
                return;
            }
            proposed = edit->text();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            // The proposed text is replaced by 12.5 before acting. OK must return the typed text,
            // and cancel or Escape must return an empty string despite it.
            edit->clear();
            QTest::keyClicks(edit, "12.5");
            if (action == "ok")
                box->button(QDialogButtonBox::Ok)->click();
            else if (action == "cancel")
                box->button(QDialogButtonBox::Cancel)->click();
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        const QString answer = InputBox(QStringLiteral("أدخل سعر البيع\r\n<i>x</i>"),
                                        QStringLiteral("سعر البيع"), QStringLiteral("3.50"));

        QCOMPARE(answer, result);
        QVERIFY(answer.isEmpty() == result.isEmpty());
        QCOMPARE(title, QStringLiteral("سعر البيع"));
        // The \r\n becomes \n and the <i> markup stays as literal text.
        QCOMPARE(label, QStringLiteral("أدخل سعر البيع\n<i>x</i>"));
        QCOMPARE(proposed, QStringLiteral("3.50"));
        QCOMPARE(sorted(buttons), sorted({Ok, Cancel}));
    }

    // Over a platform's style that puts icons on dialog buttons, the boxes' buttons show their
    // caption alone: the program's message box, its input box and Qt's own.
    void buttonsShowTheirCaptionAlone()
    {
        // Control case: a bare button box under the icon-adding style does get icons, which proves
        // the forced hint takes effect.
        IconsOnButtons platformStyle;
        QDialogButtonBox plain(QDialogButtonBox::Ok);
        plain.setStyle(&platformStyle);
        plain.addButton(QDialogButtonBox::Cancel);
        QVERIFY(!plain.button(QDialogButtonBox::Cancel)->icon().isNull());

        DialogQueue::disable();
        // ProgramStyle wraps the icon-adding style. QApplication takes ownership of a style passed
        // to setStyle.
        QApplication::setStyle(new ProgramStyle(new IconsOnButtons));
        QStringList withIcons;
        int boxes = 0;
        // Counts each box seen and collects the captions of any push buttons that carry an icon,
        // then closes the box so the blocking call returns.
        const auto lookAtButtons = [&](QWidget* modal) {
            ++boxes;
            for (QPushButton* button : modal->findChildren<QPushButton*>()) {
                if (!button->icon().isNull())
                    withIcons << button->text();
            }
            modal->close();
        };
        // The watcher is armed again before each blocking call, because it stops after the first
        // modal it handles.
        onNextModal(lookAtButtons);
        MsgBox(QStringLiteral("سؤال"), vbYesNoCancel | vbQuestion | vbMsgBoxRtlReading);
        onNextModal(lookAtButtons);
        InputBox(QStringLiteral("سعر البيع"));
        onNextModal(lookAtButtons);
        QMessageBox::warning(nullptr, QString(), QStringLiteral("!"), QMessageBox::Ok | QMessageBox::Cancel);
        // Puts back a plain ProgramStyle so that later tests do not run over the icon-adding
        // style.
        QApplication::setStyle(new ProgramStyle);

        QCOMPARE(boxes, 3);
        QCOMPARE(withIcons, QStringList());
    }
};

// The mismatch cases run in a child process, since they end it.
static int runMismatch(const QString& mode)
{
    // Queues an answer the box cannot use: text for a message box, a button for an input box, or a
    // button the box does not have. The call after it is expected to end the process.
    DialogQueue::enable();
    if (mode == "text-for-msgbox") {
        DialogQueue::queueInput(QStringLiteral("x"));
        MsgBox(QStringLiteral("the prompt"), vbYesNo);
    } else if (mode == "button-for-inputbox") {
        DialogQueue::queueAnswer(vbOK);
        InputBox(QStringLiteral("the prompt"));
    } else {
        DialogQueue::queueAnswer(vbYes);
        MsgBox(QStringLiteral("the prompt"), vbOKOnly);
    }
    return 0; // not reached when the queue does its job
}

int main(int argc, char** argv)
{
    Application app(argc, argv);
    // argc is checked before argv[2] is read. Only the exact flag in first position switches to
    // mismatch mode.
    if (argc > 2 && qstrcmp(argv[1], "--answer-mismatch") == 0)
        return runMismatch(QString::fromLocal8Bit(argv[2]));
    TestMessageBox test;
    // A custom main is used because Application has to exist, and the flag has to be checked,
    // before qExec runs the test slots.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "TestMessageBox.moc"
