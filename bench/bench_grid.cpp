// Fills a grid with a million rows of 13 short cells, through a bound refresh and through AddItem,
// and prints the time taken and the memory held.
//
//   QT_QPA_PLATFORM=offscreen bench_grid [bound|additem|both] [rows]
//
// Run one path per process for a clean peak: the peak resident size never goes down.

#include "BenchSupport.h"
#include "DataSource.h"
#include "Database.h"
#include "FlexGrid.h"
#include "GridStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

using platform::FlexGrid;

namespace
{

// Reads /proc/self/statm, whose second field is the resident size in pages, and turns it into
// megabytes: 25,600 pages of 4,096 bytes give 100 MB. It gives 0 when the file can't be opened or
// has fewer than two fields.
double currentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// With a null grid, as in main's "start" line, the rows and store columns print 0 and only the
// memory figures mean anything.
void report(const char* what, qint64 ms, const FlexGrid* grid)
{
    std::printf("%-34s %8lld ms   rows %8d   store %7.1f MB   resident %7.1f MB   peak %7ld MB\n", what,
                static_cast<long long>(ms), grid ? grid->Rows() : 0,
                grid ? double(grid->store().approximateBytes()) / (1024.0 * 1024.0) : 0.0, currentMb(),
                bench::peakMegabytes());
    std::fflush(stdout);
}

// Names, Days and Classes are picked by n % 10, n % 7 and n % 5 both in movementLine and in
// makeTable's SQL, so the two paths hold the same texts.
const char* const Names[] = {"محمد عبد الله", "علي حسن",   "أحمد كريم", "سعاد جميل", "حسين علي",
                             "فاطمة ناصر",    "كريم سالم", "ليلى عمر",  "يوسف خليل", "زينب طارق"};
const char* const Days[] = {"السبت", "الأحد", "الاثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة"};
const char* const Classes[] = {"سكر", "رز", "شاي", "طحين", "زيت"};

// One movement row as the cash listing shows it: 12 fields, the grid's column 0 making 13 cells.
QString movementLine(int n)
{
    // Day name, a two-digit day 01..28, a month 01..12 and a year 2015..2024. For n = 30 this
    // gives Days[2], day 03, month 07 and year 2015.
    const QString date = QStringLiteral("%1 %2 / %3 / %4")
                             .arg(QString::fromUtf8(Days[n % 7]))
                             .arg(n % 28 + 1, 2, 10, QLatin1Char('0'))
                             .arg(n % 12 + 1, 2, 10, QLatin1Char('0'))
                             .arg(2015 + n % 10);
    // The cells follow the statement's column order, Mark through Comming with ID last as n + 1,
    // after an empty cell for column 0. Each n % test matches its CASE in makeTable, so row n here
    // equals table row n + 1.
    const QStringList cells{QString(),
                            QString::fromUtf8(n % 3 ? "ذمم" : "نثريات"),
                            n % 4 ? QString() : QStringLiteral("note"),
                            date,
                            QString::number(n % 500 + 0.25),
                            QString::number(n % 40),
                            QString::fromUtf8(Classes[n % 5]),
                            QString::number(n % 9000),
                            QString::fromUtf8(Names[n % 10]),
                            QString::fromUtf8(n % 2 ? "دفعة" : "مصروف"),
                            QString::number((n * 37) % 100000),
                            QString::number((n * 53) % 70000 / 4.0),
                            QString::number(n + 1)};
    return cells.join(QLatin1Char('\t'));
}

// The same rows as a table, made in one statement.
void makeTable(platform::Database& db, int rows)
{
    // Builds "CASE n % count WHEN 0 THEN '…' … END" from the texts. They are pasted between single
    // quotes, so none may hold a quote.
    auto choice = [](const char* const* texts, int count) {
        QString sql = QStringLiteral("CASE n % ") + QString::number(count);
        for (int i = 0; i < count; ++i)
            sql += QStringLiteral(" WHEN ") + QString::number(i) + QStringLiteral(" THEN '") +
                   QString::fromUtf8(texts[i]) + QStringLiteral("'");
        return sql + QStringLiteral(" END");
    };
    // The recursive k counts n from 0 to rows - 1, giving IDs 1..rows, all inserted in one
    // transaction. Because "SELECT 0" always yields a row, rows = 0 still makes one row.
    db.executeScript(
        QStringLiteral(
            "CREATE TABLE M (ID INTEGER PRIMARY KEY, Mark TEXT, Notes TEXT, TheDate TEXT, Price REAL,"
            " Cnt INTEGER, Class TEXT, BillNum INTEGER, Name TEXT, Type TEXT, Export REAL,"
            " Comming REAL);"
            "BEGIN;"
            "WITH RECURSIVE k(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM k WHERE n < ") +
        QString::number(rows - 1) +
        QStringLiteral(") INSERT INTO M SELECT n + 1, CASE WHEN n % 3 = 0 THEN 'نثريات' ELSE 'ذمم' END,"
                       " CASE WHEN n % 4 = 0 THEN 'note' ELSE '' END, ") +
        choice(Days, 7) +
        QStringLiteral(" || ' ' || printf('%02d / %02d / %d', n % 28 + 1, n % 12 + 1, 2015 + n % 10),"
                       " n % 500 + 0.25, n % 40, ") +
        choice(Classes, 5) + QStringLiteral(", n % 9000, ") + choice(Names, 10) +
        QStringLiteral(", CASE WHEN n % 2 = 1 THEN 'دفعة' ELSE 'مصروف' END, (n * 37) % 100000,"
                       " ((n * 53) % 70000) / 4.0 FROM k;"
                       "COMMIT;"));
}

void benchBound(int rows)
{
    // The directory is declared before the database and the grid, so it is destroyed after them
    // and the file is only removed once nothing uses it.
    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    // The timer covers both creating the file and filling the table.
    auto db = platform::Database::create(dir.filePath(QStringLiteral("bench.db")), "bench-key");
    makeTable(*db, rows);
    std::printf("table of %d rows made in %lld ms\n", rows, static_cast<long long>(timer.elapsed()));

    const QString sql = QStringLiteral("SELECT Mark, Notes, TheDate, Price, Cnt, Class, BillNum, Name, Type,"
                                       " Export, Comming, ID FROM M ORDER BY ID");
    // The statement alone, to tell the engine's share from the grid's.
    timer.restart();
    {
        // Scoped so the statement is gone before the grid's refresh runs its own. The byte total
        // gives every read a printed result, and room is one buffer reused for each cell.
        platform::Statement st = db->prepare(sql);
        qint64 bytes = 0;
        QByteArray room;
        while (st.step())
            for (int i = 0; i < st.columnCount(); ++i)
                bytes += st.cellUtf8(i, room).size();
        std::printf("statement stepped, cells read       %8lld ms   (%lld bytes of text)\n",
                    static_cast<long long>(timer.elapsed()), static_cast<long long>(bytes));
    }

    // The source keeps only db.get(), so db must outlive it; it does, being declared earlier.
    platform::DataSource source;
    source.setDatabase(db.get());
    source.setRecordSource(sql);
    FlexGrid grid;
    grid.resize(1000, 700);
    grid.setDataSource(&source);
    report("before the refresh", 0, &grid);

    timer.restart();
    // Refreshed before the grid is shown, so this time leaves out painting.
    source.Refresh();
    report("bound refresh", timer.elapsed(), &grid);

    timer.restart();
    grid.show();
    QApplication::processEvents();
    report("shown and painted", timer.elapsed(), &grid);

    timer.restart();
    // Refreshed again with the grid on screen; processEvents lets the repaint count in the time.
    source.Refresh();
    QApplication::processEvents();
    report("second refresh, shown", timer.elapsed(), &grid);

    // What the totals routine does: read one column of every row through TextMatrix.
    timer.restart();
    double sum = 0;
    // Starts at row 1, past row 0. Column 11 is Comming, since column 0 is the empty cell.
    for (int r = 1; r < grid.Rows(); ++r)
        sum += grid.TextMatrix(r, 11).toDouble();
    report("sum of a column via TextMatrix", timer.elapsed(), &grid);
    std::printf("  (sum %.2f)\n", sum);

    // What the number formatting does: rewrite one column of every row, the grid on screen.
    timer.restart();
    // Column 10 is Export. Every write is made while the grid is shown, and the single
    // processEvents after the loop paints the result.
    for (int r = 1; r < grid.Rows(); ++r)
        grid.setTextMatrix(r, 10, grid.TextMatrix(r, 10) + QStringLiteral(".00"));
    QApplication::processEvents();
    report("rewrite a column via setTextMatrix", timer.elapsed(), &grid);

    timer.restart();
    // Scrolls to the last row and selects it from column 1 to the last column.
    grid.setTopRow(grid.Rows() - 1);
    grid.setRow(grid.Rows() - 1);
    grid.setCol(1);
    grid.setColSel(grid.Cols() - 1);
    QApplication::processEvents();
    report("select the last row, scroll there", timer.elapsed(), &grid);
}

void benchAddItem(int rows)
{
    QElapsedTimer timer;
    // Building the lines alone, to tell it from the grid's share.
    timer.start();
    // Summing the sizes gives the build a printed result. Its time can then be taken from the
    // AddItem figure.
    qint64 chars = 0;
    for (int n = 0; n < rows; ++n)
        chars += movementLine(n).size();
    std::printf("lines built alone                   %8lld ms   (%lld characters)\n",
                static_cast<long long>(timer.elapsed()), static_cast<long long>(chars));

    FlexGrid grid;
    grid.resize(1000, 700);
    grid.setCols(13);
    // Starting from one row makes each AddItem append after row 0. The grid is shown before the
    // loop, but nothing is painted until the processEvents after the report.
    grid.setRows(1);
    grid.show();
    QApplication::processEvents();
    timer.restart();
    for (int n = 0; n < rows; ++n)
        grid.AddItem(movementLine(n));
    report("AddItem, lines built on the way", timer.elapsed(), &grid);

    timer.restart();
    QApplication::processEvents();
    report("painted", timer.elapsed(), &grid);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("both");
    // A non-numeric count parses as 0, which still gives one table row on the bound path.
    const int rows = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1'000'000;
    report("start", 0, nullptr);
    if (mode == QLatin1String("bound") || mode == QLatin1String("both"))
        benchBound(rows);
    if (mode == QLatin1String("additem") || mode == QLatin1String("both"))
        benchAddItem(rows);
    return 0;
}
