#pragma once

#include "formkit/form_rows.h"
#include "frame/task_form.h"
#include "import/importazione.h"
#include "printing/opzioni_stampa.h"

#include <optional>
#include <string>
#include <string_view>

namespace vatrel {

/// What sets one import form apart from the others, besides its own fields.
struct ModelloImportazione {
    std::string_view nome;
    std::string_view caption;
    std::string_view descrizione;
    std::string_view sezioneIni; ///< keeps the name of the file last used
    std::string_view titoloSceltaFile = "Nome del file da caricare";
    int HelpContextID = 0;
};

/// What the four import forms share: the file's name in txt(50), "&Carica" with its checks, and the
/// hand-over to the transfer after a clean run.
class ImportForm : public TaskForm {
public:
    static constexpr int campoFile = 50;

    /// The log of the latest run, and its number of lines.
    std::string msMsgNonTrasf;
    int mlErrNonTrasf = 0;

protected:
    /// The form's constructor adds its own rows and, among them, the file's; then the buttons.
    ImportForm(Frame& frame, const ModelloImportazione& modello);

    FormRows& rows() { return rows_; }
    void addFileRow();
    void addButtons();

    /// The file to offer, in the folder of the files to import, when the ini names none.
    virtual std::string FilePredefinito() const = 0;
    /// Fills the form's own fields; the file's name is already there, and may be changed.
    virtual void CaricaCampi() {}
    /// The user has left the file's field, or chosen a file. By default the name is saved.
    virtual void NomeFileCambiato() { SalvaNomeFile(); }
    /// Checks that come before those of the single fields; false once the user has been told.
    virtual bool CampiCoerenti() { return true; }
    /// Starts the run; no outcome when a check of the form's own kept it from starting.
    virtual std::optional<EsitoImportazione> Importa() = 0;

    std::string NomeFile() const { return txt(campoFile).Text(); }
    /// Writes the name to the ini, unless it is the one that was there.
    void SalvaNomeFile();

private:
    void Carica() final;
    void Scarica() final { opzioniStampa_.reset(); }
    void VisStaAttuale();
    void ComOpz_Click();
    void ComCarica_Click();
    std::optional<Date> ControllaEImporta();

    ModelloImportazione modello_;
    FormRows rows_;
    QLabel& labStaAttuale_;
    std::optional<VelkOpzioniStampa> opzioniStampa_;
    std::string nomeFileSalvato_;
};

} // namespace vatrel
