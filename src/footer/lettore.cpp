#include "footer/lettore.h"

#include "context/settings.h"
#include "footer/fasi.h"
#include "footer/istruzioni.h"
#include "platform/text.h"
#include "services/vat.h"

#include <algorithm>
#include <utility>

namespace vatrel::footer {

namespace {

Impostazioni LeggiImpostazioni(const Context& context) {
    return {
        .mbGesTaglie = IsSi(LeggiVarGlob(context, "Mag.GesTaglie")),
        .bGestVuotiCauz = IsSi(LeggiParPersonale(context, "Fatture", "GestVuotiCauz")),
        .obCassaPrevNoImpon = IsSi(LeggiParPersonale(context, "Tutti", "CassaPrevNoImpon")),
        .onlus = IsSi(LeggiVarGlob(context, "Fat.Onlus")),
        .sContoVenDef = LeggiContoCauCon(context, "Ven"),
    };
}

CodiceConto ContoDi(const Record& riga, const std::string& suffisso) {
    return {riga.LeggiCampo("Gruppo" + suffisso), riga.LeggiCampo("Mastro" + suffisso),
            riga.LeggiCampo("Conto" + suffisso)};
}

CodiceIva IvaDi(const Record& riga) {
    const std::string tipoIva = riga.LeggiCampo("TipoIva");
    return {
        .codice = riga.LeggiCampo("Iva"),
        .dati = DatiIva{.osDescrizione = riga.LeggiCampo("DescrizioneBreve"),
                        .osDescrMemo = riga.LeggiCampo("DescrMemo"),
                        .osDescrLunga = riga.LeggiCampo("Descrizione"),
                        .osTipoIva = tipoIva,
                        .obIvaEsente = IvaEsente(tipoIva),
                        .odAliquota = riga.LeggiCampo<Currency>("Aliquota"),
                        .osApplBolloEse = riga.LeggiCampo("ApplBolloEse")},
        .inTabella = !riga.ValoreCampo("IvaInTabella").isNull(),
    };
}

Testata TestataDi(const Record& riga) {
    return {
        .iNumDec = riga.LeggiCampo<int>("NumDec"),
        .sMoneta = riga.LeggiCampo("Moneta"),
        .prezziIvati = IsSi(riga.LeggiCampo("PrezziIvati")),
        .regimeMargine = IsSi(riga.LeggiCampo("RegimeMargine")),
        .scontoPag = trim(riga.LeggiCampo("ScontoPag")),
        .scoPagSuDett = IsSi(riga.LeggiCampo("ScoPagSuDett")),
        .abbuono = riga.LeggiCampo<Currency>("Abbuono"),
        .acconto = riga.LeggiCampo<Currency>("Acconto"),
        .peso = riga.LeggiCampo<double>("Peso"),
        .percRitAcc = riga.LeggiCampo<double>("PercRitAcc"),
        .bolli = IsSi(riga.LeggiCampo("Bolli")),
        .segno = riga.LeggiCampo("Segno"),
        .dataRif = riga.LeggiCampo<Date>("DataRif"),
        .cliente = ContoDi(riga, "Cli"),
        .pagamento = riga.LeggiCampo("Pagamento"),
        .sTipoEffetto = riga.LeggiCampo("TipoEffetto"),
        .addBolli = IsSi(riga.LeggiCampo("AddBolli")),
        .numScad = riga.LeggiCampo<int>("NumScad"),
        .conSpese = riga.LeggiCampo<int>("ConSpese") != 0,
    };
}

/// Every amount of the table has a twin whose name ends "Lire".
TabellaBolli BolliDi(const Record& riga, const std::string& suffisso) {
    TabellaBolli tabella{
        .iva = IvaDi(riga),
        .conto = ContoDi(riga, "Bol"),
        .percBolloTratte = riga.LeggiCampo<Currency>("PercBolloTratte"),
        .maxNoBollo = riga.LeggiCampo<Currency>("MaxNoBollo" + suffisso),
        .bolloEsente = riga.LeggiCampo<Currency>("BolloEsente" + suffisso),
        .arrotond = riga.LeggiCampo<Currency>("Arrotond" + suffisso),
    };
    int numero = 0;
    for (Scaglione& scaglione : tabella.scaglioni) {
        ++numero;
        const Value& limite = riga.ValoreCampo(concat("Sca", numero, "BolRB", suffisso));
        if (!IsVuoto(limite))
            scaglione.limite = limite.amount();
        scaglione.bollo = riga.LeggiCampo<Currency>(concat("Bollo", numero, "RB", suffisso));
    }
    return tabella;
}

Competenza CompetenzaDi(const Record& riga) {
    const std::string tipo = riga.LeggiCampo("CompGiornMens");
    const std::optional<Date> da = riga.LeggiCampo<Date>("DataCompDa");
    if (IsVuoto(tipo) || !da)
        return {};
    return {tipo, da, riga.LeggiCampo<Date>("DataCompA")};
}

Dettaglio DettaglioDi(const Record& riga) {
    const bool daLivello = !IsVuoto(riga.ValoreCampo("Livello1"));
    return {
        .riga = riga.LeggiCampo<int>("RigDet"),
        .tipoRiga = riga.LeggiCampo("TipoRiga"),
        .soggRitAcc = IsSi(riga.LeggiCampo("SoggRitAcc")),
        .omaggio = riga.LeggiCampo("Omaggio"),
        .imputazione =
            Imputazione{ContoDi(riga, "Ven"), riga.LeggiCampo("CentroDiCosto"), CompetenzaDi(riga)},
        .iva = IvaDi(riga),
        .beneUsato = riga.LeggiCampo("BeneUsato"),
        .valTotale = riga.LeggiCampo<double>(daLivello ? "LivTotale" : "ValTotale"),
        .valUnitario = riga.LeggiCampo<Currency>(daLivello ? "LivUnitario" : "ValUnitario"),
        .qta = riga.LeggiCampo<double>("Qta"),
        .scontoTot = riga.LeggiCampo("ScontoTot"),
        .flScontoPag = IsSi(riga.LeggiCampo("FlScontoPag")),
        .vuotoARendere = IsSi(riga.LeggiCampo("ArtCauzione")),
    };
}

Spesa SpesaDi(const Record& riga) {
    return {
        .riga = riga.LeggiCampo<int>("Riga"),
        .codice = CodiceSpesa{.conto = ContoDi(riga, "Spesa"),
                              .tipoAddebito = riga.LeggiCampo("TipoSpesa"),
                              .daRipartire = sameText(riga.LeggiCampo("AddebitoIva"), "R"),
                              .rifStampa = riga.LeggiCampo("RifStampa"),
                              .soggScontoPagam = riga.LeggiCampo("SoggScontoPagam"),
                              .percentuale = riga.LeggiCampo<Currency>("PercSpesa"),
                              .importoLire = riga.LeggiCampo<Currency>("ImportoLire"),
                              .importoMin = riga.LeggiCampo<double>("MinSpesa"),
                              .importoMax = riga.LeggiCampo<double>("MaxSpesa")},
        .iva = IvaDi(riga),
        .soggRitAcc = IsSi(riga.LeggiCampo("SoggRitAcc")),
        .cassaPrev = IsSi(riga.LeggiCampo("CassaPrev")),
        .perRata = sameText(riga.LeggiCampo("TipoAddebito"), "T"),
        .importo = riga.LeggiCampo<double>("Importo"),
        .percentuale = riga.LeggiCampo<double>("Percentuale"),
        .importoMin = riga.LeggiCampo<double>("ImportoMin"),
        .importoMax = riga.LeggiCampo<double>("ImportoMax"),
        .contoCassaPrev = ContoDi(riga, ""),
    };
}

/// The order of the rows decides which account takes the rounding remainder, so it is not left to
/// the collation of the database engine.
template <typename Riga, typename ContoDellaRiga>
void OrdinaPerIvaEConto(std::vector<Riga>& righe, const ContoDellaRiga& contoDellaRiga) {
    const auto chiave = [&](const Riga& riga) {
        const CodiceConto& conto = contoDellaRiga(riga);
        return conto.gruppo + conto.mastro + conto.conto;
    };
    std::stable_sort(righe.begin(), righe.end(), [&](const Riga& a, const Riga& b) {
        const int perIva = compareText(a.iva.codice, b.iva.codice);
        return (perIva != 0 ? perIva : compareText(chiave(a), chiave(b))) < 0;
    });
}

} // namespace

Lettore::Lettore(Context& context, ArchivioDocumenti archivio)
    : context_{context}, archivio_{std::move(archivio)} {}

Documento Lettore::Leggi(int anno, int numRif, const Record* testata) {
    Documento documento;
    fase_ = fase::testata;
    if (!impostazioni_)
        impostazioni_ = LeggiImpostazioni(context_);
    documento.impostazioni = *impostazioni_;
    documento.testata = LeggiTestata(anno, numRif, testata);

    fase_ = fase::letturaBolli;
    documento.bolli = LeggiBolli(documento.testata.sMoneta);

    fase_ = fase::dettagli;
    documento.dettagli = LeggiDettagli(anno, numRif, documento.impostazioni);

    if (!documento.dettagli.empty() && documento.testata.conSpese) {
        fase_ = fase::spese;
        documento.spese = LeggiSpese(anno, numRif);
    }
    return documento;
}

Testata Lettore::LeggiTestata(int anno, int numRif, const Record* letta) {
    std::optional<TabrixRecordset> righe;
    if (letta == nullptr) {
        if (sqlTestata_.empty())
            sqlTestata_ = SqlTestata(context_, archivio_);
        righe = context_.ggDb.ApriRs(sqlTestata_, {anno, numRif});
        if (righe->Vuoto())
            throw Error{0, concat("Non è stata trovata la testata del doc. ", numRif, " ", anno)};
        letta = &righe->PrimoRecord();
    }
    // Read as 0, the missing decimals would round every amount to whole units.
    if (letta->ValoreCampo("NumDec").isNull())
        throw Error{0, "Moneta non presente in tabella: " + letta->LeggiCampo("Moneta")};
    return TestataDi(*letta);
}

std::optional<TabellaBolli> Lettore::LeggiBolli(std::string_view moneta) {
    const bool inLire = sameText(moneta, context_.gsCodLira);
    if (!inLire && !sameText(moneta, context_.gsCodEuro))
        return std::nullopt;
    if (!bolli_) {
        const TabrixRecordset righe = context_.ggDb.ApriRs(SqlBolli());
        const Record& riga = righe.PrimoRecord();
        bolli_ = righe.Vuoto() ? BolliPerMoneta{}
                               : BolliPerMoneta{BolliDi(riga, "Lire"), BolliDi(riga, "")};
    }
    return inLire ? bolli_->lire : bolli_->euro;
}

std::vector<Dettaglio> Lettore::LeggiDettagli(int anno, int numRif,
                                              const Impostazioni& impostazioni) {
    if (sqlDettagli_.empty())
        sqlDettagli_ = SqlDettagli(context_, archivio_, impostazioni);
    std::vector<Dettaglio> dettagli;
    for (const Record& riga : context_.ggDb.ApriRs(sqlDettagli_, {anno, numRif}))
        dettagli.push_back(DettaglioDi(riga));
    if (dettagli.empty() && archivio_.obErrNoDett)
        throw Error{0, concat("Documento senza dettagli: ", numRif, " ", anno)};
    OrdinaPerIvaEConto(dettagli, [](const Dettaglio& riga) { return riga.imputazione.conto; });
    return dettagli;
}

std::vector<Spesa> Lettore::LeggiSpese(int anno, int numRif) {
    if (sqlSpese_.empty())
        sqlSpese_ = SqlSpese(context_, archivio_);
    std::vector<Spesa> spese;
    for (const Record& riga : context_.ggDb.ApriRs(sqlSpese_, {anno, numRif}))
        spese.push_back(SpesaDi(riga));
    OrdinaPerIvaEConto(spese, [](const Spesa& riga) { return riga.codice.conto; });
    return spese;
}

} // namespace vatrel::footer
