#pragma once

#include "context/context.h"
#include "journal/movement_check.h"
#include "journal/transfer.h"
#include "posting/documento.h"
#include "posting/modo.h"
#include "posting/movimenti_accessori.h"
#include "posting/tabelle.h"
#include "services/locks.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vatrel::posting {

/// A movement that the transfers left in the work archive.
struct Rimasto {
    journal::Difetto difetto;
    /// The name of the run's invoice that waits with it; empty for another writer's movement.
    std::string fattura;

    /// Its line in the closing box.
    std::string testo() const;
};

/// What the user is told when the run ends.
struct Resoconto {
    /// Present, though perhaps empty, once an error has ended the run.
    std::optional<std::string> errori;
    AvvisiRitenuta avvisi;
    /// Each movement once, in the order that they were first named; one that turns out to be of
    /// an invoice of the run's is named as that invoice's, where it was first named.
    std::vector<Rimasto> rimasti;
    /// The invoices whose lock the run left, as boxes name them.
    std::vector<std::string> bloccate;
    int contabilizzate = 0;
    /// Those that wait for their movements in the work archive.
    int trattenute = 0;
    /// Those whose movements no longer fit them.
    int superate = 0;
};

/// What the invoices of one run share.
struct Corsa {
    Context& context;
    Modo modo;
    Tabelle tabelle;
    Resoconto resoconto;
    /// What the run's transfers have left in the work archive so far.
    MemoriaDelGiro memoria;
};

enum class EsitoFasi {
    Contabilizzata,
    /// An interrupted run left movements that no longer fit the invoice. Nothing was done.
    MovimentiSuperati,
    /// The transfer left the invoice's movements whole in the work archive, and named them with
    /// what stays. The invoice stays to be posted, and its lock is gone.
    Trattenuta,
    /// A stage failed. The invoice stays to be posted, and keeps its lock with the stage reached.
    Interrotta,
    /// The numbering had no number left for a movement. The run ends, the invoice stays to be
    /// posted, and its lock is gone.
    Esaurita,
};

/// The stages of one locked invoice: movements, transfer, due dates, posted state. Each commits by
/// itself, between two codes in the lock row, and a later run takes up from what it finds.
class Fasi {
public:
    Fasi(Corsa& corsa, const Documento& documento, Lock& lock)
        : corsa_{corsa}, context_{corsa.context}, documento_{documento}, lock_{lock} {}

    /// An error that no stage reports as its own is raised.
    EsitoFasi Esegui();

private:
    EsitoFasi EseguiInOrdine();
    std::vector<Movimento> ComponiMovimenti();
    bool ServonoScadenze();

    // Each stage says whether it went well.
    bool CreaMovPnFatt();
    bool Trasferisci();
    bool AnnotaNonTrasferiti(const std::vector<journal::Difetto>& difetti);
    bool Concludi();

    void Registra(std::string_view stato);
    /// Keeps the error for the end of the run, and gives false.
    bool Fallita(const std::string& errore);
    bool Esaurita(const Error& errore);

    Corsa& corsa_;
    Context& context_;
    const Documento& documento_;
    Lock& lock_;

    bool iniziate_ = false;
    bool trattenuta_ = false;
    bool esaurita_ = false;
    /// None of the invoice's movements was in the journal when the run took it up.
    bool fuoriPrimaNota_ = false;
    int numRegScadenze_ = 0;      ///< of the main movement, as the due dates name it
    ChiaveMovimento inPrimaNota_; ///< AnnoCont and NumCont
};

} // namespace vatrel::posting
