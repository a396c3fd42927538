#include "journal/transfer.h"

#include "context/settings.h"
#include "context/transaction.h"
#include "journal/balances.h"
#include "journal/deletion.h"
#include "journal/due_dates.h"
#include "journal/movement_fields.h"
#include "journal/sound_movement.h"
#include "journal/transfer_due_dates.h"
#include "platform/text.h"
#include "services/locks.h"
#include "services/numbering.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>

namespace vatrel {
namespace {

using journal::MovimentoDaTrasferire;

using Gruppo = GruppoDiMovimenti;

/// A movement of the group, claimed and read, with what the journal's check found in it.
struct Letto {
    MovimentoDaTrasferire movimento;
    journal::Difetto esame;
};

/// What a group's move had reached when it stopped.
struct Spostamento {
    std::vector<Letto> letti;
    std::vector<ChiaveMovimento> soloTestate; ///< headers without rows, which hold nothing back
    std::optional<ChiaveMovimento> inCorso;
};

/// An error that comes from what a movement holds, not from the database at work: the movement
/// cannot move as it is, and the others go on.
bool DelMovimento(const Error& errore) {
    constexpr std::array numeri{errors::typeMismatch, errors::overflow, errors::textTooLong,
                                errors::invalidNull};
    return std::ranges::find(numeri, errore.number()) != numeri.end();
}

class Trasferimento {
public:
    Trasferimento(Context& context, const RichiestaTrasferimento& richiesta,
                  EsitoTrasferimento& esito)
        : context_{context}, db_{context.ggDb}, richiesta_{richiesta}, esito_{esito},
          origine_{TabelleDi(richiesta.origine)}, destinazione_{TabelleDi(richiesta.psArchivio)},
          traAnni_{!IsSi(LeggiVarGlob(context, "Coge.Azzera"))}, scadenze_{context, richiesta} {}

    void Esegui() {
        const std::vector<Gruppo> gruppi = richiesta_.soloIMovimenti
                                               ? std::vector{*richiesta_.soloIMovimenti}
                                               : RaggruppaPerFattura(Seleziona());
        if (gruppi.empty())
            esito_.psMsg = nessunMovimento;
        for (const Gruppo& gruppo : gruppi) {
            if (const ErrorLog errori = TrasferisciIntero(gruppo); !errori.empty())
                Segnala(errori);
        }
    }

private:
    /// The year's movements in the range, and the others of their invoices wherever they are, so
    /// that no invoice is cut by the bounds.
    TabrixRecordset Seleziona() {
        using Limiti = std::numeric_limits<int>;
        const int da = richiesta_.plNumRegDa > 0 ? richiesta_.plNumRegDa : Limiti::min();
        const int a = richiesta_.plNumRegA > 0 ? richiesta_.plNumRegA : Limiti::max();
        const std::string& testate = origine_.testate;
        const std::string sql =
            "SELECT Anno, NumReg, AnnoFat, NumRifFat FROM " + testate +
            " WHERE Anno = ? AND NumReg >= ? AND NumReg <= ?"
            " UNION SELECT M.Anno, M.NumReg, M.AnnoFat, M.NumRifFat FROM " +
            testate + " I JOIN " + testate +
            " M ON M.AnnoFat = I.AnnoFat AND M.NumRifFat = I.NumRifFat"
            " WHERE I.Anno = ? AND I.NumReg >= ? AND I.NumReg <= ? AND I.NumRifFat <> 0"
            " ORDER BY 1, 2";
        return db_.ApriRs(sql, {richiesta_.piAnno, da, a, richiesta_.piAnno, da, a});
    }

    void Segnala(const ErrorLog& errori) {
        esito_.piNerr += errori.count();
        esito_.psErr += errori.text();
        esito_.erroriScadenze.push_back(errori);
        if (db_.transactionDepth() == 0)
            MostraErroriScadenze(context_, errori);
    }

    /// The group moves in one transaction, or stays whole. Gives the errors of its schedules.
    ErrorLog TrasferisciIntero(const Gruppo& gruppo) {
        Spostamento spostamento;
        try {
            return Sposta(gruppo, spostamento);
        } catch (...) {
            // The group's transaction is undone by now, and the run's still stands.
            const Error errore = Error::current();
            if (!DelMovimento(errore) || !spostamento.inCorso)
                throw;
            Trattieni(gruppo, spostamento, *spostamento.inCorso,
                      concat("non trasferibile (", errore.description(), ")"));
            return {};
        }
    }

    ErrorLog Sposta(const Gruppo& gruppo, Spostamento& spostamento) {
        Transaction transaction{context_};
        if (InContabilizzazioneAltrove(gruppo.fattura)) {
            ++esito_.inContabilizzazione;
            return {};
        }
        for (const ChiaveMovimento chiave : gruppo.movimenti) {
            spostamento.inCorso = chiave;
            Prendi(gruppo, chiave, spostamento);
        }
        spostamento.inCorso.reset();
        if (spostamento.letti.empty() && spostamento.soloTestate.empty())
            return {};
        if (!Ammesso(gruppo, spostamento))
            return {};

        // Each leaves the work archive as it reaches the journal: the further movements of an
        // invoice are looked for on both sides, and must be found on one only.
        ErrorLog errori;
        std::vector<int> numeri;
        for (const Letto& letto : spostamento.letti) {
            spostamento.inCorso = letto.movimento.chiave;
            numeri.push_back(richiesta_.pbSoloScadenze ? letto.movimento.chiave.numReg
                                                       : Copia(letto.movimento));
            errori.append(scadenze_.Registra(letto.movimento, numeri.back()));
            if (!richiesta_.pbSoloScadenze)
                Rimuovi(letto.movimento.chiave);
        }
        spostamento.inCorso.reset();
        if (!errori.empty() || esito_.piNerr > 0)
            return errori;
        if (SpostaLeTestate()) {
            for (const ChiaveMovimento chiave : spostamento.soloTestate)
                Rimuovi(chiave);
        }
        transaction.confirm();

        for (std::size_t posto = 0; posto < numeri.size(); ++posto)
            Annota(spostamento.letti[posto].movimento, numeri[posto]);
        return {};
    }

    void Annota(const MovimentoDaTrasferire& movimento, int numero) {
        esito_.plNumCont = numero;
        if (SpostaLeTestate())
            esito_.piAnnoCont = movimento.chiave.anno;
        if (FatturaDiMovimento(movimento.testata) == richiesta_.fattura)
            esito_.movimentoDellaFattura = ChiaveMovimento{movimento.chiave.anno, numero};
    }

    /// Claims the movement and reads it. Nothing is kept when it is here no more, or when its
    /// number went meanwhile to a movement of another invoice.
    void Prendi(const Gruppo& gruppo, ChiaveMovimento chiave, Spostamento& spostamento) {
        std::optional<Record> testata = db_.lockRow(origine_.testate, {chiave.anno, chiave.numReg});
        if (!testata || FatturaDiMovimento(*testata) != gruppo.fattura)
            return;
        TabrixRecordset righe = journal::LeggiRigheDelMovimento(db_, origine_, chiave);
        if (righe.Vuoto()) {
            // A header alone is no movement.
            spostamento.soloTestate.push_back(chiave);
            return;
        }
        TabrixRecordset righeIva = journal::LeggiRigheIvaDelMovimento(db_, origine_, chiave);
        Causale causale = LeggiCausale(context_, testata->LeggiCampo("Causale"));
        journal::Difetto esame = journal::EsaminaMovimento(
            context_,
            {.testata = *testata, .righe = righe, .righeIva = righeIva, .causale = causale});
        spostamento.letti.push_back({.movimento = {chiave, std::move(*testata), std::move(righe),
                                                   std::move(righeIva), std::move(causale)},
                                     .esame = std::move(esame)});
    }

    bool InContabilizzazioneAltrove(ChiaveFattura fattura) {
        if (fattura.numRif == 0 || fattura == richiesta_.fattura)
            return false;
        const auto detentore = CercaLock(context_, LockDi(fattura));
        return detentore && sameText(detentore->gestione, GestioneLock::contabilizzazione);
    }

    /// The journal, whose movements the balances and the VAT registers count, takes none that they
    /// could not, and a movement dated after the interval is not yet due to move. The others of
    /// its invoice stay with it, whichever comes first: half an invoice in the journal would leave
    /// its customer's balance and due dates wrong, and mending the rest would have nothing to
    /// match. A group wholly after the interval is simply not in it.
    bool Ammesso(const Gruppo& gruppo, const Spostamento& spostamento) {
        std::vector<journal::Difetto> respinti;
        std::vector<journal::Difetto> successivi;
        for (const Letto& letto : spostamento.letti) {
            if (!letto.esame.motivi.empty() && ControllaIlGiornale())
                respinti.push_back(letto.esame);
            else if (DopoLIntervallo(letto.esame))
                successivi.push_back(letto.esame);
        }
        if (respinti.empty() && !successivi.empty() &&
            successivi.size() == spostamento.letti.size())
            return false;
        for (journal::Difetto& successivo : successivi)
            successivo.motivi = {{.testo = "registrato dopo il " + richiesta_.finoAData->text()}};
        respinti.insert(respinti.end(), successivi.begin(), successivi.end());
        if (respinti.empty())
            return true;
        TrattieniCon(gruppo, spostamento, std::move(respinti));
        return false;
    }

    bool ControllaIlGiornale() const {
        return richiesta_.psArchivio == Archivio::PrimaNota && !richiesta_.pbSoloScadenze;
    }

    bool DopoLIntervallo(const journal::Difetto& esame) const {
        return richiesta_.finoAData && esame.DataReg > *richiesta_.finoAData;
    }

    /// The movement that could not move keeps the rest of its group where it is.
    void Trattieni(const Gruppo& gruppo, const Spostamento& spostamento, ChiaveMovimento chiave,
                   const std::string& motivo) {
        const auto letto = std::ranges::find(spostamento.letti, chiave,
                                             [](const Letto& l) { return l.movimento.chiave; });
        journal::Difetto fermo = letto != spostamento.letti.end()
                                     ? letto->esame
                                     : journal::Difetto{.chiave = chiave,
                                                        .fattura = gruppo.fattura,
                                                        .decimali = context_.giDecMonetaDitta};
        fermo.motivi = {{.testo = motivo}};
        TrattieniCon(gruppo, spostamento, {std::move(fermo)});
    }

    /// Names the movements that stop the group, then the others that stay with them.
    void TrattieniCon(const Gruppo& gruppo, const Spostamento& spostamento,
                      std::vector<journal::Difetto> fermi) {
        const ChiaveMovimento primo = fermi.front().chiave;
        for (const Letto& letto : spostamento.letti) {
            if (std::ranges::find(fermi, letto.movimento.chiave, &journal::Difetto::chiave) !=
                fermi.end())
                continue;
            journal::Difetto trattenuto = letto.esame;
            trattenuto.motivi = {{.testo = concat("trattenuto con il movimento ", primo.anno, "/",
                                                  primo.numReg, " della stessa fattura")}};
            fermi.push_back(std::move(trattenuto));
        }
        for (journal::Difetto& fermo : fermi) {
            fermo.fattura = gruppo.fattura;
            esito_.difetti.push_back(std::move(fermo));
        }
    }

    bool SpostaLeTestate() const { return richiesta_.pbCopiaTestata && !richiesta_.pbSoloScadenze; }

    /// Gives the number that the movement has in the destination.
    int Copia(const MovimentoDaTrasferire& movimento) {
        const ChiaveMovimento chiave = movimento.chiave;
        const int numero = richiesta_.pbCopiaTestata ? CopiaTestata(movimento) : chiave.numReg;

        CopiaRighe(movimento.righe, destinazione_.dettagli, numero);
        CopiaRighe(movimento.righeIva, destinazione_.iva, numero);
        if (richiesta_.psArchivio == Archivio::PrimaNota)
            journal::AggiungiAiProgressivi(context_, movimento.causale, movimento.righe,
                                           movimento.testata.LeggiCampo<Date>("DataReg"));
        return numero;
    }

    int CopiaTestata(const MovimentoDaTrasferire& movimento) {
        int numero = ProssimoNumero(context_, {.anno = movimento.chiave.anno,
                                               .tabella = destinazione_.testate,
                                               .campo = "NumReg",
                                               .traAnni = traAnni_});
        if (richiesta_.pbMantieniNumero)
            numero = std::max(numero, movimento.chiave.numReg);

        PendingRow testata = db_.NuovoRecord(destinazione_.testate);
        testata.CopiaRecord(movimento.testata).ScriviCampo("NumReg", numero);
        return UpdateNoKeyDoppia(testata, "NumReg");
    }

    void CopiaRighe(const TabrixRecordset& righe, const std::string& tabella, int numero) {
        for (const Record& riga : righe)
            db_.NuovoRecord(tabella).CopiaRecord(riga).ScriviCampo("NumReg", numero).Aggiorna();
    }

    void Rimuovi(ChiaveMovimento chiave) {
        CancellaRigheMov(context_, origine_.dettagli, chiave);
        CancellaRigheMov(context_, origine_.iva, chiave);
        if (richiesta_.pbCopiaTestata)
            CancellaRigheMov(context_, origine_.testate, chiave);
    }

    Context& context_;
    TabrixDatabase& db_;
    const RichiestaTrasferimento& richiesta_;
    EsitoTrasferimento& esito_;
    const TabelleMovimenti& origine_;
    const TabelleMovimenti& destinazione_;
    bool traAnni_;
    journal::ScadenzeDelTrasferimento scadenze_;
};

} // namespace

EsitoTrasferimento ContabMovPn(Context& context, const RichiestaTrasferimento& richiesta) {
    EsitoTrasferimento esito;
    try {
        Trasferimento{context, richiesta, esito}.Esegui();
    } catch (...) {
        const Error errore = Error::current();
        ++esito.piNerr;
        esito.psErr +=
            concat(" (ContabMovPn) Errore n°", errore.number(), " ", errore.description());
    }
    return esito;
}

std::vector<GruppoDiMovimenti> RaggruppaPerFattura(const TabrixRecordset& testate) {
    std::vector<GruppoDiMovimenti> gruppi;
    std::map<ChiaveFattura, std::size_t> dellaFattura;
    for (const Record& testata : testate) {
        const ChiaveFattura fattura = FatturaDiMovimento(testata);
        const auto [posto, nuovo] = dellaFattura.try_emplace(fattura, gruppi.size());
        if (nuovo || fattura.numRif == 0)
            gruppi.push_back({.fattura = fattura});
        gruppi[fattura.numRif == 0 ? gruppi.size() - 1 : posto->second].movimenti.push_back(
            LeggiChiaveMovimento(testata));
    }
    return gruppi;
}

std::string RestaInArchivio(const journal::Difetto& difetto) {
    return difetto.testo() + "; resta nell'archivio di lavoro";
}

} // namespace vatrel
