#include "DataSource.h"

#include "Errors.h"
#include "ProgressWindow.h"
#include "WorkAside.h"

#include <QElapsedTimer>
#include <QScopedValueRollback>
#include <algorithm>

namespace platform
{

namespace
{

constexpr int AllRows = std::numeric_limits<int>::max();
// While rows are asked for: the windows paint after each part of this long.
constexpr int PartMs = 150;
// Past this, the progress window shows the rows listed.
constexpr int ProgressAfterMs = 500;

} // namespace

DataSource::DataSource(QObject* parent) : QObject(parent)
{
    m_nextSlice.setSingleShot(true);
    m_nextSlice.setInterval(0);
    connect(&m_nextSlice, &QTimer::timeout, this, &DataSource::listNextSlice);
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

    const bool byPlace = slices && sortsEveryRow(m_sql, m_params);

    m_filled = m_consumers;
    for (DataConsumer* consumer : std::as_const(m_filled))
        consumer->beginData(names);
    m_recordCount = 0;
    m_slices = std::move(slices);
    m_byPlace = byPlace;
    const int ms = m_slices ? SliceMs : 0;
    feedFilled(
        [&] {
            Statement part = std::move(statement);
            // Sorted once, the first rows too are listed by their places.
            return byPlace ? readSliceByPlace(firstRows, ms) : stepRows(part, firstRows, ms);
        },
        &DataConsumer::endData);
    // Down to a row deep in the listing, the rows come in slices, the windows painting between two.
    if (m_slices && m_recordCount < firstRows)
        listSlicesUpTo(firstRows);
}

void DataSource::setSliceSize(int rows, int ms)
{
    m_sliceRows = rows;
    m_sliceMs = ms;
}

// The engine's plan says when it sorts: no index gives the rows in the order asked.
bool DataSource::sortsEveryRow(const QString& sql, const Params& params) const
{
    Statement plan = m_db->prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
    while (plan.step()) {
        if (plan.text(plan.columnCount() - 1) == u"USE TEMP B-TREE FOR ORDER BY")
            return true;
    }
    return false;
}

void DataSource::listNextSlice()
{
    m_nextSlice.stop();
    // While rows are asked for, their own slices come one after another.
    if (m_listingOn)
        return;
    // Lent to work aside, the connection would refuse the slice: the rest waits for it to come back.
    // It waits as well while this thread waits for work: a slice that failed there would show its
    // message under the code that waits.
    if (m_slices && ((m_db && m_db->isLent()) || WorkAside::waiting())) {
        m_nextSlice.start(SliceMs);
        return;
    }
    guarded([this] { readSlice(m_sliceRows, m_sliceMs); });
}

bool DataSource::listEveryRow()
{
    if (!m_slices)
        return true;
    listSlicesUpTo(AllRows);
    return !m_slices && m_complete;
}

// Slice after slice until `rows` rows are listed or none is left. Between two the windows paint
// and what the user clicks or types is dropped, so nothing acts on a listing half-way, and another
// program's write waits for one slice at most.
void DataSource::listSlicesUpTo(int rows)
{
    const QScopedValueRollback<bool> listing(m_listingOn, true);
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<ProgressWindow> progress;
    while (m_slices && m_recordCount < rows) {
        guarded([&] { readSlice(std::min(m_sliceRows, rows - m_recordCount), PartMs); });
        if (!m_slices || m_recordCount >= rows)
            break;
        m_nextSlice.stop();
        if (!progress && clock.elapsed() >= ProgressAfterMs)
            progress =
                std::make_unique<ProgressWindow>(QStringLiteral("عرض السجلات"), QStringList{QString()});
        if (progress)
            progress->showStepText(QStringLiteral("تم عرض %1 سجل").arg(m_recordCount));
        WorkAside::runWaitingEvents();
    }
}

void DataSource::guarded(const std::function<void()>& part)
{
    if (m_guard)
        m_guard(part);
    else
        part();
}

// The next slice, after the last row listed.
void DataSource::readSlice(int rows, int ms)
{
    if (!m_slices)
        return;
    for (DataConsumer* consumer : std::as_const(m_filled))
        consumer->beginMoreData();
    feedFilled([&] { return m_byPlace ? readSliceByPlace(rows, ms) : readSliceAfterKeys(rows, ms); },
               &DataConsumer::endMoreData);
}

// Lists up to `rows` rows after the last one listed, for about `ms` when it is above 0, in
// statements that each resume after the last row and hold the file for SliceMs at most, so that a
// write waits no longer however long the part; true when rows are left.
bool DataSource::readSliceAfterKeys(int rows, int ms)
{
    QElapsedTimer clock;
    clock.start();
    const int start = m_recordCount;
    for (;;) {
        const int left = rows == AllRows ? AllRows : rows - (m_recordCount - start);
        Params params = m_params;
        Statement part =
            m_db->prepare(m_slices->after(m_lastKeys, left == AllRows ? 0 : left, params), params);
        if (!stepRows(part, left, ms > 0 ? std::min(ms, int(SliceMs)) : 0))
            return false;
        if (m_recordCount - start >= rows || (ms > 0 && clock.elapsed() >= ms))
            return true;
    }
}

// Lists up to `rows` rows of the order sorted once, for about `ms` when it is above 0, sorting it
// first when the listing begins; true when rows are left. The clock counts the sort, but a part
// always lists some rows. Each batch of IDs is a statement of its own, which holds the file for a
// few milliseconds.
bool DataSource::readSliceByPlace(int rows, int ms)
{
    QElapsedTimer clock;
    clock.start();
    if (!m_order) {
        m_order = sortedRest();
        m_orderAt = 0;
    }
    const std::vector<qint64>& order = *m_order;
    int listed = 0;
    // The statement of a whole batch of IDs is made once a slice and run again for the next.
    std::optional<Statement> batch;
    while (m_orderAt < order.size() && listed < rows) {
        if (ms > 0 && listed > 0 && clock.elapsed() >= ms)
            return true;
        const size_t count =
            std::min({order.size() - m_orderAt, size_t(SliceStatement::IdsAtOnce), size_t(rows - listed)});
        Params params = m_params;
        const QString sql = m_slices->atIds(std::span<const qint64>(order.data() + m_orderAt, count), params);
        if (count < size_t(SliceStatement::IdsAtOnce)) {
            Statement part = m_db->prepare(sql, params);
            stepRows(part, AllRows, 0);
        } else {
            if (batch)
                batch->bindAgain(params);
            else
                batch.emplace(m_db->prepare(sql, params));
            stepRows(*batch, AllRows, 0);
        }
        m_orderAt += count;
        listed += int(count);
    }
    return m_orderAt < order.size();
}

// The IDs of the rows after the last one listed, in the statement's order: sorted here when the keys
// are columns (KeyOrder), otherwise by the engine.
std::vector<qint64> DataSource::sortedRest() const
{
    Params params = m_params;
    std::vector<qint64> order;
    if (const std::optional<QList<KeyOrder::Key>> keys = m_slices->keyOrder()) {
        KeyOrder rows(*keys);
        for (Statement st = m_db->prepare(m_slices->keysAfter(m_lastKeys, params), params); st.step();)
            rows.add(st, 0);
        order = rows.sorted();
    } else {
        for (Statement st = m_db->prepare(m_slices->idsAfter(m_lastKeys, params), params); st.step();)
            order.push_back(st.value(0).toLongLong());
    }
    order.shrink_to_fit();
    return order;
}

// Lists one part of the rows into the controls (`list`: true when rows are left), and ends the
// part with `end`. Every statement is finished before anything else runs; then the next slice
// waits for the event loop, or the listing ends.
void DataSource::feedFilled(const std::function<bool()>& list, void (DataConsumer::*end)())
{
    bool more = false;
    try {
        more = list();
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
        // The first step may sort the whole result: the clock counts the rows listed.
        if (stepped == 0)
            clock.restart();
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
    m_byPlace = false;
    m_order.reset();
    m_orderAt = 0;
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
