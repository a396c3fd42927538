#include "import_suppliers/forms/frm_car_ag_viag.h"

#include "import_suppliers/carica_ag_viaggi.h"

namespace vatrel {
namespace {

constexpr int campoDataProt = 10;

} // namespace

frmCarAgViag::frmCarAgViag(Frame& frame)
    : ImportForm{frame,
                 {.nome = nome,
                  .caption = "Carico movimenti Agenzia Viaggio",
                  .descrizione = "Questo programma effettua il caricamento dei movimenti contabili "
                                 "provenienti da file.",
                  .sezioneIni = "Carico Mov Ag Viaggi"}} {
    addFileRow();
    addButtons();

    // The protocol dates come from the file, so this field stays hidden.
    newLabel("Data protocollo:").hide();
    newField(campoDataProt, 10).hide();
}

void frmCarAgViag::CaricaCampi() {
    txt(campoDataProt).SetText(context().gtDataLavoro.text());
}

std::optional<EsitoImportazione> frmCarAgViag::Importa() {
    return CaricaMovAgViaggi(context(), NomeFile());
}

} // namespace vatrel
