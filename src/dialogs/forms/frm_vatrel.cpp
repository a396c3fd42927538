#include "dialogs/forms/frm_vatrel.h"

#include "posting/contab_fat.h"

namespace vatrel {
namespace {

constexpr int campoData = 10;

} // namespace

frmVatrel::frmVatrel(Frame& frame)
    : RunDialog{frame, nome, "Contabilizzazione fatture e generazione scadenze"} {
    FormRows rows{*this};
    rows.heading("Contabilizza le fatture di vendita non ancora contabilizzate e ne genera le "
                 "scadenze.");
    rows.row("Fino alla data documento:").date(campoData);
    addButtons(rows);
}

void frmVatrel::Carica() {
    txt(campoData).SetText(context().gtDataLavoro.text());
}

void frmVatrel::ComConferma_Click() {
    const auto finoAData = DataRichiesta(campoData);
    if (!finoAData)
        return;
    runAndClose([&] {
        if (!ControllaParametriContab(context()))
            return false;
        scContabFat contabilizzazione{context()};
        contabilizzazione.otFinoAData = *finoAData;
        contabilizzazione.LanciaContab();
        return true;
    });
}

} // namespace vatrel
