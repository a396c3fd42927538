-- A company's books, for SQLite and PostgreSQL alike (on PostgreSQL, after postgresql.sql).
-- Amounts are plain numbers with four decimals, dates are ISO dates, texts compare without regard
-- to case, and flags hold "S" or "N". Fields ending in Mon are in the document's currency.

-- ------------------------------------------------------------------------------------------------
-- Code tables
-- ------------------------------------------------------------------------------------------------

-- The chart of accounts. Tipo: "1" general, "2" supplier, "3" customer.
CREATE TABLE PianoConti (
  Gruppo          VARCHAR(10) COLLATE nocase NOT NULL,
  Mastro          VARCHAR(10) COLLATE nocase NOT NULL,
  Conto           VARCHAR(10) COLLATE nocase NOT NULL,
  Tipo            VARCHAR(10) COLLATE nocase,
  Descrizione     VARCHAR(255) COLLATE nocase,
  Indirizzo       VARCHAR(255) COLLATE nocase,
  CAP             VARCHAR(20) COLLATE nocase,
  Localita        VARCHAR(255) COLLATE nocase,
  Pr              VARCHAR(10) COLLATE nocase,
  Stato           VARCHAR(20) COLLATE nocase,
  PartIva         VARCHAR(60) COLLATE nocase,
  DataAp          DATE,
  Banca           VARCHAR(60) COLLATE nocase,
  CCorrente       VARCHAR(60) COLLATE nocase,
  BlackList       VARCHAR(10) COLLATE nocase,
  BeneServizio    VARCHAR(10) COLLATE nocase,
  Ventilazione    VARCHAR(10) COLLATE nocase,
  IvaCassaDisabil VARCHAR(10) COLLATE nocase,
  DataProcConcDa  DATE,
  DataProcConcA   DATE,
  MeseNoEf1       SMALLINT DEFAULT 0,
  MeseNoEf2       SMALLINT DEFAULT 0,
  GioMesSucc1     SMALLINT DEFAULT 0,
  GioMesSucc2     SMALLINT DEFAULT 0,
  CdcObblig       VARCHAR(10) COLLATE nocase,
  StatoGiurid     VARCHAR(10) COLLATE nocase,
  AllegCF         VARCHAR(10) COLLATE nocase,
  SiValuta        VARCHAR(10) COLLATE nocase,
  Sesso           VARCHAR(10) COLLATE nocase,
  RagRB           VARCHAR(10) COLLATE nocase,
  Rischio         VARCHAR(10) COLLATE nocase,
  SpeseBan        VARCHAR(10) COLLATE nocase,
  Bolli           VARCHAR(10) COLLATE nocase,
  RagDDT          VARCHAR(10) COLLATE nocase,
  RagOrd          VARCHAR(10) COLLATE nocase,
  StRifOrd        VARCHAR(10) COLLATE nocase,
  StRifCli        VARCHAR(10) COLLATE nocase,
  IvaSosp         VARCHAR(10) COLLATE nocase,
  CliForFittizio  VARCHAR(10) COLLATE nocase,
  PrezzoDDT       VARCHAR(10) COLLATE nocase,
  TipoProvv       VARCHAR(10) COLLATE nocase,
  TipoProvv2      VARCHAR(10) COLLATE nocase,
  SoggRitAcconto  VARCHAR(10) COLLATE nocase,
  PRIMARY KEY (Gruppo, Mastro, Conto)
);

-- The kinds of movement. TipoReg is the VAT register: "V" sales, "A" purchases, "C" receipts.
CREATE TABLE Causali (
  Causale         VARCHAR(20) COLLATE nocase NOT NULL,
  Descrizione     VARCHAR(255) COLLATE nocase,
  TipoCausale     VARCHAR(10) COLLATE nocase,
  TipoReg         VARCHAR(10) COLLATE nocase,
  SegnoPrinc      VARCHAR(10) COLLATE nocase,
  Prefisso        VARCHAR(20) COLLATE nocase,
  InValuta        VARCHAR(10) COLLATE nocase,
  RegInsoluto     VARCHAR(10) COLLATE nocase,
  CausRit         VARCHAR(20) COLLATE nocase,
  CausConcatenata VARCHAR(20) COLLATE nocase,
  IntraCee        VARCHAR(10) COLLATE nocase,
  RevCharge       VARCHAR(10) COLLATE nocase,
  ImportNoCee     VARCHAR(10) COLLATE nocase,
  ImportAutRsm    VARCHAR(10) COLLATE nocase,
  FattDett        VARCHAR(10) COLLATE nocase,
  RegimeMargine   VARCHAR(10) COLLATE nocase,
  SplitPay        VARCHAR(10) COLLATE nocase,
  NotaVar         VARCHAR(10) COLLATE nocase,
  Trasportatori   VARCHAR(10) COLLATE nocase,
  IvaGruppo       VARCHAR(10) COLLATE nocase,
  IvaMastro       VARCHAR(10) COLLATE nocase,
  IvaConto        VARCHAR(10) COLLATE nocase,
  PartGruppo      VARCHAR(10) COLLATE nocase,
  PartMastro      VARCHAR(10) COLLATE nocase,
  PartConto       VARCHAR(10) COLLATE nocase,
  CoPartGruppo    VARCHAR(10) COLLATE nocase,
  PRIMARY KEY (Causale)
);

-- VAT codes. TipoIva "2" to "5" are the exempt kinds.
CREATE TABLE TabIva (
  Iva              VARCHAR(20) COLLATE nocase NOT NULL,
  Aliquota         DECIMAL(19,4) DEFAULT 0,
  TipoIva          VARCHAR(10) COLLATE nocase,
  Descrizione      VARCHAR(255) COLLATE nocase,
  DescrizioneBreve VARCHAR(255) COLLATE nocase,
  DescrMemo        TEXT COLLATE nocase,
  ApplBolloEse     VARCHAR(10) COLLATE nocase,
  RevCharge        VARCHAR(10) COLLATE nocase,
  PRIMARY KEY (Iva)
);

-- Document types. Segno is "+" for an invoice and "-" for a credit note.
CREATE TABLE FattDocumenti (
  FattDocumento VARCHAR(20) COLLATE nocase NOT NULL,
  Descrizione   VARCHAR(255) COLLATE nocase,
  Tipo          VARCHAR(10) COLLATE nocase,
  Segno         VARCHAR(10) COLLATE nocase,
  Causale       VARCHAR(20) COLLATE nocase,
  CausaleSosp   VARCHAR(20) COLLATE nocase,
  RegimeMargine VARCHAR(10) COLLATE nocase,
  PRIMARY KEY (FattDocumento)
);

-- Payment terms.
CREATE TABLE Pagamenti (
  Pagamento     VARCHAR(20) COLLATE nocase NOT NULL,
  Descrizione   VARCHAR(255) COLLATE nocase,
  PagTipo       VARCHAR(20) COLLATE nocase,
  ScadValuta    VARCHAR(10) COLLATE nocase,
  Decorrenza    VARCHAR(10) COLLATE nocase,
  Periodicita   VARCHAR(10) COLLATE nocase,
  TrattamIva    VARCHAR(10) COLLATE nocase,
  NumScad       SMALLINT DEFAULT 0,
  GiornoFisso   SMALLINT DEFAULT 0,
  NumGGMM       SMALLINT DEFAULT 0,
  Periodo1      SMALLINT DEFAULT 0,
  Periodo2      SMALLINT DEFAULT 0,
  Periodo3      SMALLINT DEFAULT 0,
  Periodo4      SMALLINT DEFAULT 0,
  Periodo5      SMALLINT DEFAULT 0,
  Periodo6      SMALLINT DEFAULT 0,
  Periodo7      SMALLINT DEFAULT 0,
  Periodo8      SMALLINT DEFAULT 0,
  Periodo9      SMALLINT DEFAULT 0,
  Periodo10     SMALLINT DEFAULT 0,
  Periodo11     SMALLINT DEFAULT 0,
  Periodo12     SMALLINT DEFAULT 0,
  Percentuale1  DOUBLE PRECISION DEFAULT 0,
  Percentuale2  DOUBLE PRECISION DEFAULT 0,
  Percentuale3  DOUBLE PRECISION DEFAULT 0,
  Percentuale4  DOUBLE PRECISION DEFAULT 0,
  Percentuale5  DOUBLE PRECISION DEFAULT 0,
  Percentuale6  DOUBLE PRECISION DEFAULT 0,
  Percentuale7  DOUBLE PRECISION DEFAULT 0,
  Percentuale8  DOUBLE PRECISION DEFAULT 0,
  Percentuale9  DOUBLE PRECISION DEFAULT 0,
  Percentuale10 DOUBLE PRECISION DEFAULT 0,
  Percentuale11 DOUBLE PRECISION DEFAULT 0,
  Percentuale12 DOUBLE PRECISION DEFAULT 0,
  PRIMARY KEY (Pagamento)
);

-- Means of payment, with the account and causal of those that are collected at once.
CREATE TABLE PagTipi (
  PagTipo     VARCHAR(20) COLLATE nocase NOT NULL,
  Descrizione VARCHAR(255) COLLATE nocase,
  TipoEffetto VARCHAR(10) COLLATE nocase,
  AddBolli    VARCHAR(10) COLLATE nocase,
  RegIncAut   VARCHAR(10) COLLATE nocase,
  Gruppo      VARCHAR(10) COLLATE nocase,
  Mastro      VARCHAR(10) COLLATE nocase,
  Conto       VARCHAR(10) COLLATE nocase,
  Causale     VARCHAR(20) COLLATE nocase,
  PRIMARY KEY (PagTipo)
);

-- The expenses that an invoice may charge.
CREATE TABLE Spese (
  Spesa           VARCHAR(20) COLLATE nocase NOT NULL,
  Descrizione     VARCHAR(255) COLLATE nocase,
  Gruppo          VARCHAR(10) COLLATE nocase,
  Mastro          VARCHAR(10) COLLATE nocase,
  Conto           VARCHAR(10) COLLATE nocase,
  AddebitoIva     VARCHAR(10) COLLATE nocase,
  RifStampa       VARCHAR(20) COLLATE nocase,
  TipoAddebito    VARCHAR(10) COLLATE nocase,
  SoggScontoPagam VARCHAR(10) COLLATE nocase,
  Percentuale     DECIMAL(19,4) DEFAULT 0,
  ImportoLire     DECIMAL(19,4) DEFAULT 0,
  ImportoMin      DECIMAL(19,4) DEFAULT 0,
  ImportoMax      DECIMAL(19,4) DEFAULT 0,
  PRIMARY KEY (Spesa)
);

-- Stamp duty: one row. A band whose limit is NULL has no limit.
CREATE TABLE TaBolli (
  CodEseBollo     VARCHAR(20) COLLATE nocase,
  GruppoBol       VARCHAR(10) COLLATE nocase,
  MastroBol       VARCHAR(10) COLLATE nocase,
  ContoBol        VARCHAR(10) COLLATE nocase,
  PercBolloTratte DECIMAL(19,4) DEFAULT 0,
  MaxNoBollo      DECIMAL(19,4) DEFAULT 0,
  MaxNoBolloLire  DECIMAL(19,4) DEFAULT 0,
  BolloEsente     DECIMAL(19,4) DEFAULT 0,
  BolloEsenteLire DECIMAL(19,4) DEFAULT 0,
  Arrotond        DECIMAL(19,4) DEFAULT 0,
  ArrotondLire    DECIMAL(19,4) DEFAULT 0,
  Sca1BolRB       DECIMAL(19,4),
  Sca2BolRB       DECIMAL(19,4),
  Sca3BolRB       DECIMAL(19,4),
  Sca4BolRB       DECIMAL(19,4),
  Sca5BolRB       DECIMAL(19,4),
  Bollo1RB        DECIMAL(19,4) DEFAULT 0,
  Bollo2RB        DECIMAL(19,4) DEFAULT 0,
  Bollo3RB        DECIMAL(19,4) DEFAULT 0,
  Bollo4RB        DECIMAL(19,4) DEFAULT 0,
  Bollo5RB        DECIMAL(19,4) DEFAULT 0,
  Sca1BolRBLire   DECIMAL(19,4),
  Sca2BolRBLire   DECIMAL(19,4),
  Sca3BolRBLire   DECIMAL(19,4),
  Sca4BolRBLire   DECIMAL(19,4),
  Sca5BolRBLire   DECIMAL(19,4),
  Bollo1RBLire    DECIMAL(19,4) DEFAULT 0,
  Bollo2RBLire    DECIMAL(19,4) DEFAULT 0,
  Bollo3RBLire    DECIMAL(19,4) DEFAULT 0,
  Bollo4RBLire    DECIMAL(19,4) DEFAULT 0,
  Bollo5RBLire    DECIMAL(19,4) DEFAULT 0
);

-- Currencies. An amount "/" or "*" its rate, as Operatore says, is the amount in Euro.
CREATE TABLE Monete (
  Moneta      VARCHAR(20) COLLATE nocase NOT NULL,
  Descrizione VARCHAR(255) COLLATE nocase,
  NumDec      INTEGER DEFAULT 0,
  NumDecGest  INTEGER DEFAULT 0,
  Operatore   VARCHAR(10) COLLATE nocase,
  Cee         VARCHAR(10) COLLATE nocase,
  PRIMARY KEY (Moneta)
);

-- Rounding bands: amounts up to FinoA become multiples of ValArrot.
CREATE TABLE ArrotLire (
  FinoA     DOUBLE PRECISION NOT NULL,
  ValArrot  DOUBLE PRECISION DEFAULT 0,
  TipoArrot VARCHAR(10) COLLATE nocase,
  PRIMARY KEY (FinoA)
);

CREATE TABLE ArrotEuro (
  FinoA     DOUBLE PRECISION NOT NULL,
  ValArrot  DOUBLE PRECISION DEFAULT 0,
  TipoArrot VARCHAR(10) COLLATE nocase,
  PRIMARY KEY (FinoA)
);

CREATE TABLE Stati (
  Stato       VARCHAR(20) COLLATE nocase NOT NULL,
  Descrizione VARCHAR(255) COLLATE nocase,
  Cee         VARCHAR(10) COLLATE nocase,
  Iso         VARCHAR(10) COLLATE nocase,
  PRIMARY KEY (Stato)
);

CREATE TABLE Articoli (
  Articolo    VARCHAR(60) COLLATE nocase NOT NULL,
  Descrizione VARCHAR(255) COLLATE nocase,
  Cauzione    VARCHAR(10) COLLATE nocase,
  Inattivo    VARCHAR(10) COLLATE nocase,
  Immagine    VARCHAR(255) COLLATE nocase,
  PRIMARY KEY (Articolo)
);

-- Commission rights on the goods that members confer: one row.
CREATE TABLE "0_TersalTab" (
  PercDirittiCommissione  DOUBLE PRECISION DEFAULT 0,
  CauDirCommissione       VARCHAR(20) COLLATE nocase,
  GrConferimenti          VARCHAR(10) COLLATE nocase,
  MaConferimenti          VARCHAR(10) COLLATE nocase,
  ContoConferimenti       VARCHAR(10) COLLATE nocase,
  GrDirittiCommissione    VARCHAR(10) COLLATE nocase,
  MaDirittiCommissione    VARCHAR(10) COLLATE nocase,
  ContoDirittiCommissione VARCHAR(10) COLLATE nocase
);

-- ------------------------------------------------------------------------------------------------
-- Accounting years, VAT registers and locks
-- ------------------------------------------------------------------------------------------------

CREATE TABLE TabEseCoge (
  Anno            SMALLINT NOT NULL,
  TipoContabilita VARCHAR(10) COLLATE nocase,
  PRIMARY KEY (Anno)
);

-- TipoLiq "M" settles VAT monthly, anything else quarterly.
CREATE TABLE IvaRiep (
  Anno          SMALLINT NOT NULL,
  DitAttivita   VARCHAR(20) COLLATE nocase NOT NULL,
  TipoLiq       VARCHAR(10) COLLATE nocase,
  IvaPerCassaDa DATE,
  IvaPerCassaA  DATE,
  PRIMARY KEY (Anno, DitAttivita)
);

-- The last protocol number given in each register; NC is that of credit notes numbered apart.
CREATE TABLE LibriIva (
  Anno          SMALLINT NOT NULL,
  TipoReg       VARCHAR(10) COLLATE nocase NOT NULL,
  Pref          VARCHAR(20) COLLATE nocase NOT NULL,
  NumDoc        INTEGER DEFAULT 0,
  DataUltDoc    DATE,
  NumDocNC      INTEGER DEFAULT 0,
  DataUltDocNC  DATE,
  Intestazione  VARCHAR(255) COLLATE nocase,
  Attivita      VARCHAR(20) COLLATE nocase,
  Trasportatori VARCHAR(10) COLLATE nocase,
  PRIMARY KEY (Anno, TipoReg, Pref)
);

-- Who is working on a record, and how far the job has come. Tipo: "F" an invoice, "T" a movement
-- of the work archive, "C" a movement of the journal.
CREATE TABLE LockGest (
  Tipo        VARCHAR(10) COLLATE nocase NOT NULL,
  Anno        SMALLINT NOT NULL,
  NumReg      INTEGER NOT NULL,
  Utente      VARCHAR(255) COLLATE nocase,
  Stato       VARCHAR(10) COLLATE nocase,
  Ora         TIMESTAMP,
  Gestione    VARCHAR(10) COLLATE nocase,
  Varie       VARCHAR(255) COLLATE nocase,
  PadreTipo   VARCHAR(10) COLLATE nocase,
  PadreAnno   SMALLINT DEFAULT 0,
  PadreNumReg INTEGER DEFAULT 0,
  PRIMARY KEY (Tipo, Anno, NumReg)
);

-- ------------------------------------------------------------------------------------------------
-- Sales invoices
-- ------------------------------------------------------------------------------------------------

-- Stato: "S" still to be posted, "C" posted.
CREATE TABLE FatTest (
  Anno          SMALLINT NOT NULL,
  NumRif        INTEGER NOT NULL,
  Stato         VARCHAR(10) COLLATE nocase,
  AnnoCont      SMALLINT DEFAULT 0,
  NumCont       INTEGER DEFAULT 0,
  DataDoc       DATE,
  DataRif       DATE,
  PreDoc        VARCHAR(20) COLLATE nocase,
  NumDoc        INTEGER DEFAULT 0,
  FattDocumento VARCHAR(20) COLLATE nocase,
  Tipo          VARCHAR(10) COLLATE nocase,
  GruppoCli     VARCHAR(10) COLLATE nocase,
  MastroCli     VARCHAR(10) COLLATE nocase,
  ContoCli      VARCHAR(10) COLLATE nocase,
  Moneta        VARCHAR(20) COLLATE nocase,
  Cambio        DOUBLE PRECISION DEFAULT 0,
  Pagamento     VARCHAR(20) COLLATE nocase,
  Iva           VARCHAR(20) COLLATE nocase,
  IvaSosp       VARCHAR(10) COLLATE nocase,
  FattAccomp    VARCHAR(10) COLLATE nocase,
  PreDocOrig    VARCHAR(20) COLLATE nocase,
  NumDocOrig    VARCHAR(60) COLLATE nocase,
  DataDocOrig   DATE,
  PeriodoIva    SMALLINT DEFAULT 0,
  AnnoIva       SMALLINT DEFAULT 0,
  RifCli        VARCHAR(255) COLLATE nocase,
  RagRB         VARCHAR(10) COLLATE nocase,
  Banca         VARCHAR(60) COLLATE nocase,
  RifAnniPrec   VARCHAR(60) COLLATE nocase,
  Contratto     VARCHAR(60) COLLATE nocase,
  CIG           VARCHAR(60) COLLATE nocase,
  CUP           VARCHAR(60) COLLATE nocase,
  CentroDiCosto VARCHAR(60) COLLATE nocase,
  Peso          DOUBLE PRECISION DEFAULT 0,
  Acconto       DECIMAL(19,4) DEFAULT 0,
  Abbuono       DECIMAL(19,4) DEFAULT 0,
  Bolli         VARCHAR(10) COLLATE nocase,
  PercRitAcc    DECIMAL(19,4) DEFAULT 0,
  PrezziIvati   VARCHAR(10) COLLATE nocase,
  ScontoPag     VARCHAR(60) COLLATE nocase,
  ScoPagSuDett  VARCHAR(10) COLLATE nocase,
  PRIMARY KEY (Anno, NumRif)
);
CREATE INDEX FatTest_Stato ON FatTest (Stato, DataDoc, PreDoc, NumDoc);

CREATE TABLE FatDett (
  Anno          SMALLINT NOT NULL,
  NumRif        INTEGER NOT NULL,
  RigDet        INTEGER NOT NULL,
  RigLiv        INTEGER DEFAULT 0,
  TipoRiga      VARCHAR(10) COLLATE nocase,
  Articolo      VARCHAR(60) COLLATE nocase,
  Qta           DOUBLE PRECISION DEFAULT 0,
  ValUnitario   DECIMAL(19,4) DEFAULT 0,
  ValTotale     DECIMAL(19,4) DEFAULT 0,
  Scontotot     VARCHAR(60) COLLATE nocase,
  Iva           VARCHAR(20) COLLATE nocase,
  GruppoVen     VARCHAR(10) COLLATE nocase,
  MastroVen     VARCHAR(10) COLLATE nocase,
  ContoVen      VARCHAR(10) COLLATE nocase,
  SoggRitAcc    VARCHAR(10) COLLATE nocase,
  Omaggio       VARCHAR(10) COLLATE nocase,
  FlScontoPag   VARCHAR(10) COLLATE nocase,
  CentroDiCosto VARCHAR(60) COLLATE nocase,
  CompGiornMens VARCHAR(10) COLLATE nocase,
  DataCompDa    DATE,
  DataCompA     DATE,
  BeneUsato     VARCHAR(10) COLLATE nocase,
  PRIMARY KEY (Anno, NumRif, RigDet)
);

-- The values of a line by size.
CREATE TABLE FatLiv (
  Anno        SMALLINT NOT NULL,
  NumRif      INTEGER NOT NULL,
  RigLiv      INTEGER NOT NULL,
  Livello1    VARCHAR(60) COLLATE nocase NOT NULL,
  ValUnitario DECIMAL(19,4) DEFAULT 0,
  ValTotale   DECIMAL(19,4) DEFAULT 0,
  PRIMARY KEY (Anno, NumRif, RigLiv, Livello1)
);

CREATE TABLE FatSpese (
  Anno         SMALLINT NOT NULL,
  NumRif       INTEGER NOT NULL,
  Riga         INTEGER NOT NULL,
  Spesa        VARCHAR(20) COLLATE nocase,
  Iva          VARCHAR(20) COLLATE nocase,
  TipoAddebito VARCHAR(10) COLLATE nocase,
  Percentuale  DECIMAL(19,4) DEFAULT 0,
  Importo      DECIMAL(19,4) DEFAULT 0,
  ImportoMin   DECIMAL(19,4) DEFAULT 0,
  ImportoMax   DECIMAL(19,4) DEFAULT 0,
  SoggRitAcc   VARCHAR(10) COLLATE nocase,
  CassaPrev    VARCHAR(10) COLLATE nocase,
  Gruppo       VARCHAR(10) COLLATE nocase,
  Mastro       VARCHAR(10) COLLATE nocase,
  Conto        VARCHAR(10) COLLATE nocase,
  PRIMARY KEY (Anno, NumRif, Riga)
);

-- Due dates entered on the invoice, which stand in place of its payment term's.
CREATE TABLE FatScadenze (
  Anno        SMALLINT NOT NULL,
  NumRif      INTEGER NOT NULL,
  Riga        INTEGER NOT NULL,
  DataScad    DATE,
  Importo     DECIMAL(19,4) DEFAULT 0,
  ImportoEuro DECIMAL(19,4) DEFAULT 0,
  PagTipo     VARCHAR(20) COLLATE nocase,
  PRIMARY KEY (Anno, NumRif, Riga)
);

-- The procurement codes of the electronic invoice.
CREATE TABLE FatTestFe (
  Anno        SMALLINT NOT NULL,
  NumRif      INTEGER NOT NULL,
  FEOrdAcqCIG VARCHAR(60) COLLATE nocase,
  FEOrdAcqCUP VARCHAR(60) COLLATE nocase,
  PRIMARY KEY (Anno, NumRif)
);

-- ------------------------------------------------------------------------------------------------
-- The journal
-- ------------------------------------------------------------------------------------------------

-- AnnoFat and NumRifFat name the invoice that a movement was posted from. StatoGio and StatoIva
-- stay NULL until the movement is printed in the journal book or in the VAT register.
CREATE TABLE MovPnTes (
  Anno           SMALLINT NOT NULL,
  NumReg         INTEGER NOT NULL,
  DataReg        DATE,
  Causale        VARCHAR(20) COLLATE nocase,
  InValuta       VARCHAR(10) COLLATE nocase,
  DescrCausale   VARCHAR(255) COLLATE nocase,
  DescrAgg       VARCHAR(255) COLLATE nocase,
  DescrLib       TEXT COLLATE nocase,
  Pagamento      VARCHAR(20) COLLATE nocase,
  PreDoc         VARCHAR(20) COLLATE nocase,
  NumDoc         VARCHAR(60) COLLATE nocase,
  DataDoc        DATE,
  PreProt        VARCHAR(20) COLLATE nocase,
  NumProt        INTEGER DEFAULT 0,
  DataProt       DATE,
  PreDocOrig     VARCHAR(20) COLLATE nocase,
  NumDocOrig     VARCHAR(60) COLLATE nocase,
  DataDocOrig    DATE,
  Moneta         VARCHAR(20) COLLATE nocase,
  Cambio         DOUBLE PRECISION DEFAULT 0,
  PeriodoIva     SMALLINT DEFAULT 0,
  AnnoIva        SMALLINT DEFAULT 0,
  AnnoFat        SMALLINT DEFAULT 0,
  NumRifFat      INTEGER DEFAULT 0,
  RagRB          VARCHAR(10) COLLATE nocase,
  Banca          VARCHAR(60) COLLATE nocase,
  RifAnniPrec    VARCHAR(60) COLLATE nocase,
  BlackList      VARCHAR(10) COLLATE nocase,
  Contratto      VARCHAR(60) COLLATE nocase,
  CIG            VARCHAR(60) COLLATE nocase,
  CUP            VARCHAR(60) COLLATE nocase,
  IvaPerCassa    VARCHAR(10) COLLATE nocase,
  OperazRilev    VARCHAR(10) COLLATE nocase,
  CentroDiCosto  VARCHAR(60) COLLATE nocase,
  FlagPartChiusa VARCHAR(10) COLLATE nocase,
  DatiIntraCee   VARCHAR(255) COLLATE nocase,
  DataScad       DATE,
  StatoGio       VARCHAR(10) COLLATE nocase,
  StatoIva       VARCHAR(10) COLLATE nocase,
  PRIMARY KEY (Anno, NumReg)
);
CREATE INDEX MovPnTes_Fattura ON MovPnTes (AnnoFat, NumRifFat);
CREATE INDEX MovPnTes_Causale ON MovPnTes (Causale, Anno);
CREATE INDEX MovPnTes_Documento ON MovPnTes (DataDoc, NumDoc, PreDoc);

-- DareAvere: "D" debit, "A" credit. Forzatura: "S" VAT set by hand, "I" the row of the VAT account.
CREATE TABLE MovPnDett (
  Anno             SMALLINT NOT NULL,
  NumReg           INTEGER NOT NULL,
  RigReg           INTEGER NOT NULL,
  RigLiv           INTEGER DEFAULT 0,
  TipoPartita      VARCHAR(10) COLLATE nocase,
  GruppoPartita    VARCHAR(10) COLLATE nocase,
  MastroPartita    VARCHAR(10) COLLATE nocase,
  ContoPartita     VARCHAR(10) COLLATE nocase,
  TipoCPartita     VARCHAR(10) COLLATE nocase,
  GruppoCPartita   VARCHAR(10) COLLATE nocase,
  MastroCPartita   VARCHAR(10) COLLATE nocase,
  ContoCPartita    VARCHAR(10) COLLATE nocase,
  DareAvere        VARCHAR(10) COLLATE nocase,
  ImportoMon       DECIMAL(19,4) DEFAULT 0,
  Importo          DECIMAL(19,4) DEFAULT 0,
  Cambio           DOUBLE PRECISION DEFAULT 0,
  Iva              VARCHAR(20) COLLATE nocase,
  ImpostaMon       DECIMAL(19,4) DEFAULT 0,
  Imposta          DECIMAL(19,4) DEFAULT 0,
  ImpostaIndetrMon DECIMAL(19,4) DEFAULT 0,
  ImpostaIndetr    DECIMAL(19,4) DEFAULT 0,
  Forzatura        VARCHAR(10) COLLATE nocase DEFAULT 'N',
  ForzaturaMonCor  VARCHAR(10) COLLATE nocase,
  DescrAgg         VARCHAR(255) COLLATE nocase,
  PreDoc           VARCHAR(20) COLLATE nocase,
  NumDoc           VARCHAR(60) COLLATE nocase,
  DataDoc          DATE,
  PreProt          VARCHAR(20) COLLATE nocase,
  NumProt          INTEGER DEFAULT 0,
  DataProt         DATE,
  CentroDiCosto    VARCHAR(60) COLLATE nocase,
  CompGiornMens    VARCHAR(10) COLLATE nocase,
  DataCompDa       DATE,
  DataCompA        DATE,
  BeneUsato        VARCHAR(10) COLLATE nocase,
  BlackList        VARCHAR(10) COLLATE nocase,
  IvaPerCassa      VARCHAR(10) COLLATE nocase,
  FlagPartChiusa   VARCHAR(10) COLLATE nocase,
  Causale          VARCHAR(20) COLLATE nocase,
  PRIMARY KEY (Anno, NumReg, RigReg)
);

CREATE TABLE MovPnIva (
  Anno            SMALLINT NOT NULL,
  NumReg          INTEGER NOT NULL,
  RigaIva         INTEGER NOT NULL,
  Iva             VARCHAR(20) COLLATE nocase,
  TipoPartita     VARCHAR(10) COLLATE nocase,
  GruppoPartita   VARCHAR(10) COLLATE nocase,
  MastroPartita   VARCHAR(10) COLLATE nocase,
  ContoPartita    VARCHAR(10) COLLATE nocase,
  ImponibileMon   DECIMAL(19,4) DEFAULT 0,
  Imponibile      DECIMAL(19,4) DEFAULT 0,
  ImpostaMon      DECIMAL(19,4) DEFAULT 0,
  Imposta         DECIMAL(19,4) DEFAULT 0,
  ImponibileNDMon DECIMAL(19,4) DEFAULT 0,
  ImponibileND    DECIMAL(19,4) DEFAULT 0,
  ImpostaNDMon    DECIMAL(19,4) DEFAULT 0,
  ImpostaND       DECIMAL(19,4) DEFAULT 0,
  ImpVentilazione DECIMAL(19,4) DEFAULT 0,
  Forzatura       VARCHAR(10) COLLATE nocase,
  PRIMARY KEY (Anno, NumReg, RigaIva)
);

-- ------------------------------------------------------------------------------------------------
-- The work archive: movements on their way to the journal, in the same layout
-- ------------------------------------------------------------------------------------------------

CREATE TABLE MovPnTesFatt (
  Anno           SMALLINT NOT NULL,
  NumReg         INTEGER NOT NULL,
  DataReg        DATE,
  Causale        VARCHAR(20) COLLATE nocase,
  InValuta       VARCHAR(10) COLLATE nocase,
  DescrCausale   VARCHAR(255) COLLATE nocase,
  DescrAgg       VARCHAR(255) COLLATE nocase,
  DescrLib       TEXT COLLATE nocase,
  Pagamento      VARCHAR(20) COLLATE nocase,
  PreDoc         VARCHAR(20) COLLATE nocase,
  NumDoc         VARCHAR(60) COLLATE nocase,
  DataDoc        DATE,
  PreProt        VARCHAR(20) COLLATE nocase,
  NumProt        INTEGER DEFAULT 0,
  DataProt       DATE,
  PreDocOrig     VARCHAR(20) COLLATE nocase,
  NumDocOrig     VARCHAR(60) COLLATE nocase,
  DataDocOrig    DATE,
  Moneta         VARCHAR(20) COLLATE nocase,
  Cambio         DOUBLE PRECISION DEFAULT 0,
  PeriodoIva     SMALLINT DEFAULT 0,
  AnnoIva        SMALLINT DEFAULT 0,
  AnnoFat        SMALLINT DEFAULT 0,
  NumRifFat      INTEGER DEFAULT 0,
  RagRB          VARCHAR(10) COLLATE nocase,
  Banca          VARCHAR(60) COLLATE nocase,
  RifAnniPrec    VARCHAR(60) COLLATE nocase,
  BlackList      VARCHAR(10) COLLATE nocase,
  Contratto      VARCHAR(60) COLLATE nocase,
  CIG            VARCHAR(60) COLLATE nocase,
  CUP            VARCHAR(60) COLLATE nocase,
  IvaPerCassa    VARCHAR(10) COLLATE nocase,
  OperazRilev    VARCHAR(10) COLLATE nocase,
  CentroDiCosto  VARCHAR(60) COLLATE nocase,
  FlagPartChiusa VARCHAR(10) COLLATE nocase,
  DatiIntraCee   VARCHAR(255) COLLATE nocase,
  DataScad       DATE,
  PRIMARY KEY (Anno, NumReg)
);
CREATE INDEX MovPnTesFatt_Fattura ON MovPnTesFatt (AnnoFat, NumRifFat);

CREATE TABLE MovPnDettFatt (
  Anno             SMALLINT NOT NULL,
  NumReg           INTEGER NOT NULL,
  RigReg           INTEGER NOT NULL,
  RigLiv           INTEGER DEFAULT 0,
  TipoPartita      VARCHAR(10) COLLATE nocase,
  GruppoPartita    VARCHAR(10) COLLATE nocase,
  MastroPartita    VARCHAR(10) COLLATE nocase,
  ContoPartita     VARCHAR(10) COLLATE nocase,
  TipoCPartita     VARCHAR(10) COLLATE nocase,
  GruppoCPartita   VARCHAR(10) COLLATE nocase,
  MastroCPartita   VARCHAR(10) COLLATE nocase,
  ContoCPartita    VARCHAR(10) COLLATE nocase,
  DareAvere        VARCHAR(10) COLLATE nocase,
  ImportoMon       DECIMAL(19,4) DEFAULT 0,
  Importo          DECIMAL(19,4) DEFAULT 0,
  Cambio           DOUBLE PRECISION DEFAULT 0,
  Iva              VARCHAR(20) COLLATE nocase,
  ImpostaMon       DECIMAL(19,4) DEFAULT 0,
  Imposta          DECIMAL(19,4) DEFAULT 0,
  ImpostaIndetrMon DECIMAL(19,4) DEFAULT 0,
  ImpostaIndetr    DECIMAL(19,4) DEFAULT 0,
  Forzatura        VARCHAR(10) COLLATE nocase DEFAULT 'N',
  ForzaturaMonCor  VARCHAR(10) COLLATE nocase,
  DescrAgg         VARCHAR(255) COLLATE nocase,
  PreDoc           VARCHAR(20) COLLATE nocase,
  NumDoc           VARCHAR(60) COLLATE nocase,
  DataDoc          DATE,
  PreProt          VARCHAR(20) COLLATE nocase,
  NumProt          INTEGER DEFAULT 0,
  DataProt         DATE,
  CentroDiCosto    VARCHAR(60) COLLATE nocase,
  CompGiornMens    VARCHAR(10) COLLATE nocase,
  DataCompDa       DATE,
  DataCompA        DATE,
  BeneUsato        VARCHAR(10) COLLATE nocase,
  BlackList        VARCHAR(10) COLLATE nocase,
  IvaPerCassa      VARCHAR(10) COLLATE nocase,
  FlagPartChiusa   VARCHAR(10) COLLATE nocase,
  Causale          VARCHAR(20) COLLATE nocase,
  PRIMARY KEY (Anno, NumReg, RigReg)
);

CREATE TABLE MovPnIvaFatt (
  Anno            SMALLINT NOT NULL,
  NumReg          INTEGER NOT NULL,
  RigaIva         INTEGER NOT NULL,
  Iva             VARCHAR(20) COLLATE nocase,
  TipoPartita     VARCHAR(10) COLLATE nocase,
  GruppoPartita   VARCHAR(10) COLLATE nocase,
  MastroPartita   VARCHAR(10) COLLATE nocase,
  ContoPartita    VARCHAR(10) COLLATE nocase,
  ImponibileMon   DECIMAL(19,4) DEFAULT 0,
  Imponibile      DECIMAL(19,4) DEFAULT 0,
  ImpostaMon      DECIMAL(19,4) DEFAULT 0,
  Imposta         DECIMAL(19,4) DEFAULT 0,
  ImponibileNDMon DECIMAL(19,4) DEFAULT 0,
  ImponibileND    DECIMAL(19,4) DEFAULT 0,
  ImpostaNDMon    DECIMAL(19,4) DEFAULT 0,
  ImpostaND       DECIMAL(19,4) DEFAULT 0,
  ImpVentilazione DECIMAL(19,4) DEFAULT 0,
  Forzatura       VARCHAR(10) COLLATE nocase,
  PRIMARY KEY (Anno, NumReg, RigaIva)
);

-- ------------------------------------------------------------------------------------------------
-- Provisional movements, in the same layout
-- ------------------------------------------------------------------------------------------------

CREATE TABLE MovPnTesFitt (
  Anno           SMALLINT NOT NULL,
  NumReg         INTEGER NOT NULL,
  DataReg        DATE,
  Causale        VARCHAR(20) COLLATE nocase,
  InValuta       VARCHAR(10) COLLATE nocase,
  DescrCausale   VARCHAR(255) COLLATE nocase,
  DescrAgg       VARCHAR(255) COLLATE nocase,
  DescrLib       TEXT COLLATE nocase,
  Pagamento      VARCHAR(20) COLLATE nocase,
  PreDoc         VARCHAR(20) COLLATE nocase,
  NumDoc         VARCHAR(60) COLLATE nocase,
  DataDoc        DATE,
  PreProt        VARCHAR(20) COLLATE nocase,
  NumProt        INTEGER DEFAULT 0,
  DataProt       DATE,
  PreDocOrig     VARCHAR(20) COLLATE nocase,
  NumDocOrig     VARCHAR(60) COLLATE nocase,
  DataDocOrig    DATE,
  Moneta         VARCHAR(20) COLLATE nocase,
  Cambio         DOUBLE PRECISION DEFAULT 0,
  PeriodoIva     SMALLINT DEFAULT 0,
  AnnoIva        SMALLINT DEFAULT 0,
  AnnoFat        SMALLINT DEFAULT 0,
  NumRifFat      INTEGER DEFAULT 0,
  RagRB          VARCHAR(10) COLLATE nocase,
  Banca          VARCHAR(60) COLLATE nocase,
  RifAnniPrec    VARCHAR(60) COLLATE nocase,
  BlackList      VARCHAR(10) COLLATE nocase,
  Contratto      VARCHAR(60) COLLATE nocase,
  CIG            VARCHAR(60) COLLATE nocase,
  CUP            VARCHAR(60) COLLATE nocase,
  IvaPerCassa    VARCHAR(10) COLLATE nocase,
  OperazRilev    VARCHAR(10) COLLATE nocase,
  CentroDiCosto  VARCHAR(60) COLLATE nocase,
  FlagPartChiusa VARCHAR(10) COLLATE nocase,
  DatiIntraCee   VARCHAR(255) COLLATE nocase,
  DataScad       DATE,
  PRIMARY KEY (Anno, NumReg)
);

CREATE TABLE MovPnDettFitt (
  Anno             SMALLINT NOT NULL,
  NumReg           INTEGER NOT NULL,
  RigReg           INTEGER NOT NULL,
  RigLiv           INTEGER DEFAULT 0,
  TipoPartita      VARCHAR(10) COLLATE nocase,
  GruppoPartita    VARCHAR(10) COLLATE nocase,
  MastroPartita    VARCHAR(10) COLLATE nocase,
  ContoPartita     VARCHAR(10) COLLATE nocase,
  TipoCPartita     VARCHAR(10) COLLATE nocase,
  GruppoCPartita   VARCHAR(10) COLLATE nocase,
  MastroCPartita   VARCHAR(10) COLLATE nocase,
  ContoCPartita    VARCHAR(10) COLLATE nocase,
  DareAvere        VARCHAR(10) COLLATE nocase,
  ImportoMon       DECIMAL(19,4) DEFAULT 0,
  Importo          DECIMAL(19,4) DEFAULT 0,
  Cambio           DOUBLE PRECISION DEFAULT 0,
  Iva              VARCHAR(20) COLLATE nocase,
  ImpostaMon       DECIMAL(19,4) DEFAULT 0,
  Imposta          DECIMAL(19,4) DEFAULT 0,
  ImpostaIndetrMon DECIMAL(19,4) DEFAULT 0,
  ImpostaIndetr    DECIMAL(19,4) DEFAULT 0,
  Forzatura        VARCHAR(10) COLLATE nocase DEFAULT 'N',
  ForzaturaMonCor  VARCHAR(10) COLLATE nocase,
  DescrAgg         VARCHAR(255) COLLATE nocase,
  PreDoc           VARCHAR(20) COLLATE nocase,
  NumDoc           VARCHAR(60) COLLATE nocase,
  DataDoc          DATE,
  PreProt          VARCHAR(20) COLLATE nocase,
  NumProt          INTEGER DEFAULT 0,
  DataProt         DATE,
  CentroDiCosto    VARCHAR(60) COLLATE nocase,
  CompGiornMens    VARCHAR(10) COLLATE nocase,
  DataCompDa       DATE,
  DataCompA        DATE,
  BeneUsato        VARCHAR(10) COLLATE nocase,
  BlackList        VARCHAR(10) COLLATE nocase,
  IvaPerCassa      VARCHAR(10) COLLATE nocase,
  FlagPartChiusa   VARCHAR(10) COLLATE nocase,
  Causale          VARCHAR(20) COLLATE nocase,
  PRIMARY KEY (Anno, NumReg, RigReg)
);

CREATE TABLE MovPnIvaFitt (
  Anno            SMALLINT NOT NULL,
  NumReg          INTEGER NOT NULL,
  RigaIva         INTEGER NOT NULL,
  Iva             VARCHAR(20) COLLATE nocase,
  TipoPartita     VARCHAR(10) COLLATE nocase,
  GruppoPartita   VARCHAR(10) COLLATE nocase,
  MastroPartita   VARCHAR(10) COLLATE nocase,
  ContoPartita    VARCHAR(10) COLLATE nocase,
  ImponibileMon   DECIMAL(19,4) DEFAULT 0,
  Imponibile      DECIMAL(19,4) DEFAULT 0,
  ImpostaMon      DECIMAL(19,4) DEFAULT 0,
  Imposta         DECIMAL(19,4) DEFAULT 0,
  ImponibileNDMon DECIMAL(19,4) DEFAULT 0,
  ImponibileND    DECIMAL(19,4) DEFAULT 0,
  ImpostaNDMon    DECIMAL(19,4) DEFAULT 0,
  ImpostaND       DECIMAL(19,4) DEFAULT 0,
  ImpVentilazione DECIMAL(19,4) DEFAULT 0,
  Forzatura       VARCHAR(10) COLLATE nocase,
  PRIMARY KEY (Anno, NumReg, RigaIva)
);

-- ------------------------------------------------------------------------------------------------
-- Balances and due dates
-- ------------------------------------------------------------------------------------------------

-- The journal's running totals for each year and account.
CREATE TABLE PdcProg (
  Anno          SMALLINT NOT NULL,
  PartTipo      VARCHAR(10) COLLATE nocase NOT NULL,
  CoPartGruppo  VARCHAR(10) COLLATE nocase NOT NULL,
  CoPartMastro  VARCHAR(10) COLLATE nocase NOT NULL,
  CoPartConto   VARCHAR(10) COLLATE nocase NOT NULL,
  SaldoIniziale DECIMAL(19,4) DEFAULT 0,
  ProgrDare     DECIMAL(19,4) DEFAULT 0,
  ProgrAvere    DECIMAL(19,4) DEFAULT 0,
  UltAgg        DATE,
  PRIMARY KEY (Anno, PartTipo, CoPartGruppo, CoPartMastro, CoPartConto)
);

-- NumReg is negative while the movement is still in the work archive.
CREATE TABLE Scadenze (
  Anno            SMALLINT NOT NULL,
  NumProg         INTEGER NOT NULL,
  Tipo            VARCHAR(10) COLLATE nocase,
  GruppoScad      VARCHAR(10) COLLATE nocase,
  MastroScad      VARCHAR(10) COLLATE nocase,
  ContoScad       VARCHAR(10) COLLATE nocase,
  DataScad        DATE,
  Pagamento       VARCHAR(20) COLLATE nocase,
  PagTipo         VARCHAR(20) COLLATE nocase,
  BancaCF         VARCHAR(60) COLLATE nocase,
  CCorrente       VARCHAR(60) COLLATE nocase,
  NumReg          INTEGER DEFAULT 0,
  AnnoReg         SMALLINT DEFAULT 0,
  Prefisso        VARCHAR(20) COLLATE nocase,
  NumDoc          VARCHAR(60) COLLATE nocase,
  DataDoc         DATE,
  PreProt         VARCHAR(20) COLLATE nocase,
  NumProt         INTEGER DEFAULT 0,
  DataProt        DATE,
  Causale         VARCHAR(20) COLLATE nocase,
  Rata            SMALLINT DEFAULT 0,
  Moneta          VARCHAR(20) COLLATE nocase,
  Cambio          DOUBLE PRECISION DEFAULT 0,
  RagRB           VARCHAR(10) COLLATE nocase,
  EntrataUscita   VARCHAR(10) COLLATE nocase,
  ImportoScad     DECIMAL(19,4) DEFAULT 0,
  ImportoScadLire DECIMAL(19,4) DEFAULT 0,
  ImportoScadEuro DECIMAL(19,4) DEFAULT 0,
  ImportoFatt     DECIMAL(19,4) DEFAULT 0,
  ImpPagato       DECIMAL(19,4) DEFAULT 0,
  Insoluto        VARCHAR(10) COLLATE nocase,
  Manuale         VARCHAR(10) COLLATE nocase,
  CIG             VARCHAR(60) COLLATE nocase,
  CUP             VARCHAR(60) COLLATE nocase,
  NumRegPag       INTEGER DEFAULT 0,
  DataRegPag      DATE,
  NumDist         INTEGER DEFAULT 0,
  DataDist        DATE,
  PRIMARY KEY (Anno, NumProg)
);
CREATE INDEX Scadenze_Protocollo ON Scadenze (AnnoReg, PreProt, NumProt, DataProt);
