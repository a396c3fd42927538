#include "platform/text.h"

#include "platform/error.h"

#include <algorithm>
#include <array>

namespace vatrel {
namespace {

constexpr std::string_view blanks = " \t\r\n";

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

// The accented letters of Western Europe are the two bytes C3 80..9E (capitals) and C3 A0..BE
// (small), less the signs × and ÷. Like ASCII letters they differ in one bit, so a change of case
// goes byte by byte and never changes a text's length.
constexpr unsigned char caseBit = 0x20;

bool isLetter(std::string_view text, std::size_t at) {
    const auto capital = static_cast<unsigned char>(text[at] & ~caseBit);
    if (capital >= 'A' && capital <= 'Z')
        return true;
    return capital >= 0x80 && capital <= 0x9E && capital != 0x97 && at > 0 &&
           text[at - 1] == '\xC3';
}

unsigned char upperByte(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(isLetter(text, at) ? text[at] & ~caseBit : text[at]);
}

/// The byte at which the character after the first `count` begins.
std::size_t offsetAfter(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (; at < text.size() && count > 0; --count) {
        do {
            ++at;
        } while (at < text.size() && isContinuation(text[at]));
    }
    return at;
}

/// The length of the well-formed sequence at the start of the bytes; 0 when there is none.
std::size_t sequenceLength(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80)
        return 1;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || bytes.size() < length)
        return 0;

    char32_t code = lead & (0xFFU >> (length + 1));
    for (const char byte : bytes.substr(1, length - 1)) {
        if (!isContinuation(byte))
            return 0;
        code = code << 6U | (static_cast<unsigned char>(byte) & 0x3FU);
    }
    constexpr std::array<char32_t, 5> least{0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code >= least[length] && code <= 0x10FFFF && !surrogate ? length : 0;
}

} // namespace

bool IsVuoto(std::string_view testo) {
    return testo.find_first_not_of(blanks) == std::string_view::npos;
}

std::string trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return std::string{text.substr(first, text.find_last_not_of(blanks) - first + 1)};
}

std::string toUpper(std::string_view text) {
    std::string upper{text};
    for (std::size_t at = 0; at < text.size(); ++at)
        upper[at] = static_cast<char>(upperByte(text, at));
    return upper;
}

std::string toLower(std::string_view text) {
    std::string lower{text};
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (isLetter(text, at))
            lower[at] = static_cast<char>(text[at] | caseBit);
    }
    return lower;
}

int compareText(std::string_view a, std::string_view b) {
    for (std::size_t at = 0; at < std::min(a.size(), b.size()); ++at) {
        if (a[at] != b[at] && upperByte(a, at) != upperByte(b, at))
            return upperByte(a, at) < upperByte(b, at) ? -1 : 1;
    }
    return (a.size() > b.size() ? 1 : 0) - (a.size() < b.size() ? 1 : 0);
}

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareText(a, b) == 0;
}

bool isOneOf(std::string_view text, std::initializer_list<std::string_view> candidates) {
    return std::ranges::any_of(candidates, [&](auto other) { return sameText(text, other); });
}

bool startsWithText(std::string_view text, std::string_view prefix) {
    return sameText(text.substr(0, prefix.size()), prefix);
}

bool endsWithText(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           sameText(text.substr(text.size() - suffix.size()), suffix);
}

bool containsText(std::string_view text, std::string_view part) {
    return toUpper(text).find(toUpper(part)) != std::string::npos;
}

bool IsSi(std::string_view flag) {
    return flag == "S" || flag == "s";
}

std::string SiNo(bool valore) {
    return valore ? "S" : "N";
}

std::size_t characterCount(std::string_view text) {
    return text.size() - static_cast<std::size_t>(std::ranges::count_if(text, isContinuation));
}

std::string left(std::string_view text, std::size_t count) {
    return mid(text, 1, count);
}

std::string right(std::string_view text, std::size_t count) {
    const std::size_t length = characterCount(text);
    return mid(text, length - std::min(count, length) + 1);
}

std::string mid(std::string_view text, std::size_t position, std::size_t count) {
    text.remove_prefix(offsetAfter(text, position - 1));
    return std::string{text.substr(0, offsetAfter(text, count))};
}

std::size_t CercaIndietro(std::size_t inizio, std::string_view testo, std::string_view cercato) {
    if (inizio == 0)
        return 0;
    const std::size_t at = toUpper(testo).rfind(toUpper(cercato), offsetAfter(testo, inizio - 1));
    return at == std::string::npos ? 0 : characterCount(testo.substr(0, at)) + 1;
}

std::size_t CercaDaFine(std::string_view testo, std::string_view cercato) {
    return CercaIndietro(characterCount(testo), testo, cercato);
}

std::string
SostituisciSegnaposti(std::string_view testo,
                      const std::vector<std::pair<std::string, std::string>>& sostituzioni) {
    std::string result;
    while (!testo.empty()) {
        const auto found = std::ranges::find_if(sostituzioni, [&](const auto& sostituzione) {
            const std::string& segnaposto = sostituzione.first;
            // Nearly always the first byte says no, and saves the comparison.
            return !segnaposto.empty() && (segnaposto[0] | caseBit) == (testo[0] | caseBit) &&
                   startsWithText(testo, segnaposto);
        });
        if (found == sostituzioni.end()) {
            result += testo.front();
            testo.remove_prefix(1);
        } else {
            result += found->second;
            testo.remove_prefix(found->first.size());
        }
    }
    return result;
}

const std::string& Pezzi::operator[](std::size_t numero) const {
    if (numero < 1 || numero > pezzi_.size())
        throw Error{errors::outOfRange, "Indice non compreso nell'intervallo: manca il campo " +
                                            std::to_string(numero)};
    return pezzi_[numero - 1];
}

Pezzi Dividi(std::string_view testo, std::string_view separatore) {
    std::vector<std::string> pezzi;
    if (testo.empty())
        return Pezzi{pezzi};
    pezzi.reserve(32);
    while (!separatore.empty()) {
        const std::size_t at = testo.find(separatore);
        if (at == std::string_view::npos)
            break;
        pezzi.emplace_back(testo.substr(0, at));
        testo.remove_prefix(at + separatore.size());
    }
    pezzi.emplace_back(testo);
    return Pezzi{std::move(pezzi)};
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        if (&piece != &pieces.front())
            text += separator;
        text += piece;
    }
    return text;
}

bool isValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = sequenceLength(bytes);
        if (length == 0)
            return false;
        bytes.remove_prefix(length);
    }
    return true;
}

void appendUtf8(std::string& text, char32_t code) {
    constexpr std::array<char32_t, 4> leadBits{0x00, 0xC0, 0xE0, 0xF0};
    std::size_t following = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    text += static_cast<char>(leadBits[following] | (code >> (6 * following)));
    while (following-- > 0)
        text += static_cast<char>(0x80 | ((code >> (6 * following)) & 0x3F));
}

std::string fromWindows1252(std::string_view bytes) {
    // Only 80..9F differ from the first 256 characters of Unicode.
    constexpr std::u16string_view from80 =
        u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";
    static_assert(from80.size() == 32);

    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        appendUtf8(text, code >= 0x80 && code < 0xA0 ? from80[code - 0x80U] : char16_t{code});
    }
    return text;
}

} // namespace vatrel
