#pragma once

#include "context/context.h"
#include "platform/codice_conto.h"
#include "platform/date.h"
#include "platform/riferimento.h"

#include <optional>
#include <string>
#include <string_view>

// These routines are called while a registration is being written, so they show nothing: a failure
// raises, and the registration is not stored with a guess.

namespace vatrel {

/// The kinds of VAT code, TabIva's TipoIva, that bear no tax.
bool IvaEsente(std::string_view tipoIva);

/// From the first day to the last; without a last day it is still running.
struct Periodo {
    std::optional<Date> da;
    std::optional<Date> a;
};

/// An activity's VAT settings for a year. The defaults stand for a year without them.
struct RiepilogoIva {
    std::string TipoLiq = "M"; ///< "M" settles monthly, anything else quarterly
    Periodo IvaPerCassa;
};

/// The row of IvaRiep; none for an empty activity or the year 0.
std::optional<RiepilogoIva> LeggiIvaRiep(Context& context, int anno, std::string_view attivita);

/// The flags of a causal that rule cash-basis VAT out, as Causali stores them.
struct EsclusioniIvaPerCassa {
    std::string IntraCee;
    std::string RevCharge;
    std::string ImportNoCee;
    std::string ImportAutRsm;
    std::string FattDett;
    std::string RegimeMargine;
    bool SplitPay = false;
};

/// What a variation note says of the invoice that it corrects.
struct NotaVariazione {
    CodiceConto cliente;
    RifDocumento fattura;
    Periodo proceduraConcorsuale; ///< the customer's DataProcConcDa and DataProcConcA
};

struct RichiestaIvaPerCassa {
    std::string IvaCassaDisabil; ///< of the customer's account
    std::string PartIva;
    EsclusioniIvaPerCassa causale;
    Date dataRiferimento;
    Periodo periodo;                    ///< in which the company applies cash-basis VAT
    std::optional<NotaVariazione> nota; ///< none for an ordinary document
};

/// Whether the VAT of a sales document falls due only when it is paid. A variation note follows
/// its invoice, if that is in the journal and, insolvency apart, less than a year old.
bool IvaPerCassaDoc(Context& context, const RichiestaIvaPerCassa& richiesta);

} // namespace vatrel
