#include "context/tables.h"

#include "platform/text.h"

namespace vatrel {
namespace {

constexpr int coppieAppoggio = 5;

std::string CampoDescr(const RichiestaAppoggio& richiesta) {
    return concat("Descr", richiesta.piIndice);
}

std::string CampoMemo(const RichiestaAppoggio& richiesta) {
    return concat("Memo", richiesta.piIndice);
}

std::optional<TestiAppoggio> LeggiAppoggio(Context& context, const RichiestaAppoggio& richiesta,
                                           const TabrixRecordset& riga) {
    if (!riga.Vuoto())
        return {{riga.LeggiCampo(CampoDescr(richiesta)), riga.LeggiCampo(CampoMemo(richiesta))}};
    if (richiesta.piMessaggi)
        context.user.msgCom({"Dati non trovati"});
    return std::nullopt;
}

std::optional<TestiAppoggio> ScriviAppoggio(Context& context, const RichiestaAppoggio& richiesta,
                                            const TabrixRecordset& riga) {
    if (!IsVuoto(riga.LeggiCampo(CampoMemo(richiesta))) &&
        context.user.msgCom({"Dati già esistenti: confermi sovrascrittura", "&Sì", "&No"}) != 1)
        return std::nullopt;

    TabrixDatabase& db = context.ggDbComune;
    PendingRow row =
        riga.Vuoto() ? db.NuovoRecord("Appoggio") : db.Modifica("Appoggio", riga.PrimoRecord());
    if (riga.Vuoto())
        row.ScriviCampo("Codice", richiesta.psCodice);
    row.ScriviCampo(CampoMemo(richiesta), richiesta.scrivi->memo);
    if (richiesta.piScriviDescr)
        row.ScriviCampo(CampoDescr(richiesta), richiesta.scrivi->descr);
    row.Aggiorna();
    return richiesta.scrivi;
}

} // namespace

bool EsisteCampo(Context& context, std::string_view tabella, std::string_view campo) {
    const Table* table = context.ggDb.TabellaDao(tabella);
    return table != nullptr && table->find(campo).has_value();
}

void EseguiSqlVerifica(int righeToccate, int minimo, const std::string& messaggio) {
    if (righeToccate < minimo)
        throw Error{errors::databaseFailure, messaggio};
}

std::optional<TestiAppoggio> GestAppoggio(Context& context, const RichiestaAppoggio& richiesta) {
    if (richiesta.piIndice < 1 || richiesta.piIndice > coppieAppoggio)
        return std::nullopt;
    try {
        const auto riga = context.ggDbComune.ApriRs("SELECT * FROM Appoggio WHERE Codice = ?",
                                                    {richiesta.psCodice});
        return richiesta.scrivi ? ScriviAppoggio(context, richiesta, riga)
                                : LeggiAppoggio(context, richiesta, riga);
    } catch (const Error& error) {
        context.user.MsgErrfrm(error);
        return std::nullopt;
    }
}

} // namespace vatrel
