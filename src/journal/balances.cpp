#include "journal/balances.h"

#include "journal/movement_fields.h"
#include "platform/rounding.h"
#include "platform/text.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace vatrel::journal {
namespace {

constexpr const char* tabella = "PdcProg";

/// The rows of one movement on one account.
struct RigheDelConto {
    int anno = 0;
    Partita partita;
    std::vector<const Record*> righe;
};

/// In the order of the accounts. Every desk locks balances in this order, so that two of them never
/// wait for each other.
auto PerConto(const TabrixRecordset& righe) {
    std::map<std::array<std::string, 4>, RigheDelConto> conti;
    for (const Record& riga : righe) {
        const Partita partita = LeggiPartita(riga);
        const auto& [gruppo, mastro, conto] = partita.codice;
        const std::array chiave{toUpper(partita.tipo), toUpper(gruppo), toUpper(mastro),
                                toUpper(conto)};
        conti.try_emplace(chiave, RigheDelConto{riga.LeggiCampo<int>("Anno"), partita})
            .first->second.righe.push_back(&riga);
    }
    return conti;
}

std::optional<Record> BloccaProgressivo(Context& context, const RigheDelConto& conto) {
    const CodiceConto& codice = conto.partita.codice;
    return context.ggDb.lockRow(
        tabella, {conto.anno, conto.partita.tipo, codice.gruppo, codice.mastro, codice.conto});
}

/// The account's balance under its write lock, made empty if it has none yet.
Record BloccaOCreaProgressivo(Context& context, const RigheDelConto& conto) {
    if (auto progressivo = BloccaProgressivo(context, conto))
        return std::move(*progressivo);

    // Should another desk have made it first, theirs will do.
    context.ggDb.NuovoRecord(tabella)
        .ScriviCampo("Anno", conto.anno)
        .ScriviCampo("PartTipo", conto.partita.tipo)
        .ScriviCampo("CoPartGruppo", conto.partita.codice.gruppo)
        .ScriviCampo("CoPartMastro", conto.partita.codice.mastro)
        .ScriviCampo("CoPartConto", conto.partita.codice.conto)
        .tryInsert();
    if (auto progressivo = BloccaProgressivo(context, conto))
        return std::move(*progressivo);
    throw Error{errors::rowGone, "Manca il progressivo del conto " + conto.partita.codice.testo()};
}

/// Adds the rows to the running totals, with `verso` 1, or takes them out, with -1.
void Somma(const Context& context, const Causale& causale, const RigheDelConto& conto, int verso,
           Currency& saldoIniziale, Currency& dare, Currency& avere) {
    const auto somma = [&](Currency& totale, Currency importo) {
        totale =
            ArrotondaImporto(totale + importo, Arrotondamento::Vicino, context.giDecMonetaDitta);
    };
    for (const Record* riga : conto.righe) {
        const Currency importo = riga->LeggiCampo<Currency>("Importo") * verso;
        if (causale.apertura())
            somma(saldoIniziale, InDare(*riga) ? importo : -importo);
        else
            somma(InDare(*riga) ? dare : avere, importo);
    }
}

PendingRow Modifica(Context& context, const Record& progressivo, Currency saldoIniziale,
                    Currency dare, Currency avere) {
    PendingRow modifica = context.ggDb.Modifica(tabella, progressivo);
    modifica.ScriviCampo("SaldoIniziale", saldoIniziale)
        .ScriviCampo("ProgrDare", dare)
        .ScriviCampo("ProgrAvere", avere);
    return modifica;
}

} // namespace

void ProgressiviDellaTransazione::Aggiungi(const Causale& causale, const TabrixRecordset& righe,
                                           std::optional<Date> dataReg) {
    for (const auto& [chiave, conto] : PerConto(righe)) {
        auto posto = saldi_.find({conto.anno, chiave});
        if (posto == saldi_.end()) {
            const Record progressivo = BloccaOCreaProgressivo(context_, conto);
            Saldo saldo{.progressivo = progressivo,
                        .saldoIniziale = progressivo.LeggiCampo<Currency>("SaldoIniziale"),
                        .dare = progressivo.LeggiCampo<Currency>("ProgrDare"),
                        .avere = progressivo.LeggiCampo<Currency>("ProgrAvere"),
                        .ultAgg = progressivo.LeggiCampo<Date>("UltAgg")};
            posto = saldi_.emplace(std::pair{conto.anno, chiave}, std::move(saldo)).first;
        }
        Saldo& saldo = posto->second;
        Somma(context_, causale, conto, 1, saldo.saldoIniziale, saldo.dare, saldo.avere);
        if (dataReg > saldo.ultAgg) {
            saldo.ultAgg = dataReg;
            saldo.ultAggCambiato = true;
        }
    }
}

void ProgressiviDellaTransazione::Scrivi() {
    for (const auto& [chiave, saldo] : std::exchange(saldi_, {})) {
        PendingRow modifica =
            Modifica(context_, saldo.progressivo, saldo.saldoIniziale, saldo.dare, saldo.avere);
        if (saldo.ultAggCambiato)
            modifica.ScriviCampo("UltAgg", saldo.ultAgg);
        modifica.Aggiorna();
    }
}

void TogliDaiProgressivi(Context& context, const Causale& causale, const TabrixRecordset& righe) {
    for (const auto& [chiave, conto] : PerConto(righe)) {
        if (const auto progressivo = BloccaProgressivo(context, conto)) {
            Currency saldoIniziale = progressivo->LeggiCampo<Currency>("SaldoIniziale");
            Currency dare = progressivo->LeggiCampo<Currency>("ProgrDare");
            Currency avere = progressivo->LeggiCampo<Currency>("ProgrAvere");
            Somma(context, causale, conto, -1, saldoIniziale, dare, avere);
            Modifica(context, *progressivo, saldoIniziale, dare, avere).Aggiorna();
        }
    }
}

} // namespace vatrel::journal
