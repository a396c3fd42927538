#include "formkit/campi.h"

#include "desktop/colori.h"
#include "formkit/casella_testo.h"
#include "formkit/tab_order.h"
#include "platform/conversions.h"
#include "platform/text.h"

#include <algorithm>

namespace vatrel {
namespace {

void ColoraSeNonErrato(const Context& context, TextBox& campo, Colore colore) {
    if (BackColor(campo) != context.glColErrore)
        setBackColor(campo, colore);
}

} // namespace

void SelezionaTesto(Form& form) {
    if (auto casella = CasellaTesto::di(form.focusWidget()))
        casella->Seleziona(0, casella->Text().size());
}

void TxtGotFocus(Form& form, TextBox& campo) {
    const Context& context = form.context();
    for (const auto& [index, altro] : form.fields()) {
        if (BackColor(*altro) == context.glColBackGotFocus)
            ColoraSeNonErrato(context, *altro, context.glColBackLostFocus);
    }
    ColoraSeNonErrato(context, campo, context.glColBackGotFocus);
}

void TxtLostFocus(Form& form, TextBox& campo) {
    ColoraSeNonErrato(form.context(), campo, form.context().glColBackLostFocus);
}

EsitoData ControllaDataCampo(TextBox& campo) {
    if (IsVuoto(campo.Text()))
        return {};
    const std::optional<Date> data = ProvaInData(campo.Text());
    if (!data)
        return {.messaggio = "Data non valida"};
    campo.SetText(data->text());
    return {.data = data};
}

EsitoData ControllaData(Form& form, TextBox& campo, const ControlloData& controllo) {
    const Context& context = form.context();
    EsitoData esito = ControllaDataCampo(campo);
    if (esito.data && esito.data < ProvaInData(context.gsDataMinima))
        esito = {.messaggio = "Data troppo piccola"};

    if (esito.valida()) {
        setBackColor(campo, controllo.coloreBuono.value_or(context.glColNormale));
        return esito;
    }
    if (controllo.messaggio)
        context.user.MsgBox({.testo = esito.messaggio});
    if (controllo.colora)
        setBackColor(campo, context.glColErrore);
    if (controllo.fuoco)
        form.focusOn(campo);
    return esito;
}

bool ControllaObbligatorio(Form& form, TextBox& campo, std::string_view nome, bool fuoco) {
    if (!IsVuoto(campo.Text()))
        return false;
    form.context().user.msgCom({.psLabel = concat(nome, " Obbligatorio")});
    if (fuoco)
        form.focusOn(campo);
    return true;
}

TextBox* ControllaCampiForm(const Form& form) {
    for (QWidget* controllo : tabOrder(form)) {
        auto* campo = dynamic_cast<TextBox*>(controllo);
        if (campo && isUsable(*campo) && BackColor(*campo) == form.context().glColErrore)
            return campo;
    }
    return nullptr;
}

Intervallo ControllaIntervallo(const TextBox& da, const TextBox& a) {
    const std::optional<Date> inizio = ProvaInData(da.Text());
    const std::optional<Date> fine = ProvaInData(a.Text());
    return fine && inizio > fine ? Intervallo::Rovesciato : Intervallo::InOrdine;
}

void SimulaKeyUp(Form& form, int index, int tasto) {
    form.focusOn(form.txt(index));
    form.txt_KeyUp(index, {.codice = tasto});
}

std::string FormatoNumero(int cifre, int decimali, bool migliaia) {
    std::string maschera = "0";
    for (int posto = 1; posto < cifre; ++posto)
        maschera.insert(0, migliaia && posto % 3 == 0 ? "#," : "#");
    if (decimali > 0)
        maschera.append(".").append(static_cast<std::size_t>(decimali), '0');
    return maschera;
}

} // namespace vatrel
