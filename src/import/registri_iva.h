#pragma once

#include "context/context.h"
#include "journal/causal.h"
#include "platform/riferimento.h"
#include "platform/text.h"

#include <optional>
#include <string>
#include <string_view>

// The VAT registers of LibriIva: one for each year, kind and prefix, with the last protocol number
// given in it.

namespace vatrel {

enum class ClasseDocumento { Fattura, NotaCredito, Nessuna };

/// An invoice debits the customer or credits the supplier, and a credit note does the opposite.
/// Whatever goes into the register of receipts counts as an invoice.
ClasseDocumento ClasseDi(std::string_view tipoReg, std::string_view segnoPrinc);

/// The company gives its credit notes a numbering of their own.
bool NoteCreditoSeparate(const Context& context);

struct ChiaveRegistro {
    int Anno = 0;
    std::string TipoReg;
    std::string Pref;
};

/// One of the two counters of a register. No other desk reads or moves it until the open
/// transaction ends.
class ContatoreRegistro {
public:
    /// A register that is missing is created: described, as a carrier's or not, when the flag is
    /// given, else with nothing but its key.
    ContatoreRegistro(Context& context, const ChiaveRegistro& chiave, bool noteCredito,
                      const std::optional<std::string>& trasportatori);

    bool RegistroNuovo() const { return nuovo_; }
    int UltimoNumero() const;
    std::optional<Date> UltimaData() const;

    void Porta(int numero, std::optional<Date> data);

private:
    Record Blocca(const ChiaveRegistro& chiave, const std::optional<std::string>& trasportatori);

    TabrixDatabase& db_;
    std::string_view campoNumero_;
    std::string_view campoData_;
    bool nuovo_ = false;
    Record riga_;
};

/// Raises the counter of the register that an imported protocol belongs to, when it is lower, so
/// that nobody gives that number again; it never goes down. Called in the registration's own
/// transaction, so that a registration that stays is always covered. Here only the first character
/// of a prefix names the register, and a protocol without a date, or of a causal without a
/// register, raises nothing.
void AlzaRegistro(Context& context, int anno, const Causale& causale,
                  const RifProtocollo& protocollo);

struct PeriodoIva {
    int periodo = 0;
    int anno = 0;
};

void ScriviPeriodoIva(PendingRow& testata, PeriodoIva periodo);

/// The date of a document whose VAT period depends on it; raises when there is none.
Date DataPerPeriodoIva(const RifDocumento& documento);

/// The month after the date's own.
PeriodoIva MeseSuccessivo(Date data);

/// Haulage contractors settle their VAT one period late: in the month after the registration's, or
/// in the first month of the next quarter, as the activity of the document's sales register does.
PeriodoIva PeriodoTrasportatori(Context& context, Date dataReg, const RifDocumento& documento);

} // namespace vatrel
