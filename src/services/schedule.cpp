#include "services/schedule.h"

#include "platform/text.h"

#include <algorithm>
#include <span>
#include <utility>

namespace vatrel {
namespace {

bool AQuote(const Pagamento& pagamento) {
    return isOneOf(pagamento.Periodicita, {"T", "A"});
}

bool APartiUguali(const Pagamento& pagamento) {
    return isOneOf(pagamento.Periodicita, {"M", "G"});
}

bool PeriodicitaNota(const Pagamento& pagamento) {
    return AQuote(pagamento) || APartiUguali(pagamento);
}

bool IvaSullaPrima(const Pagamento& pagamento) {
    return isOneOf(pagamento.TrattamIva, {"U", "P"});
}

bool DaFineMese(const Pagamento& pagamento) {
    return isOneOf(pagamento.Decorrenza, {"F", "S"});
}

/// A single instalment cannot be the VAT alone: it takes the VAT with it.
bool IvaDaSola(const Pagamento& pagamento) {
    return sameText(pagamento.TrattamIva, "U") && pagamento.quote.size() > 1;
}

Date DataDecorrenza(const Pagamento& pagamento, Date documento) {
    const int giornoFisso = std::max(pagamento.GiornoFisso, 0);
    if (DaFineMese(pagamento)) {
        const int mesi = sameText(pagamento.Decorrenza, "S") ? 1 : 0;
        return FineMese(documento.addMonths(mesi)).addDays(giornoFisso);
    }
    if (sameText(pagamento.Decorrenza, "D") && giornoFisso > 0) {
        return CreaData(giornoFisso, documento.month(), documento.year())
            .addMonths(giornoFisso < documento.day() ? 1 : 0);
    }
    return documento;
}

/// Gives the due dates one after the other. Each is stepped from the one before, so a day that a
/// short month has lowered stays lowered.
class Calendario {
public:
    Calendario(const Pagamento& pagamento, const MesiEsclusi& mesiEsclusi, Date decorrenza)
        : pagamento_{pagamento}, mesiEsclusi_{mesiEsclusi}, data_{decorrenza} {}

    Date ProssimaScadenza(int periodo) {
        Avanza(AQuote(pagamento_) ? periodo : pagamento_.NumGGMM);
        const auto escluso = std::ranges::find(mesiEsclusi_, data_.month(), &MeseEscluso::MeseNoEf);
        if (escluso == mesiEsclusi_.end())
            return data_;

        // An account that names its own day only puts this one instalment off; otherwise those
        // that follow slip with it.
        if (escluso->GioMesSucc > 0)
            return NelMeseSeguente(escluso->GioMesSucc);
        data_ = NelMeseSeguente(pagamento_.GiornoFisso);
        return data_;
    }

private:
    void Avanza(int passo) {
        if (isOneOf(pagamento_.Periodicita, {"G", "A"})) {
            data_ = data_.addDays(passo);
        } else if (isOneOf(pagamento_.Periodicita, {"M", "T"})) {
            data_ = data_.addMonths(passo);
            if (DaFineMese(pagamento_) && pagamento_.GiornoFisso == 0)
                data_ = FineMese(data_);
        }
    }

    Date NelMeseSeguente(int giorno) const {
        const Date seguente = data_.addMonths(1);
        return giorno > 0 ? CreaData(giorno, seguente.month(), seguente.year()) : seguente;
    }

    const Pagamento& pagamento_;
    const MesiEsclusi& mesiEsclusi_;
    Date data_;
};

void DataRate(std::span<Rata> rate, const Pagamento& pagamento, const MesiEsclusi& mesiEsclusi,
              Date decorrenza) {
    Calendario calendario{pagamento, mesiEsclusi, decorrenza};
    if (!PeriodicitaNota(pagamento))
        rate = rate.first(IvaDaSola(pagamento) ? 1 : 0);
    for (std::size_t i = 0; i < rate.size(); ++i)
        rate[i].data = calendario.ProssimaScadenza(pagamento.quote[i].Periodo);
}

double ArrotondaRata(double importo, int decimali) {
    return Arrotonda(importo, Arrotondamento::Vicino, 1, -decimali);
}

/// The last instalment takes what is left, also when the shares do not add up to 100.
void Ripartisci(std::span<Rata> rate, const Pagamento& pagamento, double importo, int decimali) {
    if (!PeriodicitaNota(pagamento))
        return;
    const auto parti = static_cast<double>(rate.size());
    const double parteUguale = ArrotondaRata(importo / parti, decimali);
    double resto = importo;
    if (AQuote(pagamento)) {
        const auto quote = std::span{pagamento.quote}.last(rate.size());
        for (std::size_t i = 0; i < rate.size(); ++i) {
            const double percentuale = quote[i].Percentuale;
            rate[i].importo = percentuale == 0
                                  ? parteUguale
                                  : ArrotondaRata(importo * percentuale / 100, decimali);
            resto -= rate[i].importo;
        }
    } else {
        for (Rata& rata : rate)
            rata.importo = parteUguale;
        resto -= parteUguale * parti;
    }
    rate.back().importo = ArrotondaRata(rate.back().importo + resto, decimali);
}

void RipartisciConIva(std::span<Rata> rate, const Pagamento& pagamento, double imponibile,
                      double iva, int decimali) {
    if (!IvaSullaPrima(pagamento)) {
        Ripartisci(rate, pagamento, imponibile + iva, decimali);
        return;
    }
    Ripartisci(rate.subspan(IvaDaSola(pagamento) ? 1 : 0), pagamento, imponibile, decimali);
    rate.front().importo = ArrotondaRata(rate.front().importo + iva, decimali);
}

/// Hands each instalment its charge, and gives the amount without them. A charge beyond the last
/// instalment stays in the amount, since nothing would bring it back.
double ScorporaSpese(std::span<Rata> rate, const SpeseIncluse& spese, double imponibile) {
    if (spese.importi.size() < rate.size())
        throw Error{errors::outOfRange, "Le spese di incasso non coprono tutte le scadenze"};
    for (std::size_t i = 0; i < rate.size(); ++i) {
        rate[i].spese = spese.importi[i];
        imponibile -= spese.importi[i];
    }
    return imponibile;
}

/// Instalments that an unknown periodicity left empty are not charged, not even the minimum.
void CalcolaSpese(std::span<Rata> rate, const Pagamento& pagamento, const SpeseCalcolate& spese) {
    if (!pagamento.quote.empty() && !PeriodicitaNota(pagamento))
        rate = rate.first(IvaSullaPrima(pagamento) ? 1 : 0);
    for (Rata& rata : rate) {
        const double esatte = rata.importo * spese.percentuale / 100;
        rata.spese =
            LimitaValore(spese.minimo, spese.massimo, Arrotonda(esatte, spese.modo, spese.passo));
    }
}

Pagamento LeggiPagamento(const Record& riga) {
    Pagamento pagamento{.Decorrenza = riga.LeggiCampo("Decorrenza"),
                        .Periodicita = riga.LeggiCampo("Periodicita"),
                        .TrattamIva = riga.LeggiCampo("TrattamIva"),
                        .GiornoFisso = riga.LeggiCampo<int>("GiornoFisso"),
                        .NumGGMM = riga.LeggiCampo<int>("NumGGMM")};
    const int numScad = riga.LeggiCampo<int>("NumScad");
    for (int i = 1; i <= numScad; ++i)
        pagamento.quote.push_back(
            {.Periodo = riga.LeggiCampo<int>(concat("Periodo", i)),
             .Percentuale = riga.LeggiCampo<double>(concat("Percentuale", i))});
    return pagamento;
}

void AggiungiErroreScad(ErrorLog& errori, const Error& errore) {
    errori.add(errore.number(), errore.description() + " in Calcolo scadenze" + CRLF);
}

} // namespace

MesiEsclusi LeggiMesiEsclusi(const Record& conto) {
    return {{{conto.LeggiCampo<int>("MeseNoEf1"), conto.LeggiCampo<int>("GioMesSucc1")},
             {conto.LeggiCampo<int>("MeseNoEf2"), conto.LeggiCampo<int>("GioMesSucc2")}}};
}

PianoScadenze CalcolaScadenze(Context& context, const RichiestaScadenze& richiesta) {
    if (IsVuoto(richiesta.psPagamento))
        return {};
    PianoScadenze fallito{.letturaFallita = true};
    try {
        const TabrixRecordset pagamento =
            richiesta.rigaPagamento
                ? *richiesta.rigaPagamento
                : context.ggDb.ApriRs("SELECT * FROM Pagamenti WHERE Pagamento = ?",
                                      {richiesta.psPagamento});
        if (pagamento.Vuoto())
            return {};
        const CodiceConto& codice = richiesta.conto;
        std::optional<TabrixRecordset> conto;
        if (!richiesta.mesiEsclusi)
            conto = context.ggDb.ApriRs(
                "SELECT MeseNoEf1, MeseNoEf2, GioMesSucc1, GioMesSucc2 FROM PianoConti"
                " WHERE Gruppo = ? AND Mastro = ? AND Conto = ?",
                {codice.gruppo, codice.mastro, codice.conto});
        fallito.letturaFallita = false;

        if (conto && conto->Vuoto())
            throw Error{0, "Manca il cliente con codice :" + codice.testo()};
        if (pagamento.LeggiCampo<int>("NumScad") < 0)
            return {};
        return CalcolaScadenze(richiesta, LeggiPagamento(pagamento.PrimoRecord()),
                               conto ? LeggiMesiEsclusi(conto->PrimoRecord())
                                     : *richiesta.mesiEsclusi);
    } catch (const Error& errore) {
        AggiungiErroreScad(fallito.errori, errore);
        return fallito;
    }
}

PianoScadenze CalcolaScadenze(const RichiestaScadenze& richiesta, const Pagamento& pagamento,
                              const MesiEsclusi& mesiEsclusi) {
    std::vector<Rata> rate(std::max<std::size_t>(pagamento.quote.size(), 1));
    double imponibile = richiesta.pdImponibile;
    if (const auto* incluse = std::get_if<SpeseIncluse>(&richiesta.spese))
        imponibile = ScorporaSpese(rate, *incluse, imponibile);

    Date decorrenza = richiesta.ptDataDoc;
    if (pagamento.quote.empty()) {
        rate.front().data = decorrenza;
        rate.front().importo = ArrotondaRata(imponibile + richiesta.pdIva, richiesta.piDecimali);
    } else {
        decorrenza = DataDecorrenza(pagamento, richiesta.ptDataDoc);
        DataRate(rate, pagamento, mesiEsclusi, decorrenza);
        RipartisciConIva(rate, pagamento, imponibile, richiesta.pdIva, richiesta.piDecimali);
    }

    if (const auto* calcolate = std::get_if<SpeseCalcolate>(&richiesta.spese))
        CalcolaSpese(rate, pagamento, *calcolate);
    for (Rata& rata : rate)
        rata.importo += rata.spese;
    return {.rate = std::move(rate), .decorrenza = decorrenza};
}

double LimitaValore(double minimo, double massimo, double valore) {
    if (minimo > 0 && ConfrontaValori(valore, minimo) < 0)
        return minimo;
    if (massimo > 0 && ConfrontaValori(valore, massimo) > 0)
        return massimo;
    return valore;
}

} // namespace vatrel
