#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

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

// The labels of the renumbering's steps as the progress window shows them, in order.
QStringList RenumberSteps();

// Opens the file with the key and gives every Main row whose TransferNum is the TransferNum of a
// Transfers row that row's ID instead, all rows at once, in one transaction. When two Transfers
// rows share an old number, the one with the lower ID wins. Anything but Renumbered changes nothing.
// step is told the number of each step as it begins.
RenumberOutcome RenumberTransfers(
    const QString& path, const QByteArray& key, const std::function<void(int)>& step = [](int) {});

} // namespace upgrader
