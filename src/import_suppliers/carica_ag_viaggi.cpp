#include "import_suppliers/carica_ag_viaggi.h"

#include "import/registri_iva.h"
#include "import/righe_lavoro.h"
#include "import_suppliers/importazione_iva.h"
#include "import_suppliers/num_prot.h"
#include "import_suppliers/riepilogo_iva.h"
#include "import_suppliers/righe_iva.h"
#include "import_suppliers/tracciato_ag_viaggi.h"
#include "import_suppliers/util_pn.h"
#include "services/arithmetic.h"

#include <utility>
#include <vector>

namespace vatrel {
namespace {

using agenzia::Classe;

template <typename Contenuto>
struct Numerata {
    int numero; ///< of the line in the file
    Contenuto riga;
};

/// A registration as it was read, and what it is given while it is written.
struct Registrazione {
    agenzia::TestataLetta testata;
    Date dataReg;
    std::vector<Numerata<agenzia::RigaLetta>> righe;

    ChiaveMovimento chiave;
    Partita principale; ///< the account of the first row: the customer or the supplier
    bool registroNuovo = false;
};

/// The lines of one registration, as the file gives them.
struct RigheGruppo {
    std::optional<int> numero; ///< in column 1 of the first
    std::vector<Numerata<std::string>> righe;

    RigheFile Estensione() const { return {righe.front().numero, righe.back().numero}; }
};

/// The first account that a line names for the VAT, else the causal's.
CodiceConto ContoIva(const Registrazione& registrazione) {
    for (const auto& [numero, riga] : registrazione.righe) {
        if (riga.contoIva)
            return *riga.contoIva;
    }
    return registrazione.testata.causale.contoIva;
}

class ImportazioneAgenzia : public ImportazioneIva {
public:
    ImportazioneAgenzia(Context& context, std::string_view file)
        : ImportazioneIva{context}, file_{file}, decodifiche_{context} {}

private:
    Conclusione Carica() override;
    void CaricaGruppo(const RigheGruppo& gruppo);
    std::string NonCollocabile(const RigheGruppo& gruppo);
    Registrazione Leggi(const RigheGruppo& gruppo);
    std::optional<ChiaveMovimento> Scrivi(Registrazione& registrazione, Fase& fase);
    bool AssegnaProtocollo(Registrazione& registrazione);
    void ScriviTestata(Registrazione& registrazione);
    void ScriviDettagli(const Registrazione& registrazione);
    void ScriviRigheIva(const Registrazione& registrazione);
    void ScriviRigaContoIva(const Registrazione& registrazione);
    void LanciaGestioneRegistri();

    std::string file_;
    Decodifiche decodifiche_;
};

Importazione::Conclusione ImportazioneAgenzia::Carica() {
    ApriFile(file_);
    RigheGruppo gruppo;
    bool primaRiga = true;
    while (const auto riga = LeggiRiga()) {
        const int numero = NumeroRiga();
        Passo(numero);
        if (IsVuoto(*riga))
            continue;
        const Campi campi{*riga};
        // Anywhere else, a line that looks like the titles is a damaged registration.
        if (std::exchange(primaRiga, false) && TitoliColonne(campi))
            continue;
        // A line that has lost its number stays with the lines before it, whose registration it
        // may well belong to; they are refused together.
        if (!IsVuoto(campi.Testo(1))) {
            const int letto = agenzia::Gruppo(campi);
            if (gruppo.righe.empty() || letto != gruppo.numero)
                CaricaGruppo(std::exchange(gruppo, {.numero = letto}));
        }
        gruppo.righe.push_back({numero, std::string{*riga}});
    }
    CaricaGruppo(gruppo);
    return {.trasferibile = SenzaRifiuti()};
}

/// Lines that cannot be placed in the books are refused from what was read, before anything of them
/// is written. Any other registration that the journal would refuse, without its causal or with a
/// row on no account, is undone whole by its transaction, with the protocol that it took, the
/// register that it raised and the accounts that it created.
void ImportazioneAgenzia::CaricaGruppo(const RigheGruppo& gruppo) {
    if (gruppo.righe.empty())
        return;
    const std::string nome =
        gruppo.numero ? concat("Registrazione ", *gruppo.numero) : "Registrazione senza numero";
    const RigheFile righe = gruppo.Estensione();
    if (const std::string motivo = NonCollocabile(gruppo); !motivo.empty())
        return Rifiuta(nome, motivo, righe);
    Registrazione registrazione = Leggi(gruppo);
    std::vector<int> righeDettaglio;
    for (const auto& riga : gruppo.righe)
        righeDettaglio.push_back(riga.numero);
    if (!Registra({.nome = nome,
                   .dataReg = registrazione.dataReg,
                   .righe = righe,
                   .righeDettaglio = std::move(righeDettaglio)},
                  [&](Fase& fase) { return Scrivi(registrazione, fase); }))
        return;
    if (registrazione.registroNuovo)
        LanciaGestioneRegistri();
}

/// Why the lines cannot be a registration of the books; empty when they can. Nothing else of them
/// is read when they cannot.
std::string ImportazioneAgenzia::NonCollocabile(const RigheGruppo& gruppo) {
    for (const auto& [numero, riga] : gruppo.righe) {
        if (IsVuoto(Campi{riga}.Testo(1)))
            return concat("con la riga ", numero, " senza numero di registrazione");
    }
    const Campi prima{gruppo.righe.front().riga};
    if (IsVuoto(prima.Testo(3)))
        return "senza data registrazione";
    if (!AnnoDaDataReg(context(), agenzia::DataRegistrazione(prima)))
        return concat("con data registrazione ", trim(prima.Testo(3)), " non valida");
    return {};
}

Registrazione ImportazioneAgenzia::Leggi(const RigheGruppo& gruppo) {
    SuRiga(gruppo.righe.front().numero);
    const Campi prima{gruppo.righe.front().riga};
    const Date dataReg = agenzia::DataRegistrazione(prima).value_or(Date{});
    Registrazione registrazione{.testata = agenzia::LeggiTestata(prima, decodifiche_),
                                .dataReg = dataReg,
                                .chiave = {.anno = AnnoDaDataReg(context(), dataReg).value_or(0)}};
    for (const auto& [numero, riga] : gruppo.righe) {
        SuRiga(numero);
        // The first row is the customer's or the supplier's, and carries no VAT.
        const bool conIva = registrazione.testata.ConIva() && !registrazione.righe.empty();
        registrazione.righe.push_back(
            {numero, agenzia::LeggiDettaglio(context(), Campi{riga}, conIva)});
    }
    return registrazione;
}

std::optional<ChiaveMovimento> ImportazioneAgenzia::Scrivi(Registrazione& registrazione,
                                                           Fase& fase) {
    registrazione.chiave = ProssimaRegistrazione(context(), registrazione.chiave.anno);

    fase = Fase::Protocollo;
    if (registrazione.testata.classe == Classe::Acquisti && !AssegnaProtocollo(registrazione))
        return std::nullopt;

    fase = Fase::Righe;
    // Our own documents are their own protocol. In the registration's transaction, so that if it
    // stays nobody can be given its protocol again.
    const agenzia::TestataLetta& testata = registrazione.testata;
    if (testata.classe == Classe::Vendite || testata.classe == Classe::Corrispettivi)
        AlzaRegistro(context(), registrazione.chiave.anno, testata.causale, testata.protocollo);
    ScriviTestata(registrazione);
    ScriviDettagli(registrazione);

    if (registrazione.testata.ConIva()) {
        fase = Fase::RigheIva;
        ScriviRigheIva(registrazione);
        fase = Fase::RigaContoIva;
        ScriviRigaContoIva(registrazione);
        fase = Fase::Righe;
        UtilPN::AggContoCPRigheIva(context(), registrazione.chiave, registrazione.principale);
    }
    UtilPN::AggContropartite(context(), registrazione.chiave,
                             {.primaRiga = 2, .senzaIva = true, .forza = true});
    return registrazione.chiave;
}

bool ImportazioneAgenzia::AssegnaProtocollo(Registrazione& registrazione) {
    agenzia::TestataLetta& testata = registrazione.testata;
    const auto assegnato = NumProtDaTab(context(), {.ptDataReg = registrazione.dataReg,
                                                    .psTipoReg = testata.causale.TipoReg,
                                                    .psPreProt = testata.protocollo.prefisso,
                                                    .psSegnoPrinc = testata.causale.SegnoPrinc});
    if (assegnato) {
        testata.protocollo = assegnato->protocollo;
        registrazione.registroNuovo = assegnato->registroNuovo;
    }
    return assegnato.has_value();
}

void ImportazioneAgenzia::ScriviTestata(Registrazione& registrazione) {
    const agenzia::TestataLetta& testata = registrazione.testata;
    const agenzia::RigaLetta& prima = registrazione.righe.front().riga;
    const std::string ragRB = AddClieForn(context(), prima.conto, prima.anagrafica);
    registrazione.principale = {DecTipoPart(context(), prima.conto), prima.conto};

    PendingRow riga = NuovaTestata(context(), {.chiave = registrazione.chiave,
                                               .DataReg = registrazione.dataReg,
                                               .Causale = testata.causale.codice,
                                               .InValuta = testata.causale.InValuta});
    ScriviDocumento(riga, testata.documento);
    ScriviProtocollo(riga, testata.protocollo);
    if (testata.ConIva())
        riga.ScriviCampo("RagRB", ragRB);
    // The VAT of an agency's ordinary sales is settled in the month after the invoice's.
    if (testata.classe == Classe::Vendite && sameText(testata.causale.TipoCausale, "V"))
        ScriviPeriodoIva(riga, MeseSuccessivo(DataPerPeriodoIva(testata.documento)));
    registrazione.chiave = SalvaTestata(context(), riga);
}

void ImportazioneAgenzia::ScriviDettagli(const Registrazione& registrazione) {
    int rigReg = 0;
    for (const auto& [numero, letta] : registrazione.righe) {
        SuRiga(numero);
        if (++rigReg > 1)
            AddClieForn(context(), letta.conto, letta.anagrafica);
        PendingRow riga = NuovoDettaglio(
            context(), {.chiave = registrazione.chiave,
                        .RigReg = rigReg,
                        .partita = Partita{DecTipoPart(context(), letta.conto), letta.conto},
                        .DareAvere = letta.DareAvere,
                        .importo = InMonetaDitta(letta.importo)});
        ScriviProtocollo(riga, registrazione.testata.protocollo);
        ScriviDocumento(riga, registrazione.testata.documento);
        if (letta.iva) {
            riga.ScriviCampo("Iva", letta.iva->Iva);
            ScriviImporto(riga, "Imposta", InMonetaDitta(letta.iva->imposta));
        }
        riga.ScriviCampo("DescrAgg", letta.DescrAgg).Aggiorna();
    }
    SuRiga(registrazione.righe.front().numero);
}

void ImportazioneAgenzia::ScriviRigheIva(const Registrazione& registrazione) {
    RiepilogoRegistrazione riepilogo{context()};
    for (const auto& [numero, riga] : registrazione.righe) {
        if (riga.iva) {
            riepilogo.SommaDettIva({.psIva = riga.iva->Iva,
                                    .importo = riga.importo,
                                    .imposta = riga.iva->imposta,
                                    .pdAliquota = decodifiche_.AliquotaDi(riga.iva->Iva)});
        }
    }
    const Causale& causale = registrazione.testata.causale;
    CreaRigaIva(context(), {.chiave = registrazione.chiave,
                            .pbNotaCredito = ClasseDi(causale.TipoReg, causale.SegnoPrinc) !=
                                             ClasseDocumento::Fattura,
                            .psTipoCausale = causale.TipoCausale,
                            .ptDataReg = registrazione.dataReg,
                            .partita = registrazione.principale,
                            .riepilogo = riepilogo.RigheIva(),
                            .ventila = registrazione.testata.classe == Classe::Acquisti});
}

void ImportazioneAgenzia::ScriviRigaContoIva(const Registrazione& registrazione) {
    Currency imposta;
    for (const auto& [numero, riga] : registrazione.righe)
        imposta += riga.iva ? riga.iva->imposta : Currency{};

    const agenzia::TestataLetta& testata = registrazione.testata;
    UtilPN::InsRigaMovPn(context(), {.chiave = registrazione.chiave,
                                     .RigReg = static_cast<int>(registrazione.righe.size()) + 1,
                                     .protocollo = testata.protocollo,
                                     .documento = testata.documento,
                                     .conto = ContoIva(registrazione),
                                     .DareAvere = InvertiSegno(testata.causale.SegnoPrinc),
                                     .imposta = InMonetaDitta(imposta)});
}

/// A register that this import creates has nothing but its key and its counter, so the menu is
/// asked for the program in which the user sets it up. The import does not wait.
void ImportazioneAgenzia::LanciaGestioneRegistri() {
    context().gsLanciaKeyPrim = "Durvak";
    context().gsLanciaKeySec = "PrNu";
    context().ggMenuClient.RichiediLancio("Tutti", "SelezioneDaFile");
}

} // namespace

EsitoImportazione CaricaMovAgViaggi(Context& context, std::string_view file) {
    return ImportazioneAgenzia{context, file}.Esegui();
}

} // namespace vatrel
