/*
 * Renumbers Main.TransferNum to the ID of the matching Transfers row, after checks that each
 * return their own outcome before any change. The step callback gets 0, 1 and 2 in turn, matching
 * the three labels of RenumberSteps. The update, the marker table and its timestamp row are all
 * written under one transaction object, and commit is called only after all three.
 */
#include "Renumber.h"

#include "Connection.h"
#include "Database.h"
#include "Transaction.h"

#include <QDateTime>

namespace upgrader
{

QStringList RenumberSteps()
{
    return {QStringLiteral("فتح قاعدة البيانات والتحقق منها"),
            QStringLiteral("تحديث أرقام التحويلات في الحركات"), QStringLiteral("حفظ التغييرات")};
}

RenumberOutcome RenumberTransfers(const QString& path, const QByteArray& key,
                                  const std::function<void(int)>& step)
{
    step(0);
    std::unique_ptr<platform::Database> db = OpenWithKey(path, key);
    if (!db)
        return RenumberOutcome::WrongKey;
    // Checked first, so a file already renumbered reports that even when its Transfers table has
    // changed since.
    if (db->tableExists(RenumberedMark))
        return RenumberOutcome::AlreadyRenumbered;
    if (!db->tableExists(QStringLiteral("Transfers")))
        return RenumberOutcome::NoTransfersTable;
    // LIMIT 1 keeps the emptiness test to a single row.
    if (db->openRecordset(QStringLiteral("SELECT ID FROM Transfers LIMIT 1")).RecordCount() == 0)
        return RenumberOutcome::NoTransfers;
    if (!db->columnNames(QStringLiteral("Main")).contains(QStringLiteral("TransferNum"), Qt::CaseInsensitive))
        return RenumberOutcome::NoTransferNum;

    step(1);
    platform::Transaction transaction(*db);
    // One statement: a row renumbered from 1 to 2 is not taken again for the 2 -> 1 of another row.
    db->execute(QStringLiteral("UPDATE Main SET TransferNum = (SELECT T.ID FROM Transfers AS T "
                               "WHERE T.TransferNum = Main.TransferNum ORDER BY T.ID LIMIT 1) "
                               "WHERE TransferNum IN (SELECT TransferNum FROM Transfers)"));
    db->execute(QStringLiteral("CREATE TABLE %1 (RenumberedAt TEXT)").arg(RenumberedMark));
    db->execute(QStringLiteral("INSERT INTO %1 (RenumberedAt) VALUES (?)").arg(RenumberedMark),
                {QDateTime::currentDateTime().toString(Qt::ISODate)});
    step(2);
    transaction.commit();
    return RenumberOutcome::Renumbered;
}

} // namespace upgrader
