-- The layout of the data file Surbelan.mdb. Booleans hold 1 or 0; dates are yyyy-MM-dd texts.
--
-- Collations. Nothing stored here names a collation or a function that only the programs register,
-- so the standard sqlcipher tool with the key can read and check any data file. Names and classes
-- (Main.Name, Main.Class, Class.Name) keep the plain collation, as in a file of the older layout that
-- Vantrel upgrades, so both kinds of file behave alike. Where names and classes are compared or
-- grouped, the statements, indexes and views say COLLATE NOCASE: Latin letters compare blind to
-- case and Arabic text as it is (NOCASE folds A-Z only). The Arabic order of the lists is the
-- collation `arabic` that the programs register and apply in their own ORDER BY clauses; it never
-- parts two texts that NOCASE finds equal.

CREATE TABLE Main (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TheDate TEXT,
    Name TEXT,
    Comming REAL DEFAULT 0,
    Export REAL DEFAULT 0,
    Cash INTEGER NOT NULL DEFAULT 0,
    Sundries INTEGER NOT NULL DEFAULT 0,
    BillNum INTEGER DEFAULT 0,
    BillType INTEGER NOT NULL DEFAULT 0,
    Class TEXT,
    Count INTEGER DEFAULT 0,
    Price REAL DEFAULT 0,
    Type TEXT,
    Notes TEXT,
    -- '' on every row but the opening balances: the listings select "LastCase <> 'LastBox'".
    LastCase TEXT NOT NULL DEFAULT ''
);

-- Surbelan6 makes every index and view below that a file lacks, or holds in another form, when it
-- opens the file (one upgraded by Vantrel has the older layout's, on fewer columns), so each is
-- written to run again harmlessly. An index serves a statement only when its collation is the one
-- the statement compares with: names and classes are indexed COLLATE NOCASE.
CREATE INDEX IF NOT EXISTS MainTheDate ON Main (TheDate);
-- Name and class carry what the journal's name list and stock check read, so neither reads the table.
-- A class's rows stand in date order with what tells a purchase and its price, so the stock card and
-- the capital balance find a class's last or first purchase without reading the table either.
CREATE INDEX IF NOT EXISTS MainName ON Main (Name COLLATE NOCASE, Cash, Type);
CREATE INDEX IF NOT EXISTS MainClass ON Main (Class COLLATE NOCASE, TheDate, Count, Cash, Comming, Export, LastCase, Price);
CREATE INDEX IF NOT EXISTS MainBillNum ON Main (BillNum);
-- Covers the ledgers' balances, so they never read the table itself.
CREATE INDEX IF NOT EXISTS MainLedger ON Main (Sundries, Name COLLATE NOCASE, Cash, Type, TheDate, Export, Comming);
-- The search by amount.
CREATE INDEX IF NOT EXISTS MainExport ON Main (Export, Cash);
CREATE INDEX IF NOT EXISTS MainComming ON Main (Comming, Cash);
-- The opening balances' rows of each kind, in the order they were entered.
CREATE INDEX IF NOT EXISTS MainLastCase ON Main (LastCase);

CREATE TABLE Class (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Name TEXT CHECK (length(Name) <= 50),
    SellPrice REAL
);

CREATE TABLE PageHeader (
    Right1 TEXT NOT NULL DEFAULT '',
    Left1 TEXT NOT NULL DEFAULT '',
    Right2 TEXT NOT NULL DEFAULT '',
    Left2 TEXT NOT NULL DEFAULT ''
);
INSERT INTO PageHeader DEFAULT VALUES;

-- Totals of Main that the engine keeps itself. Each table holds Main's rows grouped by the columns
-- of its key, exactly as they are stored: Rows, and under each summed column's name its Sum() over
-- the group (Null when every value is Null, as Sum gives) with the number of values behind it. The
-- triggers below change them in the same statement as every insert, correction and deletion of
-- Main, whoever writes (the program, Vantrel, or any other connection to the file), so they are never
-- out of date; a group whose last row goes is deleted. A statement over Main that groups by some of a
-- table's key columns and sums its summed columns gives the same over the table, reading a few
-- thousand rows instead of a million. Sums kept by adding and taking away carry the noise of
-- floating point: they are compared, as Main's sums are, at the cent. Surbelan6 makes and fills a
-- table that a file lacks, or holds in another form, when it opens the file; everything of a table
-- is named after it.
--
-- Each table is changed in one place: a row inserted into its view ...Change, whose Rows is 1 to add
-- a row of Main to its group and -1 to take it away. The triggers on Main only say which rows come
-- and go; a correction adds the new row before it takes the old one away, so a group it stays in is
-- kept.
--
-- The one write they miss: INSERT OR REPLACE (or UPDATE OR REPLACE) over an existing ID on a
-- connection without PRAGMA recursive_triggers, where the engine deletes the replaced row without
-- its triggers.

-- The cash box (and the credit side) day by day: the journal's balances, the cash-box check and the
-- capital balance.
CREATE TABLE IF NOT EXISTS DayTotals (
    TheDate TEXT,
    Cash INTEGER,
    Rows INTEGER NOT NULL,
    Comming REAL,
    CommingRows INTEGER NOT NULL,
    Export REAL,
    ExportRows INTEGER NOT NULL
);
-- Holds the sums too, so a balance reads the index alone.
CREATE INDEX IF NOT EXISTS DayTotalsKey ON DayTotals (Cash, TheDate, Comming, Export);
INSERT INTO DayTotals (TheDate, Cash, Rows, Comming, CommingRows, Export, ExportRows)
SELECT TheDate, Cash, count(*), Sum(Comming), count(Comming), Sum(Export), count(Export)
FROM Main GROUP BY TheDate, Cash;
CREATE VIEW IF NOT EXISTS DayTotalsChange AS SELECT TheDate, Cash, Rows, Comming, Export FROM DayTotals WHERE 0;
CREATE TRIGGER IF NOT EXISTS DayTotalsApply INSTEAD OF INSERT ON DayTotalsChange BEGIN
    INSERT INTO DayTotals (TheDate, Cash, Rows, CommingRows, ExportRows)
    SELECT new.TheDate, new.Cash, 0, 0, 0
    WHERE NOT EXISTS (SELECT 1 FROM DayTotals WHERE Cash IS new.Cash AND TheDate IS new.TheDate);
    UPDATE DayTotals SET Rows = Rows + new.Rows,
        Comming = CASE WHEN CommingRows + new.Rows * (new.Comming IS NOT NULL) = 0 THEN NULL
                       ELSE ifnull(Comming, 0) + new.Rows * ifnull(new.Comming, 0) END,
        CommingRows = CommingRows + new.Rows * (new.Comming IS NOT NULL),
        Export = CASE WHEN ExportRows + new.Rows * (new.Export IS NOT NULL) = 0 THEN NULL
                      ELSE ifnull(Export, 0) + new.Rows * ifnull(new.Export, 0) END,
        ExportRows = ExportRows + new.Rows * (new.Export IS NOT NULL)
    WHERE Cash IS new.Cash AND TheDate IS new.TheDate;
    DELETE FROM DayTotals WHERE Cash IS new.Cash AND TheDate IS new.TheDate AND Rows = 0;
END;
CREATE TRIGGER IF NOT EXISTS DayTotalsInsert AFTER INSERT ON Main BEGIN
    INSERT INTO DayTotalsChange VALUES (new.TheDate, new.Cash, 1, new.Comming, new.Export);
END;
CREATE TRIGGER IF NOT EXISTS DayTotalsDelete AFTER DELETE ON Main BEGIN
    INSERT INTO DayTotalsChange VALUES (old.TheDate, old.Cash, -1, old.Comming, old.Export);
END;
CREATE TRIGGER IF NOT EXISTS DayTotalsUpdate AFTER UPDATE OF TheDate, Cash, Comming, Export ON Main BEGIN
    INSERT INTO DayTotalsChange VALUES (new.TheDate, new.Cash, 1, new.Comming, new.Export);
    INSERT INTO DayTotalsChange VALUES (old.TheDate, old.Cash, -1, old.Comming, old.Export);
END;

-- Every named row by party, book and kind: the ledgers' balances and name lists, the journal's name
-- lists and the capital balance's debts. Names are kept as written; statements group them with
-- COLLATE NOCASE as they do over Main.
CREATE TABLE IF NOT EXISTS NameTotals (
    Name TEXT,
    Sundries INTEGER,
    Cash INTEGER,
    Type TEXT,
    Rows INTEGER NOT NULL,
    Comming REAL,
    CommingRows INTEGER NOT NULL,
    Export REAL,
    ExportRows INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS NameTotalsKey ON NameTotals (Name, Sundries, Cash, Type);
-- The name lists and the ledgers group the names from here in order, without sorting them first.
CREATE INDEX IF NOT EXISTS NameTotalsByName ON NameTotals (Name COLLATE NOCASE, Sundries, Cash, Type);
INSERT INTO NameTotals (Name, Sundries, Cash, Type, Rows, Comming, CommingRows, Export, ExportRows)
SELECT Name, Sundries, Cash, Type, count(*), Sum(Comming), count(Comming), Sum(Export), count(Export)
FROM Main WHERE Name <> '' GROUP BY Name, Sundries, Cash, Type;
CREATE VIEW IF NOT EXISTS NameTotalsChange AS
SELECT Name, Sundries, Cash, Type, Rows, Comming, Export FROM NameTotals WHERE 0;
CREATE TRIGGER IF NOT EXISTS NameTotalsApply INSTEAD OF INSERT ON NameTotalsChange WHEN new.Name <> '' BEGIN
    INSERT INTO NameTotals (Name, Sundries, Cash, Type, Rows, CommingRows, ExportRows)
    SELECT new.Name, new.Sundries, new.Cash, new.Type, 0, 0, 0
    WHERE NOT EXISTS (SELECT 1 FROM NameTotals WHERE Name IS new.Name AND Sundries IS new.Sundries
                      AND Cash IS new.Cash AND Type IS new.Type);
    UPDATE NameTotals SET Rows = Rows + new.Rows,
        Comming = CASE WHEN CommingRows + new.Rows * (new.Comming IS NOT NULL) = 0 THEN NULL
                       ELSE ifnull(Comming, 0) + new.Rows * ifnull(new.Comming, 0) END,
        CommingRows = CommingRows + new.Rows * (new.Comming IS NOT NULL),
        Export = CASE WHEN ExportRows + new.Rows * (new.Export IS NOT NULL) = 0 THEN NULL
                      ELSE ifnull(Export, 0) + new.Rows * ifnull(new.Export, 0) END,
        ExportRows = ExportRows + new.Rows * (new.Export IS NOT NULL)
    WHERE Name IS new.Name AND Sundries IS new.Sundries AND Cash IS new.Cash AND Type IS new.Type;
    DELETE FROM NameTotals WHERE Name IS new.Name AND Sundries IS new.Sundries AND Cash IS new.Cash
        AND Type IS new.Type AND Rows = 0;
END;
CREATE TRIGGER IF NOT EXISTS NameTotalsInsert AFTER INSERT ON Main BEGIN
    INSERT INTO NameTotalsChange VALUES (new.Name, new.Sundries, new.Cash, new.Type, 1, new.Comming, new.Export);
END;
CREATE TRIGGER IF NOT EXISTS NameTotalsDelete AFTER DELETE ON Main BEGIN
    INSERT INTO NameTotalsChange VALUES (old.Name, old.Sundries, old.Cash, old.Type, -1, old.Comming, old.Export);
END;
CREATE TRIGGER IF NOT EXISTS NameTotalsUpdate AFTER UPDATE OF Name, Sundries, Cash, Type, Comming, Export
ON Main BEGIN
    INSERT INTO NameTotalsChange VALUES (new.Name, new.Sundries, new.Cash, new.Type, 1, new.Comming, new.Export);
    INSERT INTO NameTotalsChange VALUES (old.Name, old.Sundries, old.Cash, old.Type, -1, old.Comming, old.Export);
END;

-- The stock of every goods class as written: the view Goods, the stock checks and the class lists.
CREATE TABLE IF NOT EXISTS ClassTotals (
    Class TEXT,
    Rows INTEGER NOT NULL,
    Count INTEGER,
    CountRows INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS ClassTotalsKey ON ClassTotals (Class);
CREATE INDEX IF NOT EXISTS ClassTotalsByClass ON ClassTotals (Class COLLATE NOCASE);
INSERT INTO ClassTotals (Class, Rows, Count, CountRows)
SELECT Class, count(*), Sum(Count), count(Count) FROM Main WHERE Class <> '' GROUP BY Class;
CREATE VIEW IF NOT EXISTS ClassTotalsChange AS SELECT Class, Rows, Count FROM ClassTotals WHERE 0;
CREATE TRIGGER IF NOT EXISTS ClassTotalsApply INSTEAD OF INSERT ON ClassTotalsChange WHEN new.Class <> '' BEGIN
    INSERT INTO ClassTotals (Class, Rows, CountRows)
    SELECT new.Class, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM ClassTotals WHERE Class IS new.Class);
    UPDATE ClassTotals SET Rows = Rows + new.Rows,
        Count = CASE WHEN CountRows + new.Rows * (new.Count IS NOT NULL) = 0 THEN NULL
                     ELSE ifnull(Count, 0) + new.Rows * ifnull(new.Count, 0) END,
        CountRows = CountRows + new.Rows * (new.Count IS NOT NULL)
    WHERE Class IS new.Class;
    DELETE FROM ClassTotals WHERE Class IS new.Class AND Rows = 0;
END;
CREATE TRIGGER IF NOT EXISTS ClassTotalsInsert AFTER INSERT ON Main BEGIN
    INSERT INTO ClassTotalsChange VALUES (new.Class, 1, new.Count);
END;
CREATE TRIGGER IF NOT EXISTS ClassTotalsDelete AFTER DELETE ON Main BEGIN
    INSERT INTO ClassTotalsChange VALUES (old.Class, -1, old.Count);
END;
CREATE TRIGGER IF NOT EXISTS ClassTotalsUpdate AFTER UPDATE OF Class, Count ON Main BEGIN
    INSERT INTO ClassTotalsChange VALUES (new.Class, 1, new.Count);
    INSERT INTO ClassTotalsChange VALUES (old.Class, -1, old.Count);
END;

-- One row per goods class: two places for the value and the last price, the stock, the class, and
-- a place for the serial number. "Tea" and "tea" are one class, shown as the first of its spellings
-- in the order of code points (so whatever order the totals were made in). Over the classes'
-- totals: the same as Sum(Count) over Main grouped by class.
CREATE VIEW IF NOT EXISTS Goods AS
SELECT 0 AS GoodsValue, 0 AS LastPrice, Sum(Count) AS Counts, min(Class) AS Class, 0 AS Num
FROM ClassTotals
WHERE Class <> ''
GROUP BY Class COLLATE NOCASE;

-- The parties who owe the business, in both books, over the rows the ledgers count, each name as
-- the first of its spellings. Balances are compared and given at the cent, as the ledgers do, so a
-- settled account is never a debt of 5.55e-17.
CREATE VIEW IF NOT EXISTS Qdebtor AS
SELECT 'Debtors' AS GroupF, round(Sum(Export) - Sum(Comming), 2) AS Total, min(Name) AS Name, Sundries
FROM NameTotals
WHERE Name <> '' AND (Type = 'دفعة' OR Cash = 0)
GROUP BY Sundries, Name COLLATE NOCASE
HAVING round(Sum(Export) - Sum(Comming), 2) > 0;

-- The parties the business owes, in both books.
CREATE VIEW IF NOT EXISTS QCriditor AS
SELECT 'Creditors' AS GroupF, round(Sum(Comming) - Sum(Export), 2) AS Total, min(Name) AS Name, Sundries
FROM NameTotals
WHERE Name <> '' AND (Type = 'دفعة' OR Cash = 0)
GROUP BY Sundries, Name COLLATE NOCASE
HAVING round(Sum(Comming) - Sum(Export), 2) > 0;
