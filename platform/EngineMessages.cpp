/*
 * Turns a RuntimeError into the Arabic text the user reads, followed by a technical line. A
 * DbError is looked up in EngineCauses by its full or primary engine code. Any other error is
 * looked up in ProgramCauses by its exact number. Each kind has its own fallback text when nothing
 * matches. failureText stacks the caller's own sentence, the cause and the technical line, one per
 * line.
 */
#include "EngineMessages.h"

#include "Sqlite.h"

#include <QStringList>

namespace platform
{

namespace
{

// The texts are static UTF-16 literals with a terminating zero, which QString::fromUtf16 reads up
// to.
struct Cause {
    int code;
    const char16_t* text;
};

// Said of the engine's failure and of the program's own alike.
constexpr char16_t OutOfMemory[] = u"لا تكفي ذاكرة الجهاز. أغلق بعض البرامج ثم أعد المحاولة.";

// Extended codes first: the first entry whose code matches, extended or primary, wins.
constexpr Cause EngineCauses[] = {
    {SQLITE_READONLY_DBMOVED,
     u"ملف البيانات نُقل أو حُذف أثناء عمل البرنامج. أغلق البرنامج وتأكد من وجود الملف في مجلد البرنامج ثم "
     u"شغّله من جديد."},
    {SQLITE_NOTADB,
     u"ملف البيانات ليس ملف بيانات هذا البرنامج، أو أن مفتاحه في الإعدادات غير صحيح. تأكد من الملف ومن "
     u"المفتاح."},
    {SQLITE_BUSY,
     u"ملف البيانات مستخدم الآن من برنامج آخر (نسخة ثانية من البرنامج أو برنامج نسخ احتياطي). انتظر حتى "
     u"ينتهي أو أغلقه ثم أعد المحاولة."},
    {SQLITE_LOCKED, u"ملف البيانات مستخدم الآن من برنامج آخر. انتظر حتى ينتهي أو أغلقه ثم أعد المحاولة."},
    {SQLITE_READONLY,
     u"لا يمكن الكتابة في ملف البيانات: الملف للقراءة فقط. اجعل الملف قابلاً للكتابة ثم أعد المحاولة."},
    {SQLITE_CANTOPEN,
     u"تعذر فتح ملف البيانات أو ملف مؤقت بجانبه: الملف غير موجود أو المجلد للقراءة فقط. تأكد من وجود الملف "
     u"ومن صلاحية الكتابة في مجلده."},
    {SQLITE_PERM, u"لا توجد صلاحية للوصول إلى ملف البيانات. تأكد من صلاحيات الملف ومجلده."},
    {SQLITE_FULL, u"القرص ممتلئ. أفرغ مساحة على القرص ثم أعد المحاولة."},
    {SQLITE_IOERR,
     u"تعذرت القراءة من القرص أو الكتابة عليه. تأكد من القرص ومن وجود ملف البيانات ثم أعد المحاولة."},
    {SQLITE_CORRUPT,
     u"ملف البيانات تالف. لا تُدخل بيانات جديدة فيه، واستعد نسخة احتياطية منه أو اطلب المساعدة من فني."},
    {SQLITE_NOMEM, OutOfMemory},
    {SQLITE_CONSTRAINT, u"القيمة المدخلة غير مقبولة في ملف البيانات. صحح القيمة ثم أعد المحاولة."},
    {SQLITE_TOOBIG, u"النص المدخل أطول مما يقبله ملف البيانات. اختصره ثم أعد المحاولة."},
};

constexpr char16_t UnknownEngineCause[] =
    u"رفض محرك قاعدة البيانات العملية. أعد المحاولة، وإن تكرر الخطأ فاطلب المساعدة من فني.";

// The program's own run-time errors, by number.
constexpr Cause ProgramCauses[] = {
    {6, u"الرقم المدخل أكبر مما يمكن حسابه. صحح الرقم ثم أعد المحاولة."},
    {7, OutOfMemory},
    {53, u"الملف غير موجود. تأكد من وجوده في مجلد البرنامج."},
    {75, u"تعذر الوصول إلى ملف أو مجلد. تأكد من وجوده ومن صلاحية الكتابة فيه ومن وجود مساحة على القرص."},
    {91, u"ملف البيانات غير مفتوح. أغلق البرنامج وشغّله من جديد."},
    {94, u"قيمة فارغة في ملف البيانات حيث ينتظر البرنامج قيمة."},
    {3021, u"ملف البيانات ينقصه سجل ينتظره البرنامج."},
};

constexpr char16_t UnknownProgramCause[] =
    u"حدث خطأ غير متوقع. أعد المحاولة، وإن تكرر الخطأ فاطلب المساعدة من فني.";

} // namespace

QString causeText(const RuntimeError& error)
{
    // The kind of error picks the table, because one number can mean something different in each
    // table.
    if (dynamic_cast<const DbError*>(&error)) {
        const int code = error.number();
        for (const Cause& cause : EngineCauses) {
            // SQLite's extended codes keep the primary code in their low byte.
            // SQLITE_READONLY_DBMOVED matches its own entry first because it is listed before
            // SQLITE_READONLY, while an extended I/O code with no entry of its own falls to
            // SQLITE_IOERR through the masked comparison.
            if (cause.code == code || cause.code == (code & 0xff))
                return QString::fromUtf16(cause.text);
        }
        return QString::fromUtf16(UnknownEngineCause);
    }
    for (const Cause& cause : ProgramCauses) {
        // Program numbers match only exactly: 6 comes from OverflowError and 94 from
        // NullValueError.
        if (cause.code == error.number())
            return QString::fromUtf16(cause.text);
    }
    return QString::fromUtf16(UnknownProgramCause);
}

QString nothingSavedText()
{
    return QStringLiteral("لم يتم حفظ أي شيء.");
}

QString technicalText(const RuntimeError& error)
{
    // Only the engine's codes need saying whose they are.
    const QString code = dynamic_cast<const DbError*>(&error)
                             ? error.source() + u' ' + QString::number(error.number())
                             : QString::number(error.number());
    // An engine error with code 5 gives "(SQLCipher 5: …)" with the engine's message. An
    // OverflowError gives "(6: Overflow)", with no source.
    return QStringLiteral("(%1: %2)").arg(code, error.description());
}

QString failureText(const QString& what, const RuntimeError& error)
{
    QStringList lines;
    // An empty `what` is left out entirely, so the message starts with the cause and has no blank
    // first line.
    if (!what.isEmpty())
        lines << what;
    lines << causeText(error) << technicalText(error);
    // The result has two or three lines joined by '\n', in the order what, cause, technical line.
    return lines.join(u'\n');
}

} // namespace platform
