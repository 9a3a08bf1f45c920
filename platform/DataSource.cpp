#include "DataSource.h"

#include "Errors.h"

#include <QElapsedTimer>

namespace platform
{

DataSource::DataSource(QObject* parent) : QObject(parent)
{
    m_nextSlice.setSingleShot(true);
    m_nextSlice.setInterval(0);
    connect(&m_nextSlice, &QTimer::timeout, this, &DataSource::listSlice);
}

DataSource::~DataSource()
{
    giveUp();
}

void DataSource::setRecordSource(const QString& sql, const Params& params)
{
    m_sql = sql;
    m_params = params;
}

void DataSource::Refresh()
{
    RefreshInSlices(std::numeric_limits<int>::max());
}

void DataSource::RefreshInSlices(int firstRows)
{
    if (!m_db)
        throw RuntimeError(3078, QStringLiteral("The data source is not connected to the data file."));
    giveUp();
    // Prepared first: a statement the engine refuses leaves the bound controls as they were.
    Statement statement = m_db->prepare(m_sql, m_params);
    QStringList names;
    for (int i = 0; i < statement.columnCount(); ++i)
        names << statement.columnName(i);

    m_filled = m_consumers;
    for (DataConsumer* consumer : std::as_const(m_filled))
        consumer->beginData(names);
    m_recordCount = 0;
    m_open.emplace(std::move(statement));
    m_openOn = m_db;
    listPart(firstRows, 0, &DataConsumer::endData);
}

void DataSource::listMore(int rows, int ms)
{
    if (!m_open)
        return;
    for (DataConsumer* consumer : std::as_const(m_filled))
        consumer->beginMoreData();
    listPart(rows, ms, &DataConsumer::endMoreData);
}

// Steps up to `rows` rows into the controls, for about `ms` when it is above 0, and ends the part
// with `end`; then the next slice waits for the event loop, or the listing ends.
void DataSource::listPart(int rows, int ms, void (DataConsumer::*end)())
{
    bool more = false;
    try {
        more = stepRows(rows, ms);
    } catch (const RuntimeError&) {
        // A row that fails half-way still leaves every control with a consistent, partial listing.
        for (DataConsumer* consumer : std::as_const(m_filled))
            (consumer->*end)();
        endListing(false);
        throw;
    }
    for (DataConsumer* consumer : std::as_const(m_filled))
        (consumer->*end)();
    if (!more) {
        endListing(true);
        return;
    }
    m_openOn->holdOpen(this);
    m_nextSlice.start();
}

// Steps up to `rows` more rows into the controls, for about `ms` when it is above 0; true while
// rows remain.
bool DataSource::stepRows(int rows, int ms)
{
    QElapsedTimer clock;
    clock.start();
    for (int listed = 0; listed < rows; ++listed) {
        // The clock is read every few rows: a row takes a few microseconds.
        if (ms > 0 && listed % 64 == 63 && clock.elapsed() >= ms)
            return true;
        if (!m_open->step())
            return false;
        ++m_recordCount;
        for (DataConsumer* consumer : std::as_const(m_filled))
            consumer->addRow(*m_open);
    }
    return true;
}

void DataSource::ListRest(int rows)
{
    if (m_open)
        listMore(rows - m_recordCount, 0);
}

void DataSource::listSlice()
{
    const auto slice = [this] { listMore(std::numeric_limits<int>::max(), SliceMs); };
    if (m_guard)
        m_guard(slice);
    else
        slice();
}

void DataSource::endListing(bool complete)
{
    m_nextSlice.stop();
    if (m_openOn)
        m_openOn->releaseOpen(this);
    m_openOn = nullptr;
    m_open.reset();
    m_filled.clear();
    if (complete)
        emit refreshed();
}

void DataSource::giveUp()
{
    if (m_open)
        endListing(false);
}

void DataSource::finishBeforeWrite()
{
    const auto rest = [this] { ListRest(); };
    if (m_guard)
        m_guard(rest);
    else
        rest();
}

void DataSource::dropBeforeClose()
{
    // The connection has let go of it already.
    m_openOn = nullptr;
    giveUp();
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
    m_filled.removeAll(consumer);
}

} // namespace platform
