#include "posting/movimento.h"

#include "context/transaction.h"
#include "platform/text.h"
#include "services/numbering.h"

namespace vatrel::posting {
namespace {

void VerificaQuadratura(const Movimento& movimento) {
    Currency dare;
    Currency avere;
    for (const Riga& riga : movimento.righe)
        (riga.lato == Lato::Dare ? dare : avere) += riga.importo.conto;
    if (dare != avere)
        throw Error{errors::internal,
                    concat("Il movimento con causale ", movimento.Causale, " della fattura ",
                           movimento.fattura.testo(), " non quadra: dare ", dare, " avere ", avere,
                           " differenza ", dare - avere)};
}

void ScriviValore(PendingRow& riga, const std::string& campo, Valore valore) {
    riga.ScriviCampo(campo + "Mon", valore.mon).ScriviCampo(campo, valore.conto);
}

void ScriviSeDato(PendingRow& riga, std::string_view campo,
                  const std::optional<std::string>& valore) {
    if (valore)
        riga.ScriviCampo(campo, *valore);
}

/// A new header or detail row, with the fields that the two share.
PendingRow NuovaRiga(TabrixDatabase& db, std::string_view tabella, const Movimento& movimento,
                     int numReg) {
    PendingRow riga = db.NuovoRecord(tabella);
    ScriviChiaveMovimento(riga, {movimento.Anno, numReg});
    ScriviDocumento(riga, movimento.documento);
    ScriviProtocollo(riga, movimento.protocollo);
    riga.ScriviCampo("Cambio", movimento.Cambio);
    return riga;
}

void ScriviDatiPrincipale(PendingRow& testata, const DatiPrincipale& dati) {
    testata.ScriviCampo("Pagamento", dati.Pagamento)
        .ScriviCampo("PreDocOrig", dati.documentoOrig.PreDocOrig)
        .ScriviCampo("NumDocOrig", dati.documentoOrig.NumDocOrig)
        .ScriviCampo("DataDocOrig", dati.documentoOrig.DataDocOrig)
        .ScriviCampo("PeriodoIva", dati.PeriodoIva)
        .ScriviCampo("AnnoIva", dati.AnnoIva)
        .ScriviCampo("RagRB", dati.RagRB)
        .ScriviCampo("Banca", dati.Banca)
        .ScriviCampo("RifAnniPrec", dati.RifAnniPrec)
        .ScriviCampo("BlackList", dati.BlackList)
        .ScriviCampo("Contratto", dati.Contratto)
        .ScriviCampo("CIG", dati.CIG)
        .ScriviCampo("CUP", dati.CUP)
        .ScriviCampo("IvaPerCassa", SiNo(dati.IvaPerCassa));
}

/// Gives the number that the header was stored under.
int ScriviTestata(Context& context, const Movimento& movimento) {
    constexpr std::string_view tabella = "MovPnTesFatt";
    const Numerazione numerazione{.anno = movimento.Anno, .tabella = tabella, .campo = "NumReg"};
    const int numReg = ProssimoNumero(context, numerazione);
    PendingRow testata = NuovaRiga(context.ggDb, tabella, movimento, numReg);
    testata.ScriviCampo("DataReg", movimento.protocollo.data)
        .ScriviCampo("Causale", movimento.Causale)
        .ScriviCampo("InValuta", movimento.InValuta)
        .ScriviCampo("Moneta", movimento.Moneta)
        .ScriviCampo("AnnoFat", movimento.fattura.anno)
        .ScriviCampo("NumRifFat", movimento.fattura.numRif);
    ScriviSeDato(testata, "DescrAgg", movimento.DescrAgg);
    if (!movimento.principale) {
        testata.Aggiorna();
        NumeroScritto(context, testata, numerazione);
        return numReg;
    }
    ScriviDatiPrincipale(testata, *movimento.principale);
    return UpdateNoKeyDoppia(context, testata, numerazione);
}

void ScriviRigheIva(TabrixDatabase& db, const Movimento& movimento, int numReg) {
    int numero = 0;
    for (const RigaIva& riga : movimento.righeIva) {
        PendingRow nuova = db.NuovoRecord("MovPnIvaFatt");
        ScriviChiaveMovimento(nuova, {movimento.Anno, numReg});
        ScriviPartita(nuova, riga.cliente);
        ScriviValore(nuova, "Imponibile", riga.imponibile);
        ScriviValore(nuova, "Imposta", riga.imposta);
        ScriviValore(nuova, "ImponibileND", {});
        ScriviValore(nuova, "ImpostaND", {});
        nuova.ScriviCampo("RigaIva", ++numero)
            .ScriviCampo("Iva", riga.Iva)
            .ScriviCampo("ImpVentilazione", Currency{})
            .Aggiorna();
    }
}

void ScriviRighe(TabrixDatabase& db, const Movimento& movimento, int numReg) {
    int numero = 0;
    for (const Riga& riga : movimento.righe) {
        ++numero;
        PendingRow nuova = NuovaRiga(db, "MovPnDettFatt", movimento, numReg);
        nuova.ScriviCampo("RigReg", numero)
            .ScriviCampo("RigLiv", numero)
            .ScriviCampo("DareAvere", Lettera(riga.lato));
        ScriviPartita(nuova, riga.partita);
        if (riga.contropartita)
            ScriviCPartita(nuova, *riga.contropartita);
        ScriviValore(nuova, "Importo", riga.importo);
        ScriviValore(nuova, "Imposta", riga.imposta);
        ScriviValore(nuova, "ImpostaIndetr", riga.impostaIndetr);
        ScriviSeDato(nuova, "Iva", riga.Iva);
        ScriviSeDato(nuova, "BeneUsato", riga.BeneUsato);
        ScriviSeDato(nuova, "Forzatura", riga.Forzatura);
        ScriviSeDato(nuova, "CentroDiCosto", riga.CentroDiCosto);
        ScriviSeDato(nuova, "BlackList", riga.BlackList);
        ScriviSeDato(nuova, "IvaPerCassa", riga.IvaPerCassa);
        if (riga.competenza)
            nuova.ScriviCampo("CompGiornMens", left(riga.competenza->tipo, 1))
                .ScriviCampo("DataCompDa", riga.competenza->da)
                .ScriviCampo("DataCompA", riga.competenza->a);
        nuova.Aggiorna();
    }
}

} // namespace

int ScriviMovimenti(Context& context, const std::vector<Movimento>& movimenti) {
    Transaction transaction{context};
    std::vector<int> numeri;
    for (const Movimento& movimento : movimenti) {
        VerificaQuadratura(movimento);
        numeri.push_back(ScriviTestata(context, movimento));
        ScriviRigheIva(context.ggDb, movimento, numeri.back());
        ScriviRighe(context.ggDb, movimento, numeri.back());
    }
    transaction.confirm();
    return numeri.at(0);
}

} // namespace vatrel::posting
