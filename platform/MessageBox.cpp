/*
 * Shows modal message and input boxes, or, while the test queue is enabled, records each box and
 * answers it from a queue instead; MsgBox and InputBox choose the path on each call. The style
 * integer is read as bit fields: the low three bits choose the buttons, bits 4 to 6 the icon, bits
 * 8 and 9 the default button, and two high flags the reading direction. Both paths and every
 * DialogQueue function share one static Queue, whose answers are taken first in, first out. A
 * queued answer that does not fit its box ends the program.
 */
#include "MessageBox.h"

#include "TitleBar.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <variant>

namespace platform
{

namespace
{

const QString OkText = QStringLiteral("موافق");
const QString CancelText = QStringLiteral("إلغاء الأمر");
const QString YesText = QStringLiteral("نعم");
const QString NoText = QStringLiteral("لا");

// The callers build their texts with CR and CRLF; Qt breaks lines at LF only.
QString withLineBreaks(QString text)
{
    // CRLF is replaced first: replacing lone CRs first would turn each CRLF into two LFs and an
    // empty line. Example: "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString shownTitle(const std::optional<QString>& title)
{
    // A title left out takes the application's display name; a given title, an empty one too,
    // passes unchanged, so an empty title reaches setTitle and shows blank.
    return title ? *title : QGuiApplication::applicationDisplayName();
}

// The X11 platform puts the program's name into a title bar whose text is empty; one blank keeps
// an empty title empty.
void setTitle(QWidget& box, const QString& title)
{
    box.setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
}

// The buttons of a style in their documented order (the default-button flags count in it).
QList<int> buttonsOf(int style)
{
    // Values 1, 3 and 4 have their own sets of buttons; every other value, 0 included, gives OK
    // alone. The icon and default-button flags lie above these bits, so vbOKCancel + vbQuestion
    // (33) still gives OK and Cancel.
    switch (style & 0x7) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    default:
        return {vbOK};
    }
}

int defaultAnswer(int style)
{
    const QList<int> buttons = buttonsOf(style);
    // Bits 8 and 9 hold the zero-based index of the default button. Example: vbYesNoCancel +
    // vbDefaultButton2 = 259 gives index 1, so vbNo; vbYesNo + vbDefaultButton3 = 516 asks for
    // index 2 of two buttons and falls back to the first, vbYes.
    const int index = (style & 0x300) >> 8;
    return index < buttons.size() ? buttons.at(index) : buttons.first();
}

// Esc and the close button: Cancel where there is one, else No, else OK.
int escapeAnswer(int style)
{
    // A vbYesNo box therefore closes with vbNo, and an OK-only box with vbOK.
    const QList<int> buttons = buttonsOf(style);
    if (buttons.contains(vbCancel))
        return vbCancel;
    if (buttons.contains(vbNo))
        return vbNo;
    return vbOK;
}

bool readsRightToLeft(int style)
{
    // Either flag lays the whole box out right to left.
    return style & (vbMsgBoxRtlReading | vbMsgBoxRight);
}

QMessageBox::Icon iconOf(int style)
{
    // The field holds 16, 32, 48 or 64; its other values (80, 96, 112) show no icon.
    switch (style & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton standardButton(int answer)
{
    // Any answer other than Cancel, Yes or No maps to Ok, as it does in buttonText, so the two
    // stay paired for every button buttonsOf can give.
    switch (answer) {
    case vbCancel:
        return QMessageBox::Cancel;
    case vbYes:
        return QMessageBox::Yes;
    case vbNo:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QString buttonText(int answer)
{
    switch (answer) {
    case vbCancel:
        return CancelText;
    case vbYes:
        return YesText;
    case vbNo:
        return NoText;
    default:
        return OkText;
    }
}

// --- The boxes as the user sees them ---

// A box answers with its buttons and closes with Esc or its close button; it cannot be resized.
void onlyItsCloseButton(QWidget& box)
{
    // The flags are set before exec, so the box is first shown with them; onlyCloseInTitleBar is
    // called after they are in place.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    onlyCloseInTitleBar(box);
}

void buildMessageBox(QMessageBox& box, const QString& prompt, int style, const QString& title)
{
    setTitle(box, title);
    // Plain text keeps characters such as < and & in a prompt literal.
    box.setTextFormat(Qt::PlainText);
    box.setText(withLineBreaks(prompt));
    box.setIcon(iconOf(style));
    box.setLayoutDirection(readsRightToLeft(style) ? Qt::RightToLeft : Qt::LeftToRight);
    // Buttons are added in buttonsOf order, and each caption is replaced with one of the fixed
    // texts above.
    for (int answer : buttonsOf(style))
        box.addButton(standardButton(answer))->setText(buttonText(answer));
    // The default and escape buttons go through the same mapping, so each names a button that was
    // just added.
    box.setDefaultButton(standardButton(defaultAnswer(style)));
    box.setEscapeButton(box.button(standardButton(escapeAnswer(style))));
}

int runMessageBox(const QString& prompt, int style, const QString& title)
{
    // The box is parented to the active window when there is one; exec blocks until it closes.
    QMessageBox box(QApplication::activeWindow());
    buildMessageBox(box, prompt, style, title);
    onlyItsCloseButton(box);
    box.exec();
    // A clicked button maps back to its answer; any other outcome falls back to the answer Esc
    // gives.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return vbOK;
    case QMessageBox::Cancel:
        return vbCancel;
    case QMessageBox::Yes:
        return vbYes;
    case QMessageBox::No:
        return vbNo;
    default:
        return escapeAnswer(style);
    }
}

QString runInputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    QDialog dialog(QApplication::activeWindow());
    setTitle(dialog, title);
    onlyItsCloseButton(dialog);

    // Each widget is parented to the dialog on the stack, which deletes it when the function
    // returns.
    auto* label = new QLabel(&dialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(withLineBreaks(prompt));

    auto* edit = new QLineEdit(defaultText, &dialog);
    // The default text is selected, so typing replaces it.
    edit->selectAll();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(OkText);
    buttons->button(QDialogButtonBox::Cancel)->setText(CancelText);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);

    // The text is read while the dialog still exists; Cancel, Esc and the close button all give a
    // null string.
    return dialog.exec() == QDialog::Accepted ? edit->text() : QString();
}

// --- Answers queued by tests ---

using Answer = std::variant<int, QString>;

// The test mode's state: the on flag, the answers in the order they will be taken (an int for a
// message box, a text for an input box, in one list), every box asked, and how many boxes found
// the list empty.
struct Queue {
    bool enabled = false;
    QList<Answer> answers;
    QList<DialogQueue::Shown> shown;
    int unanswered = 0;
};

Queue& queue()
{
    // Built on first use and shared by MsgBox, InputBox and every DialogQueue function for the
    // rest of the run.
    static Queue q;
    return q;
}

// A queued answer that does not fit the box asked means the test has lost step with the program;
// going on would only move the failure somewhere harder to read.
[[noreturn]] void answerMismatch(const DialogQueue::Shown& box, const QString& why)
{
    // By default qFatal ends the program after writing this message.
    qFatal("DialogQueue: %s for the %s \"%s\" (title \"%s\", style %d)", qPrintable(why),
           qPrintable(box.kind), qPrintable(box.prompt), qPrintable(box.title), box.style);
}

int queuedMsgBox(const QString& prompt, int style, const QString& title)
{
    Queue& q = queue();
    const DialogQueue::Shown box{QStringLiteral("MsgBox"), prompt, title, style};
    // Each box is recorded before it is answered, so shown() also lists the boxes that found no
    // answer.
    q.shown.append(box);
    if (q.answers.isEmpty()) {
        ++q.unanswered;
        return defaultAnswer(style);
    }
    const Answer answer = q.answers.takeFirst();
    if (!std::holds_alternative<int>(answer))
        answerMismatch(box, QStringLiteral("an input text was queued"));
    const int result = std::get<int>(answer);
    // The answer must be one of the box's own buttons: vbYes queued for a vbOKCancel box stops the
    // program.
    if (!buttonsOf(style).contains(result))
        answerMismatch(box, QStringLiteral("answer %1 is not one of its buttons").arg(result));
    return result;
}

QString queuedInputBox(const QString& prompt, const QString& title)
{
    Queue& q = queue();
    // An input box has no style, so 0 is recorded; a queued input box ignores the default text.
    const DialogQueue::Shown box{QStringLiteral("InputBox"), prompt, title, 0};
    q.shown.append(box);
    if (q.answers.isEmpty()) {
        ++q.unanswered;
        return QString();
    }
    const Answer answer = q.answers.takeFirst();
    if (!std::holds_alternative<QString>(answer))
        answerMismatch(box, QStringLiteral("a message-box answer was queued"));
    return std::get<QString>(answer);
}

} // namespace

int MsgBox(const QString& prompt, int style, const std::optional<QString>& title)
{
    // The title is resolved before either path is taken, so a recorded title is the one the title
    // bar would show.
    if (queue().enabled)
        return queuedMsgBox(prompt, style, shownTitle(title));
    return runMessageBox(prompt, style, shownTitle(title));
}

QString InputBox(const QString& prompt, const std::optional<QString>& title, const QString& defaultText)
{
    if (queue().enabled)
        return queuedInputBox(prompt, shownTitle(title));
    return runInputBox(prompt, shownTitle(title), defaultText);
}

namespace DialogQueue
{

void enable()
{
    queue().enabled = true;
}

void disable()
{
    queue().enabled = false;
}

bool isEnabled()
{
    return queue().enabled;
}

void queueAnswer(int msgBoxResult)
{
    // Message-box answers and input texts share one list, so a test must queue them in the order
    // the boxes come.
    queue().answers.append(msgBoxResult);
}

void queueInput(const QString& text)
{
    queue().answers.append(text);
}

QList<Shown> shown()
{
    // Returns a copy, which later boxes do not change.
    return queue().shown;
}

int unanswered()
{
    return queue().unanswered;
}

int pending()
{
    return queue().answers.size();
}

void clear()
{
    // The enabled flag is left as it is.
    Queue& q = queue();
    q.answers.clear();
    q.shown.clear();
    q.unanswered = 0;
}

} // namespace DialogQueue

} // namespace platform
