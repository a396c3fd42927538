#include "import/file_di_testo.h"

#include "platform/conversions.h"
#include "platform/error.h"
#include "platform/paths.h"

#include <algorithm>

namespace vatrel {
namespace {

constexpr std::size_t blockSize = std::size_t{64} * 1024;
constexpr std::size_t longestLine = std::size_t{1024} * 1024;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

Error unreadableError() {
    return {errors::fileAccess, "Errore di accesso al file"};
}

/// What keeps the line from being one of a text file; empty when nothing does.
std::string_view flawOf(std::string_view line) {
    if (line.size() > longestLine)
        return "Riga troppo lunga";
    if (line.find('\0') != std::string_view::npos)
        return "Il file non è un file di testo UTF-8 o Windows-1252";
    return {};
}

} // namespace

FileDiTesto::FileDiTesto(const std::string& percorso) {
    // Opening a pipe or a device could wait for ever.
    if (!EsisteFile(percorso))
        throw Error{errors::fileNotFound, "Impossibile trovare il file"};
    stream_.open(nativePath(percorso), std::ios::binary);
    if (!stream_)
        throw unreadableError();

    rewind();
    utf8_ = allUtf8();
    rewind();
}

std::optional<std::string_view> FileDiTesto::LeggiRiga() {
    if (!nextRawLine())
        return std::nullopt;
    if (const std::string_view flaw = flawOf(line_); !flaw.empty())
        throw Error{errors::typeMismatch, std::string{flaw}};
    if (!utf8_ || !isValidUtf8(line_)) // the file may have grown since it was opened
        line_ = fromWindows1252(line_);
    return line_;
}

/// The reading will stop at a flawed line, so what follows one does not count.
bool FileDiTesto::allUtf8() {
    while (nextRawLine() && flawOf(line_).empty()) {
        if (!isValidUtf8(line_))
            return false;
    }
    return true;
}

void FileDiTesto::rewind() {
    stream_.clear();
    stream_.seekg(0);
    refill();
    if (block_.starts_with(byteOrderMark))
        at_ = byteOrderMark.size();
}

/// Gives up on a line as soon as it is too long.
bool FileDiTesto::nextRawLine() {
    const auto more = [this] { return at_ < block_.size() || refill(); };
    line_.clear();
    while (line_.size() <= longestLine && more()) {
        const std::string_view rest = std::string_view{block_}.substr(at_);
        const std::string_view text{rest.begin(), std::ranges::find_if(rest, [](char c) {
                                        return c == '\n' || c == '\r';
                                    })};
        line_ += text;
        at_ += text.size();
        if (at_ == block_.size())
            continue;

        if (block_[at_++] == '\r' && more() && block_[at_] == '\n')
            ++at_;
        return true;
    }
    return !line_.empty();
}

bool FileDiTesto::refill() {
    block_.resize(blockSize);
    stream_.read(block_.data(), blockSize);
    if (stream_.bad())
        throw unreadableError();
    block_.resize(static_cast<std::size_t>(stream_.gcount()));
    at_ = 0;
    return !block_.empty();
}

const std::string& Campi::Testo(std::size_t numero) const {
    static const std::string vuoto;
    return numero <= pezzi_.size() ? pezzi_[numero] : vuoto;
}

int Campi::Intero(std::size_t numero) const {
    return InIntero(Testo(numero));
}

int Campi::Long(std::size_t numero) const {
    return InLong(Testo(numero));
}

Currency Campi::Valuta(std::size_t numero) const {
    return InValuta(Testo(numero));
}

std::optional<Date> Campi::Data(std::size_t numero) const {
    return InData(Testo(numero));
}

bool TitoliColonne(const Campi& campi) {
    const std::string& primo = campi.Testo(1);
    return !IsVuoto(primo) && primo.find_first_of("0123456789") == std::string::npos;
}

std::string DefSeVuoto(std::string_view valore, std::string_view predefinito) {
    return std::string{IsVuoto(valore) ? predefinito : valore};
}

std::string Prefisso(std::string_view valore) {
    return DefSeVuoto(valore, ".");
}

std::optional<std::string> NumeroSemplice(std::string_view testo) {
    const std::string cifre = trim(testo);
    if (cifre.empty())
        return std::nullopt;
    // A double would change the last digits of a long number.
    if (cifre.find_first_not_of("0123456789") == std::string::npos)
        return cifre.substr(std::min(cifre.find_first_not_of('0'), cifre.size() - 1));
    const std::optional<double> numero = ProvaInDoppio(cifre);
    return numero ? std::optional{NumeroInTesto(*numero)} : std::nullopt;
}

Value ValoreDelTipo(std::string_view valore, int tipo) {
    const bool noto =
        tipo >= static_cast<int>(TipoValore::Intero) && tipo <= static_cast<int>(TipoValore::Testo);
    return ConvertiValore(valore, noto ? static_cast<TipoValore>(tipo) : TipoValore::Testo);
}

} // namespace vatrel
