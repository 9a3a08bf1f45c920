#pragma once

#include "Database.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace platform
{

// What a control bound to a data source receives on each Refresh: the field names, then the rows.
class DataConsumer
{
public:
    virtual ~DataConsumer() = default;
    virtual void beginData(const QStringList& fieldNames) = 0;
    virtual void addRow(const Statement& row) = 0;
    virtual void endData() = 0;
};

// A query data source: keeps the last statement given to it with its bound values, and Refresh runs
// it again on the shared connection and refills every grid and list bound to it.
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    ~DataSource() override;

    // Stands for pointing the data source at the data file: the one shared connection.
    void setDatabase(Database* db) { m_db = db; }
    Database* database() const { return m_db; }

    void setRecordSource(const QString& sql, const Params& params = {});
    QString recordSource() const { return m_sql; }
    Params recordSourceParams() const { return m_params; }

    // Runs the statement; the bound controls are refilled only when it runs. Throws DbError, and
    // RuntimeError when no connection is set.
    void Refresh();
    // Rows of the last Refresh.
    int RecordCount() const { return m_recordCount; }
    // The result as a recordset (the statement is run again).
    platform::Recordset Recordset() const;

    void bind(DataConsumer* consumer);
    void unbind(DataConsumer* consumer);

signals:
    void refreshed();

private:
    Database* m_db = nullptr;
    QString m_sql;
    Params m_params;
    int m_recordCount = 0;
    QList<DataConsumer*> m_consumers;
};

} // namespace platform
