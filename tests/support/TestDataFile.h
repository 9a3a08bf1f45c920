#pragma once

#include "Database.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

namespace testsupport
{

// A fresh data file made from the schema, in a temporary folder of its own.
class TestDataFile
{
public:
    TestDataFile();

    platform::Database& db() { return *m_db; }
    // Hands the open connection over (to the program-wide state); db() is then unusable.
    std::unique_ptr<platform::Database> take() { return std::move(m_db); }
    QString path() const { return m_path; }
    QString folder() const; // with a trailing "/"

    // Writes one row; the columns are the map's keys. Returns the row's ID.
    qint64 insert(const QString& table, const QVariantMap& columns);
    qint64 insertMain(const QVariantMap& columns) { return insert(QStringLiteral("Main"), columns); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<platform::Database> m_db;
};

// Writes one row through any connection.
qint64 insertRow(platform::Database& db, const QString& table, const QVariantMap& columns);

// The indexes the schema makes (not the engine's own), by name: their names, or their statements.
QStringList indexNames(platform::Database& db);
QStringList indexDefinitions(platform::Database& db);

} // namespace testsupport
