#include "formkit/ris_vid.h"

#include "context/ini.h"
#include "platform/conversions.h"
#include "platform/text.h"

#include <algorithm>

namespace vatrel {
namespace {

double RapportoImpostato(const Form& form) {
    const Context& context = form.context();
    if (context.gdRisVidGenerale != risVid::daImpostazioni)
        return context.gdRisVidGenerale;

    const std::string chiave =
        IsVuoto(form.osRisVidKey) ? context.gsKeyPrgPrim + "-" + form.osKeySec : form.osRisVidKey;
    const std::optional<std::string> testo = LeggiIni(context, "Risoluzione Video", chiave);
    const std::optional<double> proprio = testo ? ProvaInDoppio(*testo) : std::nullopt;
    return proprio && *proprio != risVid::daImpostazioni ? *proprio : context.gdRisVidPersBase;
}

/// The screen's own factor is fitted both ways. A ratio that the user chose is respected, unless it
/// would put the form's buttons under the taskbar.
double EntroLoSchermo(const Form& form, double rapporto, bool daSchermo, const Schermo& schermo) {
    const QSize misura = form.layout() ? form.sizeHint() : form.size();
    if (daSchermo || StatoTaskbar(schermo) == LatoTaskbar::Basso) {
        const double altezzaUtile = AltezzaSchermoUtile(schermo) / double{twipPerPixel};
        rapporto = std::min(rapporto, altezzaUtile / std::max(1, misura.height()));
    }
    if (daSchermo) {
        const double larghezza = schermo.intero.width();
        rapporto = std::min(rapporto, larghezza / std::max(1, misura.width()));
    }
    return rapporto;
}

} // namespace

double AdattaRisVid(Form& form, const RichiestaRisVid& richiesta, const Schermo& schermo) {
    double rapporto = richiesta.rapporto;
    if (rapporto == risVid::daImpostazioni)
        rapporto = RapportoImpostato(form);

    const bool daSchermo = rapporto == risVid::daImpostazioni || rapporto == risVid::daSchermo;
    if (daSchermo)
        rapporto = FattoreRisoluzione(schermo);
    else
        rapporto = rapporto < 0 ? 1 : std::min(rapporto, rapportoMassimo);

    if (!richiesta.soloRapporto && rapporto != 1) {
        rapporto = EntroLoSchermo(form, rapporto, daSchermo, schermo);
        RidimControlli(form, rapporto, richiesta.esclusi);
    }
    return form.odRisVidVal = rapporto;
}

} // namespace vatrel
