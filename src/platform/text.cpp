#include "platform/text.h"

#include "platform/error.h"

#include <algorithm>
#include <array>

namespace vatrel {
namespace {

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

/// A character and the bytes that it takes.
struct Character {
    char32_t code = 0;
    std::size_t length = 0; ///< 0 when the bytes begin no well-formed sequence
};

/// The character that the bytes begin with.
Character firstCharacter(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80)
        return {lead, 1};
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || bytes.size() < length)
        return {};

    char32_t code = lead & (0xFFU >> (length + 1));
    for (const char byte : bytes.substr(1, length - 1)) {
        if (!isContinuation(byte))
            return {};
        code = code << 6U | (static_cast<unsigned char>(byte) & 0x3FU);
    }
    constexpr std::array<char32_t, 5> least{0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code >= least[length] && code <= 0x10FFFF && !surrogate ? Character{code, length}
                                                                   : Character{};
}

/// The bytes of the blanks that the text begins with. A byte of no character is none.
std::size_t blanksAtStart(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const Character character = firstCharacter(text.substr(at));
        if (character.length == 0 || !isBlank(character.code))
            break;
        at += character.length;
    }
    return at;
}

/// The bytes of the blanks that the text ends with.
std::size_t blanksAtEnd(std::string_view text) {
    constexpr std::size_t longest = 4;
    std::size_t end = text.size();
    while (end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && end - start < longest && isContinuation(text[start]))
            --start;
        const Character character = firstCharacter(text.substr(start, end - start));
        if (character.length != end - start || !isBlank(character.code))
            break;
        end = start;
    }
    return text.size() - end;
}

} // namespace

bool isBlank(char32_t code) {
    if (code < 0x80)
        return code <= 0x20 || code == 0x7F;
    // Controls and White_Space, then Default_Ignorable_Code_Point, as Unicode 15 lists them.
    struct Range {
        char32_t first;
        char32_t last;
    };
    constexpr std::array blanks{
        Range{0x0080, 0x00A0},   Range{0x00AD, 0x00AD},   Range{0x034F, 0x034F},
        Range{0x061C, 0x061C},   Range{0x115F, 0x1160},   Range{0x1680, 0x1680},
        Range{0x17B4, 0x17B5},   Range{0x180B, 0x180F},   Range{0x2000, 0x200F},
        Range{0x2028, 0x202F},   Range{0x205F, 0x206F},   Range{0x3000, 0x3000},
        Range{0x3164, 0x3164},   Range{0xFE00, 0xFE0F},   Range{0xFEFF, 0xFEFF},
        Range{0xFFA0, 0xFFA0},   Range{0xFFF0, 0xFFF8},   Range{0x1BCA0, 0x1BCA3},
        Range{0x1D173, 0x1D17A}, Range{0xE0000, 0xE0FFF},
    };
    return std::ranges::any_of(
        blanks, [code](const Range& range) { return code >= range.first && code <= range.last; });
}

bool IsVuoto(std::string_view testo) {
    return blanksAtStart(testo) == testo.size();
}

std::string trim(std::string_view text) {
    text.remove_prefix(blanksAtStart(text));
    text.remove_suffix(blanksAtEnd(text));
    return std::string{text};
}

bool containsBlank(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Character character = firstCharacter(text.substr(at));
        if (character.length > 0 && isBlank(character.code))
            return true;
        at += std::max<std::size_t>(character.length, 1);
    }
    return false;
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

std::string shortened(std::string_view text, std::size_t count) {
    return characterCount(text) > count ? left(text, count) + "..." : std::string{text};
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
        const std::size_t length = firstCharacter(bytes).length;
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
