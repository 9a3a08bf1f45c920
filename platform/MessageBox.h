#pragma once

#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace platform
{

// Style flags of a message box, added together.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbMsgBoxRight = 0x80000,
    vbMsgBoxRtlReading = 0x100000,
};

// The button a message box was closed with.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

// Shows a modal message box: plain text, CR and CRLF as line breaks, Arabic button texts.
// A title left out shows the program's name; an empty title leaves the title bar empty.
// Returns the button chosen.
int MsgBox(const QString& prompt, int style = vbOKOnly, const std::optional<QString>& title = std::nullopt);

// Asks for a line of text; Cancel gives "". The title as MsgBox takes it.
QString InputBox(const QString& prompt, const std::optional<QString>& title = std::nullopt,
                 const QString& defaultText = QString());

// Tests answer message and input boxes in advance instead of clicking them.
namespace DialogQueue
{

struct Shown {
    QString kind; // "MsgBox" or "InputBox"
    QString prompt;
    QString title; // as the title bar shows it: the program's name when the caller left it out
    int style = 0;
};

// From now on no box is shown: each takes the next queued answer and is recorded. A box with no
// answer queued takes its default button (an InputBox: Cancel) and counts as unanswered.
void enable();
void disable();
bool isEnabled();
void queueAnswer(int msgBoxResult);
void queueInput(const QString& text); // QString() stands for Cancel
QList<Shown> shown();
int unanswered();
int pending(); // answers still queued
void clear();  // forgets what was shown and queued

} // namespace DialogQueue

} // namespace platform
