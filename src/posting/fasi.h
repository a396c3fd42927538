#pragma once

#include "context/context.h"
#include "journal/movement_check.h"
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

/// What the user is told when the run ends.
struct Resoconto {
    /// Present, though perhaps empty, once an error has ended the run.
    std::optional<std::string> errori;
    AvvisiRitenuta avvisi;
    /// Other writers' movements that the transfer left in the work archive, each named once.
    std::vector<journal::Difetto> nonTrasferiti;
    /// Every movement named so far, with the invoices that the run leaves waiting or not.
    std::vector<ChiaveMovimento> nominati;
};

/// What the invoices of one run share.
struct Corsa {
    Context& context;
    Modo modo;
    Tabelle tabelle;
    Resoconto resoconto;
};

enum class EsitoFasi {
    Contabilizzata,
    /// An interrupted run left movements that no longer fit the invoice. Nothing was done.
    MovimentiSuperati,
    /// The transfer left the invoice's movements whole in the work archive, and named them. The
    /// invoice stays to be posted, and its lock is gone.
    Trattenuta,
    /// A stage failed. The invoice stays to be posted, and keeps its lock with the stage reached.
    Interrotta,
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

    Corsa& corsa_;
    Context& context_;
    const Documento& documento_;
    Lock& lock_;

    bool iniziate_ = false;
    bool trattenuta_ = false;
    int numRegScadenze_ = 0;      ///< of the main movement, as the due dates name it
    ChiaveMovimento inPrimaNota_; ///< AnnoCont and NumCont
};

} // namespace vatrel::posting
