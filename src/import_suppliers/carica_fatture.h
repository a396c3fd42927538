#pragma once

#include "context/context.h"
#include "import/importazione.h"
#include "platform/codice_conto.h"

#include <optional>
#include <string>

namespace vatrel {

/// The distributor's file gives only the number, date and total of each invoice; this is the rest.
struct RichiestaFatture {
    std::string file;
    std::optional<Date> dataReg;
    std::optional<Date> dataDa; ///< the range of invoice dates to take, both ends included
    std::optional<Date> dataA;
    std::string causaleFatt;
    std::string causaleNC;
    std::string iva;
    double aliquota = 0;
    std::string prefisso; ///< of the purchase register
    CodiceConto fornitore;
    CodiceConto costo;
};

/// Makes a purchase registration of each invoice and credit note of the electricity distributor:
/// supplier, cost and VAT, under the register's next protocol number.
EsitoImportazione CaricaFatture(Context& context, const RichiestaFatture& richiesta);

} // namespace vatrel
