#include "dialogs/forms/frm_con_mo_fat.h"

#include "desktop/colori.h"
#include "dialogs/transfer_run.h"
#include "formkit/campi.h"
#include "frame/frame.h"
#include "platform/conversions.h"

namespace vatrel {
namespace {

constexpr int campoData = 10;

} // namespace

frmConMoFat::frmConMoFat(Frame& frame)
    : RunDialog{frame, nome, "Trasferimento in contabilità dei movimenti"} {
    FormRows rows{*this};
    rows.heading("Trasferisce in prima nota i movimenti dell'archivio di lavoro.");
    rows.row("Fino alla data di registrazione:").date(campoData);
    CheMantieniNum = new QCheckBox{"&Mantieni il numero di registrazione", this};
    rows.add(*CheMantieniNum);
    addButtons(rows);

    txt(campoData).check = [this] {
        if (SenzaMovimenti())
            setBackColor(txt(campoData), context().glColNormale);
        else
            ControllaData(*this, txt(campoData));
    };
}

void frmConMoFat::Carica() {
    txt(campoData).SetText(context().gtDataLavoro.text());
}

/// An import that wrote nothing hands over day 0, which is before any smallest accepted date.
bool frmConMoFat::SenzaMovimenti() const {
    return ProvaInData(txt(campoData).Text()) == Date{};
}

void frmConMoFat::ComConferma_Click() {
    const auto finoAData = SenzaMovimenti() ? Date{} : DataRichiesta(campoData);
    if (!finoAData)
        return;
    runAndClose([&] {
        AggiornaMov(context(),
                    {.finoAData = *finoAData, .mantieniNumero = CheMantieniNum->isChecked()});
        return true;
    });
}

void frmConMoFat::AttivaChiudifrm(Form& form) {
    form.Unload();
    SetFocus();
}

void PassaAlTrasferimento(TaskForm& importazione, Date finoAData) {
    auto* trasferimento = importazione.frame().CaricaForm<frmConMoFat>();
    if (trasferimento == nullptr)
        return;
    trasferimento->txt(campoData).SetText(finoAData.text());
    trasferimento->Show();
    trasferimento->AttivaChiudifrm(importazione);
}

} // namespace vatrel
