#include "desktop/pel_aiuto.h"

#include "desktop/colori.h"
#include "desktop/elenco_codici.h"
#include "desktop/frm_aiuto.h"
#include "desktop/qt_text.h"
#include "platform/text.h"

#include <QLabel>
#include <QLineEdit>

namespace vatrel {
namespace {

std::optional<Record> RigaDi(Context& context, const Codici& codici, const std::string& codice) {
    const std::string filtro = FiltroPerTipo(codici, codici.selettore);
    const TabrixRecordset righe = codici.tipo == TipoCodice::Conto
                                      ? Decodifica(context, SeparaConto(codice), filtro)
                                      : Decodifica(context, codici.tipo, codice, filtro);
    if (righe.Vuoto())
        return std::nullopt;
    return righe.PrimoRecord();
}

void TogliErrore(const Context& context, QLineEdit& codice) {
    if (BackColor(codice) != context.glColErrore)
        return;
    const bool attivo = codice.window()->focusWidget() == &codice;
    setBackColor(codice, attivo ? context.glColBackGotFocus : context.glColNormale);
}

} // namespace

PelAiuto::PelAiuto(Context& context) : context_{context} {}

PelAiuto::~PelAiuto() = default;

frmAiuto& PelAiuto::FormAiuto() {
    if (!form_)
        form_ = std::make_unique<frmAiuto>(context_);
    return *form_;
}

std::optional<Record> PelAiuto::DecodificaInControllo(const RichiestaDecod& richiesta,
                                                      QLineEdit& codice, QLabel& descrizione) {
    const TabellaCodici& tabella = TabellaDi(richiesta.codici.tipo);
    PreparazioneDecod decodifica{.psKeyBase = std::string{tabella.tipo},
                                 .psCampo = std::string{tabella.campoCodice},
                                 .pvValore = trim(codice.text().toStdString()),
                                 .pvSoloDecod = richiesta.soloDecod};
    const bool vuoto = decodifica.pvValore.empty();

    std::optional<Record> riga;
    if (!vuoto && (!eventi_ || eventi_->ClsPrepDecod(decodifica)))
        riga = RigaDi(context_, richiesta.codici, decodifica.pvValore);

    const std::string campo =
        richiesta.campoDescrizione.empty() ? "Descrizione" : richiesta.campoDescrizione;
    descrizione.setText(toQt(riga ? riga->LeggiCampo(campo) : vuoto ? "" : codiceInesistente));
    if (richiesta.soloDecod)
        return riga;

    // The field is left holding the very code that was found, which is what a run will read.
    if (riga)
        codice.setText(toQt(CodiceDi(richiesta.codici.tipo, *riga)));
    if (riga || vuoto)
        TogliErrore(context_, codice);
    else
        setBackColor(codice, context_.glColErrore);
    return riga;
}

EsitoRicerca PelAiuto::ApriRicerca(const Ricerca& ricerca, QLineEdit& codice, QLabel& descrizione) {
    if (FormAiuto().ofrmAttiva())
        return EsitoRicerca::Annullata;
    ElencoCodici elenco{context_, ricerca, codice.text().toStdString()};
    if (ricerca.RetZeroRec && elenco.rowCount() == 0)
        return EsitoRicerca::NessunaRiga;

    // The window has no program to start: the menu must not be given the keys of an earlier launch.
    if (eventi_) {
        eventi_->LanciaKeyPrim({});
        eventi_->LanciaKeySec({});
    }
    QWidget& form = *codice.window();
    const bool eraVisibile = form.isVisible();
    const std::optional<CodiceScelto> scelto = FormAiuto().Scegli(elenco, form);

    if (form.isVisible())
        form.activateWindow();
    else if (eraVisibile && eventi_)
        eventi_->ClsMainMenuFrm();

    if (!scelto)
        return EsitoRicerca::Annullata;
    codice.setText(toQt(scelto->codice));
    descrizione.setText(toQt(scelto->descrizione));
    TogliErrore(context_, codice);
    return EsitoRicerca::Scelta;
}

} // namespace vatrel
