#include "context/decodifica.h"

#include "context/settings.h"
#include "platform/text.h"

#include <array>

namespace vatrel {
namespace {

/// NULL equals nothing, so an empty code finds no row even where one is stored under it.
Value Chiave(std::string_view codice) {
    return IsVuoto(codice) ? Value{} : Value{codice};
}

} // namespace

const TabellaCodici& TabellaDi(TipoCodice tipo) {
    static constexpr std::array<TabellaCodici, 7> tabelle{{
        {"Causale", "Causali", "Causale"},
        {"Iva", "TabIva", "Iva"},
        {"Moneta", "Monete", "Moneta"},
        {"FattDocumento", "FattDocumenti", "FattDocumento"},
        {"Articolo", "Articoli", "Articolo"},
        {"ArticoloCod", "Articoli", "Articolo"},
        {"Conto", "PianoConti", "Mastro"},
    }};
    return tabelle.at(static_cast<std::size_t>(tipo));
}

TabrixRecordset Decodifica(Context& context, TipoCodice tipo, std::string_view codice,
                           std::string_view filtro) {
    const bool soloMastro = characterCount(codice) <= 2 && !IsVuoto(filtro);
    if (tipo == TipoCodice::Conto && !soloMastro)
        return Decodifica(context, SeparaConto(codice), filtro);

    const TabellaCodici& codici = TabellaDi(tipo);
    const std::string sql =
        concat("SELECT * FROM ", codici.tabella, " WHERE ", codici.campoCodice, " = ?");
    const auto leggi = [&] {
        return context.ggDb.ApriRs(ConFiltro(sql, tipo == TipoCodice::Articolo
                                                      ? FiltroArticoliAttivi(context, filtro)
                                                      : std::string{filtro}),
                                   {Chiave(codice)});
    };
    auto& causali = context.causaliDellaCorsa;
    if (tipo != TipoCodice::Causale || !causali || !IsVuoto(filtro))
        return leggi();
    if (const auto letta = causali->find(codice); letta != causali->end())
        return letta->second;
    return causali->emplace(std::string{codice}, leggi()).first->second;
}

TabrixRecordset Decodifica(Context& context, const CodiceConto& conto, std::string_view filtro) {
    return context.ggDb.ApriRs(
        ConFiltro("SELECT * FROM PianoConti WHERE Gruppo = ? AND Mastro = ? AND Conto = ?", filtro),
        {Chiave(conto.gruppo), conto.mastro, conto.conto});
}

CausaliDellaCorsa::CausaliDellaCorsa(Context& context)
    : context_{context}, propria_{!context.causaliDellaCorsa} {
    if (propria_)
        context_.causaliDellaCorsa.emplace();
}

CausaliDellaCorsa::~CausaliDellaCorsa() {
    if (propria_)
        context_.causaliDellaCorsa.reset();
}

std::string ConFiltro(std::string_view condizione, std::string_view filtro) {
    return IsVuoto(filtro) ? std::string{condizione} : concat(condizione, " AND (", filtro, ")");
}

std::string FiltroArticoliAttivi(Context& context, std::string_view filtro) {
    if (!context.gsNoDecInattivi)
        context.gsNoDecInattivi = LeggiParPersonale(context, "Articoli", "NoDecInattivi", "N");
    if (!IsSi(*context.gsNoDecInattivi))
        return std::string{filtro};
    return ConFiltro("UPPER(COALESCE(Inattivo, '')) <> 'S'", filtro);
}

} // namespace vatrel
