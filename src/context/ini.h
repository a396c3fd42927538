#pragma once

#include "context/context.h"

#include <optional>
#include <string>
#include <string_view>

namespace vatrel {

/// A key of the program's ini file, else of the parameters file.
std::optional<std::string> LeggiIni(const Context& context, std::string_view sezione,
                                    std::string_view chiave);

struct ScritturaIni {
    enum class Azione { Scrivi, CancellaChiave, CancellaSezione };
    enum class FileNuovaChiave { Programma = 1, Parametri = 2 };

    std::string sezione;
    std::string chiave;
    std::string valore;
    Azione azione = Azione::Scrivi;
    bool messaggi = false; ///< tell the user of a failure
    bool crea = true;      ///< write a key that neither file holds yet
    FileNuovaChiave fileNuovaChiave = FileNuovaChiave::Programma;
    std::optional<std::string> file; ///< write here, without looking for the key
};

/// Changes a key in the file that holds it; true when the change was stored.
bool ScriviIni(const Context& context, const ScritturaIni& richiesta);

/// Where the ini files say that a file is: the keys of its drive and of its folder.
struct ChiaviPercorso {
    std::string_view sezioneDrive = "Connessioni";
    std::string_view chiaveDrive = "DriveDB";
    std::string_view sezioneCartella = "Base";
    std::string_view chiaveCartella = "DirCarica";
};

/// The file's name completed from the ini; by default in the folder of the files to import.
std::string PercorsoDaIni(const Context& context, std::string_view nomeFile,
                          const ChiaviPercorso& chiavi = {});

} // namespace vatrel
