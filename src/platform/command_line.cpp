#include "platform/command_line.h"

#include "platform/text.h"

#include <algorithm>
#include <vector>

namespace vatrel {
namespace {

bool isSwitch(const std::string& word) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return word.starts_with('/') && (word.size() == 2 || word.size() == 3) &&
           std::all_of(word.begin() + 1, word.end(), isLetter);
}

} // namespace

std::string ValoreOpzione(std::string_view riga, std::string_view opzione) {
    const Pezzi words = Dividi(riga, " ");
    const auto found = std::ranges::find_if(words, [&](const std::string& word) {
        return isSwitch(word) && sameText(word.substr(1), opzione);
    });
    if (found == words.end())
        return {};

    const std::string value =
        trim(join({found + 1, std::find_if(found + 1, words.end(), isSwitch)}, " "));
    return value.empty() ? *found : value;
}

} // namespace vatrel
