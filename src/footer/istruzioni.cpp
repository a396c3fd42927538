#include "footer/istruzioni.h"

#include "context/tables.h"
#include "platform/error.h"
#include "platform/text.h"

namespace vatrel::footer {

namespace {

constexpr const char* campiIva =
    "TabIva.Iva AS IvaInTabella, TabIva.Aliquota, TabIva.TipoIva, TabIva.DescrizioneBreve, "
    "TabIva.Descrizione, TabIva.DescrMemo, TabIva.ApplBolloEse";

std::string NomeTabella(Context& context, const std::string& nome) {
    const Table* tabella = context.ggDb.TabellaDao(nome);
    if (tabella == nullptr)
        throw Error{errors::unknownTable, "Tabella non trovata: " + nome};
    return quoteName(tabella->name());
}

/// The header fields that depend on the kind of document.
std::string CampiPropri(Context& context, const std::string& tabella) {
    const bool fattura = sameText(tabella, "FatTest");
    const bool vendita = !sameText(tabella, "OrdAcqTes");
    const std::pair<std::string, bool> campi[] = {
        {"ScoPagSuDett", EsisteCampo(context, tabella, "ScoPagSuDett")},
        {"Abbuono", fattura},
        {"Bolli", fattura},
        {"GruppoCli", vendita},
        {"MastroCli", vendita},
        {"ContoCli", vendita},
        {"PercRitAcc", vendita},
        {"Peso", fattura || sameText(tabella, "DdtTest")},
    };
    std::vector<std::string> elenco;
    for (const auto& [campo, presente] : campi)
        elenco.push_back((presente ? "T." : "NULL AS ") + campo);
    return join(elenco, ", ");
}

/// 1 when the document has rows of expenses. Asked with the header, it spares their reading for
/// the many documents that have none. A table that is not there is left for their reading to name.
std::string ConSpese(Context& context, const ArchivioDocumenti& archivio) {
    if (IsVuoto(archivio.osTabSpese))
        return "0";
    const Table* spese = context.ggDb.TabellaDao(archivio.osTabSpese);
    if (spese == nullptr)
        return "1";
    return concat("CASE WHEN EXISTS (SELECT 1 FROM ", quoteName(spese->name()),
                  " S WHERE S.Anno = T.Anno AND S.NumRif = T.NumRif) THEN 1 ELSE 0 END");
}

} // namespace

std::string SqlTestata(Context& context, const ArchivioDocumenti& archivio,
                       std::string_view altriCampi) {
    return SostituisciSegnaposti(
        R"(SELECT T.Acconto, T.DataRif, T.Moneta, T.Pagamento, T.PrezziIvati, T.ScontoPag, {propri},
                  FattDocumenti.RegimeMargine, FattDocumenti.Segno, FattDocumenti.FattDocumento,
                  Monete.NumDec, PagTipi.TipoEffetto, PagTipi.AddBolli, Pagamenti.NumScad,
                  TabIva.TipoIva, Stati.Cee, Stati.Iso, {conSpese} AS ConSpese{altri}
           FROM {testata} T
           LEFT JOIN Monete ON T.Moneta = Monete.Moneta
           LEFT JOIN FattDocumenti ON T.FattDocumento = FattDocumenti.FattDocumento
           LEFT JOIN Pagamenti ON T.Pagamento = Pagamenti.Pagamento
           LEFT JOIN PagTipi ON Pagamenti.PagTipo = PagTipi.PagTipo
           LEFT JOIN TabIva ON T.Iva = TabIva.Iva
           LEFT JOIN PianoConti ON T.Gruppo{cf} = PianoConti.Gruppo
                AND T.Mastro{cf} = PianoConti.Mastro AND T.Conto{cf} = PianoConti.Conto
           LEFT JOIN Stati ON PianoConti.Stato = Stati.Stato
           WHERE T.Anno = ? AND T.NumRif = ?)",
        {{"{testata}", NomeTabella(context, archivio.osTabTesta)},
         {"{propri}", CampiPropri(context, archivio.osTabTesta)},
         {"{cf}", sameText(archivio.osTipoGest, "A") ? "For" : "Cli"},
         {"{conSpese}", ConSpese(context, archivio)},
         {"{altri}", altriCampi.empty() ? std::string{} : concat(", ", altriCampi)}});
}

std::string SqlDettagli(Context& context, const ArchivioDocumenti& archivio,
                        const Impostazioni& impostazioni) {
    const bool livelli = impostazioni.mbGesTaglie && !IsVuoto(archivio.osTabLiv);
    const bool cauzioni = impostazioni.bGestVuotiCauz;

    std::string sql =
        "SELECT D.RigDet, D.TipoRiga, D.SoggRitAcc, D.Omaggio, D.GruppoVen, D.MastroVen, "
        "D.ContoVen, D.CentroDiCosto, D.CompGiornMens, D.DataCompDa, D.DataCompA, "
        "D.Iva, D.BeneUsato, D.ValTotale, D.ValUnitario, D.Qta, D.ScontoTot, "
        "D.FlScontoPag, ";
    sql += campiIva;
    sql += livelli ? ", L.Livello1, L.ValTotale AS LivTotale, L.ValUnitario AS LivUnitario"
                   : ", '' AS Livello1";
    sql += cauzioni ? ", Articoli.Cauzione AS ArtCauzione" : ", 'N' AS ArtCauzione";
    sql += " FROM " + NomeTabella(context, archivio.osTabDett) +
           " D LEFT JOIN TabIva ON D.Iva = TabIva.Iva";
    if (livelli)
        sql += " LEFT JOIN " + NomeTabella(context, archivio.osTabLiv) +
               " L ON D.RigLiv = L.RigLiv AND D.NumRif = L.NumRif AND D.Anno = L.Anno";
    if (cauzioni)
        sql += " LEFT JOIN Articoli ON D.Articolo = Articoli.Articolo";
    sql += " WHERE D.Anno = ? AND D.NumRif = ?";
    if (livelli)
        sql += " AND (D.TipoRiga = 'M' OR D.TipoRiga = 'A')";
    return sql + (livelli ? " ORDER BY D.RigDet, L.Livello1" : " ORDER BY D.RigDet");
}

std::string SqlSpese(Context& context, const ArchivioDocumenti& archivio) {
    return SostituisciSegnaposti(
        R"(SELECT S.Riga, S.Iva, S.SoggRitAcc, S.CassaPrev, S.TipoAddebito, S.Importo,
                  S.Percentuale, S.ImportoMin, S.ImportoMax, S.Gruppo, S.Mastro, S.Conto, {iva},
                  Spese.Gruppo AS GruppoSpesa, Spese.Mastro AS MastroSpesa,
                  Spese.Conto AS ContoSpesa, Spese.TipoAddebito AS TipoSpesa, Spese.AddebitoIva,
                  Spese.RifStampa, Spese.SoggScontoPagam, Spese.Percentuale AS PercSpesa,
                  Spese.ImportoLire, Spese.ImportoMin AS MinSpesa, Spese.ImportoMax AS MaxSpesa
           FROM {spese} S
           LEFT JOIN TabIva ON S.Iva = TabIva.Iva
           LEFT JOIN Spese ON S.Spesa = Spese.Spesa
           WHERE S.Anno = ? AND S.NumRif = ?
           ORDER BY S.Riga)",
        {{"{spese}", NomeTabella(context, archivio.osTabSpese)}, {"{iva}", campiIva}});
}

std::string SqlBolli() {
    return std::string{"SELECT TaBolli.*, TaBolli.CodEseBollo AS Iva, "} + campiIva +
           " FROM TaBolli LEFT JOIN TabIva ON TaBolli.CodEseBollo = TabIva.Iva";
}

} // namespace vatrel::footer
