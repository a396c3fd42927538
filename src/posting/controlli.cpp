#include "posting/controlli.h"

#include "context/settings.h"
#include "journal/movement_fields.h"
#include "platform/text.h"

#include <array>
#include <utility>

namespace vatrel::posting {
namespace {

/// The heading and one line for each row's Codice; nothing when there are no rows.
std::string Elenco(std::string_view titolo, const TabrixRecordset& righe) {
    if (righe.Vuoto())
        return {};
    std::string testo = concat(titolo, CRLF);
    for (const Record& riga : righe)
        testo += riga.LeggiCampo("Codice") + CRLF;
    return testo;
}

std::string BolliIncompleti(TabrixDatabase& db, Date /*finoA*/) {
    const auto bolli = db.ApriRs("SELECT CodEseBollo, GruppoBol, MastroBol, ContoBol FROM TaBolli");
    if (bolli.Vuoto())
        return {};
    std::vector<std::string> mancanti;
    if (IsVuoto(bolli.LeggiCampo("CodEseBollo")))
        mancanti.emplace_back("codice esenzione per bolli");
    if (!IsCompleto(LeggiConto(bolli.PrimoRecord(), "Bol")))
        mancanti.emplace_back(" conto bolli");
    return mancanti.empty() ? "" : "Tabella Bolli: Manca " + join(mancanti, " e ");
}

std::string SpeseSenzaConto(TabrixDatabase& db, Date /*finoA*/) {
    return Elenco(
        "ATTENZIONE inserire nei seguenti codici spese il conti per la contabilizzazione.",
        db.ApriRs("SELECT Spesa AS Codice FROM Spese WHERE Gruppo IS NULL OR Gruppo = ''"
                  " ORDER BY Spesa"));
}

std::string CausaliInesistenti(TabrixDatabase& db, Date finoA) {
    constexpr std::string_view sql = R"(
        SELECT FattDocumenti.FattDocumento AS Codice
        FROM FatTest
        LEFT JOIN FattDocumenti ON FatTest.FattDocumento = FattDocumenti.FattDocumento
        LEFT JOIN Causali ON FattDocumenti.Causale = Causali.Causale
        LEFT JOIN Causali AS CausaliSosp ON FattDocumenti.CausaleSosp = CausaliSosp.Causale
        WHERE FatTest.DataDoc <= ? AND FatTest.Stato = 'S'
          AND ((FattDocumenti.Causale <> '$$' AND Causali.Causale IS NULL)
            OR (FattDocumenti.CausaleSosp <> '$$' AND CausaliSosp.Causale IS NULL))
        ORDER BY FattDocumenti.FattDocumento)";
    return Elenco("ATTENZIONE i seguenti tipi documento di fatturazione hanno il codice causale o "
                  "causale sospesa non presente nella tabella causali della contabilità:",
                  db.ApriRs(sql, {finoA}));
}

std::string SpeseInesistenti(TabrixDatabase& db, Date finoA) {
    constexpr std::string_view sql = R"(
        SELECT FatSpese.Spesa AS Codice
        FROM FatTest
        LEFT JOIN FatSpese ON FatTest.Anno = FatSpese.Anno AND FatTest.NumRif = FatSpese.NumRif
        LEFT JOIN Spese ON FatSpese.Spesa = Spese.Spesa
        WHERE FatTest.DataDoc <= ? AND FatTest.Stato = 'S'
          AND FatSpese.Spesa IS NOT NULL AND Spese.Spesa IS NULL
        ORDER BY FatSpese.Spesa)";
    return Elenco("ATTENZIONE le seguenti spese risultano inesistenti:", db.ApriRs(sql, {finoA}));
}

} // namespace

std::string ParametriMancanti(const Context& context) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> richiesti{{
        {"CauCon.ContoOmaggi", "Conto omaggi"},
        {"CauCon.ContoAnt", "Conto anticipi clienti"},
        {"CauCon.ContoAbbPass", "Conto abbuoni passivi"},
        {"CauCon.CausOmaggi", "Causale omaggi"},
        {"CauCon.CausAnticipi", "Causale anticipi clienti"},
    }};
    std::string mancanti;
    for (const auto& [parametro, descrizione] : richiesti)
        if (IsVuoto(LeggiVarGlob(context, parametro)))
            mancanti += concat(CRLF, descrizione, " (", parametro, ")");
    return mancanti.empty() ? ""
                            : "ATTENZIONE mancano i seguenti conti e causali comuni:" + mancanti;
}

std::string TabelleIncomplete(Context& context, Date finoA) {
    for (const auto controllo :
         {BolliIncompleti, SpeseSenzaConto, CausaliInesistenti, SpeseInesistenti})
        if (std::string messaggio = controllo(context.ggDb, finoA); !messaggio.empty())
            return messaggio;
    return {};
}

} // namespace vatrel::posting
