#include "import/registri_iva.h"

#include "context/settings.h"
#include "import/righe_lavoro.h"
#include "services/vat.h"

#include <utility>

namespace vatrel {
namespace {

/// False when another desk has just created it.
bool CreaRegistro(TabrixDatabase& db, const ChiaveRegistro& chiave,
                  const std::optional<std::string>& trasportatori) {
    PendingRow riga = db.NuovoRecord("LibriIva");
    riga.ScriviCampo("Anno", chiave.Anno)
        .ScriviCampo("TipoReg", chiave.TipoReg)
        .ScriviCampo("Pref", chiave.Pref);
    if (trasportatori) {
        riga.ScriviCampo("Intestazione", "")
            .ScriviCampo("Attivita", ".")
            .ScriviCampo("Trasportatori", *trasportatori);
    }
    return SalvaSeNuovo(riga);
}

std::string Iniziale(std::string_view codice) {
    return codice.empty() ? " " : left(codice, 1);
}

} // namespace

ClasseDocumento ClasseDi(std::string_view tipoReg, std::string_view segnoPrinc) {
    if (sameText(tipoReg, "C"))
        return ClasseDocumento::Fattura;
    if (!isOneOf(tipoReg, {"V", "A"}) || !isOneOf(segnoPrinc, {DareAvere::dare, DareAvere::avere}))
        return ClasseDocumento::Nessuna;
    return sameText(tipoReg, "V") == sameText(segnoPrinc, DareAvere::dare)
               ? ClasseDocumento::Fattura
               : ClasseDocumento::NotaCredito;
}

bool NoteCreditoSeparate(const Context& context) {
    return IsSi(LeggiVarGlob(context, "Ditta.NumNCSepar"));
}

ContatoreRegistro::ContatoreRegistro(Context& context, const ChiaveRegistro& chiave,
                                     bool noteCredito,
                                     const std::optional<std::string>& trasportatori)
    : db_{context.ggDb}, campoNumero_{noteCredito ? "NumDocNC" : "NumDoc"},
      campoData_{noteCredito ? "DataUltDocNC" : "DataUltDoc"}, riga_{
                                                                   Blocca(chiave, trasportatori)} {}

Record ContatoreRegistro::Blocca(const ChiaveRegistro& chiave,
                                 const std::optional<std::string>& trasportatori) {
    const auto leggi = [&] {
        return db_.lockRow("LibriIva", {chiave.Anno, chiave.TipoReg, chiave.Pref});
    };
    std::optional<Record> riga = leggi();
    if (!riga) {
        nuovo_ = CreaRegistro(db_, chiave, trasportatori);
        riga = leggi();
    }
    if (!riga)
        throw Error{errors::rowGone, "Il registro Iva è stato eliminato da un altro utente"};
    return *std::move(riga);
}

int ContatoreRegistro::UltimoNumero() const {
    return riga_.LeggiCampo<int>(campoNumero_);
}

std::optional<Date> ContatoreRegistro::UltimaData() const {
    return riga_.LeggiCampo<Date>(campoData_);
}

void ContatoreRegistro::Porta(int numero, std::optional<Date> data) {
    db_.Modifica("LibriIva", riga_)
        .ScriviCampo(campoNumero_, numero)
        .ScriviCampo(campoData_, data)
        .Aggiorna();
}

void AlzaRegistro(Context& context, int anno, const Causale& causale,
                  const RifProtocollo& protocollo) {
    const ChiaveRegistro registro{anno, Iniziale(causale.TipoReg), Iniziale(protocollo.prefisso)};
    if (!protocollo.data || IsVuoto(registro.TipoReg))
        return;
    const bool noteCredito =
        ClasseDi(registro.TipoReg, Iniziale(causale.SegnoPrinc)) != ClasseDocumento::Fattura &&
        NoteCreditoSeparate(context);
    ContatoreRegistro contatore{context, registro, noteCredito, Iniziale(causale.Trasportatori)};
    if (contatore.UltimoNumero() < protocollo.numero)
        contatore.Porta(protocollo.numero, protocollo.data);
}

void ScriviPeriodoIva(PendingRow& testata, PeriodoIva periodo) {
    testata.ScriviCampo("PeriodoIva", periodo.periodo).ScriviCampo("AnnoIva", periodo.anno);
}

Date DataPerPeriodoIva(const RifDocumento& documento) {
    if (!documento.data)
        throw Error{errors::typeMismatch, "Manca la data del documento per il periodo Iva"};
    return *documento.data;
}

PeriodoIva MeseSuccessivo(Date data) {
    const Date successivo = data.addMonths(1);
    return {.periodo = successivo.month(), .anno = successivo.year()};
}

PeriodoIva PeriodoTrasportatori(Context& context, Date dataReg, const RifDocumento& documento) {
    const int anno = DataPerPeriodoIva(documento).year();
    const std::string attivita =
        context.ggDb
            .ApriRs("SELECT Attivita FROM LibriIva WHERE Anno = ? AND TipoReg = 'V' AND Pref = ?",
                    {anno, documento.prefisso})
            .LeggiCampo("Attivita");

    const RiepilogoIva riepilogo = LeggiIvaRiep(context, anno, attivita).value_or(RiepilogoIva{});
    if (sameText(riepilogo.TipoLiq, "M"))
        return MeseSuccessivo(dataReg);
    const int fineTrimestre = (dataReg.month() + 2) / 3 * 3;
    return MeseSuccessivo(CreaData(1, fineTrimestre, dataReg.year()));
}

} // namespace vatrel
