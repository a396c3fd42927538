#pragma once

#include "platform/date.h"

#include <optional>
#include <string>

namespace vatrel {

/// Prefix, number and date: how the books name a document.
template <typename Numero>
struct Riferimento {
    std::string prefisso;
    Numero numero{};
    std::optional<Date> data;
};

/// PreDoc, NumDoc and DataDoc of a movement. Whoever issued the document chose its number.
using RifDocumento = Riferimento<std::string>;

/// PreProt, NumProt and DataProt: the place in our VAT register. A sales invoice's own prefix,
/// number and date are its protocol.
using RifProtocollo = Riferimento<int>;

} // namespace vatrel
