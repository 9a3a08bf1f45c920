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

-- Totals of Main that the engine keeps itself (DayTotals by day and cash, NameTotals by party, book
-- and kind, ClassTotals by goods class), with the triggers that keep them in the same statement as
-- every write of Main, whoever writes: each is declared once in the program (TotalsTables.cpp), and
-- its statements follow the ones above in every data file. The views below read them: a statement
-- over Main that groups by some of a table's key columns and sums its summed columns gives the same
-- over the table, reading a few thousand rows instead of a million.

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
