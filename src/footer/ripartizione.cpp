#include "footer/calcolo.h"
#include "footer/fasi.h"
#include "platform/rounding.h"

#include <algorithm>

namespace vatrel::footer {

namespace {

/// Each line that is not exempt takes its percentage of the whole taxable. The last one also takes
/// what is left: the rounding, and the part of the exempt lines.
void CalcIncidenze(std::vector<scIva>& righe) {
    Currency totale;
    for (const scIva& riga : righe)
        totale += riga.odImpon;

    Currency resto{100};
    scIva* ultima = nullptr;
    for (scIva& riga : righe) {
        if (riga.obIvaEsente)
            continue;
        const double incidenza = Quoziente((riga.odImpon * 100).toDouble(), totale.toDouble());
        riga.odIncid = ArrotondaImporto(incidenza, Arrotondamento::Vicino, 3);
        resto -= riga.odIncid;
        ultima = &riga;
    }
    if (ultima != nullptr && resto.isPositive())
        ultima->odIncid += resto;
}

/// Gives the line its percentage of the expenses to apportion. The line and each account round
/// their own share, and no share is reconciled with the amount that it comes from.
void AssegnaQuota(const Calcolo& calcolo, const scIva& spese, scIva& riga, Currency percentuale) {
    const bool prezziIvati = calcolo.testata.prezziIvati;
    const auto quota = [&](Currency valore) {
        return calcolo.Arrotondato((valore * percentuale).toDouble() / 100);
    };
    const auto addebito = [&](Currency netto) {
        return prezziIvati && !riga.obIvaEsente ? netto + calcolo.Imposta(netto, riga) : netto;
    };
    const auto assegna = [&](Importo netto, Importo ivato) {
        const Importo destinazione = prezziIvati ? ivato : netto;
        riga.odSpeseRipart += quota(spese.*netto);
        riga.*destinazione += addebito(quota(spese.*netto));
        for (const scControP& conto : spese.ocCollControPte)
            riga.AggiungiAlConto({conto.osConto}, destinazione, addebito(quota(conto.*netto)));
    };
    assegna(&Importi::odSValSpese, &Importi::odSValIvSpese);
    assegna(&Importi::odSValSpesePerSco, &Importi::odSValIvSpesePerSco);
}

} // namespace

void RipartisciSpese(Calcolo& calcolo) {
    calcolo.msFase = fase::ripartizione;
    std::vector<scIva>& righe = calcolo.piede.ogIve.ocCollIva;
    calcolo.piede.obFattEsente = std::ranges::all_of(righe, &scIva::obIvaEsente);
    if (!calcolo.daRipartire)
        return;
    if (righe.empty())
        throw Error{errors::invalidCall, "Nessuna riga IVA su cui ripartire le spese"};

    if (calcolo.piede.obFattEsente) {
        AssegnaQuota(calcolo, *calcolo.daRipartire, righe.front(), Currency{100});
    } else {
        CalcIncidenze(righe);
        for (scIva& riga : righe)
            if (riga.odIncid.isPositive())
                AssegnaQuota(calcolo, *calcolo.daRipartire, riga, riga.odIncid);
    }
    CalcScontoPagamento(calcolo);
    CalcIva(calcolo);
}

} // namespace vatrel::footer
