#include "platform/paths.h"

#include "platform/text.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace vatrel {

std::string nativePath(std::string_view configured) {
    std::string path{configured};
    std::ranges::replace(path, '\\', '/');
    return path;
}

bool isAbsolutePath(std::string_view configured) {
    return configured.starts_with('/') || configured.starts_with('\\') ||
           (configured.size() >= 2 && configured[1] == ':');
}

bool EsisteFile(std::string_view percorso) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(nativePath(percorso), ignored);
}

std::string CartellaPredefinita() {
    const char* configuration = std::getenv("XDG_CONFIG_HOME");
    if (configuration != nullptr && *configuration == '/')
        return std::string{configuration} + "/vatrel";
    const char* home = std::getenv("HOME");
    return std::string{home != nullptr ? home : ""} + "/.config/vatrel";
}

std::string CompletaPercorso(std::string_view nome, std::string_view drive,
                             std::string_view cartella) {
    std::string path = nativePath(nome);
    for (const std::string_view outer : {cartella, drive}) {
        if (isAbsolutePath(path) || IsVuoto(outer))
            continue;
        const std::string folder = nativePath(outer);
        path.insert(0, folder.ends_with('/') ? folder : folder + "/");
    }
    return path;
}

} // namespace vatrel
