#pragma once

// Another program's mass deletion: one DELETE of 10,000 movements through a plain connection, on a
// copy of the history with the totals' triggers and on one without them.

#include "ColdWarm.h"
#include "DataFile.h"
#include "Database.h"
#include "Program.h"
#include "ProgramFolder.h"
#include "ShopHistory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace bench
{

class MassDeletion
{
public:
    QList<Operation> operations()
    {
        QList<Operation> ops;
        const QString withTotals = QStringLiteral("another program deletes 10,000 rows");
        for (const bool totals : {true, false}) {
            Operation deletion{totals ? withTotals : withTotals + QStringLiteral(", no totals kept"),
                               0,
                               0,
                               [] {},
                               [this] {
                                   m_copy->execute(
                                       QStringLiteral("DELETE FROM Main WHERE ID BETWEEN ? AND ?"),
                                       {FirstDeleted, FirstDeleted + Deleted - 1});
                               },
                               [this] { return m_deletedNote; }};
            deletion.beforeEach = [this, totals] { freshCopy(totals); };
            if (!totals) {
                deletion.baseOf = withTotals;
                deletion.ratioTarget = 3;
            }
            ops << deletion;
        }
        return ops;
    }

private:
    // 10,000 movements in a row, from the middle of the history: a tenth of them the busiest party's,
    // a fifth the busiest class's, as in any stretch of it.
    static constexpr int FirstDeleted = 500001, Deleted = 10000;

    // A fresh copy of the history for each run, open in another program's connection; without the
    // totals, every trigger of the file dropped.
    void freshCopy(bool totals)
    {
        m_copy.reset();
        if (!m_copies)
            m_copies = std::make_unique<QTemporaryDir>(
                QDir(platform::programFolder()).filePath(QStringLiteral("../deletion-XXXXXX")));
        const QString file = m_copies->filePath(data::DataFileName);
        QFile::remove(file);
        if (!QFile::copy(platform::programFolder() + data::DataFileName, file))
            qFatal("cannot copy the history to %s", qPrintable(file));
        m_copy = platform::Database::open(file, core::dataFileKey());
        if (!totals)
            dropTriggers(*m_copy, QStringLiteral("1"));
        platform::Recordset rs = m_copy->openRecordset(
            QStringLiteral(
                "SELECT count(*), sum(Class = ?), sum(Name = ?) FROM Main WHERE ID BETWEEN ? AND ?"),
            {BusiestClass, BusiestParty, FirstDeleted, FirstDeleted + Deleted - 1});
        m_deletedNote = QStringLiteral("%1 rows deleted: %2 of the busiest class, %3 of the busiest party")
                            .arg(rs.Fields(0).number())
                            .arg(rs.Fields(1).number())
                            .arg(rs.Fields(2).number());
    }

    std::unique_ptr<QTemporaryDir> m_copies;
    std::unique_ptr<platform::Database> m_copy;
    QString m_deletedNote;
};

} // namespace bench
