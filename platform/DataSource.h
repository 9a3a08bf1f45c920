#pragma once

#include "Database.h"
#include "SliceStatement.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace platform
{

// What a control bound to a data source receives on each Refresh: the field names, then the rows.
// A listing filled in slices (DataSource::refreshInSlices) ends its first rows with endData as
// well; each later slice of rows then comes between beginMoreData and endMoreData. A row may hold
// more columns than the names given: a control reads the named fields only.
class DataConsumer
{
public:
    virtual ~DataConsumer() = default;
    virtual void beginData(const QStringList& fieldNames) = 0;
    virtual void addRow(const Statement& row) = 0;
    virtual void endData() = 0;
    virtual void beginMoreData() = 0;
    virtual void endMoreData() = 0;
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
    // RuntimeError when no connection is set. A listing still under way is given up first.
    void Refresh();
    // The same, but only the first firstRows rows are listed at once; the rest follow in slices
    // (SliceStatement), each a statement of its own that resumes after the last row listed, so that
    // no statement stays open between them: a write, here or in another program, never waits for
    // the rest. A slice comes when a bound grid shows its last row (listNextSlice) and otherwise from
    // the event loop, about SliceMs at a time, so the window answers the keyboard and the mouse
    // while they arrive. A row another program writes meanwhile shows when its place comes; none is
    // listed twice. A statement that cannot resume is listed whole at once. A later refresh and the
    // data source's end give the rest up; the connection must stay open until then.
    // First rows deep in the listing (a correction's row) come in parts as listEveryRow lists them. An
    // order no index serves is sorted once, here, as the IDs of its rows; every slice then lists
    // the rows of the next IDs, as the file holds them when it comes.
    void refreshInSlices(int firstRows);
    // Each slice makes the grid paint again: at 25 ms the whole listing took a third longer than
    // listed at once, at 50 ms about as long, and the window still answers within a blink.
    static constexpr int SliceMs = 50;
    // At most this many rows a slice: a statement ordered by other keys than the ID then keeps no
    // more rows in its sort, however long its result.
    static constexpr int SliceRows = 20000;
    // The rows and the time of each later slice (SliceRows, SliceMs unless set).
    void setSliceSize(int rows, int ms);
    // Whether rows of the last refresh are still to come.
    bool isListing() const { return m_slices.has_value(); }
    // Lists the next slice now, through the guard.
    void listNextSlice();
    // Lists every row still to come before it returns, through the guard: slice after slice, the
    // windows painting between two and the user's input dropped meanwhile; past half a second the
    // progress window shows the rows listed. True when every row is listed; false when that failed,
    // which the guard has dealt with (without one, it throws as Refresh does). A failure ends the
    // listing with the rows listed before it.
    bool listEveryRow();
    // Runs each later slice and the rest: the window's listing state, which says when one fails and
    // refuses the window's writes until it lists again. Without one a failure raises to whoever
    // runs the slice: the event loop's guard, or the caller of listEveryRow.
    using SliceGuard = std::function<void(const std::function<void()>& slice)>;
    void setSliceGuard(SliceGuard guard) { m_guard = std::move(guard); }

    // Rows listed by the last refresh so far.
    int RecordCount() const { return m_recordCount; }
    // The result as a recordset (the statement is run again).
    platform::Recordset Recordset() const;

    void bind(DataConsumer* consumer);
    void unbind(DataConsumer* consumer);

signals:
    // Every row of the last refresh is listed.
    void refreshed();

private:
    // Runs `list`, which adds rows to the controls filled, and tells them the rows' end with `end`.
    void feedFilled(const std::function<bool()>& list, void (DataConsumer::*end)());
    bool stepRows(Statement& statement, int rows, int ms);
    // One slice: at most `rows` rows, for about `ms`, from where the last one ended.
    void readSlice(int rows, int ms);
    bool sortsEveryRow(const QString& sql, const Params& params) const;
    bool readSliceByPlace(int rows, int ms);
    bool readSliceAfterKeys(int rows, int ms);
    std::vector<qint64> sortedRest() const;
    void listSlicesUpTo(int rows);
    void guarded(const std::function<void()>& part);
    void endListing(bool complete);

    Database* m_db = nullptr;
    QString m_sql;
    Params m_params;
    int m_recordCount = 0;
    QList<DataConsumer*> m_consumers;
    // While rows are still to come: the statement that resumes, the order keys of the last row
    // listed, the IDs listed when the order is by more than the ID (a row another program gives
    // later keys must not come twice), and the controls filled (those bound when the listing began,
    // less those unbound since).
    std::optional<SliceStatement> m_slices;
    QVariantList m_lastKeys;
    QSet<qint64> m_listedIds;
    // For an order no index serves, which each slice's statement would sort whole again: the IDs of
    // the rows, sorted once when the listing begins, and the place in them of the next row to list.
    bool m_byPlace = false;
    std::optional<std::vector<qint64>> m_order;
    size_t m_orderAt = 0;
    int m_fieldCount = 0;
    QList<DataConsumer*> m_filled;
    // Whether the last listing ended with its last row.
    bool m_complete = true;
    QTimer m_nextSlice;
    SliceGuard m_guard;
    int m_sliceRows = SliceRows;
    int m_sliceMs = SliceMs;
    // While listSlicesUpTo runs the slices.
    bool m_listingOn = false;
};

} // namespace platform
