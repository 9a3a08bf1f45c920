/*
 * Reads typed numbers with Val and checks a list of boxes before a write, stopping at the first
 * box whose number cannot be read.
 */
#include "TypedNumbers.h"

#include "Convert.h"
#include "EngineMessages.h"
#include "Errors.h"
#include "MessageBox.h"

#include <QLineEdit>

namespace journal
{

std::optional<double> typedNumber(const QString& text)
{
    try {
        return platform::Val(text);
    } catch (const platform::OverflowError&) {
        return std::nullopt;
    }
}

bool NumbersReadable(const QList<QLineEdit*>& boxes)
{
    using namespace platform;
    // The boxes are checked in list order, so when two boxes cannot be read only the first takes
    // the focus, and the message shows once.
    for (QLineEdit* box : boxes) {
        if (typedNumber(box->text()))
            continue;
        box->setFocus();
        MsgBox(QStringLiteral("الرقم المكتوب في الخانة المحددة أكبر مما يمكن حسابه.\n") + nothingSavedText() +
                   QStringLiteral("\nصحح الرقم ثم أعد المحاولة."),
               vbOKOnly | vbCritical | vbMsgBoxRight | vbMsgBoxRtlReading, QStringLiteral("خطأ"));
        return false;
    }
    return true;
}

} // namespace journal
