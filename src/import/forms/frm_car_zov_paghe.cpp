#include "import/forms/frm_car_zov_paghe.h"

#include "context/settings.h"
#include "formkit/campi.h"
#include "import/carica_paghe.h"
#include "import/nomi_file.h"
#include "platform/conversions.h"
#include "platform/paths.h"

namespace vatrel {
namespace {

constexpr int campoAzienda = 10;
constexpr int campoAnno = 20;
constexpr int campoMese = 30;

} // namespace

frmCarZovPaghe::frmCarZovPaghe(Frame& frame)
    : ImportForm{frame,
                 {.nome = nome,
                  .caption = "Carico movimenti Paghe Zov",
                  .descrizione = "Questo programma effettua il caricamento dei movimenti contabili "
                                 "provenienti da file estratti dalle Paghe Zov.",
                  .sezioneIni = "ZovPaghe",
                  .HelpContextID = 31867}} {
    constexpr int larghezza = 5;
    rows().row("Anno di elaborazione:").text(campoAnno, larghezza);
    rows().row("Mese di elaborazione:").text(campoMese, larghezza);
    addFileRow();
    rows().row("Codice Azienda:").text(campoAzienda, larghezza);
    addButtons();

    txt(campoAzienda).setEnabled(false);
    for (const int index : {campoAnno, campoMese})
        txt(index).check = [this, index] { PeriodoLasciato(txt(index)); };
}

void frmCarZovPaghe::CaricaCampi() {
    txt(campoAzienda).SetText(LeggiVarGlob(context(), "IdAzienda"));
    txt(campoFile).SetText(TogliAnnoMese(NomeFile(), true, ""));
}

void frmCarZovPaghe::txt_GotFocus(int index) {
    ImportForm::txt_GotFocus(index);
    testoAllIngresso_ = txt(index).Text();
}

/// Passing through the field leaves alone a name that the user has typed or chosen.
void frmCarZovPaghe::PeriodoLasciato(const TextBox& campo) {
    if (sameText(campo.Text(), testoAllIngresso_))
        return;
    const std::string mese = txt(campoMese).Text();
    const std::string annoMese =
        txt(campoAnno).Text() + (characterCount(mese) < 2 ? "0" : "") + mese;
    txt(campoFile).SetText(TogliAnnoMese(NomeFile(), false, annoMese));
}

std::optional<EsitoImportazione> frmCarZovPaghe::Importa() {
    if (!EsisteFile(TrovaFile(NomeFile()))) {
        context().user.msgCom({.psLabel = "File da caricare inesistente"});
        focusOn(txt(campoFile));
        return std::nullopt;
    }
    if (ControllaObbligatorio(*this, txt(campoAzienda), "Codice azienda") ||
        ControllaObbligatorio(*this, txt(campoAnno), "Anno Elaborazione") ||
        ControllaObbligatorio(*this, txt(campoMese), "Mese Elaborazione"))
        return std::nullopt;

    const std::optional<int> anno = ProvaInIntero(txt(campoAnno).Text());
    const std::optional<int> mese = ProvaInIntero(txt(campoMese).Text());
    if (!anno || !mese) {
        DatoErrato(txt(anno ? campoMese : campoAnno));
        return std::nullopt;
    }
    SalvaNomeFile();
    return CaricaMovPaghe(
        context(),
        {.file = NomeFile(), .azienda = txt(campoAzienda).Text(), .anno = *anno, .mese = *mese});
}

} // namespace vatrel
