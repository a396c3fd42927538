#include "import/tracciato_movimenti.h"

#include "context/tables.h"
#include "import/campi_contabili.h"
#include "platform/conversions.h"

namespace vatrel {
namespace {

/// Prefix, number and date stand in three columns running.
RifProtocollo ProtocolloIn(const Campi& campi, std::size_t prima, std::size_t colonnaData) {
    return {Prefisso(campi.Testo(prima)), campi.Long(prima + 1), campi.Data(colonnaData)};
}

RifDocumento DocumentoIn(const Campi& campi, std::size_t prima) {
    return {Prefisso(campi.Testo(prima)), campi.Testo(prima + 1), campi.Data(prima + 2)};
}

/// The document's currency, then the company's.
Importo ImportoIn(const Campi& campi, std::size_t prima) {
    return {campi.Valuta(prima), campi.Valuta(prima + 1)};
}

} // namespace

TracciatoMovimenti::TracciatoMovimenti(Context& context, std::string_view intestazione)
    // In a file of invoices, which declares nothing else, the protocol has the document's date.
    : colonnaDataProt_{sameText(intestazione, "Fattura") ? 13U : 10U} {
    NomiCamiAggPN(context, Campi{intestazione});
}

void TracciatoMovimenti::NomiCamiAggPN(Context& context, const Campi& intestazione) {
    for (std::size_t colonna = 2; colonna <= intestazione.size(); colonna += 2) {
        const std::string& dichiarazione = intestazione.Testo(colonna);
        for (Aggiunte* aggiunte : {&testate_, &dettagli_, &iva_}) {
            if (!startsWithText(dichiarazione, aggiunte->prefisso))
                continue;
            // A field that the table lacks keeps its column all the same.
            CampoAggiunto campo{.colonna = ++aggiunte->ultimaColonna,
                                .nome = dichiarazione.substr(aggiunte->prefisso.size()),
                                .tipo = InIntero(intestazione.Richiesto(colonna + 1))};
            if (EsisteCampo(context, aggiunte->tabella, campo.nome))
                aggiunte->campi.push_back(std::move(campo));
        }
    }
}

void TracciatoMovimenti::ConvValore(const Aggiunte& aggiunte, const Campi& campi,
                                    std::vector<CampoLetto>& letti) {
    for (const CampoAggiunto& campo : aggiunte.campi) {
        if (campo.colonna > campi.size())
            return;
        if (const std::string& valore = campi.Testo(campo.colonna); !IsVuoto(valore))
            letti.push_back({campo.nome, ValoreDelTipo(valore, campo.tipo)});
    }
}

RigaT TracciatoMovimenti::LeggiT(const Campi& campi) const {
    if (IsVuoto(campi.Testo(4)))
        throw Error{errors::typeMismatch, "Manca l'anno della registrazione"};
    // Stored without a date it would fall in no accounting year, and the transfer would leave it in
    // the work archive, "senza data"; the error here names the line that lacks it.
    const std::optional<Date> dataReg = campi.Data(6);
    if (!dataReg)
        throw Error{errors::typeMismatch, "Manca la data della registrazione"};
    const Currency cambio = campi.Valuta(15);
    RigaT riga{.testata = Testata{.chiave = {campi.Intero(4), campi.Long(5)},
                                  .DataReg = *dataReg,
                                  .Causale = campi.Testo(7),
                                  .InValuta = campi.Testo(24),
                                  .Cambio = cambio.isZero() ? 1 : cambio.toDouble()},
               .protocollo = ProtocolloIn(campi, 8, colonnaDataProt_),
               .documento = DocumentoIn(campi, 11),
               .periodoIva = {.periodo = campi.Intero(16), .anno = campi.Intero(17)},
               .altri = {{"CentroDiCosto", campi.Testo(18)},
                         {"RagRB", campi.Testo(19)},
                         {"Banca", campi.Testo(20)},
                         {"Pagamento", campi.Testo(21)},
                         {"DescrCausale", campi.Testo(25)},
                         {"DescrAgg", campi.Testo(26)},
                         {"DescrLib", campi.Testo(27)},
                         {"FlagPartChiusa", campi.Testo(30)},
                         {"DatiIntraCee", campi.Testo(31)},
                         {"DataScad", campi.Data(32)}}};
    if (!IsVuoto(campi.Testo(14)))
        riga.testata.Moneta = campi.Testo(14);
    ConvValore(testate_, campi, riga.altri);
    return riga;
}

RigaD TracciatoMovimenti::LeggiD(const Campi& campi) const {
    RigaD riga{.partita =
                   Partita{LeggiTipoPartita(campi.Testo(14)), LeggiCodiceConto(campi.Testo(3))},
               .contropartita =
                   Partita{LeggiTipoPartita(campi.Testo(15)), LeggiCodiceConto(campi.Testo(4))},
               .DareAvere = Lato(campi.Testo(5)),
               .importo = ImportoIn(campi, 6),
               .imposta = ImportoIn(campi, 9),
               .impostaIndetr = ImportoIn(campi, 12),
               .protocollo = ProtocolloIn(campi, 17, 19),
               .documento = DocumentoIn(campi, 20),
               .altri = {{"Iva", campi.Testo(8)},
                         {"Forzatura", DefSeVuoto(campi.Testo(11), "N")},
                         {"DescrAgg", campi.Testo(16)},
                         {"CentroDiCosto", campi.Testo(23)},
                         {"CompGiornMens", campi.Testo(24)},
                         {"DataCompDa", campi.Data(25)},
                         {"DataCompA", campi.Data(26)},
                         {"ForzaturaMonCor", campi.Testo(27)},
                         {"BeneUsato", campi.Testo(29)}}};
    ConvValore(dettagli_, campi, riga.altri);
    return riga;
}

RigaI TracciatoMovimenti::LeggiI(const Campi& campi) const {
    // Its parts stand in columns of their own, and each one left empty is the first row's.
    RigaI riga{.partita = Partita{LeggiTipoPartita(campi.Testo(8)),
                                  {LeggiParteConto(campi.Testo(9), ParteDelCodice::Gruppo),
                                   LeggiParteConto(campi.Testo(10), ParteDelCodice::Mastro),
                                   LeggiParteConto(campi.Testo(11), ParteDelCodice::Conto)}},
               .importi = ImportiIva{.Iva = campi.Testo(3),
                                     .imponibile = ImportoIn(campi, 4),
                                     .imposta = ImportoIn(campi, 6),
                                     .imponibileND = ImportoIn(campi, 12),
                                     .impostaND = ImportoIn(campi, 14),
                                     .ImpVentilazione = campi.Valuta(16)},
               .altri = {{"Forzatura", DefSeVuoto(campi.Testo(17), "N")}}};
    ConvValore(iva_, campi, riga.altri);
    return riga;
}

} // namespace vatrel
