#include "Connection.h"

#include "Database.h"
#include "Errors.h"
#include "Settings.h"
#include "Sqlite.h"

namespace upgrader
{

QByteArray DataKey()
{
    return platform::GetSetting(QStringLiteral("Vantrel"), QStringLiteral("Data"), QStringLiteral("Key"),
                                QStringLiteral("hd3rtyqemwcxi"))
        .toUtf8();
}

QByteArray TransferKey()
{
    return platform::GetSetting(QStringLiteral("Vantrel"), QStringLiteral("Data"),
                                QStringLiteral("TransferKey"), QStringLiteral("glitempodura"))
        .toUtf8();
}

std::unique_ptr<platform::Database> OpenWithKey(const QString& path, const QByteArray& key)
{
    try {
        return platform::Database::open(path, key);
    } catch (const platform::DbError& e) {
        // A wrong key and a file that is no database look the same to the engine.
        if ((e.number() & 0xff) == SQLITE_NOTADB)
            return nullptr;
        throw;
    }
}

} // namespace upgrader
