#include "import/carica_movimenti.h"

#include "import/campi_contabili.h"
#include "import/carica_tabelle.h"
#include "import/decodifiche.h"
#include "import/nomi_file.h"
#include "import/registri_iva.h"
#include "import/tracciato_movimenti.h"
#include "services/currencies.h"

namespace vatrel {
namespace {

void ScriviAltri(PendingRow& riga, const std::vector<CampoLetto>& campi) {
    for (const CampoLetto& campo : campi)
        riga.ScriviCampo(campo.nome, campo.valore);
}

/// A registration whose rows are still arriving.
struct Registrazione : RegistrazioneAperta {
    using RegistrazioneAperta::RegistrazioneAperta;

    CambioValuta valuta;
    Partita primaPartita; ///< of the first detail row: the customer or the supplier
    int righeDettaglio = 0;
    int righeIva = 0;
};

/// An extra field may replace any column, but not so that the row leaves its registration.
void SalvaRiga(PendingRow& riga, const std::vector<CampoLetto>& altri, ChiaveMovimento chiave) {
    ScriviAltri(riga, altri);
    if (riga.ValoreCampo("Anno").integer() != chiave.anno ||
        riga.ValoreCampo("NumReg").integer() != chiave.numReg)
        throw Error{errors::invalidCall, "Anno o numero diverso da quello della registrazione"};
    riga.Aggiorna();
}

class ImportazioneMovimenti : public Importazione {
public:
    ImportazioneMovimenti(Context& context, std::string_view file)
        : Importazione{context}, file_{file}, decodifiche_{context} {}

private:
    Conclusione Carica() override;
    void CaricaRegistrazioni();
    void ScriviTestata(Registrazione& registrazione, RigaT letta);
    void ScriviDettaglio(Registrazione& registrazione, const RigaD& letta);
    void ScriviRigaIva(Registrazione& registrazione, const RigaI& letta);
    Importo CambiaInMonCorr(Importo importo, const CambioValuta& valuta);
    void Conferma(Registrazione& registrazione);

    std::string file_;
    Decodifiche decodifiche_;
    int registrate_ = 0; ///< stored in the work archive
};

/// The registration to which the line belongs, which goes on to it.
Registrazione& Richiesta(std::optional<Registrazione>& aperta, int riga) {
    if (!aperta)
        throw Error{errors::invalidCall, "Riga senza una testata di registrazione che la preceda"};
    aperta->FinoARiga(riga);
    return *aperta;
}

/// Gives what the user must be told of the files that keep their names: the movements are in the
/// work archive by now, and loading those files again would double them.
std::string SegnaTrasferiti(std::initializer_list<std::string> percorsi) {
    std::string avviso;
    for (const std::string& percorso : percorsi) {
        try {
            SegnaTrasferito(percorso);
        } catch (const Error& errore) {
            avviso += concat(CRLF, "I movimenti sono stati importati, ma il file ", percorso,
                             " non è stato rinominato: non caricarlo di nuovo.", CRLF,
                             TestoErrore(errore));
        }
    }
    return avviso;
}

Importazione::Conclusione ImportazioneMovimenti::Carica() {
    constexpr const char* altreImportate =
        "Le altre registrazioni sono state importate e il file non è stato rinominato: caricare di"
        " nuovo solo quelle non trasferite.";
    // Only a row of the tables file was refused: every registration went in.
    constexpr const char* tuttePerTabella = "Le registrazioni sono state importate tutte e i file "
                                            "non sono stati rinominati: caricarli di"
                                            " nuovo interi le raddoppierebbe.";
    const std::string tabelle =
        ApriFile(NomeFileTabelle(file_), "Trasferimento Movimenti: Caricamento tabelle",
                 ContenutoFile::RigheTabelle);
    FileSeguente(file_, ContenutoFile::Registrazioni);
    if (!CaricaTabelle(*this))
        return {.interrotta = true};

    const std::string movimenti = ApriFile(file_);
    CaricaRegistrazioni();
    // The files keep their names while a registration of theirs is still to be loaded, and loading
    // them again whole would double the others.
    if (!SenzaRifiuti()) {
        if (registrate_ == 0)
            return {};
        return {.avviso = concat(CRLF, RegistrazioniTutte() ? tuttePerTabella : altreImportate)};
    }

    // The new names say that the movements are safe, so they must be.
    context().ggDb.flush();
    return {.trasferibile = true, .avviso = SegnaTrasferiti({tabelle, movimenti})};
}

void ImportazioneMovimenti::CaricaRegistrazioni() {
    const auto intestazione = LeggiRiga();
    if (!intestazione)
        throw Error{errors::endOfFile, "Il file è vuoto"};
    const TracciatoMovimenti tracciato{context(), *intestazione};

    std::optional<Registrazione> aperta;
    while (const auto riga = LeggiRiga()) {
        Passo(NumeroRiga() - 1);
        if (IsVuoto(*riga))
            continue;
        const Campi campi{*riga};
        const std::string& tipo = campi.Testo(1);
        if (sameText(tipo, "T")) {
            if (aperta)
                Conferma(*aperta);
            const RigaT letta = tracciato.LeggiT(campi);
            ScriviTestata(aperta.emplace(*this, letta.testata.DataReg), letta);
        } else if (sameText(tipo, "D")) {
            ScriviDettaglio(Richiesta(aperta, NumeroRiga()), tracciato.LeggiD(campi));
        } else if (sameText(tipo, "I")) {
            ScriviRigaIva(Richiesta(aperta, NumeroRiga()), tracciato.LeggiI(campi));
        } else {
            // Passing over it would lose a part of a registration without a word.
            throw Error{errors::invalidCall, "Riga di tipo sconosciuto: non è né T, né D, né I"};
        }
    }
    if (aperta)
        Conferma(*aperta);
}

void ImportazioneMovimenti::Conferma(Registrazione& registrazione) {
    if (registrazione.Conferma())
        ++registrate_;
}

void ImportazioneMovimenti::ScriviTestata(Registrazione& registrazione, RigaT letta) {
    Testata& testata = letta.testata;
    const Causale causale = decodifiche_.CausaleDi(testata.Causale);
    testata.InValuta = DefSeVuoto(testata.InValuta, causale.InValuta);
    if (testata.chiave.numReg == 0)
        testata.chiave = ProssimaRegistrazione(context(), testata.chiave.anno);
    if (IsSi(causale.Trasportatori) && letta.periodoIva.periodo == 0)
        letta.periodoIva = PeriodoTrasportatori(context(), testata.DataReg, letta.documento);

    // In the registration's transaction, so that if it stays nobody can be given its protocol
    // again; and before the header, as every import takes the register first.
    AlzaRegistro(context(), testata.chiave.anno, causale, letta.protocollo);

    PendingRow riga = NuovaTestata(context(), testata);
    ScriviDocumento(riga, letta.documento);
    ScriviProtocollo(riga, letta.protocollo);
    ScriviPeriodoIva(riga, letta.periodoIva);
    ScriviAltri(riga, letta.altri);
    // The transfer would never pick it up.
    if (riga.ValoreCampo("NumReg").integer() <= 0)
        throw Error{errors::invalidCall, "Numero di registrazione non valido"};
    registrazione.chiave = SalvaTestata(context(), riga);

    const std::string moneta = testata.Moneta.value_or(context().gsMonetaDitta);
    registrazione.valuta = {
        .moneta = moneta, .cambio = testata.Cambio, .operatore = decodifiche_.OperatoreDi(moneta)};
}

void ImportazioneMovimenti::ScriviDettaglio(Registrazione& registrazione, const RigaD& letta) {
    const CambioValuta& valuta = registrazione.valuta;
    if (++registrazione.righeDettaglio == 1)
        registrazione.primaPartita = letta.partita;

    PendingRow riga = NuovoDettaglio(context(), {.chiave = registrazione.chiave,
                                                 .RigReg = registrazione.righeDettaglio,
                                                 .partita = letta.partita,
                                                 .DareAvere = letta.DareAvere,
                                                 .importo = CambiaInMonCorr(letta.importo, valuta),
                                                 .Cambio = valuta.cambio.value_or(1)});
    ScriviCPartita(riga, letta.contropartita);
    ScriviImporto(riga, "Imposta", CambiaInMonCorr(letta.imposta, valuta));
    ScriviImporto(riga, "ImpostaIndetr", CambiaInMonCorr(letta.impostaIndetr, valuta));
    ScriviProtocollo(riga, letta.protocollo);
    ScriviDocumento(riga, letta.documento);
    SalvaRiga(riga, letta.altri, registrazione.chiave);
    registrazione.RigaDelFile(riga.ValoreCampo("RigReg").integer(), NumeroRiga());
}

void ImportazioneMovimenti::ScriviRigaIva(Registrazione& registrazione, const RigaI& letta) {
    const CambioValuta& valuta = registrazione.valuta;
    const ImportiIva& importi = letta.importi;
    const Partita& propria = letta.partita;
    const Partita& prima = registrazione.primaPartita;

    PendingRow riga = context().ggDb.NuovoRecord("MovPnIvaFatt");
    ScriviChiaveMovimento(riga, registrazione.chiave);
    ScriviPartita(riga, {DefSeVuoto(propria.tipo, prima.tipo),
                         {DefSeVuoto(propria.codice.gruppo, prima.codice.gruppo),
                          DefSeVuoto(propria.codice.mastro, prima.codice.mastro),
                          DefSeVuoto(propria.codice.conto, prima.codice.conto)}});
    ScriviImporto(riga, "Imponibile", CambiaInMonCorr(importi.imponibile, valuta));
    ScriviImporto(riga, "Imposta", CambiaInMonCorr(importi.imposta, valuta));
    ScriviImporto(riga, "ImponibileND", CambiaInMonCorr(importi.imponibileND, valuta));
    ScriviImporto(riga, "ImpostaND", CambiaInMonCorr(importi.impostaND, valuta));
    riga.ScriviCampo("RigaIva", ++registrazione.righeIva)
        .ScriviCampo("Iva", importi.Iva)
        .ScriviCampo("ImpVentilazione", ImportoDitta(context(), importi.ImpVentilazione));
    SalvaRiga(riga, letta.altri, registrazione.chiave);
    registrazione.RigaIvaDelFile(riga.ValoreCampo("RigaIva").integer(), NumeroRiga());
}

/// An amount that the file gives in the company's currency is taken on trust, but for its decimals.
Importo ImportazioneMovimenti::CambiaInMonCorr(Importo importo, const CambioValuta& valuta) {
    if (importo.conto.isZero() && !importo.mon.isZero())
        importo.conto = ConvertiInMonetaConto(context(), importo.mon, valuta);
    importo.conto = ImportoDitta(context(), importo.conto);
    return importo;
}

} // namespace

EsitoImportazione CaricaMovimenti(Context& context, std::string_view file) {
    return ImportazioneMovimenti{context, file}.Esegui();
}

} // namespace vatrel
