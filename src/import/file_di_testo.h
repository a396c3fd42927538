#pragma once

#include "platform/currency.h"
#include "platform/date.h"
#include "platform/text.h"
#include "platform/value.h"

#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace vatrel {

/// A file that another program wrote, read one line at a time whatever its size.
///
/// Lines end in CR LF, LF or CR, and a byte-order mark is dropped. The file is UTF-8 when all of it
/// is valid as such, else Windows-1252. A NUL byte or a line of more than a megabyte shows that it
/// is no text file, and raises when that line is reached.
class FileDiTesto {
public:
    explicit FileDiTesto(const std::string& percorso);

    /// The next line, in UTF-8 and without its end; valid until the next call.
    std::optional<std::string_view> LeggiRiga();

private:
    bool allUtf8();
    void rewind();
    bool nextRawLine();
    bool refill();

    std::ifstream stream_;
    std::string block_;
    std::size_t at_ = 0; ///< the first byte of block_ not read yet
    std::string line_;
    bool utf8_ = true;
};

/// The fields of a TAB-separated line, numbered from 1. Those that a short line lacks are empty.
/// An empty field is 0 or no date; any other that is no number or date raises.
class Campi {
public:
    explicit Campi(std::string_view riga) : pezzi_{Dividi(riga, "\t")} {}

    const std::string& Testo(std::size_t numero) const;
    int Intero(std::size_t numero) const; ///< within 16 bits
    int Long(std::size_t numero) const;   ///< within 32 bits
    Currency Valuta(std::size_t numero) const;
    std::optional<Date> Data(std::size_t numero) const;

    /// A field that the line must have; error 9 when it ends before.
    const std::string& Richiesto(std::size_t numero) const { return pezzi_[numero]; }
    std::size_t size() const { return pezzi_.size(); }

private:
    Pezzi pezzi_;
};

/// The titles of a file's columns, where every record begins with a number: column 1 holds a word,
/// with no digit in it. A record whose number is damaged still has a digit, and is refused rather
/// than passed over. Only a file's first line with content may be its titles.
bool TitoliColonne(const Campi& campi);

/// The default in place of a blank text.
std::string DefSeVuoto(std::string_view valore, std::string_view predefinito);

/// The prefix of a document or of a protocol as the books hold it: "." stands for none.
std::string Prefisso(std::string_view valore);

/// A number as the logs and the books write it, of any length: "042" is "42". None for a text that
/// is no number.
std::optional<std::string> NumeroSemplice(std::string_view testo);

/// A field by the type code that its file declares for it; one of no known type stays a text.
/// A blank number or date is NULL.
Value ValoreDelTipo(std::string_view valore, int tipo);

} // namespace vatrel
