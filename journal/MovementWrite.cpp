#include "MovementWrite.h"

#include "Errors.h"
#include "MessageBox.h"
#include "Program.h"

namespace journal
{

std::optional<int> WriteToMain(const QString& failedText, const QString& sql, const platform::Params& values)
{
    using namespace platform;
    try {
        if (!core::DB)
            throw RuntimeError(91, QStringLiteral("Object variable not set"));
        return core::DB->execute(sql, values);
    } catch (const RuntimeError& e) {
        MsgBox(failedText + QStringLiteral("\r\n") + e.description(),
               vbOKOnly | vbCritical | vbMsgBoxRight | vbMsgBoxRtlReading, QStringLiteral("خطأ"));
        return std::nullopt;
    }
}

} // namespace journal
