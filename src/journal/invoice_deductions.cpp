#include "journal/invoice_deductions.h"

#include "context/settings.h"
#include "platform/text.h"

#include <optional>

namespace vatrel {
namespace {

/// A total of the footer, and the parameters that place it.
struct Regola {
    Currency Piede::*totale;
    std::string_view conto;
    std::string_view causale;
};

constexpr Regola omaggi{&Piede::odTotOmaggi, "Omaggi", "CauCon.CausOmaggi"};
constexpr Regola anticipo{&Piede::odAcconto, "Ant", "CauCon.CausAnticipi"};
constexpr Regola abbuono{&Piede::odAbbuono, "AbbPass", "CauCon.CausAnticipi"};

std::optional<DetrazioneDelCliente> Detrai(const Context& context, const Piede& piede,
                                           const Regola& regola) {
    if (!(piede.*regola.totale).isPositive())
        return std::nullopt;
    const CodiceConto conto = LeggiContoCauCon(context, regola.conto);
    std::string causale = LeggiVarGlob(context, regola.causale);
    if (conto.conto.empty() || causale.empty())
        return std::nullopt;
    return DetrazioneDelCliente{std::move(causale), {{conto, regola.totale}}};
}

std::string CausaleRitenuta(const Context& context, const std::string& causRit,
                            AvvisiRitenuta& avvisi) {
    if (!IsVuoto(causRit))
        return causRit;
    if (std::string comune = LeggiVarGlob(context, "CauCon.CausRit"); !IsVuoto(comune))
        return comune;
    avvisi.pbMancaCausRitAtt = true;
    return LeggiVarGlob(context, anticipo.causale);
}

CodiceConto ContoRitenuta(const Context& context, const Causale& causale, AvvisiRitenuta& avvisi) {
    if (IsCompleto(causale.contoPartita))
        return causale.contoPartita;
    if (CodiceConto comune = LeggiContoCauCon(context, "RitAccVen"); IsCompleto(comune))
        return comune;
    avvisi.pbMancaContoRitAtt = true;
    return LeggiContoCauCon(context, anticipo.conto);
}

/// What the customer holds back: the tax, and a pension fund that is outside the taxable amount.
std::optional<DetrazioneDelCliente>
Ritenuta(const Context& context, const RichiestaDetrazioni& richiesta, AvvisiRitenuta& avvisi) {
    const Piede& piede = richiesta.piede;
    const bool conRitenuta = piede.odRitAcc.isPositive();
    const bool conCassa = piede.obCassaPrevNoImpon && piede.ouTotCassaPrev.isPositive();
    if (!conRitenuta && !conCassa)
        return std::nullopt;

    const Causale& causale = richiesta.causale(CausaleRitenuta(context, richiesta.causRit, avvisi));
    const CodiceConto conto = ContoRitenuta(context, causale, avvisi);
    const bool haContoCassa = piede.obCassaPrevNoImpon && !piede.contoCassaPrev.conto.empty();
    if (causale.codice.empty() || (conto.conto.empty() && !haContoCassa))
        return std::nullopt;

    DetrazioneDelCliente detrazione{causale.codice, {}};
    if (conRitenuta)
        detrazione.voci.push_back({conto, &Piede::odRitAcc});
    if (conCassa)
        detrazione.voci.push_back({piede.contoCassaPrev, &Piede::ouTotCassaPrev});
    return detrazione;
}

} // namespace

std::vector<DetrazioneDelCliente> DetrazioniDelCliente(const Context& context,
                                                       const RichiestaDetrazioni& richiesta,
                                                       AvvisiRitenuta& avvisi) {
    const std::optional<DetrazioneDelCliente> tutte[]{
        Detrai(context, richiesta.piede, omaggi), Detrai(context, richiesta.piede, anticipo),
        Detrai(context, richiesta.piede, abbuono), Ritenuta(context, richiesta, avvisi)};
    std::vector<DetrazioneDelCliente> detrazioni;
    for (const std::optional<DetrazioneDelCliente>& detrazione : tutte)
        if (detrazione)
            detrazioni.push_back(*detrazione);
    return detrazioni;
}

} // namespace vatrel
