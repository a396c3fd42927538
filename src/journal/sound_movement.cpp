#include "journal/sound_movement.h"

#include "platform/conversions.h"
#include "platform/text.h"

#include <algorithm>

namespace vatrel::journal {
namespace {

bool IsCaratterePerCodici(char c) {
    return c > ' ' && c < '\x7F';
}

} // namespace

TabrixRecordset LeggiRigheDelMovimento(TabrixDatabase& db, const TabelleMovimenti& tabelle,
                                       ChiaveMovimento chiave) {
    return db.ApriRs("SELECT D.*, TabIva.RevCharge, P.Tipo AS TipoNelPiano,"
                     " CASE WHEN P.Gruppo IS NULL THEN 0 ELSE 1 END AS NelPiano"
                     " FROM " +
                         tabelle.dettagli +
                         " D LEFT JOIN TabIva ON D.Iva = TabIva.Iva"
                         " LEFT JOIN PianoConti P ON P.Gruppo = D.GruppoPartita"
                         " AND P.Mastro = D.MastroPartita AND P.Conto = D.ContoPartita"
                         " WHERE D.Anno = ? AND D.NumReg = ? ORDER BY D.RigReg",
                     {chiave.anno, chiave.numReg});
}

TabrixRecordset LeggiRigheIvaDelMovimento(TabrixDatabase& db, const TabelleMovimenti& tabelle,
                                          ChiaveMovimento chiave) {
    return db.ApriRs("SELECT * FROM " + tabelle.iva +
                         " WHERE Anno = ? AND NumReg = ? ORDER BY RigaIva",
                     {chiave.anno, chiave.numReg});
}

bool IsLato(const Value& dareAvere) {
    if (dareAvere.isNull())
        return false;
    const std::string lato = dareAvere.text();
    return sameText(lato, DareAvere::dare) || sameText(lato, DareAvere::avere);
}

std::optional<std::string> DifettoDellaPartita(const Partita& partita) {
    if (!IsCompleto(partita.codice))
        return "senza conto";
    if (!IsCodiceDelPiano(partita.codice))
        return "con conto non valido";
    if (!IsTipoPartita(partita.tipo))
        return "con tipo di conto non valido";
    return std::nullopt;
}

std::optional<std::string> DifettoNelPiano(const Partita& partita, const VoceDelPiano& voce) {
    const std::string codice = partita.codice.testo();
    if (!voce.trovata)
        return concat("con conto ", codice, " che il piano dei conti non ha");
    if (voce.tipo != partita.tipo) {
        std::string nelPiano = "di tipo " + voce.tipo;
        if (IsVuoto(voce.tipo))
            nelPiano = "senza tipo";
        else if (!IsTipoPartita(voce.tipo))
            nelPiano = "di tipo non valido";
        return concat("con conto ", codice, " di tipo ", partita.tipo,
                      " che il piano dei conti ha ", nelPiano);
    }
    return std::nullopt;
}

std::optional<std::string> DifettoDelContoFacoltativo(const Partita& partita,
                                                      ContoFacoltativo quale) {
    if (IsVuoto(partita.codice))
        return std::nullopt;
    const bool contropartita = quale == ContoFacoltativo::Contropartita;
    if (!IsCodiceDelPiano(partita.codice))
        return contropartita ? "con contropartita non valida" : "con conto non valido";
    if (!IsTipoPartita(partita.tipo))
        return contropartita ? "con tipo di contropartita non valido"
                             : "con tipo di conto non valido";
    return std::nullopt;
}

std::optional<std::string> DifettoDellaCausale(std::string_view causale, bool inTabella) {
    if (IsVuoto(causale))
        return "senza causale";
    if (!std::ranges::all_of(causale, IsCaratterePerCodici))
        return "con causale non valida";
    if (!inTabella)
        return concat("con causale ", causale, " che la tabella delle causali non ha");
    return std::nullopt;
}

ImportoDellaRiga LeggiImportoDellaRiga(const Value& importo, int decimali) {
    if (importo.isNull())
        return {.difetto = "senza importo"};
    std::optional<Currency> letto;
    try {
        letto = importo.amount();
    } catch (const Error& errore) {
        // What is no number, or no finite one within any amount: another error is the
        // database's, and raises.
        if (!errore.isUnreadableValue())
            throw;
        return {.difetto = "con importo non valido"};
    }
    if (DecimaliUsati(*letto) > decimali)
        return {.importo = letto, .difetto = "con importo oltre i decimali della moneta"};
    return {.importo = letto};
}

} // namespace vatrel::journal
