#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform
{
class Database;
}

namespace upgrader
{

// The index the upgrade gives Main for the ledgers.
extern const QString LedgerIndexSql;

// Told the number of each step of the work as it begins (ProgressWindow::startStep).
using StepReport = std::function<void(int)>;

// The labels of the upgrade's steps as the progress window shows them, in order.
QStringList UpgradeSteps();

// A file that has Main.Sundries or a table Class has been upgraded already.
bool IsUpgraded(platform::Database& db);

// The first free name beside the file: "<file>.bak", then "<file>.1.bak", "<file>.2.bak", ...
QString BackupPath(const QString& path);

// Copies the file to BackupPath and returns that path; throws RuntimeError when it cannot.
QString BackupDataFile(const QString& path);

// Brings the file to the layout of the bookkeeping program, all in one transaction: Main gets
// Sundries (0 on every row), Class is created empty, PageHeader's four texts become long texts
// holding the same values. Throws RuntimeError and leaves the file as it was on any failure.
void UpgradeLayout(
    platform::Database& db, const StepReport& step = [](int) {});

enum class UpgradeOutcome { Upgraded, AlreadyUpgraded, WrongKey };
struct UpgradeResult {
    UpgradeOutcome outcome;
    QString backupPath; // set when upgraded
};

// Opens the file with the key, checks its layout, backs it up and upgrades it.
UpgradeResult UpgradeDataFile(
    const QString& path, const QByteArray& key, const StepReport& step = [](int) {});

} // namespace upgrader
