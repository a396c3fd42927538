#pragma once

#include "context/context.h"
#include "platform/codice_conto.h"

#include <string>
#include <string_view>

namespace vatrel {

/// ArticoloCod is a field that holds an article's code: its look-up is that of Articolo.
enum class TipoCodice { Causale, Iva, Moneta, FattDocumento, Articolo, ArticoloCod, Conto };

/// Where the codes of one type are kept.
struct TabellaCodici {
    std::string_view tipo; ///< the type's name in the personal settings
    std::string_view tabella;
    std::string_view campoCodice; ///< for an account, the middle one of its three fields
};

const TabellaCodici& TabellaDi(TipoCodice tipo);

/// The row of a code. A missing or empty code gives an empty result, whose fields read as empty.
/// The filter is a further SQL condition, written by the program, with its values from ValoreSql.
/// An account is a whole code, or the mastro alone with group and account in the filter.
TabrixRecordset Decodifica(Context& context, TipoCodice tipo, std::string_view codice,
                           std::string_view filtro = {});
TabrixRecordset Decodifica(Context& context, const CodiceConto& conto,
                           std::string_view filtro = {});

/// While one lives, every look-up of a causal without a filter reads its row once, whichever part
/// of the job asks: the job books all its movements under one version of each causal, and a change
/// made meanwhile on another desk counts from the next job. One made inside another changes
/// nothing.
class CausaliDellaCorsa {
public:
    explicit CausaliDellaCorsa(Context& context);
    ~CausaliDellaCorsa();

    CausaliDellaCorsa(const CausaliDellaCorsa&) = delete;
    CausaliDellaCorsa& operator=(const CausaliDellaCorsa&) = delete;

private:
    Context& context_;
    bool propria_; ///< this one started the keeping, and ends it
};

/// A condition, or a statement that ends in one, narrowed by a filter that may be blank.
std::string ConFiltro(std::string_view condizione, std::string_view filtro);

/// The filter, narrowed to the articles in use when the user has asked for that.
std::string FiltroArticoliAttivi(Context& context, std::string_view filtro);

} // namespace vatrel
