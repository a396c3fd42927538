#pragma once

#include <string>
#include <string_view>

namespace vatrel {

/// The value of a switch in a line such as "/P PRG01 SEC02 /I /etc/Pelvar.ini /RO", trimmed.
/// A switch is a slash and one or two letters, in any case; its value runs to the next switch.
/// A switch without a value gives its own text ("/RO"), one that is absent the empty text.
std::string ValoreOpzione(std::string_view riga, std::string_view opzione);

} // namespace vatrel
