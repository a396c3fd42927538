#include "posting/movimenti_accessori.h"

#include "context/settings.h"
#include "journal/automatic_collection.h"
#include "journal/invoice_deductions.h"
#include "platform/rounding.h"
#include "platform/text.h"
#include "posting/movimento_principale.h"

namespace vatrel::posting {
namespace {

/// Amounts that leave the customer's account for general ones.
struct Giroconto {
    struct Voce {
        CodiceConto conto;
        Valore importo;
        std::optional<std::string> CentroDiCosto;
    };

    Causale causale;
    std::vector<Voce> voci;
    std::optional<std::string> DescrAgg;
};

/// A deduction's movement, in the currency that its causal asks for.
Giroconto Detrai(Tabelle& tabelle, const Documento& documento,
                 const DetrazioneDelCliente& detrazione) {
    Giroconto giroconto{tabelle.causale(detrazione.causale)};
    for (const VoceDetratta& voce : detrazione.voci)
        giroconto.voci.push_back(
            {.conto = voce.conto, .importo = documento.Totale(giroconto.causale, voce.totale)});
    return giroconto;
}

std::vector<DetrazioneDelCliente> Detrazioni(const Context& context, Tabelle& tabelle,
                                             const Documento& documento, AvvisiRitenuta& avvisi) {
    return DetrazioniDelCliente(context,
                                {.piede = documento.pgPiede,
                                 .causRit = documento.causale.CausRit,
                                 .causale = [&](const std::string& codice) -> const Causale& {
                                     return tabelle.causale(codice);
                                 }},
                                avvisi);
}

std::optional<Giroconto> Incasso(const Context& context, Tabelle& tabelle,
                                 const Documento& documento) {
    const Fattura::Termini& pagamento = documento.fattura.pagamento;
    const std::optional<RegistrazioneIncasso> incasso =
        IncassoAutomatico(context, {.RegIncAut = pagamento.RegIncAut,
                                    .conto = pagamento.contoIncasso,
                                    .causale = pagamento.causaleIncasso});
    if (!incasso)
        return std::nullopt;
    const Causale& causale = tabelle.causale(incasso->causale);

    Valore importo = documento.Totale(causale, &Piede::odTotPagare);
    if (documento.splitPaymentSulCliente())
        importo = importo - documento.Totale(causale, &Piede::odTotIva);
    const RifDocumento registrato = DocumentoRegistrato(documento);
    return Giroconto{causale,
                     {{incasso->conto, importo, documento.fattura.CentroDiCosto}},
                     concat("Incasso fatt.n", registrato.prefisso, " ", registrato.numero)};
}

/// One row for each account, and one for their sum on the customer.
Movimento Componi(const Context& context, const Documento& documento, const RegimeIva& regime,
                  const Giroconto& giroconto) {
    Movimento movimento = documento.NuovoMovimento(context, giroconto.causale);
    movimento.DescrAgg = giroconto.DescrAgg;

    const Lato latoConti = documento.latoCliente();
    Riga cliente{.partita = documento.cliente(),
                 .lato = Opposto(latoConti),
                 .IvaPerCassa = SiNo(regime.perCassa)};
    for (const Giroconto::Voce& voce : giroconto.voci) {
        movimento.righe.push_back({.partita = Generale(voce.conto),
                                   .contropartita = documento.cliente(),
                                   .lato = latoConti,
                                   .importo = voce.importo,
                                   .CentroDiCosto = voce.CentroDiCosto});
        cliente.importo = cliente.importo + voce.importo;
    }
    if (movimento.righe.size() == 1)
        cliente.contropartita = movimento.righe.front().partita;

    // The causal's principal side comes first.
    const bool primaIConti = sameText(giroconto.causale.SegnoPrinc, Lettera(latoConti));
    movimento.righe.insert(primaIConti ? movimento.righe.end() : movimento.righe.begin(),
                           std::move(cliente));
    return movimento;
}

/// The firm's share of the goods that members confer, on the one document type that settles them.
/// It is between two general accounts and always in the company's currency.
std::optional<Movimento> Commissione(const Context& context, Tabelle& tabelle,
                                     const Documento& documento) {
    const std::string tipo = LeggiParPersonale(context, "TersalCont", "FattCommerc");
    if (tipo.empty() || !sameText(tipo, documento.fattura.tipo.FattDocumento))
        return std::nullopt;

    const DirittiCommissione& diritti = tabelle.dirittiCommissione();
    const Currency base = documento.pgPiede.odTotImponibile + documento.pgPiede.odTotEsente -
                          Currency::fromDouble(documento.fattura.Peso);
    const Currency commissione = ArrotondaImporto(base.toDouble() / 100 * diritti.percentuale,
                                                  Arrotondamento::Vicino, context.giDecMonetaDitta);
    const auto riga = [&](const CodiceConto& conto, const CodiceConto& contro, Lato lato) {
        return Riga{Generale(conto), Generale(contro), lato, {commissione, commissione}};
    };
    Movimento movimento =
        documento.NuovoMovimento(context, {.codice = diritti.causale, .InValuta = "N"});
    movimento.righe = {riga(diritti.contoConferimenti, diritti.contoDiritti, Lato::Dare),
                       riga(diritti.contoDiritti, diritti.contoConferimenti, Lato::Avere)};
    return movimento;
}

} // namespace

std::vector<Movimento> MovimentiAccessori(const Context& context, Tabelle& tabelle,
                                          const Documento& documento, const RegimeIva& regime,
                                          AvvisiRitenuta& avvisi) {
    std::vector<Giroconto> giroconti;
    for (const DetrazioneDelCliente& detrazione : Detrazioni(context, tabelle, documento, avvisi))
        giroconti.push_back(Detrai(tabelle, documento, detrazione));
    if (std::optional<Giroconto> incasso = Incasso(context, tabelle, documento))
        giroconti.push_back(std::move(*incasso));

    std::vector<Movimento> movimenti;
    movimenti.reserve(giroconti.size() + 1);
    for (const Giroconto& giroconto : giroconti)
        movimenti.push_back(Componi(context, documento, regime, giroconto));
    if (auto commissione = Commissione(context, tabelle, documento))
        movimenti.push_back(std::move(*commissione));
    return movimenti;
}

Currency DetrattoDalCliente(const Context& context, Tabelle& tabelle, const Documento& documento,
                            const Piede& piede) {
    AvvisiRitenuta avvisi; // the movements themselves give them
    Currency detratto;
    for (const DetrazioneDelCliente& detrazione : Detrazioni(context, tabelle, documento, avvisi))
        for (const VoceDetratta& voce : detrazione.voci)
            detratto += piede.*voce.totale;
    return detratto;
}

bool IncassataSubito(const Context& context, Tabelle& tabelle, const Documento& documento) {
    return Incasso(context, tabelle, documento).has_value();
}

} // namespace vatrel::posting
