#include "DataSource.h"

#include "Errors.h"
#include "WorkAside.h"

#include <QElapsedTimer>

namespace platform
{

namespace
{

constexpr int AllRows = std::numeric_limits<int>::max();

} // namespace

DataSource::DataSource(QObject* parent) : QObject(parent)
{
    m_nextSlice.setSingleShot(true);
    m_nextSlice.setInterval(0);
    connect(&m_nextSlice, &QTimer::timeout, this, &DataSource::listSlice);
}

DataSource::~DataSource() = default;

void DataSource::setRecordSource(const QString& sql, const Params& params)
{
    m_sql = sql;
    m_params = params;
}

void DataSource::Refresh()
{
    refreshInSlices(AllRows);
}

void DataSource::refreshInSlices(int firstRows)
{
    if (!m_db)
        throw RuntimeError(3078, QStringLiteral("The data source is not connected to the data file."));
    endListing(false);
    std::optional<SliceStatement> slices;
    if (firstRows < AllRows)
        slices = SliceStatement::of(m_sql);
    if (!slices)
        firstRows = AllRows;
    Params params = m_params;
    // Prepared first: a statement the engine refuses leaves the bound controls as they were.
    Statement statement = m_db->prepare(slices ? slices->after({}, firstRows, params) : m_sql, params);
    // A slice's statement selects the order keys after the fields.
    m_fieldCount = statement.columnCount() - (slices ? slices->keyCount() : 0);
    QStringList names;
    for (int i = 0; i < m_fieldCount; ++i)
        names << statement.columnName(i);

    m_filled = m_consumers;
    for (DataConsumer* consumer : std::as_const(m_filled))
        consumer->beginData(names);
    m_recordCount = 0;
    m_slices = std::move(slices);
    listPart(std::move(statement), firstRows, 0, &DataConsumer::endData);
}

void DataSource::listSlice()
{
    m_nextSlice.stop();
    // Lent to work aside, the connection would refuse the slice: the rest waits for it to come back.
    // It waits as well while this thread waits for work: a slice that failed there would show its
    // message under the code that waits.
    if (m_slices && ((m_db && m_db->isLent()) || WorkAside::waiting())) {
        m_nextSlice.start(SliceMs);
        return;
    }
    guarded([this] { listMore(SliceRows, SliceMs); });
}

bool DataSource::listRest()
{
    if (!m_slices)
        return true;
    guarded([this] { listMore(AllRows, 0); });
    return !m_slices && m_complete;
}

void DataSource::guarded(const std::function<void()>& part)
{
    if (m_guard)
        m_guard(part);
    else
        part();
}

// The next slice's statement, after the last row listed.
void DataSource::listMore(int rows, int ms)
{
    if (!m_slices)
        return;
    Params params = m_params;
    std::optional<Statement> statement;
    try {
        statement.emplace(
            m_db->prepare(m_slices->after(m_lastKeys, rows == AllRows ? 0 : rows, params), params));
    } catch (const RuntimeError&) {
        endListing(false);
        throw;
    }
    for (DataConsumer* consumer : std::as_const(m_filled))
        consumer->beginMoreData();
    listPart(std::move(*statement), rows, ms, &DataConsumer::endMoreData);
}

// Steps up to `rows` rows of the statement into the controls, for about `ms` when it is above 0, and
// ends the part with `end`. The statement is finished before anything else runs; then the next slice
// waits for the event loop, or the listing ends.
void DataSource::listPart(Statement&& statement, int rows, int ms, void (DataConsumer::*end)())
{
    bool more = false;
    try {
        Statement part = std::move(statement);
        more = stepRows(part, rows, ms);
    } catch (const RuntimeError&) {
        // A row that fails half-way still leaves every control with a consistent, partial listing.
        for (DataConsumer* consumer : std::as_const(m_filled))
            (consumer->*end)();
        endListing(false);
        throw;
    }
    const bool sliced = m_slices.has_value();
    for (DataConsumer* consumer : std::as_const(m_filled))
        (consumer->*end)();
    // A control told of the rows may have listed more, or listed anew, already.
    if (sliced != m_slices.has_value())
        return;
    if (!more || !sliced) {
        endListing(true);
        return;
    }
    m_nextSlice.start(0);
}

// Steps up to `rows` rows into the controls, for about `ms` when it is above 0; true when it stopped
// before the statement's end.
bool DataSource::stepRows(Statement& statement, int rows, int ms)
{
    const int keys = m_slices ? m_slices->keyCount() : 0;
    QElapsedTimer clock;
    clock.start();
    for (int stepped = 0; stepped < rows; ++stepped) {
        // The clock is read every few rows: a row takes a few microseconds.
        if (ms > 0 && stepped % 64 == 63 && clock.elapsed() >= ms)
            return true;
        if (!statement.step())
            return false;
        if (keys > 0) {
            m_lastKeys.resize(keys);
            for (int k = 0; k < keys; ++k)
                m_lastKeys[k] = statement.value(m_fieldCount + k);
            // Keys other than the ID can change under the listing and bring a row listed back.
            if (keys > 1) {
                const qint64 id = m_lastKeys.last().toLongLong();
                if (m_listedIds.contains(id))
                    continue;
                m_listedIds.insert(id);
            }
        }
        ++m_recordCount;
        for (DataConsumer* consumer : std::as_const(m_filled))
            consumer->addRow(statement);
    }
    return true;
}

void DataSource::endListing(bool complete)
{
    m_nextSlice.stop();
    m_slices.reset();
    m_lastKeys.clear();
    m_listedIds.clear();
    m_filled.clear();
    m_complete = complete;
    if (complete)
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
    m_filled.removeAll(consumer);
}

} // namespace platform
