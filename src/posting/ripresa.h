#pragma once

#include "context/context.h"
#include "journal/movement_check.h"
#include "journal/movement_tables.h"
#include "posting/documento.h"
#include "posting/movimento.h"

#include <vector>

namespace vatrel::posting {

/// A movement that an interrupted run, or another program, left for the invoice.
struct MovimentoEsistente {
    Archivio archivio = Archivio::Lavoro;
    ChiaveMovimento chiave;
};

/// What the two archives hold of an invoice, read as the journal's check reads a movement, so
/// that no value that one of them holds stops the run: a key that is no whole number, or an amount
/// that is no sound one, holds the invoice back with the movement named.
struct MovimentiEsistenti {
    /// Those of the journal, then those of the work archive, each in the order of their numbers.
    std::vector<MovimentoEsistente> movimenti;
    /// Those that keep the invoice back, in the words of the journal's check; the invoice is then
    /// neither posted nor resumed.
    std::vector<journal::Difetto> difetti;
    /// Whether the movements are still those of the invoice, which may have been changed since its
    /// lock was cleared: in its accounting year they debit and credit the customer with the same
    /// amounts as the movements that it would get now. Known only when there are movements and no
    /// defects.
    bool validi = false;
};

/// The headers alone, of both archives; with `attesi`, also their rows, checked against them.
MovimentiEsistenti LeggiMovimentiEsistenti(Context& context, const Documento& documento);
void VerificaMovimenti(Context& context, const Documento& documento,
                       const std::vector<Movimento>& attesi, MovimentiEsistenti& esistenti);

} // namespace vatrel::posting
