-- The database that all programs of the suite share, for SQLite and PostgreSQL alike.

-- Texts that the programs leave for each other, five pairs to a row. Rows whose code begins
-- "ImportaTab" say which fields of a table an import may update.
CREATE TABLE Appoggio (
  Codice VARCHAR(100) COLLATE nocase NOT NULL,
  Descr1 VARCHAR(255) COLLATE nocase,
  Descr2 VARCHAR(255) COLLATE nocase,
  Descr3 VARCHAR(255) COLLATE nocase,
  Descr4 VARCHAR(255) COLLATE nocase,
  Descr5 VARCHAR(255) COLLATE nocase,
  Memo1  TEXT COLLATE nocase,
  Memo2  TEXT COLLATE nocase,
  Memo3  TEXT COLLATE nocase,
  Memo4  TEXT COLLATE nocase,
  Memo5  TEXT COLLATE nocase,
  PRIMARY KEY (Codice)
);
