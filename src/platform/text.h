#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Texts are UTF-8. Positions and lengths count characters, and positions start at 1, as they do
// in the layouts of the files that the program reads.

namespace vatrel {

inline constexpr const char* CRLF = "\r\n";

/// The one answer to what a blank is, for every text that the program reads: a code, a kind of
/// account, a number, a date or a name. Files come from spreadsheets and other programs, and a
/// Windows-1252 file's byte A0 is a no-break space once decoded; a code that holds any such
/// character looks like another and is not it. So a blank is any of:
/// - a control character, U+0000 to U+001F and U+007F to U+009F: NUL, tab, line breaks, vertical
///   tab, form feed, DEL and the C1 controls;
/// - a space of any width, as Unicode's White_Space lists them: U+0020, U+00A0 no-break space,
///   U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000;
/// - a character that shows nothing, as Unicode's Default_Ignorable_Code_Point lists them: among
///   others U+00AD soft hyphen, U+200B to U+200F zero-width spaces, joiners and marks, U+202A to
///   U+202E and U+2060 to U+206F, U+FE00 to U+FE0F variation selectors and U+FEFF.
bool isBlank(char32_t code);

/// Empty, or nothing but blanks. "0" is not empty.
bool IsVuoto(std::string_view testo);

/// Without the blanks at both ends. A byte that is no UTF-8 is no blank.
std::string trim(std::string_view text);

/// A blank anywhere in it.
bool containsBlank(std::string_view text);

std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);

/// Codes, flags and names compare without regard to case, accented letters included.
bool sameText(std::string_view a, std::string_view b);
bool isOneOf(std::string_view text, std::initializer_list<std::string_view> candidates);
bool startsWithText(std::string_view text, std::string_view prefix);
bool endsWithText(std::string_view text, std::string_view suffix);
bool containsText(std::string_view text, std::string_view part);
int compareText(std::string_view a, std::string_view b);

/// Order for maps and sets whose keys ignore case.
struct TextLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return compareText(a, b) < 0; }
};

/// The flags of tables and parameters: "S" is yes, anything else is no.
bool IsSi(std::string_view flag);
std::string SiNo(bool valore);

std::size_t characterCount(std::string_view text);

/// A range that runs past the end of the text gives what there is.
std::string left(std::string_view text, std::size_t count);
std::string right(std::string_view text, std::size_t count);
std::string mid(std::string_view text, std::size_t position,
                std::size_t count = std::string_view::npos);
/// As much of the text as a box can show: its first characters, and "..." when it has more.
std::string shortened(std::string_view text, std::size_t count);

/// The last position, at or before `inizio`, where `cercato` begins; 0 when there is none.
std::size_t CercaIndietro(std::size_t inizio, std::string_view testo, std::string_view cercato);
std::size_t CercaDaFine(std::string_view testo, std::string_view cercato);

/// Replaces every placeholder in one pass, so that a replacement is never searched in its turn.
std::string
SostituisciSegnaposti(std::string_view testo,
                      const std::vector<std::pair<std::string, std::string>>& sostituzioni);

/// The pieces of a divided text, numbered from 1.
class Pezzi {
public:
    explicit Pezzi(std::vector<std::string> pezzi) : pezzi_{std::move(pezzi)} {}

    std::size_t size() const { return pezzi_.size(); }
    /// A piece that is not there raises error 9.
    const std::string& operator[](std::size_t numero) const;

    auto begin() const { return pezzi_.begin(); }
    auto end() const { return pezzi_.end(); }

private:
    std::vector<std::string> pezzi_;
};

/// Cuts at every separator; empty pieces keep their place. An empty text has no pieces.
Pezzi Dividi(std::string_view testo, std::string_view separatore);

std::string join(const std::vector<std::string>& pieces, std::string_view separator);

bool isValidUtf8(std::string_view bytes);
void appendUtf8(std::string& text, char32_t code);
std::string fromWindows1252(std::string_view bytes);

} // namespace vatrel
