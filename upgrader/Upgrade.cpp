/*
 * Upgrades a data file to the bookkeeping program's layout. UpgradeDataFile opens the file with
 * the key and stops when IsUpgraded finds either mark. Otherwise it copies the file to a free
 * backup name and hands over to UpgradeLayout. The Step values reach the report in the order of
 * UpgradeSteps' labels, from Opening (0) to Saving (5). UpgradeLayout makes every change under one
 * transaction, committed only after the PageHeader row is written back.
 */
#include "Upgrade.h"

#include "Connection.h"
#include "DB_UpdateModule.h"
#include "Database.h"
#include "Errors.h"
#include "Transaction.h"

#include <QFile>
#include <QFileInfo>

using namespace DB_UpdateModule;

namespace upgrader
{

namespace
{

const QString PageHeader = QStringLiteral("PageHeader");
// The INSERT below lists its columns and takes its values in this order.
const QStringList HeaderFields = {QStringLiteral("Left1"), QStringLiteral("Left2"), QStringLiteral("Right1"),
                                  QStringLiteral("Right2")};

enum Step { Opening, Backup, Sundries, LedgerIndex, ClassAndHeader, Saving };

} // namespace

// The ledgers of the bookkeeping program read Main through this index; without it they take three
// times as long on a large file. As the bookkeeping program's layout has it, so that its start-up
// has nothing to make again.
const QString LedgerIndexSql = QStringLiteral("CREATE INDEX IF NOT EXISTS MainLedger ON Main (Sundries, Name "
                                              "COLLATE NOCASE, Cash, Type, TheDate, Export, Comming)");

QStringList UpgradeSteps()
{
    return {QStringLiteral("فتح قاعدة البيانات والتحقق منها"),
            QStringLiteral("عمل نسخة احتياطية من قاعدة البيانات"),
            QStringLiteral("إضافة حقل النثريات إلى الحركات"),
            QStringLiteral("ترتيب الحركات لدفاتر الذمم"),
            QStringLiteral("إضافة جدول الأصناف وتحديث رأس الصفحة"),
            QStringLiteral("حفظ التغييرات")};
}

bool IsUpgraded(platform::Database& db)
{
    // Either mark is enough, so a file that has only one of them is still left alone.
    return db.columnNames(QStringLiteral("Main")).contains(QStringLiteral("Sundries"), Qt::CaseInsensitive) ||
           db.tableExists(QStringLiteral("Class"));
}

QString BackupPath(const QString& path)
{
    QString candidate = path + QStringLiteral(".bak");
    // For example, with f.db.bak and f.db.1.bak present, the loop returns f.db.2.bak.
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = QStringLiteral("%1.%2.bak").arg(path).arg(n);
    return candidate;
}

QString BackupDataFile(const QString& path)
{
    const QString backup = BackupPath(path);
    QFile file(path);
    // QFile::copy will not overwrite an existing file, and BackupPath chose a name that did not
    // exist.
    if (!file.copy(backup))
        throw platform::RuntimeError(
            75, QStringLiteral("تعذر عمل نسخة احتياطية من قاعدة البيانات في :\r%1\r(%2)\rلم يتم تحديث قاعدة "
                               "البيانات .")
                    .arg(backup, file.errorString()));
    return backup;
}

void UpgradeLayout(platform::Database& db, const StepReport& step)
{
    platform::Transaction transaction(db);

    step(Sundries);
    AddField(db, QStringLiteral("Main"), QStringLiteral("Sundries"), dbBoolean, -1);
    // Sets the new column on every existing row.
    db.execute(QStringLiteral("UPDATE Main Set Sundries=False"));
    step(LedgerIndex);
    // IF NOT EXISTS lets this step pass on a file that already has the index.
    db.execute(LedgerIndexSql);

    step(ClassAndHeader);
    CreateAutoIdTable(db, QStringLiteral("Class"));
    AddField(db, QStringLiteral("Class"), QStringLiteral("Name"), dbText, 50);
    AddField(db, QStringLiteral("Class"), QStringLiteral("SellPrice"), dbDouble, -1);

    // A file without a header row stops here (no current record), and everything above is undone.
    platform::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM PageHeader"));
    QVariantList texts;
    for (const QString& field : HeaderFields) {
        const platform::Field value = rs.Fields(field);
        // A null value is carried over as an empty text.
        texts << (value.isNull() ? QStringLiteral("") : value.text());
    }
    // The values are saved above because the columns are recreated next; they go back as a single
    // row.
    db.execute(QStringLiteral("DELETE * FROM PageHeader"));
    RecreateFields(db, PageHeader, HeaderFields, dbMemo);
    db.execute(QStringLiteral("INSERT INTO   PageHeader (Left1,Left2,Right1,Right2) Values(?,?,?,?)"), texts);

    step(Saving);
    transaction.commit();
}

UpgradeResult UpgradeDataFile(const QString& path, const QByteArray& key, const StepReport& step)
{
    step(Opening);
    std::unique_ptr<platform::Database> db = OpenWithKey(path, key);
    if (!db)
        return {UpgradeOutcome::WrongKey, QString()};
    // Checked before the backup, so an upgraded file gets no new copy.
    if (IsUpgraded(*db))
        return {UpgradeOutcome::AlreadyUpgraded, QString()};
    step(Backup);
    const QString backup = BackupDataFile(path);
    // If this throws, the backup made above stays on disk.
    UpgradeLayout(*db, step);
    return {UpgradeOutcome::Upgraded, backup};
}

} // namespace upgrader
