#pragma once

#include "context/context.h"
#include "import/righe_lavoro.h"
#include "platform/riferimento.h"

#include <string>
#include <string_view>

// What completes a registration of the work archive once its detail rows are stored.

namespace vatrel::UtilPN {

struct RigaContoIva {
    ChiaveMovimento chiave;
    int RigReg = 0;
    RifProtocollo protocollo;
    RifDocumento documento;
    CodiceConto conto;
    std::string DareAvere;
    Importo imposta;
    Importo detrazione; ///< the part of the VAT that does not go to this account
    double Cambio = 1;
};

/// The row on the VAT account, marked "I" in both its forcing fields. None is written when nothing
/// is left of the VAT in the document's currency.
void InsRigaMovPn(Context& context, const RigaContoIva& riga);

/// Makes the customer or supplier the counterpart of the rows after the first that have a VAT code,
/// and of the row on the VAT account.
void AggContoCPRigheIva(Context& context, ChiaveMovimento chiave, const Partita& partita);

struct Contropartite {
    int primaRiga = 1;
    bool senzaIva = false; ///< leave out the rows that AggContoCPRigheIva sees to
    bool forza = false;    ///< clear a counterpart that cannot be told
};

/// A side with a single row gives that row's account, as counterpart, to every row of the other.
void AggContropartite(Context& context, ChiaveMovimento chiave, const Contropartite& opzioni);

} // namespace vatrel::UtilPN
