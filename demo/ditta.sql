-- The demo company: a firm of interior designers that also sells furniture, in the first half of
-- 2026. Load it after db/ditta.sql, on SQLite or PostgreSQL. Its parameters are in menu.ini.

-- ------------------------------------------------------------------------------------------------
-- Chart of accounts
-- ------------------------------------------------------------------------------------------------

INSERT INTO PianoConti (Gruppo, Mastro, Conto, Tipo, Descrizione) VALUES
  ('01', '01', '01', '1', 'Cassa contanti'),
  ('01', '01', '02', '1', 'Banca c/c'),
  ('01', '02', '01', '1', 'IVA a credito'),
  ('01', '02', '02', '1', 'Erario c/ritenute subite'),
  ('04', '01', '01', '1', 'IVA a debito'),
  ('04', '01', '02', '1', 'IVA in sospensione'),
  ('04', '01', '03', '1', 'IVA in scissione dei pagamenti'),
  ('04', '01', '04', '1', 'IVA per cassa'),
  ('04', '02', '01', '1', 'Clienti c/anticipi'),
  ('04', '02', '02', '1', 'Cassa di previdenza c/contributi'),
  ('04', '03', '01', '1', 'Dipendenti c/retribuzioni'),
  ('04', '03', '02', '1', 'Enti previdenziali'),
  ('04', '03', '03', '1', 'Erario c/ritenute operate'),
  ('05', '01', '01', '1', 'Vendita di arredi'),
  ('05', '01', '02', '1', 'Progettazione'),
  ('05', '01', '03', '1', 'Canoni di manutenzione'),
  ('05', '01', '04', '1', 'Viaggi di studio'),
  ('05', '02', '01', '1', 'Recupero spese di trasporto'),
  ('05', '02', '02', '1', 'Recupero spese di imballo'),
  ('05', '02', '03', '1', 'Recupero bolli'),
  ('05', '03', '01', '1', 'Arrotondamenti'),
  ('06', '01', '01', '1', 'Omaggi a clienti'),
  ('06', '01', '02', '1', 'Abbuoni passivi'),
  ('06', '02', '01', '1', 'Energia elettrica'),
  ('06', '02', '02', '1', 'Servizi alberghieri'),
  ('06', '03', '01', '1', 'Stipendi'),
  ('06', '03', '02', '1', 'Oneri sociali');

INSERT INTO PianoConti (Gruppo, Mastro, Conto, Tipo, Descrizione, Localita, Stato, PartIva) VALUES
  ('02', '01', '01', '3', 'Albergo Tre Pini S.r.l.',     'Verona',     'IT', '00000010011'),
  ('02', '01', '02', '3', 'Bottega Marchesi S.n.c.',     'Brescia',    'IT', '00000020022'),
  ('02', '01', '03', '3', 'Costruzioni Ferrandi S.p.A.', 'Bergamo',    'IT', '00000030033'),
  ('02', '01', '04', '3', 'Comune di Valfiorita',        'Valfiorita', 'IT', '00000040044'),
  ('02', '01', '05', '3', 'Donati Elena',                'Mantova',    'IT', NULL),
  ('02', '01', '06', '3', 'Esposti Vetrine S.r.l.',      'Parma',      'IT', '00000060066'),
  ('02', '01', '07', '3', 'Maple Row Interiors Inc.',    'Boston',     'US', NULL),
  ('02', '02', '01', '3', 'Clienti c/corrispettivi',     NULL,         'IT', NULL),
  ('03', '01', '01', '2', 'Distributore di energia',     'Roma',       'IT', '00000070077');

-- The hotel is closed in August, and pays on 10 September what would fall due then.
UPDATE PianoConti SET MeseNoEf1 = 8, GioMesSucc1 = 10
  WHERE Gruppo = '02' AND Mastro = '01' AND Conto = '01';

-- ------------------------------------------------------------------------------------------------
-- Code tables
-- ------------------------------------------------------------------------------------------------

INSERT INTO Causali
  (Causale, Descrizione, TipoCausale, TipoReg, SegnoPrinc, InValuta, NotaVar, SplitPay,
   CausRit) VALUES
  ('FV',  'Fattura di vendita',                     'V', 'V', 'D', 'N', 'N', 'N', 'RIT'),
  ('NC',  'Nota di credito',                        'V', 'V', 'A', 'N', 'S', 'N', 'RIT'),
  ('FVS', 'Fattura con IVA in sospensione',         'V', 'V', 'D', 'N', 'N', 'N', 'RIT'),
  ('NCS', 'Nota di credito con IVA in sospensione', 'V', 'V', 'A', 'N', 'S', 'N', 'RIT'),
  ('FPA', 'Fattura in scissione dei pagamenti',     'V', 'V', 'D', 'N', 'N', 'S', 'RIT'),
  ('FVE', 'Fattura in valuta',                      'V', 'V', 'D', 'S', 'N', 'N', 'RIT');

-- An imported document puts its VAT on the causal's account, unless its file names another.
INSERT INTO Causali
  (Causale, Descrizione, TipoCausale, TipoReg, SegnoPrinc, InValuta, IvaGruppo, IvaMastro,
   IvaConto) VALUES
  ('FA', 'Fattura di acquisto',      'A', 'A', 'A', 'N', '01', '02', '01'),
  ('NA', 'Nota di credito ricevuta', 'A', 'A', 'D', 'N', '01', '02', '01'),
  ('CO', 'Corrispettivi',            'C', 'C', 'D', 'N', '04', '01', '01');

INSERT INTO Causali (Causale, Descrizione, TipoCausale, SegnoPrinc, InValuta) VALUES
  ('OMA', 'Omaggi',             'G', 'D', 'N'),
  ('ANT', 'Anticipi e abbuoni', 'G', 'D', 'N'),
  ('RIT', 'Ritenuta subita',    'G', 'D', 'N'),
  ('INC', 'Incasso',            'G', 'D', 'N'),
  ('PG',  'Paghe',              'G', 'D', 'N');

INSERT INTO TabIva (Iva, Aliquota, TipoIva, DescrizioneBreve, Descrizione, ApplBolloEse) VALUES
  ('22',  22, '1', 'IVA 22%',       'Aliquota ordinaria',    'N'),
  ('10',  10, '1', 'IVA 10%',       'Aliquota ridotta',      'N'),
  ('04',   4, '1', 'IVA 4%',        'Aliquota minima',       'N'),
  ('E10',  0, '2', 'Es. art. 10',   'Esente art. 10',        'S'),
  ('N08',  0, '3', 'N.I. art. 8',   'Non imponibile art. 8', 'N'),
  ('X15',  0, '4', 'Escl. art. 15', 'Escluso art. 15',       'N');

INSERT INTO FattDocumenti (FattDocumento, Descrizione, Tipo, Segno, Causale) VALUES
  ('FT', 'Fattura',                 'F', '+', 'FV'),
  ('PC', 'Parcella',                'F', '+', 'FV'),
  ('PA', 'Fattura a ente pubblico', 'F', '+', 'FPA'),
  ('FE', 'Fattura estera',          'F', '+', 'FVE'),
  ('NC', 'Nota di credito',         'F', '-', 'NC');

-- Cash is collected with the invoice.
INSERT INTO PagTipi (PagTipo, Descrizione, TipoEffetto, AddBolli, RegIncAut) VALUES
  ('CO', 'Contanti',          '0', 'N', 'S'),
  ('BO', 'Bonifico',          '0', 'N', 'N'),
  ('RB', 'Ricevuta bancaria', '1', 'N', 'N');

INSERT INTO Pagamenti
  (Pagamento, Descrizione, PagTipo, ScadValuta, Decorrenza, Periodicita, TrattamIva, NumScad,
   NumGGMM) VALUES
  ('CONT', 'Contanti',                           'CO', 'S', 'N', 'G', 'N', 0,  0),
  ('B30',  'Bonifico a 30 giorni',               'BO', 'S', 'N', 'G', 'N', 1, 30),
  ('B60F', 'Bonifico a 60 giorni fine mese',     'BO', 'S', 'F', 'M', 'N', 1,  2),
  ('RB2',  'Ri.Ba. 30-60, IVA sulla prima rata', 'RB', 'S', 'N', 'G', 'P', 2, 30),
  ('RB3',  'Ri.Ba. 30-60-90 fine mese',          'RB', 'S', 'F', 'M', 'N', 3,  1);

-- Transport has a VAT code of its own. Packing is a percentage and follows the VAT of the goods.
INSERT INTO Spese
  (Spesa, Descrizione, Gruppo, Mastro, Conto, TipoAddebito, AddebitoIva, RifStampa) VALUES
  ('TRA', 'Trasporto',                '05', '02', '01', 'I', 'N', '1'),
  ('IMB', 'Imballo',                  '05', '02', '02', 'P', 'R', '2'),
  ('CAS', 'Contributo previdenziale', '04', '02', '02', 'P', 'N', '3');

INSERT INTO TaBolli (CodEseBollo, GruppoBol, MastroBol, ContoBol, MaxNoBollo, BolloEsente) VALUES
  ('X15', '05', '02', '03', 77.47, 2);

INSERT INTO Monete (Moneta, Descrizione, NumDec, NumDecGest, Operatore, Cee) VALUES
  ('Euro', 'Euro',          2, 2, '/', 'S'),
  ('L.',   'Lira italiana', 0, 0, '/', 'S'),
  ('USD',  'Dollaro USA',   2, 2, '/', 'N');

INSERT INTO Stati (Stato, Descrizione, Cee, Iso) VALUES
  ('IT', 'Italia',      'S', 'IT'),
  ('US', 'Stati Uniti', 'N', 'US');

INSERT INTO Articoli (Articolo, Descrizione) VALUES
  ('SED', 'Sedia in faggio'),
  ('TAV', 'Tavolo in rovere'),
  ('LAM', 'Lampada da terra'),
  ('LIB', 'Libreria modulare'),
  ('CAT', 'Volume illustrato'),
  ('POS', 'Posa in opera, ora'),
  ('PRO', 'Progettazione, ora'),
  ('COR', 'Corso di formazione'),
  ('MAN', 'Canone annuo di manutenzione');

INSERT INTO TabEseCoge (Anno, TipoContabilita) VALUES
  (2026, 'O');

INSERT INTO IvaRiep (Anno, DitAttivita, TipoLiq) VALUES
  (2026, '1', 'M');

INSERT INTO LibriIva (Anno, TipoReg, Pref, NumDoc, DataUltDoc, Intestazione, Attivita) VALUES
  (2026, 'V', 'V', 36, '2026-06-30', 'Registro delle vendite', '1'),
  (2026, 'A', 'A', 20, '2026-05-29', 'Registro degli acquisti', '1');

-- ------------------------------------------------------------------------------------------------
-- Invoices, all still to be posted
-- ------------------------------------------------------------------------------------------------

INSERT INTO FatTest (Anno, NumRif, DataDoc, FattDocumento, ContoCli, Pagamento) VALUES
  (2026,  1, '2026-01-09', 'FT', '01', 'RB3'),
  (2026,  2, '2026-01-14', 'FT', '02', 'B30'),
  (2026,  3, '2026-01-20', 'PC', '03', 'B30'),
  (2026,  4, '2026-01-23', 'FT', '05', 'CONT'),
  (2026,  5, '2026-01-28', 'FT', '06', 'RB2'),
  (2026,  6, '2026-01-30', 'FT', '01', 'B60F'),
  (2026,  7, '2026-02-04', 'PA', '04', 'B30'),
  (2026,  8, '2026-02-10', 'FT', '02', 'B30'),
  (2026,  9, '2026-02-13', 'NC', '01', 'B30'),
  (2026, 10, '2026-02-18', 'FE', '07', 'B60F'),
  (2026, 11, '2026-02-24', 'FT', '03', 'B30'),
  (2026, 12, '2026-02-27', 'FT', '06', 'RB3'),
  (2026, 13, '2026-03-05', 'FT', '03', 'RB3'),
  (2026, 14, '2026-03-11', 'FT', '05', 'CONT'),
  (2026, 15, '2026-03-16', 'PC', '01', 'B60F'),
  (2026, 16, '2026-03-19', 'FT', '02', 'RB2'),
  (2026, 17, '2026-03-25', 'FT', '06', 'B30'),
  (2026, 18, '2026-03-31', 'PA', '04', 'B60F'),
  (2026, 19, '2026-04-07', 'FT', '01', 'RB3'),
  (2026, 20, '2026-04-13', 'FE', '07', 'B30'),
  (2026, 21, '2026-04-16', 'FT', '02', 'B30'),
  (2026, 22, '2026-04-21', 'NC', '06', 'B30'),
  (2026, 23, '2026-04-24', 'PC', '06', 'B30'),
  (2026, 24, '2026-04-30', 'FT', '03', 'RB2'),
  (2026, 25, '2026-05-06', 'FT', '05', 'CONT'),
  (2026, 26, '2026-05-12', 'FT', '01', 'RB3'),
  (2026, 27, '2026-05-15', 'FT', '06', 'B30'),
  (2026, 28, '2026-05-20', 'FT', '02', 'B60F'),
  (2026, 29, '2026-05-26', 'PA', '04', 'B30'),
  (2026, 30, '2026-05-29', 'FT', '03', 'RB3'),
  (2026, 31, '2026-06-04', 'PC', '03', 'B60F'),
  (2026, 32, '2026-06-09', 'FT', '02', 'RB2'),
  (2026, 33, '2026-06-15', 'FE', '07', 'B30'),
  (2026, 34, '2026-06-18', 'FT', '05', 'CONT'),
  (2026, 35, '2026-06-24', 'FT', '06', 'RB3'),
  (2026, 36, '2026-06-30', 'FT', '01', 'B30');

UPDATE FatTest SET Stato = 'S', PreDoc = 'V', NumDoc = NumRif, DataRif = DataDoc, Tipo = '3',
  GruppoCli = '02', MastroCli = '01', Moneta = 'Euro', Cambio = 1;

INSERT INTO FatDett
  (Anno, NumRif, RigDet, Articolo, Qta, ValUnitario, ValTotale, Iva, ContoVen) VALUES
  (2026,  1, 1, 'SED', 24,   85.00, 2040.00, '22',  '01'),
  (2026,  1, 2, 'TAV',  6,  640.00, 3840.00, '22',  '01'),
  (2026,  2, 1, 'LAM',  4,  129.90,  519.60, '22',  '01'),
  (2026,  3, 1, 'PRO', 40,   70.00, 2800.00, '22',  '02'),
  (2026,  4, 1, 'LAM',  1,  129.90,  129.90, '22',  '01'),
  (2026,  4, 2, 'CAT',  1,   35.00,   35.00, '04',  '01'),
  (2026,  5, 1, 'LIB',  5,  412.50, 2062.50, '22',  '01'),
  (2026,  5, 2, 'POS',  8,   38.00,  304.00, '10',  '02'),
  (2026,  6, 1, 'MAN',  1, 1200.00, 1200.00, '22',  '03'),
  (2026,  7, 1, 'SED', 60,   85.00, 5100.00, '22',  '01'),
  (2026,  8, 1, 'TAV',  2,  640.00, 1280.00, '22',  '01'),
  (2026,  8, 2, 'SED',  8,   85.00,  680.00, '22',  '01'),
  (2026,  8, 3, 'LAM',  1,  129.90,  129.90, '22',  '01'),
  (2026,  9, 1, 'SED',  2,   85.00,  170.00, '22',  '01'),
  (2026, 10, 1, 'TAV',  4,  640.00, 2560.00, 'N08', '01'),
  (2026, 10, 2, 'LAM',  7,  129.90,  909.30, 'N08', '01'),
  (2026, 11, 1, 'COR',  2,  450.00,  900.00, 'E10', '02'),
  (2026, 12, 1, 'LIB', 12,  412.50, 4950.00, '22',  '01'),
  (2026, 12, 2, 'LAM',  3,  129.90,  389.70, '22',  '01'),
  (2026, 13, 1, 'TAV', 10,  640.00, 6400.00, '22',  '01'),
  (2026, 13, 2, 'SED', 40,   85.00, 3400.00, '22',  '01'),
  (2026, 13, 3, 'POS', 16,   38.00,  608.00, '10',  '02'),
  (2026, 14, 1, 'SED',  4,   85.00,  340.00, '22',  '01'),
  (2026, 15, 1, 'PRO', 25,   70.00, 1750.00, '22',  '02'),
  (2026, 16, 1, 'LIB',  3,  412.50, 1237.50, '22',  '01'),
  (2026, 16, 2, 'CAT',  6,   35.00,  210.00, '04',  '01'),
  (2026, 17, 1, 'LAM',  9,  129.90, 1169.10, '22',  '01'),
  (2026, 18, 1, 'LIB',  8,  412.50, 3300.00, '22',  '01'),
  (2026, 18, 2, 'POS', 12,   38.00,  456.00, '10',  '02'),
  (2026, 19, 1, 'LAM', 18,  129.90, 2338.20, '22',  '01'),
  (2026, 19, 2, 'CAT',  2,   35.00,   70.00, '04',  '01'),
  (2026, 20, 1, 'SED', 30,   85.00, 2550.00, 'N08', '01'),
  (2026, 21, 1, 'TAV',  1,  640.00,  640.00, '22',  '01'),
  (2026, 21, 2, 'SED',  6,   85.00,  510.00, '22',  '01'),
  (2026, 22, 1, 'LAM',  1,  129.90,  129.90, '22',  '01'),
  (2026, 23, 1, 'PRO', 12,   70.00,  840.00, '22',  '02'),
  (2026, 24, 1, 'LIB',  7,  412.50, 2887.50, '22',  '01'),
  (2026, 24, 2, 'POS', 10,   38.00,  380.00, '10',  '02'),
  (2026, 25, 1, 'CAT',  2,   35.00,   70.00, '04',  '01'),
  (2026, 26, 1, 'TAV',  3,  640.00, 1920.00, '22',  '01'),
  (2026, 26, 2, 'SED', 13,   85.00, 1105.00, '22',  '01'),
  (2026, 27, 1, 'COR',  1,  450.00,  450.00, 'E10', '02'),
  (2026, 28, 1, 'MAN',  1, 1200.00, 1200.00, '22',  '03'),
  (2026, 29, 1, 'LAM', 14,  129.90, 1818.60, '22',  '01'),
  (2026, 30, 1, 'SED', 35,   85.00, 2975.00, '22',  '01'),
  (2026, 30, 2, 'LIB',  2,  412.50,  825.00, '22',  '01'),
  (2026, 31, 1, 'PRO', 55,   70.00, 3850.00, '22',  '02'),
  (2026, 32, 1, 'LAM',  5,  129.90,  649.50, '22',  '01'),
  (2026, 32, 2, 'TAV',  1,  640.00,  640.00, '22',  '01'),
  (2026, 33, 1, 'LIB',  6,  412.50, 2475.00, 'N08', '01'),
  (2026, 33, 2, 'SED', 11,   85.00,  935.00, 'N08', '01'),
  (2026, 34, 1, 'TAV',  1,  640.00,  640.00, '22',  '01'),
  (2026, 35, 1, 'SED', 20,   85.00, 1700.00, '22',  '01'),
  (2026, 35, 2, 'POS',  4,   38.00,  152.00, '10',  '02'),
  (2026, 36, 1, 'LIB',  1,  412.50,  412.50, '22',  '01');

UPDATE FatDett SET TipoRiga = 'A', GruppoVen = '05', MastroVen = '01', Omaggio = 'N',
  FlScontoPag = 'S';

-- Credit notes name the invoice that they correct.
UPDATE FatTest SET PreDocOrig = 'V', NumDocOrig = '1', DataDocOrig = '2026-01-09'
  WHERE NumRif = 9;
UPDATE FatTest SET PreDocOrig = 'V', NumDocOrig = '17', DataDocOrig = '2026-03-25'
  WHERE NumRif = 22;

-- Professional fees: 20% is withheld, and 4% is charged for the pension fund.
UPDATE FatTest SET PercRitAcc = 20 WHERE FattDocumento = 'PC';
UPDATE FatDett SET SoggRitAcc = 'S' WHERE Articolo = 'PRO';
INSERT INTO FatSpese (Anno, NumRif, Riga, Spesa, Iva, Percentuale, CassaPrev, Gruppo, Mastro, Conto)
  SELECT Anno, NumRif, 1, 'CAS', '22', 4, 'S', '04', '02', '02' FROM FatTest
  WHERE FattDocumento = 'PC';

-- Courses are exempt from VAT, so they carry stamp duty.
UPDATE FatTest SET Bolli = 'S' WHERE NumRif IN (11, 27);

-- The town council pays its VAT to the State, and wants its tender code on every payment.
UPDATE FatTest SET CIG = 'Z000000001' WHERE FattDocumento = 'PA';

-- Exports, in dollars at the rate of the day.
UPDATE FatTest SET Moneta = 'USD', Cambio = 1.0842 WHERE NumRif = 10;
UPDATE FatTest SET Moneta = 'USD', Cambio = 1.1037 WHERE NumRif = 20;
UPDATE FatTest SET Moneta = 'USD', Cambio = 1.0915 WHERE NumRif = 33;

-- Gifts: the customer pays the VAT of the lamp, and nothing for the books.
UPDATE FatDett SET Omaggio = 'I' WHERE NumRif = 8 AND Articolo = 'LAM';
UPDATE FatDett SET Omaggio = 'S' WHERE NumRif = 19 AND Articolo = 'CAT';

-- An advance already received, an allowance, and a discount for prompt payment.
UPDATE FatTest SET Acconto = 3000 WHERE NumRif = 13;
UPDATE FatTest SET Abbuono = 3 WHERE NumRif = 21;
UPDATE FatTest SET ScontoPag = '2' WHERE NumRif = 34;

-- Maintenance fees accrue over twelve months.
UPDATE FatDett SET CompGiornMens = 'M', DataCompDa = '2026-02-01', DataCompA = '2027-01-31'
  WHERE NumRif = 6;
UPDATE FatDett SET CompGiornMens = 'M', DataCompDa = '2026-06-01', DataCompA = '2027-05-31'
  WHERE NumRif = 28;

-- Transport and packing.
INSERT INTO FatSpese (Anno, NumRif, Riga, Spesa, Iva, TipoAddebito, Importo, Percentuale) VALUES
  (2026,  1, 1, 'TRA', '22',  'I', 120,   0),
  (2026, 12, 1, 'TRA', '22',  'I',  90,   0),
  (2026, 16, 1, 'IMB', NULL,  'P',   0, 1.5),
  (2026, 20, 1, 'TRA', 'N08', 'I', 310,   0),
  (2026, 30, 1, 'TRA', '22',  'I', 150,   0),
  (2026, 30, 2, 'IMB', NULL,  'P',   0,   1);
