#include "formkit/carica_form.h"

#include "desktop/colori.h"
#include "desktop/guarded.h"
#include "desktop/qt_text.h"
#include "formkit/frm_conn.h"
#include "formkit/ris_vid.h"
#include "platform/command_line.h"
#include "platform/conversions.h"
#include "platform/text.h"

namespace vatrel {
namespace {

void ColoraForm(Form& form, Colore colore) {
    setBackColor(form, colore);
    for (QWidget* controllo : form.findChildren<QWidget*>()) {
        if (BackColor(*controllo) == colorePulsante)
            setBackColor(*controllo, colore);
    }
}

void MostraCaricamento(Form& form) {
    const std::string caption = "Caricamento maschera";
    bestEffort([&] { MostraVersione(form.kit(), false); });
    frmConn& conn = form.kit().FormConn();
    conn.txtNomeDb.setText(toQt(caption + " " + form.Caption()));
    conn.Mostra(caption);
}

} // namespace

void InizioCaricaForm(Form& form) {
    const Context& context = form.context();
    if (context.glColBackForm != 0)
        ColoraForm(form, context.glColBackForm);
    MostraCaricamento(form);
    form.SetCaption(CaptionDitta(context, form.Caption()));
    form.KeyPreview = true;
    form.oiAbilRW = !sameText(ValoreOpzione(form.osParam, "RO"), "/RO");
    AdattaRisVid(form, {.soloRapporto = true});
}

void FineCaricaForm(Form& form) {
    const std::string& stato = form.context().gsStatoFinestra;
    if (const auto numero = ProvaInIntero(stato); numero && !IsVuoto(stato))
        ImpostaStatoFinestra(form, StatoFinestraDa(*numero));
    form.kit().ScaricaFormConn();
    AdattaRisVid(form);
}

std::string CaptionDitta(const Context& context, std::string_view caption) {
    return concat(caption, " - ", context.gsDescDitta);
}

} // namespace vatrel
