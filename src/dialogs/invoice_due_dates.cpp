#include "dialogs/invoice_due_dates.h"

#include "journal/due_dates.h"
#include "journal/movement_fields.h"
#include "journal/posting_settings.h"
#include "platform/text.h"

#include <algorithm>
#include <cstdlib>

namespace vatrel::dialogs {
namespace {

/// Tells an invoice's due dates from those of another document under the same protocol.
class Riconoscimento {
public:
    Riconoscimento(Context& context, const FatturaContabilizzata& fattura,
                   const std::vector<MovimentoDiFattura>& movimenti)
        : context_{context}, fattura_{fattura}, movimenti_{movimenti},
          protocollo_{ProtocolloDiFattura(fattura.testata)}, cliente_{LeggiConto(fattura.testata,
                                                                                 "Cli")},
          notaDiCredito_{!sameText(fattura.testata.LeggiCampo("Segno"), "+")} {}

    /// The movement that a row names settles it; failing that, its causal and its direction do.
    bool DellaFattura(const Record& scadenza) const {
        if (LeggiConto(scadenza, "Scad") != cliente_)
            return false;
        const int numReg = scadenza.LeggiCampo<int>("NumReg");
        if (CitaUnSuoMovimento(numReg))
            return true;
        return !CitaUnAltroMovimento(numReg) && CausaleSua(scadenza.LeggiCampo("Causale")) &&
               VersoSuo(scadenza);
    }

private:
    bool CitaUnSuoMovimento(int numReg) const {
        return std::ranges::any_of(movimenti_, [&](const MovimentoDiFattura& movimento) {
            return NumRegScadenze(movimento.archivio, movimento.chiave.numReg) == numReg;
        });
    }

    /// A number that no movement of this protocol has any more says nothing.
    bool CitaUnAltroMovimento(int numReg) const {
        if (numReg == 0)
            return false;
        const Archivio archivio = numReg < 0 ? Archivio::Lavoro : Archivio::PrimaNota;
        return !context_.ggDb
                    .ApriRs("SELECT NumReg FROM " + TabelleDi(archivio).testate +
                                " WHERE Anno = ? AND NumReg = ? AND NumProt = ? AND DataProt = ?",
                            {fattura_.annoContabile, std::abs(numReg), protocollo_.numero,
                             protocollo_.data})
                    .Vuoto();
    }

    /// A posting that writes due dates alone needs no causal.
    bool CausaleSua(const std::string& causale) const {
        if (IsVuoto(causale))
            return true;
        if (!movimenti_.empty())
            return std::ranges::any_of(movimenti_, [&](const MovimentoDiFattura& movimento) {
                return sameText(movimento.causale, causale);
            });

        return isOneOf(causale, {fattura_.testata.LeggiCampo("Causale"),
                                 fattura_.testata.LeggiCampo("CausaleSosp"),
                                 CausaleComune(context_, notaDiCredito_, false),
                                 CausaleComune(context_, notaDiCredito_, true)});
    }

    /// A credit note's rows either go out, or come in with the opposite sign to its total.
    bool VersoSuo(const Record& scadenza) const {
        const bool uscita = sameText(scadenza.LeggiCampo("EntrataUscita"), "U");
        if (uscita && sameText(scadenza.LeggiCampo("Tipo"), TipoPartita::cliente))
            return notaDiCredito_;
        const bool segnoOpposto = scadenza.LeggiCampo<Currency>("ImportoScad").isNegative() !=
                                  scadenza.LeggiCampo<Currency>("ImportoFatt").isNegative();
        // An advance beyond the total turns the sign round, and the rows of an account that is no
        // customer's may always go out. So these count only against a twin that could own the row.
        const bool daNota = uscita != segnoOpposto;
        return daNota == notaDiCredito_ || !ProtocolloCondiviso();
    }

    bool ProtocolloCondiviso() const {
        return context_.ggDb
                   .ApriRs("SELECT NumRif FROM FatTest WHERE Stato = 'C' AND DataDoc = ?"
                           " AND COALESCE(PreDoc, '') = ? AND NumDoc = ?"
                           " AND GruppoCli = ? AND MastroCli = ? AND ContoCli = ?",
                           {protocollo_.data, protocollo_.prefisso, protocollo_.numero,
                            cliente_.gruppo, cliente_.mastro, cliente_.conto})
                   .Conteggio() > 1;
    }

    Context& context_;
    const FatturaContabilizzata& fattura_;
    const std::vector<MovimentoDiFattura>& movimenti_;
    RifProtocollo protocollo_;
    CodiceConto cliente_;
    bool notaDiCredito_;
};

} // namespace

void CancellaScadenze(Context& context, const FatturaContabilizzata& fattura,
                      const std::vector<MovimentoDiFattura>& movimenti) {
    const Riconoscimento riconoscimento{context, fattura, movimenti};
    for (const Record& scadenza : ScadenzeDelProtocollo(context, fattura.annoContabile,
                                                        ProtocolloDiFattura(fattura.testata))) {
        if (riconoscimento.DellaFattura(scadenza))
            context.ggDb.CancellaRecord("Scadenze", scadenza);
    }
}

} // namespace vatrel::dialogs
