#include "posting/movimenti_accessori.h"

#include "context/settings.h"
#include "journal/automatic_collection.h"
#include "platform/rounding.h"
#include "platform/text.h"
#include "posting/movimento_principale.h"

#include <array>

namespace vatrel::posting {
namespace {

/// Amounts that leave the customer's account for general ones.
struct Giroconto {
    struct Voce {
        CodiceConto conto;
        Valore importo;
        std::optional<std::string> CentroDiCosto;
        Currency Piede::*totale = nullptr; ///< the footer's, of a deduction
    };

    Causale causale;
    std::vector<Voce> voci;
    std::optional<std::string> DescrAgg;
};

/// A total of the footer that the customer does not pay, and the parameters that place it.
struct Detrazione {
    Currency Piede::*totale;
    std::string_view conto;
    std::string_view causale;
};

constexpr Detrazione omaggi{&Piede::odTotOmaggi, "Omaggi", "CauCon.CausOmaggi"};
constexpr Detrazione anticipo{&Piede::odAcconto, "Ant", "CauCon.CausAnticipi"};
constexpr Detrazione abbuono{&Piede::odAbbuono, "AbbPass", "CauCon.CausAnticipi"};

std::optional<Giroconto> Detrai(const Context& context, Tabelle& tabelle,
                                const Documento& documento, const Detrazione& detrazione) {
    if (!(documento.pgPiede.*detrazione.totale).isPositive())
        return std::nullopt;
    const CodiceConto conto = LeggiContoCauCon(context, detrazione.conto);
    const Causale& causale = tabelle.causale(LeggiVarGlob(context, detrazione.causale));
    if (conto.conto.empty() || causale.codice.empty())
        return std::nullopt;
    return Giroconto{causale,
                     {{.conto = conto,
                       .importo = documento.Totale(causale, detrazione.totale),
                       .totale = detrazione.totale}}};
}

std::string CausaleRitenuta(const Context& context, const Causale& principale,
                            AvvisiRitenuta& avvisi) {
    if (!IsVuoto(principale.CausRit))
        return principale.CausRit;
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
std::optional<Giroconto> Ritenuta(const Context& context, Tabelle& tabelle,
                                  const Documento& documento, AvvisiRitenuta& avvisi) {
    const Piede& piede = documento.pgPiede;
    const bool conRitenuta = piede.odRitAcc.isPositive();
    const bool conCassa = piede.obCassaPrevNoImpon && piede.ouTotCassaPrev.isPositive();
    if (!conRitenuta && !conCassa)
        return std::nullopt;

    const Causale& causale = tabelle.causale(CausaleRitenuta(context, documento.causale, avvisi));
    const CodiceConto conto = ContoRitenuta(context, causale, avvisi);
    const bool haContoCassa = piede.obCassaPrevNoImpon && !piede.contoCassaPrev.conto.empty();
    if (causale.codice.empty() || (conto.conto.empty() && !haContoCassa))
        return std::nullopt;

    Giroconto giroconto{causale};
    const auto trattieni = [&](const CodiceConto& su, Currency Piede::*totale) {
        giroconto.voci.push_back(
            {.conto = su, .importo = documento.Totale(causale, totale), .totale = totale});
    };
    if (conRitenuta)
        trattieni(conto, &Piede::odRitAcc);
    if (conCassa)
        trattieni(piede.contoCassaPrev, &Piede::ouTotCassaPrev);
    return giroconto;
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
    const std::array giroconti{
        Detrai(context, tabelle, documento, omaggi), Detrai(context, tabelle, documento, anticipo),
        Detrai(context, tabelle, documento, abbuono), Ritenuta(context, tabelle, documento, avvisi),
        Incasso(context, tabelle, documento)};
    std::vector<Movimento> movimenti;
    for (const std::optional<Giroconto>& giroconto : giroconti)
        if (giroconto)
            movimenti.push_back(Componi(context, documento, regime, *giroconto));
    if (auto commissione = Commissione(context, tabelle, documento))
        movimenti.push_back(std::move(*commissione));
    return movimenti;
}

Currency DetrattoDalCliente(const Context& context, Tabelle& tabelle, const Documento& documento,
                            const Piede& piede) {
    AvvisiRitenuta avvisi; // the movements themselves give them
    const std::array detrazioni{Detrai(context, tabelle, documento, omaggi),
                                Detrai(context, tabelle, documento, anticipo),
                                Detrai(context, tabelle, documento, abbuono),
                                Ritenuta(context, tabelle, documento, avvisi)};
    Currency detratto;
    for (const std::optional<Giroconto>& giroconto : detrazioni)
        for (const Giroconto::Voce& voce :
             giroconto ? giroconto->voci : std::vector<Giroconto::Voce>{})
            detratto += piede.*voce.totale;
    return detratto;
}

bool IncassataSubito(const Context& context, Tabelle& tabelle, const Documento& documento) {
    return Incasso(context, tabelle, documento).has_value();
}

} // namespace vatrel::posting
