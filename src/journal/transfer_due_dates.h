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

    /// For a movement that has this number in the destination, with all that move with it in one
    /// transaction, itself included. Gives the errors of its schedule.
    [[nodiscard]] ErrorLog Registra(const MovimentoDaTrasferire& movimento, int numero,
                                    const Insieme& insieme) const;

private:
    /// What the due dates take of the partner's account.
    struct ContoLetto {
        std::string CCorrente;
        std::optional<MesiEsclusi> mesiEsclusi; ///< none when it is not in the chart
        std::optional<Record> riga;             ///< as read here, if it was
    };
    ContoLetto LeggiContoDelPartner(const CodiceConto& codice, ChiaveFattura fattura) const;

    bool Ricollega(const MovimentoDaTrasferire& movimento, int numero) const;
    ErrorLog Crea(const MovimentoDaTrasferire& movimento, int numero, const Insieme& insieme,
                  const TabrixRecordset& pagamento) const;
    SpeseScadenze SpeseDi(ChiaveFattura fattura, const ValutaScadenze& valuta) const;

    Context& context_;
    const RichiestaTrasferimento& richiesta_;
    bool giaScritte_; ///< the company has the posting write them
};

} // namespace vatrel::journal
