#include "import_suppliers/forms/frm_car_fat_for.h"

#include "context/settings.h"
#include "desktop/colori.h"
#include "desktop/qt_text.h"
#include "formkit/campi.h"
#include "formkit/codici.h"
#include "import/campi_contabili.h"
#include "import_suppliers/carica_fatture.h"
#include "platform/conversions.h"

#include <algorithm>
#include <array>

namespace vatrel {
namespace {

constexpr int campoDataReg = 10;
constexpr int campoDataDa = 20;
constexpr int campoDataA = 30;
constexpr int campoCausaleFatt = 35;
constexpr int campoCausaleNC = 40;
constexpr int campoIva = 45;
constexpr int campoPrefisso = 47;
constexpr int campoFornitore = 70;
constexpr int campoCosto = 90;

constexpr std::string_view sezionePersonale = "CarFatF";

/// A field that holds a code, and the key of the user's default for it.
struct CampoCodice {
    int index;
    std::string_view chiave;
};

constexpr auto campiCodice = std::to_array<CampoCodice>({{campoCausaleFatt, "CausaleFatt"},
                                                         {campoCausaleNC, "CausaleNC"},
                                                         {campoIva, "Iva"},
                                                         {campoFornitore, "Fornitore"},
                                                         {campoCosto, "Costo"}});

std::string PrefissiAmmessi(const Context& context) {
    return LeggiVarGlob(context, "Ditta.EleRegIvaAcq");
}

} // namespace

frmCarFatFor::frmCarFatFor(Frame& frame)
    : ImportForm{frame,
                 {.nome = nome,
                  .caption = "Carico fatture Enel Distribuzione ",
                  .descrizione =
                      "Caricamento in Prima Nota di fatture fornitore da file (Enel Distribuzione)",
                  .sezioneIni = "CaricoFatEnel"}},
      LabPrefissi_{newLabel({})} {
    rows().row("Data registrazione:").date(campoDataReg);
    rows().row("Data documento da:").date(campoDataDa).label("a:").date(campoDataA);
    rows()
        .row("Causale Fatt.Ricevuta:")
        .code(campoCausaleFatt,
              {.tipo = TipoCodice::Causale, .filtro = "TipoCausale = 'A' and SegnoPrinc = 'A'"});
    rows()
        .row("Causale Nota Credito Ricevuta:")
        .code(campoCausaleNC,
              {.tipo = TipoCodice::Causale, .filtro = "TipoCausale = 'A' and SegnoPrinc = 'D'"});
    rows()
        .row("Codice Iva:")
        .code(campoIva, {.tipo = TipoCodice::Iva})
        .label("Prefisso:")
        .text(campoPrefisso, 3)
        .label("Pref.ammessi:")
        .add(LabPrefissi_);
    rows().row("Codice Fornitore:").account(campoFornitore, TipoPartita::fornitore);
    rows().row("Codice Conto di Costo:").account(campoCosto, TipoPartita::generale);
    addFileRow();
    addButtons();

    txt(campoPrefisso).check = [this] { ControllaPrefisso(); };
}

void frmCarFatFor::CaricaCampi() {
    txt(campoDataReg).SetText(context().gtDataLavoro.text());
    for (const auto& [index, chiave] : campiCodice) {
        txt(index).SetText(LeggiParPersonale(context(), sezionePersonale, chiave));
        if (index == campoFornitore || index == campoCosto)
            FormattaContoTxt(*this, index);
        txt_LostFocus(index);
    }
    const std::string prefisso = LeggiParPersonale(context(), sezionePersonale, "Prefisso", ".");
    txt(campoPrefisso)
        .SetText(prefisso.empty() ? LeggiVarGlob(context(), "Ditta.RegIvaAcq") : prefisso);
    LabPrefissi_.setText(toQt(PrefissiAmmessi(context())));
}

void frmCarFatFor::txt_GotFocus(int index) {
    if (index == campoDataReg || index == campoDataDa || index == campoDataA)
        setBackColor(txt(index), context().glColNormale);
    ImportForm::txt_GotFocus(index);
}

/// Only a warning: the user may keep the prefix.
void frmCarFatFor::ControllaPrefisso() {
    const std::string prefisso = txt(campoPrefisso).Text();
    if (!IsVuoto(prefisso) && !containsText(PrefissiAmmessi(context()), prefisso)) {
        context().user.msgCom(
            {.psLabel = "Il Prefisso iva acquisti deve essere compreso nell'elenco dei prefissi "
                        "presenti in dati generali azienda: parametri comuni"});
    }
}

bool frmCarFatFor::CampiCoerenti() {
    const auto avvisa = [this](const char* testo) {
        context().user.msgCom({.psLabel = testo, .pvTitolo = "Caricamento fatture da file"});
        return false;
    };
    if (ControllaIntervallo(txt(campoDataDa), txt(campoDataA)) == Intervallo::Rovesciato)
        return avvisa("Si prega di inserire le date delle fatture da caricare in ordine crescente");

    // A prefix of blanks is the register without one.
    if (txt(campoPrefisso).Text().empty() || std::ranges::any_of(campiCodice, [this](auto campo) {
            return IsVuoto(txt(campo.index).Text());
        }))
        return avvisa("I campi Causali , Prefisso e Codici conto devono essere compilati");
    return true;
}

std::optional<EsitoImportazione> frmCarFatFor::Importa() {
    // The rate is read now, so that it is always that of the code in the field.
    const std::optional<Record> iva = DecodCampo(
        *this, campoIva,
        {.codici = {.tipo = TipoCodice::Iva}, .campoDescrizione = "DescrizioneBreve"}, true);
    if (!iva) {
        DatoErrato(txt(campoIva));
        return std::nullopt;
    }
    return CaricaFatture(context(), {.file = NomeFile(),
                                     .dataReg = InData(txt(campoDataReg).Text()),
                                     .dataDa = InData(txt(campoDataDa).Text()),
                                     .dataA = InData(txt(campoDataA).Text()),
                                     .causaleFatt = txt(campoCausaleFatt).Text(),
                                     .causaleNC = txt(campoCausaleNC).Text(),
                                     .iva = txt(campoIva).Text(),
                                     .aliquota = iva->LeggiCampo<double>("Aliquota"),
                                     .prefisso = txt(campoPrefisso).Text(),
                                     // As every import reads an account, blanks and all.
                                     .fornitore = LeggiCodiceConto(txt(campoFornitore).Text()),
                                     .costo = LeggiCodiceConto(txt(campoCosto).Text())});
}

} // namespace vatrel
