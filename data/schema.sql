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
-- A day's rows with what the cash box sums, so the totals of a day are computed again, and compared
-- with Main at start-up, from the index alone.
CREATE INDEX IF NOT EXISTS MainTheDate ON Main (TheDate, Cash, Comming, Export);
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
-- the group (Null when every value is Null, as Sum gives) with the number of values behind it. A
-- statement over Main that groups by some of a table's key columns and sums its summed columns gives
-- the same over the table, reading a few thousand rows instead of a million.
--
-- The triggers below keep them in the same statement as every insert, correction and deletion of
-- Main, whoever writes (the program, Vantrel, or any other connection to the file). They never add
-- and take away: a huge amount added to a group and taken away again would leave the cents beside it
-- lost for good. Each write computes every group it touches again from Main's rows of that group,
-- through an index that holds the group's rows together, so a group is exact after every write, and
-- one changed by hand is healed at its next write. Surbelan6 makes and fills a table that a file
-- lacks, or holds in another form, when it opens the file, and compares each table with Main's own
-- sums at every start; everything of a table is named after it.
--
-- Each table is changed in one place: a row inserted into its view ...Change names a group to
-- compute again; a group without rows is left out. The triggers on Main only say which groups a
-- write touched. REPLACE deletes the replaced row without triggers unless the connection sets PRAGMA
-- recursive_triggers, as every connection of both programs does.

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
CREATE VIEW IF NOT EXISTS DayTotalsChange AS SELECT TheDate, Cash FROM DayTotals WHERE 0;
CREATE TRIGGER IF NOT EXISTS DayTotalsApply INSTEAD OF INSERT ON DayTotalsChange BEGIN
    DELETE FROM DayTotals WHERE Cash IS new.Cash AND TheDate IS new.TheDate;
    INSERT INTO DayTotals (TheDate, Cash, Rows, Comming, CommingRows, Export, ExportRows)
    SELECT new.TheDate, new.Cash, Rows, Comming, CommingRows, Export, ExportRows
    FROM (SELECT count(*) AS Rows, Sum(Comming) AS Comming, count(Comming) AS CommingRows,
                 Sum(Export) AS Export, count(Export) AS ExportRows
          FROM Main WHERE TheDate IS new.TheDate AND Cash IS new.Cash)
    WHERE Rows > 0;
END;
CREATE TRIGGER IF NOT EXISTS DayTotalsInsert AFTER INSERT ON Main BEGIN
    INSERT INTO DayTotalsChange VALUES (new.TheDate, new.Cash);
END;
CREATE TRIGGER IF NOT EXISTS DayTotalsDelete AFTER DELETE ON Main BEGIN
    INSERT INTO DayTotalsChange VALUES (old.TheDate, old.Cash);
END;
CREATE TRIGGER IF NOT EXISTS DayTotalsUpdate AFTER UPDATE OF TheDate, Cash, Comming, Export ON Main BEGIN
    INSERT INTO DayTotalsChange VALUES (new.TheDate, new.Cash);
    INSERT INTO DayTotalsChange SELECT old.TheDate, old.Cash
    WHERE old.TheDate IS NOT new.TheDate OR old.Cash IS NOT new.Cash;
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
CREATE VIEW IF NOT EXISTS NameTotalsChange AS SELECT Name, Sundries, Cash, Type FROM NameTotals WHERE 0;
-- A group's rows are read from the ledgers' index (all spellings of the name together), which holds
-- every column asked for.
CREATE TRIGGER IF NOT EXISTS NameTotalsApply INSTEAD OF INSERT ON NameTotalsChange WHEN new.Name <> '' BEGIN
    DELETE FROM NameTotals WHERE Name IS new.Name AND Sundries IS new.Sundries AND Cash IS new.Cash
        AND Type IS new.Type;
    INSERT INTO NameTotals (Name, Sundries, Cash, Type, Rows, Comming, CommingRows, Export, ExportRows)
    SELECT new.Name, new.Sundries, new.Cash, new.Type, Rows, Comming, CommingRows, Export, ExportRows
    FROM (SELECT count(*) AS Rows, Sum(Comming) AS Comming, count(Comming) AS CommingRows,
                 Sum(Export) AS Export, count(Export) AS ExportRows
          FROM Main WHERE Sundries IS new.Sundries AND Name = new.Name COLLATE NOCASE
              AND Name IS new.Name AND Cash IS new.Cash AND Type IS new.Type)
    WHERE Rows > 0;
END;
CREATE TRIGGER IF NOT EXISTS NameTotalsInsert AFTER INSERT ON Main BEGIN
    INSERT INTO NameTotalsChange VALUES (new.Name, new.Sundries, new.Cash, new.Type);
END;
CREATE TRIGGER IF NOT EXISTS NameTotalsDelete AFTER DELETE ON Main BEGIN
    INSERT INTO NameTotalsChange VALUES (old.Name, old.Sundries, old.Cash, old.Type);
END;
CREATE TRIGGER IF NOT EXISTS NameTotalsUpdate AFTER UPDATE OF Name, Sundries, Cash, Type, Comming, Export
ON Main BEGIN
    INSERT INTO NameTotalsChange VALUES (new.Name, new.Sundries, new.Cash, new.Type);
    INSERT INTO NameTotalsChange SELECT old.Name, old.Sundries, old.Cash, old.Type
    WHERE old.Name IS NOT new.Name OR old.Sundries IS NOT new.Sundries OR old.Cash IS NOT new.Cash
        OR old.Type IS NOT new.Type;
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
CREATE VIEW IF NOT EXISTS ClassTotalsChange AS SELECT Class FROM ClassTotals WHERE 0;
CREATE TRIGGER IF NOT EXISTS ClassTotalsApply INSTEAD OF INSERT ON ClassTotalsChange WHEN new.Class <> '' BEGIN
    DELETE FROM ClassTotals WHERE Class IS new.Class;
    INSERT INTO ClassTotals (Class, Rows, Count, CountRows)
    SELECT new.Class, Rows, Count, CountRows
    FROM (SELECT count(*) AS Rows, Sum(Count) AS Count, count(Count) AS CountRows
          FROM Main WHERE Class = new.Class COLLATE NOCASE AND Class IS new.Class)
    WHERE Rows > 0;
END;
CREATE TRIGGER IF NOT EXISTS ClassTotalsInsert AFTER INSERT ON Main BEGIN
    INSERT INTO ClassTotalsChange VALUES (new.Class);
END;
CREATE TRIGGER IF NOT EXISTS ClassTotalsDelete AFTER DELETE ON Main BEGIN
    INSERT INTO ClassTotalsChange VALUES (old.Class);
END;
CREATE TRIGGER IF NOT EXISTS ClassTotalsUpdate AFTER UPDATE OF Class, Count ON Main BEGIN
    INSERT INTO ClassTotalsChange VALUES (new.Class);
    INSERT INTO ClassTotalsChange SELECT old.Class WHERE old.Class IS NOT new.Class;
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
