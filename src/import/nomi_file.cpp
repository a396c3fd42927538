#include "import/nomi_file.h"

#include "platform/error.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/value.h"

#include <filesystem>
#include <set>

namespace vatrel {
namespace {

namespace fs = std::filesystem;

std::string SenzaTxt(std::string_view nome) {
    constexpr std::string_view txt = ".txt";
    if (endsWithText(nome, txt))
        nome.remove_suffix(txt.size());
    return std::string{nome};
}

bool Occupato(const std::string& percorso) {
    std::error_code ignorato;
    return fs::exists(fs::symlink_status(percorso, ignorato));
}

void Rinomina(const std::string& da, const std::string& a) {
    std::error_code esito;
    fs::rename(da, a, esito);
    if (esito)
        throw Error{errors::fileAccess, "Errore di accesso al file: " + esito.message(), da};
}

} // namespace

std::string TrovaFile(std::string_view nome) {
    const fs::path cercato{nativePath(nome)};
    if (EsisteFile(nome))
        return cercato.string();

    std::set<std::string> trovati;
    std::error_code esito;
    for (fs::directory_iterator voce{cercato.has_parent_path() ? cercato.parent_path() : ".",
                                     esito};
         voce != fs::directory_iterator{}; voce.increment(esito)) {
        if (sameText(voce->path().filename().string(), cercato.filename().string()))
            trovati.insert(voce->path().string());
    }
    return trovati.empty() ? cercato.string() : *trovati.begin();
}

std::string NomeFileTabelle(std::string_view fileMovimenti) {
    return SenzaTxt(fileMovimenti) + "Tab.txt";
}

void SegnaTrasferito(const std::string& percorso) {
    const std::string base = SenzaTxt(percorso);
    const std::string trasferito = base + ".trasf";
    if (Occupato(trasferito)) {
        int numero = 1;
        while (Occupato(concat(base, ".", numero, ".trasf")))
            ++numero;
        Rinomina(trasferito, concat(base, ".", numero, ".trasf"));
    }
    Rinomina(percorso, trasferito);
}

std::string TogliAnnoMese(std::string_view psFileEstrae, bool pbBase, std::string_view psAnnoMese) {
    constexpr auto assente = std::string_view::npos;
    const std::size_t separatore = psFileEstrae.find_last_of("/\\");
    const std::size_t inizio = separatore == assente ? 0 : separatore + 1;
    const std::string_view nome = psFileEstrae.substr(inizio);

    const std::size_t trattino = nome.rfind('-');
    if (trattino == assente && pbBase)
        return std::string{psFileEstrae};

    std::size_t estensione = nome.rfind('.');
    if (estensione == assente || (trattino != assente && estensione < trattino))
        estensione = nome.size();
    return concat(psFileEstrae.substr(0, inizio + std::min(trattino, estensione)), "-", psAnnoMese,
                  nome.substr(estensione));
}

} // namespace vatrel
