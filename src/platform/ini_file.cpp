#include "platform/ini_file.h"

#include "platform/error.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace vatrel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

/// A line of the file: its bytes, to be written back untouched, and what they say.
struct Line {
    std::string raw;
    std::string section; ///< the one it heads or belongs to
    bool isHeading = false;
    std::optional<std::string> key;
    std::string value;

    bool isIn(std::string_view name) const { return sameText(section, name); }
    bool holds(std::string_view sectionName, std::string_view keyName) const {
        return key && isIn(sectionName) && sameText(*key, keyName);
    }
};

using Lines = std::vector<Line>;

Line parseLine(const std::string& raw, const std::string& section) {
    std::string text = trim(isValidUtf8(raw) ? raw : fromWindows1252(raw));
    if (text.starts_with(byteOrderMark))
        text.erase(0, byteOrderMark.size());

    if (text.starts_with('['))
        return {.raw = raw, .section = trim(text.substr(1, text.find(']') - 1)), .isHeading = true};
    const std::size_t equals = text.find('=');
    if (text.starts_with(';') || equals == std::string::npos)
        return {.raw = raw, .section = section};
    return {.raw = raw,
            .section = section,
            .key = trim(text.substr(0, equals)),
            .value = trim(text.substr(equals + 1))};
}

/// No value for a file that is there but cannot be read; a missing file has no lines.
std::optional<Lines> readLines(const std::string& file) {
    std::error_code ignored;
    if (fs::status(nativePath(file), ignored).type() == fs::file_type::not_found)
        return Lines{};
    if (!EsisteFile(file))
        return std::nullopt;

    std::ifstream in{nativePath(file), std::ios::binary};
    Lines lines;
    for (std::string raw; std::getline(in, raw);)
        lines.push_back(parseLine(raw, lines.empty() ? "" : lines.back().section));
    return in.eof() ? std::optional{std::move(lines)} : std::nullopt;
}

bool writeAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

/// Writes beside the file and renames, keeping its permissions and any link that points to it.
bool replaceFile(const std::string& file, std::string_view content) {
    std::error_code error;
    const std::string target = fs::weakly_canonical(nativePath(file), error).string();
    struct stat status {};
    const bool exists = ::stat(target.c_str(), &status) == 0;
    if (error || target.empty() || (exists && ::access(target.c_str(), W_OK) != 0))
        return false;

    std::string temporary = target + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    const bool written = ::fchmod(descriptor, exists ? status.st_mode & 07777U : 0644U) == 0 &&
                         writeAll(descriptor, content) && ::fsync(descriptor) == 0;
    if (::close(descriptor) == 0 && written && ::rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

bool editFile(const std::string& file, const std::function<void(Lines&)>& edit) {
    auto lines = readLines(file);
    if (!lines)
        return false;
    edit(*lines);
    std::string content;
    for (const Line& line : *lines)
        content += line.raw + "\n";
    return replaceFile(file, content);
}

void refuseAnyOf(std::string_view characters, std::string_view text) {
    if (text.find_first_of(characters) != std::string_view::npos)
        throw Error{errors::invalidCall, "Carattere non ammesso in un file ini"};
}

void setKey(Lines& lines, std::string_view section, std::string_view key, std::string_view value) {
    const std::string ending = !lines.empty() && lines.front().raw.ends_with('\r') ? "\r" : "";
    const Line entry{.raw = std::string{key} + "=" + std::string{value} + ending};

    const auto present =
        std::ranges::find_if(lines, [&](const Line& line) { return line.holds(section, key); });
    if (present != lines.end()) {
        *present = entry;
        return;
    }
    const auto lastOfSection = std::find_if(lines.rbegin(), lines.rend(), [&](const Line& line) {
        return line.isIn(section) && (line.isHeading || line.key);
    });
    if (lastOfSection != lines.rend()) {
        lines.insert(lastOfSection.base(), entry);
        return;
    }
    lines.push_back({.raw = "[" + std::string{section} + "]" + ending});
    lines.push_back(entry);
}

} // namespace

std::vector<std::pair<std::string, std::string>> LeggiSezioneIni(std::string_view sezione,
                                                                 const std::string& file) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const Line& line : readLines(file).value_or(Lines{})) {
        if (line.key && line.isIn(sezione))
            entries.emplace_back(*line.key, line.value);
    }
    return entries;
}

std::optional<std::string> LeggiIniFile(std::string_view sezione, std::string_view chiave,
                                        const std::string& file) {
    for (const auto& [key, value] : LeggiSezioneIni(sezione, file)) {
        if (sameText(key, chiave))
            return value;
    }
    return std::nullopt;
}

std::optional<std::string> LeggiIniDueFile(std::string_view sezione, std::string_view chiave,
                                           const std::string& fileIni,
                                           const std::string& fileParametri) {
    const auto own = LeggiIniFile(sezione, chiave, fileIni);
    return own ? own : LeggiIniFile(sezione, chiave, fileParametri);
}

bool ScriviIniFile(std::string_view sezione, std::string_view chiave, std::string_view valore,
                   const std::string& file) {
    refuseAnyOf("\r\n]", sezione);
    refuseAnyOf("\r\n=[;", chiave);
    refuseAnyOf("\r\n", valore);
    return editFile(file, [&](Lines& lines) { setKey(lines, sezione, chiave, valore); });
}

bool CancellaChiaveIni(std::string_view sezione, std::string_view chiave, const std::string& file) {
    return editFile(file, [&](Lines& lines) {
        std::erase_if(lines, [&](const Line& line) { return line.holds(sezione, chiave); });
    });
}

bool CancellaSezioneIni(std::string_view sezione, const std::string& file) {
    return editFile(file, [&](Lines& lines) {
        std::erase_if(lines, [&](const Line& line) { return line.isIn(sezione); });
    });
}

} // namespace vatrel
