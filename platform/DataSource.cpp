#include "DataSource.h"

#include "Errors.h"

namespace platform
{

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::~DataSource() = default;

void DataSource::setRecordSource(const QString& sql, const Params& params)
{
    m_sql = sql;
    m_params = params;
}

void DataSource::Refresh()
{
    if (!m_db)
        throw RuntimeError(3078, QStringLiteral("The data source is not connected to the data file."));
    // Prepared first: a statement the engine refuses leaves the bound controls as they were.
    Statement statement = m_db->prepare(m_sql, m_params);
    QStringList names;
    for (int i = 0; i < statement.columnCount(); ++i)
        names << statement.columnName(i);

    const QList<DataConsumer*> consumers = m_consumers;
    const auto endListing = [&consumers] {
        for (DataConsumer* consumer : consumers)
            consumer->endData();
    };
    for (DataConsumer* consumer : consumers)
        consumer->beginData(names);
    m_recordCount = 0;
    try {
        while (statement.step()) {
            ++m_recordCount;
            for (DataConsumer* consumer : consumers)
                consumer->addRow(statement);
        }
    } catch (const RuntimeError&) {
        // A row that fails half-way still leaves every control with a consistent, partial listing.
        endListing();
        throw;
    }
    endListing();
    emit refreshed();
}

Recordset DataSource::Recordset() const
{
    if (!m_db)
        throw RuntimeError(3078, QStringLiteral("The data source is not connected to the data file."));
    return m_db->openRecordset(m_sql, m_params);
}

void DataSource::bind(DataConsumer* consumer)
{
    if (!m_consumers.contains(consumer))
        m_consumers.append(consumer);
}

void DataSource::unbind(DataConsumer* consumer)
{
    m_consumers.removeAll(consumer);
}

} // namespace platform
