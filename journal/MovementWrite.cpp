/*
 * Holds the write helpers of the journal windows: a write to Main that reports an engine failure,
 * a count reader that keeps counts within 16 bits, and the message shown when a correction meets
 * the wrong row.
 */
#include "MovementWrite.h"

#include "Convert.h"
#include "EngineMessages.h"
#include "Errors.h"
#include "MessageBox.h"
#include "Program.h"

#include <QLineEdit>

namespace journal
{

std::optional<int> WriteToMain(const QString& failedText, const QString& sql, const platform::Params& values)
{
    using namespace platform;
    try {
        // With no open database the write fails as error 91, so the user sees the same failure
        // message as for an engine error and nothing is returned.
        if (!core::DB)
            throw RuntimeError(91, QStringLiteral("Object variable not set"));
        return core::DB->execute(sql, values);
    } catch (const RuntimeError& e) {
        MsgBox(failureText(failedText, e), vbOKOnly | vbCritical | vbMsgBoxRight | vbMsgBoxRtlReading,
               QStringLiteral("خطأ"));
        return std::nullopt;
    }
}

bool TypedCount(QLineEdit* box, bool negative, int16_t* count)
{
    using namespace platform;
    try {
        // A count beyond any number is outside the range as well.
        const double typed = Val(box->text());
        *count = CInt(negative ? -typed : typed);
        return true;
    } catch (const OverflowError&) {
        MsgBox(QStringLiteral("العدد يجب أن يكون بين -32768 و 32767"),
               vbOKOnly | vbCritical | vbMsgBoxRight | vbMsgBoxRtlReading, QStringLiteral("خطأ"));
        box->setFocus();
        return false;
    }
}

void SelectTheRowAgain()
{
    using namespace platform;
    MsgBox(QStringLiteral("الصف المحدد في الجدول ليس الصف المعروض في خانات الإدخال، لذلك لم يتم تعديل أي "
                          "شيء.\nاختر الصف المطلوب في الجدول مرة أخرى، ثم عدّل بياناته واضغط \"تعديل\"."),
           vbOKOnly | vbExclamation | vbMsgBoxRight | vbMsgBoxRtlReading, QStringLiteral("تعديل"));
}

} // namespace journal
