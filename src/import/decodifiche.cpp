#include "import/decodifiche.h"

#include "context/decodifica.h"

namespace vatrel {
namespace {

template <typename T>
T Ricorda(std::map<std::string, T>& noti, const std::string& codice, const auto& leggi) {
    // A file of codes that are all different must not fill the memory.
    constexpr std::size_t capienza = 1000;
    if (const auto noto = noti.find(codice); noto != noti.end())
        return noto->second;
    if (noti.size() == capienza)
        noti.clear();
    return noti.emplace(codice, leggi()).first->second;
}

} // namespace

Causale Decodifiche::CausaleDi(const std::string& codice) {
    return Ricorda(causali_, codice, [&] { return LeggiCausale(context_, codice); });
}

double Decodifiche::AliquotaDi(const std::string& iva) {
    return Ricorda(aliquote_, iva, [&] {
        return Decodifica(context_, TipoCodice::Iva, iva).LeggiCampo<double>("Aliquota");
    });
}

std::string Decodifiche::OperatoreDi(const std::string& moneta) {
    return Ricorda(operatori_, moneta, [&] {
        return Decodifica(context_, TipoCodice::Moneta, moneta).LeggiCampo("Operatore");
    });
}

} // namespace vatrel
