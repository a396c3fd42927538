#include "dialogs/forms/frm_can_mo_sca.h"

#include "desktop/colori.h"
#include "formkit/campi.h"
#include "platform/text.h"
#include "platform/value.h"

#include <charconv>

namespace vatrel {
namespace {

constexpr int campoDaData = 10;
constexpr int campoAData = 15;
constexpr int campoDocumento = 20;
constexpr int campoDaNumero = 30;
constexpr int campoANumero = 35;

constexpr int cifreNumero = 10;

/// Digits only: a bound that was rounded would take in an invoice that the user did not mean.
std::optional<int> NumeroIn(const TextBox& campo) {
    const std::string testo = trim(campo.Text());
    const char* fine = testo.data() + testo.size();
    int numero = 0;
    const auto [letto, errore] = std::from_chars(testo.data(), fine, numero);
    if (errore != std::errc{} || letto != fine || numero < 0)
        return std::nullopt;
    return numero;
}

} // namespace

frmCanMoSca::frmCanMoSca(Frame& frame)
    : RunDialog{frame, nome,
                "Reintegro Fatture a stato di non contabilizzato e cancellazione scadenze"} {
    FormRows rows{*this};
    rows.heading("Reintegra le fatture contabilizzate e ne cancella movimenti e "
                 "scadenze.\nTipo e numeri lasciati vuoti valgono per tutte.");
    rows.row("Data documento da:").date(campoDaData).label("a:").date(campoAData);
    rows.row("Tipo documento:")
        .code(campoDocumento, {.tipo = TipoCodice::FattDocumento,
                               .filtro = "tipo=" + ValoreSql("F", TipoValore::Testo)});
    rows.row("Numero documento da:")
        .text(campoDaNumero, cifreNumero)
        .label("a:")
        .text(campoANumero, cifreNumero);
    addButtons(rows);

    for (const int index : {campoDaNumero, campoANumero})
        txt(index).check = [this, index] { ControllaNumero(txt(index)); };
}

void frmCanMoSca::Carica() {
    for (const int index : {campoDaData, campoAData})
        txt(index).SetText(context().gtDataLavoro.text());
}

void frmCanMoSca::ControllaNumero(TextBox& campo) {
    const bool buono = IsVuoto(campo.Text()) || NumeroIn(campo);
    setBackColor(campo, buono ? context().glColNormale : context().glColErrore);
}

/// No value, after "Dato Errato", when a field is bad or a range is reversed.
std::optional<SelezioneFatture> frmCanMoSca::LeggiSelezione() {
    const auto daData = DataRichiesta(campoDaData);
    const auto aData = daData ? DataRichiesta(campoAData) : std::nullopt;
    if (!daData || !aData)
        return std::nullopt;
    const auto daNumero = NumeroIn(txt(campoDaNumero));
    const auto aNumero = NumeroIn(txt(campoANumero));

    TextBox* errato = *daData > *aData ? &txt(campoDaData) : ControllaCampiForm(*this);
    if (errato == nullptr && daNumero && aNumero && *daNumero > *aNumero)
        errato = &txt(campoDaNumero);
    if (errato != nullptr) {
        DatoErrato(*errato);
        return std::nullopt;
    }
    return SelezioneFatture{.daData = *daData,
                            .aData = *aData,
                            .fattDocumento = trim(txt(campoDocumento).Text()),
                            .daNumero = daNumero,
                            .aNumero = aNumero};
}

void frmCanMoSca::ComConferma_Click() {
    if (const auto selezione = LeggiSelezione())
        runAndClose([&] { return scDeContabFat{context()}.LanciaDeContab(*selezione); });
}

} // namespace vatrel
