#include "import/forms/frm_car_mo_fat.h"

#include "context/settings.h"
#include "import/carica_movimenti.h"

namespace vatrel {

frmCarMoFat::frmCarMoFat(Frame& frame)
    : ImportForm{frame,
                 {.nome = nome,
                  .caption = "Carico movimenti contabili",
                  .descrizione = "Questo programma effettua il caricamento dei movimenti contabili "
                                 "e delle tabelle provenienti da file.",
                  .sezioneIni = "Carico Mov Pn Fat",
                  .titoloSceltaFile = "Nome del file di stampa",
                  .HelpContextID = 31865}} {
    addFileRow();
    addButtons();
}

std::string frmCarMoFat::FilePredefinito() const {
    return "MovPN" + LeggiVarGlob(context(), "IdAzienda") + ".txt";
}

std::optional<EsitoImportazione> frmCarMoFat::Importa() {
    return CaricaMovimenti(context(), NomeFile());
}

} // namespace vatrel
