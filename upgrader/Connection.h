#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace platform
{
class Database;
}

namespace upgrader
{

// The keys are settings of Vantrel, section "Data", so that a changed password needs no new build.
// Their defaults are the data file's password, shared with the bookkeeping program, and the
// password of the files whose transfers are renumbered. Never shown, never logged.
QByteArray DataKey();
QByteArray TransferKey();

// Opens the data file with the key; nullptr when the key does not open it (or it is no data file).
// Every other failure (a missing file, a locked one) throws.
std::unique_ptr<platform::Database> OpenWithKey(const QString& path, const QByteArray& key);

} // namespace upgrader
