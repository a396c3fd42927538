#include "import/forms/import_form.h"

#include "context/ini.h"
#include "desktop/qt_text.h"
#include "dialogs/forms/frm_con_mo_fat.h"
#include "formkit/campi.h"
#include "formkit/tasto_f1.h"
#include "import/forms/scelta_file.h"
#include "printing/ini_opz_sta.h"

namespace vatrel {
namespace {

constexpr const char* chiaveNomeFile = "NomeFile";

} // namespace

ImportForm::ImportForm(Frame& frame, const ModelloImportazione& modello)
    : TaskForm{frame, modello.nome, modello.caption}, modello_{modello}, rows_{*this},
      labStaAttuale_{newLabel("Stampante attuale:")} {
    setHelpContextID(*this, modello.HelpContextID);
    rows_.heading(modello.descrizione);
    labStaAttuale_.setObjectName("labStaAttuale");
    labStaAttuale_.hide();
}

void ImportForm::addFileRow() {
    rows_.row("Carico dal file:").wideText(campoFile).button("Cambia", [this] { ComOpz_Click(); });
    txt(campoFile).check = [this] { NomeFileCambiato(); };
}

void ImportForm::addButtons() {
    setRunButton(rows_.button("&Carica", [this] { ComCarica_Click(); }));
    rows_.button("&Annulla", [this] { Unload(); });

    // No import prints, so the controls that every form of the suite has for that stay hidden.
    for (const auto& [nome, caption] : {std::pair{"cmdStaVid", "Carica e &Stampa a Video"},
                                        {"comSceStam", "Seleziona Destinazione Stampa"}}) {
        auto* pulsante = new QPushButton{caption, this};
        pulsante->setObjectName(nome);
        pulsante->hide();
    }
}

void ImportForm::Carica() {
    IniOpzSta(opzioniStampa_.emplace(), *this);
    VisStaAttuale();

    const std::string ultimo =
        trim(LeggiIni(context(), modello_.sezioneIni, chiaveNomeFile).value_or(""));
    txt(campoFile).SetText(ultimo.empty() ? PercorsoDaIni(context(), FilePredefinito()) : ultimo);
    CaricaCampi();
    nomeFileSalvato_ = NomeFile();
}

void ImportForm::VisStaAttuale() {
    if (opzioniStampa_)
        labStaAttuale_.setText(toQt(opzioniStampa_->DescrDestinazione(StampanteCorrente())));
}

void ImportForm::SalvaNomeFile() {
    if (sameText(NomeFile(), nomeFileSalvato_))
        return;
    nomeFileSalvato_ = NomeFile();
    ScriviIni(context(), {.sezione = std::string{modello_.sezioneIni},
                          .chiave = chiaveNomeFile,
                          .valore = nomeFileSalvato_});
}

void ImportForm::ComOpz_Click() {
    if (const auto scelto = ScegliFile(*this, modello_.titoloSceltaFile, NomeFile())) {
        txt(campoFile).SetText(*scelto);
        NomeFileCambiato();
    }
}

void ImportForm::ComCarica_Click() {
    std::optional<Date> dataTrasferimento;
    runExclusively([&] { dataTrasferimento = ControllaEImporta(); });
    if (dataTrasferimento)
        PassaAlTrasferimento(*this, *dataTrasferimento);
}

/// Gives the date for the transfer, if that is to take over.
std::optional<Date> ImportForm::ControllaEImporta() {
    if (!CampiCoerenti())
        return std::nullopt;
    if (TextBox* errato = ControllaCampiForm(*this)) {
        DatoErrato(*errato);
        return std::nullopt;
    }
    try {
        if (const std::optional<EsitoImportazione> esito = Importa()) {
            msMsgNonTrasf = esito->msMsgNonTrasf;
            mlErrNonTrasf = esito->mlErrNonTrasf;
            return esito->dataTrasferimento;
        }
    } catch (const Error& errore) {
        context().user.MsgErrore(errore, "() Errore durante la stampa  ");
    }
    return std::nullopt;
}

} // namespace vatrel
