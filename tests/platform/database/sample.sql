CREATE TABLE Conti (
  Codice VARCHAR(5) COLLATE nocase NOT NULL PRIMARY KEY,
  Nome   VARCHAR(20) COLLATE nocase UNIQUE,
  Saldo  DECIMAL(19,4) DEFAULT 0 CHECK (Saldo >= 0)
);

-- The key is not in the order of the columns.
CREATE TABLE Righe (
  Numero  INTEGER NOT NULL,
  Anno    SMALLINT NOT NULL,
  Codice  VARCHAR(5) COLLATE nocase,
  Nome    TEXT COLLATE nocase DEFAULT 'nuova',
  Pezzi   SMALLINT DEFAULT 0,
  Cambio  DOUBLE PRECISION,
  Importo DECIMAL(19,4),
  Data    DATE,
  Istante TIMESTAMP,
  PRIMARY KEY (Anno, Numero)
);

CREATE TABLE "0_Senza Chiave" (Nota TEXT COLLATE nocase);
