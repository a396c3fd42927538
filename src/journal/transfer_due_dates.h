#pragma once

#include "context/context.h"
#include "journal/due_dates.h"
#include "journal/source_movement.h"
#include "journal/transfer.h"
#include "services/error_log.h"

namespace vatrel::journal {

/// Decides which movements of a transfer have due dates, and writes or relinks them.
class ScadenzeDelTrasferimento {
public:
    ScadenzeDelTrasferimento(Context& context, const RichiestaTrasferimento& richiesta);

    /// For a movement that has this number in the destination. Gives the errors of its schedule.
    [[nodiscard]] ErrorLog Registra(const MovimentoDaTrasferire& movimento, int numero) const;

private:
    bool Ricollega(const MovimentoDaTrasferire& movimento, int numero) const;
    ErrorLog Crea(const MovimentoDaTrasferire& movimento, int numero,
                  const Record& pagamento) const;
    SpeseScadenze SpeseDi(ChiaveFattura fattura, const ValutaScadenze& valuta) const;

    Context& context_;
    const RichiestaTrasferimento& richiesta_;
    bool giaScritte_; ///< the company has the posting write them
};

} // namespace vatrel::journal
