#include "import/carica_paghe.h"

#include "import/campi_contabili.h"
#include "import/decodifiche.h"
#include "import/righe_lavoro.h"
#include "platform/conversions.h"
#include "platform/rounding.h"

namespace vatrel {
namespace {

/// The fields of a fixed-width record, untrimmed. They stay texts because the records of other
/// companies and months are never looked into.
struct RecordPaghe {
    std::string azienda;
    std::string anno;
    std::string mese;
    std::string data;
    std::string descrizione;
    std::string causale;
    std::string conto;
    std::string segno;
    std::string centesimi;
    std::string testo;
    std::string centroDiCosto;
};

RecordPaghe LeggiCampi(std::string_view psRecord) {
    return {.azienda = mid(psRecord, 1, 3),
            .anno = mid(psRecord, 4, 4),
            .mese = mid(psRecord, 8, 2),
            .data = mid(psRecord, 10, 8),
            .descrizione = mid(psRecord, 18, 22),
            .causale = mid(psRecord, 48, 2),
            .conto = mid(psRecord, 50, 8),
            .segno = mid(psRecord, 58, 1),
            .centesimi = mid(psRecord, 59, 11),
            .testo = mid(psRecord, 70, 30),
            .centroDiCosto = mid(psRecord, 100, 6)};
}

/// Written without dashes, an account fills only six characters of its field, after any blanks.
CodiceConto ContoDi(const RecordPaghe& record) {
    const bool trattini = record.conto.find('-') != std::string::npos;
    return LeggiCodiceConto(trattini ? record.conto : left(trim(record.conto), 6));
}

/// The field holds a whole number of cents, padded with blanks and with the sign in front; all
/// blank is 0. Any other character would change the amount's scale unseen: "00000640,00" is no
/// 6.40.
Currency Centesimi(std::string_view campo) {
    const std::string testo = trim(campo);
    const std::string_view cifre =
        std::string_view{testo}.substr(testo.starts_with('-') || testo.starts_with('+') ? 1 : 0);
    if (testo.empty())
        return {};
    if (cifre.empty() || cifre.find_first_not_of("0123456789") != std::string_view::npos)
        throw Error{errors::typeMismatch,
                    concat("Importo in centesimi non valido: \"", campo, "\"")};
    const Currency centesimi = InValuta(testo);
    return Currency::fromScaled(centesimi.scaled() / 100);
}

/// A registration whose records are still arriving.
struct Registrazione : RegistrazioneAperta {
    using RegistrazioneAperta::RegistrazioneAperta;

    bool Comprende(const RecordPaghe& record) const {
        return sameText(record.causale, primo.causale) && sameText(record.data, primo.data);
    }

    RecordPaghe primo;
    int righe = 0;
};

class ImportazionePaghe : public Importazione {
public:
    ImportazionePaghe(Context& context, const RichiestaPaghe& richiesta)
        : Importazione{context}, richiesta_{richiesta}, decodifiche_{context} {}

private:
    Conclusione Carica() override;
    void CaricaRegistrazioni();
    bool Richiesto(const RecordPaghe& record) const;
    void Apri(std::optional<Registrazione>& aperta, const RecordPaghe& record);
    void ScriviDettaglio(Registrazione& registrazione, const RecordPaghe& record);
    void Chiudi(Registrazione& registrazione);

    const RichiestaPaghe& richiesta_;
    Decodifiche decodifiche_;
    int registrate_ = 0;     ///< stored in the work archive
    bool rifiutate_ = false; ///< a registration is not stored
};

Importazione::Conclusione ImportazionePaghe::Carica() {
    ApriFile(richiesta_.file);
    CaricaRegistrazioni();

    // No grand total is compared: the journal's check let each stored registration commit only
    // when it balanced. Of a file whose records are all another company's or month's, the box
    // names the lines instead.
    if (registrate_ == 0 && SenzaRifiuti() && !ConTralasciate())
        return {.avviso = concat(CRLF, "Non ci sono dati da caricare")};
    // A refused date leaves out only its records; a refused registration leaves the books short.
    return {.trasferibile = registrate_ > 0 && !rifiutate_};
}

void ImportazionePaghe::CaricaRegistrazioni() {
    std::optional<Registrazione> aperta;
    while (const auto riga = LeggiRiga()) {
        Passo(NumeroRiga());
        if (IsVuoto(*riga))
            continue;
        const RecordPaghe record = LeggiCampi(*riga);
        // Another company's or month's records stay in the file, among this one's if need be.
        if (!Richiesto(record)) {
            Tralascia("di un'altra ditta o di un altro mese");
            continue;
        }
        if (aperta && !aperta->Comprende(record)) {
            Chiudi(*aperta);
            aperta.reset();
        }
        if (!aperta)
            Apri(aperta, record);
        if (aperta)
            ScriviDettaglio(*aperta, record);
    }
    if (aperta)
        Chiudi(*aperta);
}

void ImportazionePaghe::Chiudi(Registrazione& registrazione) {
    if (registrazione.Conferma())
        ++registrate_;
    else
        rifiutate_ = true;
}

bool ImportazionePaghe::Richiesto(const RecordPaghe& record) const {
    return sameText(record.azienda, richiesta_.azienda) &&
           InIntero(record.anno) == richiesta_.anno && InIntero(record.mese) == richiesta_.mese;
}

/// Opens none for a date that is refused, so that each record of that date is logged in its turn.
void ImportazionePaghe::Apri(std::optional<Registrazione>& aperta, const RecordPaghe& record) {
    const std::optional<Date> data = ProvaInData(record.data);
    const std::optional<int> anno = AnnoDaDataReg(context(), data);
    if (!data || !anno) {
        AnnotaRifiuto(concat("Riga ", NumeroRiga(), ": data registrazione ",
                             IsVuoto(record.data) ? "mancante" : trim(record.data) + " non valida"),
                      RigheFile{NumeroRiga(), NumeroRiga()});
        return;
    }
    Registrazione& registrazione = aperta.emplace(*this, *data);
    registrazione.primo = record;
    PendingRow testata =
        NuovaTestata(context(), {.chiave = ProssimaRegistrazione(context(), *anno),
                                 .DataReg = *data,
                                 .Causale = record.causale,
                                 .InValuta = decodifiche_.CausaleDi(record.causale).InValuta});
    testata.ScriviCampo("DescrAgg",
                        concat(trim(record.descrizione), " ", record.anno, " ", record.mese));
    registrazione.chiave = SalvaTestata(context(), testata);
}

void ImportazionePaghe::ScriviDettaglio(Registrazione& registrazione, const RecordPaghe& record) {
    const Currency importo =
        ImportoDitta(context(), ArrotondaImporto(Centesimi(record.centesimi),
                                                 Arrotondamento::Vicino, context().giDecEuro));
    NuovoDettaglio(context(), {.chiave = registrazione.chiave,
                               .RigReg = ++registrazione.righe,
                               .partita = Partita{TipoPartita::generale, ContoDi(record)},
                               .DareAvere = Lato(record.segno),
                               .importo = InMonetaDitta(importo)})
        .ScriviCampo("DescrAgg", record.testo)
        .ScriviCampo("Forzatura", "N")
        .ScriviCampo("CentroDiCosto", record.centroDiCosto)
        .Aggiorna();
    registrazione.FinoARiga(NumeroRiga());
    registrazione.RigaDelFile(registrazione.righe, NumeroRiga());
}

} // namespace

EsitoImportazione CaricaMovPaghe(Context& context, const RichiestaPaghe& richiesta) {
    return ImportazionePaghe{context, richiesta}.Esegui();
}

} // namespace vatrel
