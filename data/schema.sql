-- The layout of the data file Surbelan.mdb. Booleans hold 1 or 0; dates are yyyy-MM-dd texts.
-- Names and classes sort with the collation `arabic`, which every connection of the programs registers.

CREATE TABLE Main (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TheDate TEXT,
    Name TEXT COLLATE arabic,
    Comming REAL DEFAULT 0,
    Export REAL DEFAULT 0,
    Cash INTEGER NOT NULL DEFAULT 0,
    Sundries INTEGER NOT NULL DEFAULT 0,
    BillNum INTEGER DEFAULT 0,
    BillType INTEGER NOT NULL DEFAULT 0,
    Class TEXT COLLATE arabic,
    Count INTEGER DEFAULT 0,
    Price REAL DEFAULT 0,
    Type TEXT,
    Notes TEXT,
    -- '' on every row but the opening balances: the listings select "LastCase <> 'LastBox'".
    LastCase TEXT NOT NULL DEFAULT ''
);

-- Surbelan6 makes every index below that a file lacks, or holds in another form, when it opens the
-- file (one upgraded by Vantrel has the older layout's, on fewer columns), so each is written to run
-- again harmlessly.
CREATE INDEX IF NOT EXISTS MainTheDate ON Main (TheDate);
-- Name and class carry what the journal's name list and stock check read, so neither reads the table.
-- A class's rows stand in date order with what tells a purchase and its price, so the stock card and
-- the capital balance find a class's last or first purchase without reading the table either.
CREATE INDEX IF NOT EXISTS MainName ON Main (Name, Cash, Type);
CREATE INDEX IF NOT EXISTS MainClass ON Main (Class, TheDate, Count, Cash, Comming, Export, LastCase, Price);
CREATE INDEX IF NOT EXISTS MainBillNum ON Main (BillNum);
-- Covers the cash-box balance up to a day, which the journal sums at every listing. Only cash rows
-- are in it: an index led by Cash would be taken for "Cash=False" as well, and reading half the
-- table through it is far slower than reading the table.
CREATE INDEX IF NOT EXISTS MainCashBox ON Main (TheDate, Cash, Comming, Export) WHERE Cash = 1;
-- Covers the ledgers' balances, so they never read the table itself.
CREATE INDEX IF NOT EXISTS MainLedger ON Main (Sundries, Name, Cash, Type, TheDate, Export, Comming);
-- The search by amount.
CREATE INDEX IF NOT EXISTS MainExport ON Main (Export, Cash);
CREATE INDEX IF NOT EXISTS MainComming ON Main (Comming, Cash);

CREATE TABLE Class (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Name TEXT COLLATE arabic CHECK (length(Name) <= 50),
    SellPrice REAL
);

CREATE TABLE PageHeader (
    Right1 TEXT NOT NULL DEFAULT '',
    Left1 TEXT NOT NULL DEFAULT '',
    Right2 TEXT NOT NULL DEFAULT '',
    Left2 TEXT NOT NULL DEFAULT ''
);
INSERT INTO PageHeader DEFAULT VALUES;

-- One row per goods class: two places for the value and the last price, the stock, the class, and
-- a place for the serial number.
CREATE VIEW Goods AS
SELECT 0 AS GoodsValue, 0 AS LastPrice, Sum(Count) AS Counts, Class, 0 AS Num
FROM Main
WHERE Class <> ''
GROUP BY Class;

-- The parties who owe the business, in both books, over the rows the ledgers count.
CREATE VIEW Qdebtor AS
SELECT 'Debtors' AS GroupF, Sum(Export) - Sum(Comming) AS Total, Name, Sundries
FROM Main
WHERE Name <> '' AND (Type = 'دفعة' OR Cash = 0)
GROUP BY Sundries, Name
HAVING Sum(Export) > Sum(Comming);

-- The parties the business owes, in both books.
CREATE VIEW QCriditor AS
SELECT 'Creditors' AS GroupF, Sum(Comming) - Sum(Export) AS Total, Name, Sundries
FROM Main
WHERE Name <> '' AND (Type = 'دفعة' OR Cash = 0)
GROUP BY Sundries, Name
HAVING Sum(Export) < Sum(Comming);
