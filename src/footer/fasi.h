#pragma once

#include <string_view>

/// The stage texts: an error line says in which one the calculation stopped.
namespace vatrel::footer::fase {

inline constexpr std::string_view testata = "Lettura testata";
inline constexpr std::string_view letturaBolli = "Lettura bolli";
inline constexpr std::string_view dettagli = "Lettura Dettagli Normali";
inline constexpr std::string_view spese = "Lettura Spese";
inline constexpr std::string_view scontoPagamento = "Calcolo sconto pagamento";
inline constexpr std::string_view iva = "Calcolo IVA";
inline constexpr std::string_view ripartizione = "Ripartizione IVA spese";
inline constexpr std::string_view ritenuta = "Calcola ritenuta d'acconto";
inline constexpr std::string_view totali = "Calcolo totali";
inline constexpr std::string_view bolli = "Calcolo Bolli";
inline constexpr std::string_view finale = "Parte finale";

} // namespace vatrel::footer::fase
