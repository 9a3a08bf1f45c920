#pragma once

#include "Database.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <limits>
#include <optional>

namespace platform
{

// What a control bound to a data source receives on each Refresh: the field names, then the rows.
// A listing filled in slices (DataSource::RefreshInSlices) ends its first rows with endData as
// well; each later slice of rows then comes between beginMoreData and endMoreData.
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
class DataSource : public QObject, private Database::OpenRead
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
    // The same, but only the first firstRows rows are listed at once; the rest follow from the event
    // loop, a slice of about SliceMs at a time, so the window answers the keyboard and the mouse
    // while they arrive. The statement stays open meanwhile: a write on the connection lists the
    // rest first (see Database::OpenRead), so the listing is the file as it was when it began; a
    // later refresh, the data source's end and the connection's closing give the rest up.
    void RefreshInSlices(int firstRows);
    // Each slice makes the grid paint again: at 25 ms the whole listing took a third longer than
    // listed at once, at 50 ms about as long, and the window still answers within a blink.
    static constexpr int SliceMs = 50;
    // Whether rows of the last refresh are still to come.
    bool isListing() const { return m_open.has_value(); }
    // Lists at once the rows still to come, until `rows` are listed in all (every one by default).
    // Throws as Refresh does; a failure ends the listing with the rows listed before it.
    void ListRest(int rows = std::numeric_limits<int>::max());
    // Runs each later slice, and the rest listed before a write: the window's listing state, which
    // says when one fails and refuses the window's writes until it lists again. Without one a
    // failure raises to whoever runs the slice: the event loop's guard, or the write about to run.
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
    bool stepRows(int rows, int ms);
    void listMore(int rows, int ms);
    void listPart(int rows, int ms, void (DataConsumer::*end)());
    void listSlice();
    void endListing(bool complete);
    void giveUp();
    void finishBeforeWrite() override;
    void dropBeforeClose() override;

    Database* m_db = nullptr;
    QString m_sql;
    Params m_params;
    int m_recordCount = 0;
    QList<DataConsumer*> m_consumers;
    // The statement of a listing still under way, the connection holding it, and the controls it
    // fills (those bound when it began, less those unbound since).
    std::optional<Statement> m_open;
    Database* m_openOn = nullptr;
    QList<DataConsumer*> m_filled;
    QTimer m_nextSlice;
    SliceGuard m_guard;
};

} // namespace platform
