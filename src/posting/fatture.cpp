#include "posting/fatture.h"

#include "footer/calc_piede_fat.h"
#include "journal/movement_fields.h"
#include "platform/conversions.h"
#include "platform/text.h"

namespace vatrel::posting {
namespace {

// The footer's own reading of the header, with what the posting needs besides, so that one
// statement under the lock serves both. It reads by the key alone: given the state and the date
// too, a server may walk all the invoices to post.
constexpr std::string_view campiDellaContabilizzazione = R"(
    T.Stato, T.PreDoc, T.NumDoc, T.DataDoc, T.PreDocOrig, T.NumDocOrig, T.DataDocOrig,
    T.FattDocumento AS TipoDocumento, T.Cambio, T.IvaSosp, T.FattAccomp, T.PeriodoIva, T.AnnoIva,
    T.Tipo, T.RifCli, T.RagRB, T.Banca, T.RifAnniPrec, T.Contratto, T.CIG, T.CUP, T.CentroDiCosto,
    FattDocumenti.Causale, FattDocumenti.CausaleSosp,
    PianoConti.CCorrente, PianoConti.BlackList, PianoConti.PartIva, PianoConti.IvaCassaDisabil,
    PianoConti.DataProcConcDa, PianoConti.DataProcConcA, PianoConti.MeseNoEf1,
    PianoConti.GioMesSucc1, PianoConti.MeseNoEf2, PianoConti.GioMesSucc2,
    CASE WHEN PianoConti.Conto IS NULL THEN 'N' ELSE 'S' END AS NelPiano,
    Monete.Moneta AS MonetaInTabella, Monete.Operatore,
    Pagamenti.ScadValuta, PagTipi.PagTipo, PagTipi.RegIncAut, PagTipi.Gruppo, PagTipi.Mastro,
    PagTipi.Conto, PagTipi.Causale AS CausaleIncasso,
    CASE WHEN EXISTS (SELECT 1 FROM FatScadenze R WHERE R.Anno = T.Anno AND R.NumRif = T.NumRif)
         THEN 'S' ELSE 'N' END AS ConScadenze)";

Fattura::Cliente LeggiCliente(const Record& riga) {
    return {.conto = LeggiConto(riga, "Cli"),
            .CCorrente = riga.LeggiCampo("CCorrente"),
            .BlackList = riga.LeggiCampo("BlackList"),
            .PartIva = riga.LeggiCampo("PartIva"),
            .IvaCassaDisabil = riga.LeggiCampo("IvaCassaDisabil"),
            .proceduraConcorsuale = {riga.LeggiCampo<Date>("DataProcConcDa"),
                                     riga.LeggiCampo<Date>("DataProcConcA")},
            .nelPiano = IsSi(riga.LeggiCampo("NelPiano")),
            .mesiEsclusi = LeggiMesiEsclusi(riga)};
}

Fattura::Valuta LeggiValuta(const Record& riga) {
    // The books spell a currency as its table does.
    const bool inTabella = !riga.ValoreCampo("MonetaInTabella").isNull();
    return {.Moneta = riga.LeggiCampo(inTabella ? "MonetaInTabella" : "Moneta"),
            .inTabella = inTabella,
            .NumDec = riga.LeggiCampo<int>("NumDec"),
            .Operatore = riga.LeggiCampo("Operatore"),
            .Cambio = riga.LeggiCampo<double>("Cambio")};
}

Fattura::Termini LeggiTermini(const Record& riga) {
    return {.Pagamento = riga.LeggiCampo("Pagamento"),
            .ScadValuta = riga.LeggiCampo("ScadValuta"),
            .PagTipo = riga.LeggiCampo("PagTipo"),
            .RegIncAut = IsSi(riga.LeggiCampo("RegIncAut")),
            .contoIncasso = LeggiConto(riga),
            .causaleIncasso = riga.LeggiCampo("CausaleIncasso")};
}

Fattura LeggiFattura(ChiaveFattura chiave, const Record& riga) {
    return {.chiave = chiave,
            .protocollo = ProtocolloDiFattura(riga),
            .documentoOrig =
                DocumentoOrig{riga.ValoreCampo("PreDocOrig"), riga.ValoreCampo("NumDocOrig"),
                              riga.ValoreCampo("DataDocOrig")},
            .tipo = Fattura::TipoDocumento{.FattDocumento = riga.LeggiCampo("TipoDocumento"),
                                           .Segno = riga.LeggiCampo("Segno"),
                                           .Causale = riga.LeggiCampo("Causale"),
                                           .CausaleSosp = riga.LeggiCampo("CausaleSosp")},
            .cliente = LeggiCliente(riga),
            .valuta = LeggiValuta(riga),
            .pagamento = LeggiTermini(riga),
            .IvaSosp = IsSi(riga.LeggiCampo("IvaSosp")),
            .alDettaglio = sameText(riga.LeggiCampo("FattAccomp"), "D"),
            .PeriodoIva = riga.LeggiCampo<int>("PeriodoIva"),
            .AnnoIva = riga.LeggiCampo<int>("AnnoIva"),
            .Peso = riga.LeggiCampo<double>("Peso"),
            .Tipo = riga.LeggiCampo("Tipo"),
            .RifCli = riga.LeggiCampo("RifCli"),
            .RagRB = riga.LeggiCampo("RagRB"),
            .Banca = riga.LeggiCampo("Banca"),
            .RifAnniPrec = riga.LeggiCampo("RifAnniPrec"),
            .Contratto = riga.LeggiCampo("Contratto"),
            .CIG = riga.LeggiCampo("CIG"),
            .CUP = riga.LeggiCampo("CUP"),
            .CentroDiCosto = riga.LeggiCampo("CentroDiCosto"),
            .conScadenze = IsSi(riga.LeggiCampo("ConScadenze")),
            .testata = riga};
}

} // namespace

RifDocumento Fattura::documento() const {
    return {protocollo.prefisso, NumeroInTesto(protocollo.numero), protocollo.data};
}

FattureDaContabilizzare::FattureDaContabilizzare(Context& context, Date finoA, bool cigCupDaFe)
    : context_{context}, db_{context.ggDb}, finoA_{finoA}, cigCupDaFe_{cigCupDaFe} {}

std::vector<ChiaveFattura> FattureDaContabilizzare::Chiavi() const {
    std::vector<ChiaveFattura> chiavi;
    for (const Record& riga :
         db_.ApriRs("SELECT Anno, NumRif FROM FatTest WHERE DataDoc <= ? AND Stato = 'S'"
                    " ORDER BY DataDoc, PreDoc NULLS FIRST, NumDoc NULLS FIRST, Anno, NumRif",
                    {finoA_}))
        chiavi.push_back(LeggiChiaveFattura(riga));
    return chiavi;
}

std::optional<Fattura> FattureDaContabilizzare::Leggi(ChiaveFattura chiave) {
    if (sqlFattura_.empty())
        sqlFattura_ = SqlTestataPiede(context_, {}, campiDellaContabilizzazione);
    const auto righe = db_.ApriRs(sqlFattura_, {chiave.anno, chiave.numRif});
    const std::optional<Date> data = righe.LeggiCampo<Date>("DataDoc");
    if (!sameText(righe.LeggiCampo("Stato"), StatoFattura::daContabilizzare) || !data ||
        *data > finoA_)
        return std::nullopt;
    Fattura fattura = LeggiFattura(chiave, righe.PrimoRecord());
    if (cigCupDaFe_)
        LeggiCigCupDaFe(fattura);
    return fattura;
}

void FattureDaContabilizzare::LeggiCigCupDaFe(Fattura& fattura) const {
    const auto codici =
        db_.ApriRs("SELECT FEOrdAcqCIG, FEOrdAcqCUP FROM FatTestFe WHERE Anno = ? AND NumRif = ?",
                   {fattura.chiave.anno, fattura.chiave.numRif});
    if (std::string cig = codici.LeggiCampo("FEOrdAcqCIG"); !IsVuoto(cig))
        fattura.CIG = std::move(cig);
    if (std::string cup = codici.LeggiCampo("FEOrdAcqCUP"); !IsVuoto(cup))
        fattura.CUP = std::move(cup);
}

} // namespace vatrel::posting
