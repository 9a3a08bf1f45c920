/*
 * Makes a data file with the layout used before the upgrade in a temporary folder, from a schema
 * script shaped by OldLayout and created with its key. A test can then add rows, set the page
 * header texts, read the raw bytes or open a connection of its own. Each write opens its own
 * connection and lets it go, so no connection stays open between a test's steps.
 */
#pragma once

// A data file of the layout before the upgrade: Main without Sundries, no table Class, PageHeader
// with short text fields that may be Null; optionally Transfers and Main.TransferNum. Header only:
// each test file here is its own program.

#include "Database.h"
#include "TestDataFile.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

namespace testsupport
{

// The default is the header row present, with no TransferNum and no Transfers; key is used both to
// create the file and for every later open.
struct OldLayout {
    bool pageHeaderRow = true; // the one header row (empty texts unless written)
    bool transferNum = false;  // Main.TransferNum
    bool transfers = false;    // table Transfers (ID, TransferNum), empty
    QByteArray key = QByteArrayLiteral("hd3rtyqemwcxi");
};

class OldDataFile
{
public:
    // m_path may use m_dir because m_dir is declared first, so the folder exists before the path
    // is built.
    explicit OldDataFile(const OldLayout& layout = OldLayout())
        : m_path(m_dir.filePath(QStringLiteral("Surbelan.mdb")))
    {
        // This connection lives only in the constructor and is released when it returns.
        auto db = platform::Database::create(m_path, layout.key);
        db->executeScript(schema(layout));
        // Without this row PageHeader is empty, and setHeader's UPDATE then has no row to change.
        if (layout.pageHeaderRow)
            db->executeScript(QStringLiteral("INSERT INTO PageHeader (Right1, Left1, Right2, Left2) "
                                             "VALUES ('', '', '', '');"));
        // Kept for open(), which reopens the file with the same key it was created with.
        m_key = layout.key;
    }

    QString path() const { return m_path; }
    // Without a trailing "/", unlike TestDataFile::folder.
    QString folder() const { return m_dir.path(); }
    // A new connection each time, so the file is closed between a test's steps.
    std::unique_ptr<platform::Database> open() const { return platform::Database::open(m_path, m_key); }

    qint64 insert(const QString& table, const QVariantMap& columns) const
    {
        // A connection opened for this one row and released once the row is written.
        return insertRow(*open(), table, columns);
    }
    void setHeader(const QVariantMap& texts) const
    {
        // Keys and values come in the same sorted order, so each "?" binds to its field. There is
        // no WHERE clause, so every PageHeader row is set.
        QStringList sets;
        for (const QString& field : texts.keys())
            sets << field + QStringLiteral(" = ?");
        open()->execute(QStringLiteral("UPDATE PageHeader SET ") + sets.join(QLatin1String(", ")),
                        texts.values());
    }
    QByteArray bytes() const
    {
        QFile file(m_path);
        // A file that cannot be opened gives empty bytes, not an error.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QString schema(const OldLayout& layout)
    {
        // %1 comes right after LastCase, so when TransferNum is asked for it becomes Main's last
        // column with its leading comma; otherwise the column list closes there.
        QString sql = QStringLiteral(R"(
CREATE TABLE Main (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TheDate TEXT,
    Name TEXT,
    Comming REAL DEFAULT 0,
    Export REAL DEFAULT 0,
    Cash INTEGER NOT NULL DEFAULT 0,
    BillNum INTEGER DEFAULT 0,
    BillType INTEGER NOT NULL DEFAULT 0,
    Class TEXT,
    Count INTEGER DEFAULT 0,
    Price REAL DEFAULT 0,
    Type TEXT,
    Notes TEXT,
    LastCase TEXT NOT NULL DEFAULT ''%1
);
CREATE INDEX MainTheDate ON Main (TheDate);
CREATE INDEX MainName ON Main (Name);
CREATE INDEX MainClass ON Main (Class);
CREATE INDEX MainBillNum ON Main (BillNum);
CREATE TABLE PageHeader (
    Right1 TEXT CHECK (length(Right1) <= 255),
    Left1 TEXT CHECK (length(Left1) <= 255),
    Right2 TEXT CHECK (length(Right2) <= 255),
    Left2 TEXT CHECK (length(Left2) <= 255)
);
CREATE VIEW Goods AS
SELECT 0 AS GoodsValue, 0 AS LastPrice, Sum(Count) AS Counts, Class, 0 AS Num
FROM Main WHERE Class <> '' GROUP BY Class;
CREATE VIEW Qdebtor AS
SELECT 'Debtors' AS GroupF, Sum(Export) - Sum(Comming) AS Total, Name
FROM Main WHERE Name <> '' AND (Type = 'دفعة' OR Cash = 0)
GROUP BY Name HAVING Sum(Export) > Sum(Comming);
CREATE VIEW QCriditor AS
SELECT 'Creditors' AS GroupF, Sum(Comming) - Sum(Export) AS Total, Name
FROM Main WHERE Name <> '' AND (Type = 'دفعة' OR Cash = 0)
GROUP BY Name HAVING Sum(Export) < Sum(Comming);
)")
                          .arg(layout.transferNum ? QStringLiteral(",\n    TransferNum INTEGER") : QString());
        // Transfers is added after the views, as a statement of its own.
        if (layout.transfers)
            sql += QStringLiteral(
                "CREATE TABLE Transfers (ID INTEGER PRIMARY KEY AUTOINCREMENT, TransferNum INTEGER);\n");
        return sql;
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_key;
};

} // namespace testsupport
