#pragma once

#include <QByteArray>
#include <QString>

namespace upgrader
{

// The table whose presence marks a file as renumbered; the renumbering writes it in the same
// transaction, so a second run is refused.
inline const QString RenumberedMark = QStringLiteral("TransfersRenumbered");

enum class RenumberOutcome {
    Renumbered,
    WrongKey,
    NoTransfersTable,
    NoTransfers,
    NoTransferNum,
    AlreadyRenumbered
};

// Opens the file with the key and gives every Main row whose TransferNum is the TransferNum of a
// Transfers row that row's ID instead, all rows at once, in one transaction. When two Transfers
// rows share an old number, the one with the lower ID wins. Anything but Renumbered changes nothing.
RenumberOutcome RenumberTransfers(const QString& path, const QByteArray& key);

} // namespace upgrader
