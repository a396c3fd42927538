#pragma once

#include <string>
#include <string_view>

namespace vatrel {

/// Where a task's print goes, under the numbers that the ini files store.
enum class DestinazioneStampa { Stampante = 0, Video = 1, File = 2 };

/// A task's print options. Each member is the ini key of the same name.
struct VelkOpzioniStampa {
    DestinazioneStampa StaVid = DestinazioneStampa::Stampante;

    std::string NomeStampante; ///< empty for the system's current printer
    std::string NomePorta;
    bool ForzaVert = false; ///< portrait, whatever the printer is set to

    std::string FileForm; ///< the format of a print to file
    std::string FileName;
    std::string PathDefault; ///< the folder that FileName is relative to
    std::string SepCampi = ";";

    /// The destination as the forms show it: DescrDestinazione(StampanteCorrente()).
    std::string DescrDestinazione(std::string_view stampanteCorrente) const;

    friend bool operator==(const VelkOpzioniStampa&, const VelkOpzioniStampa&) = default;
};

} // namespace vatrel
