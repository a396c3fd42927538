#include "printing/opzioni_stampa.h"

#include "platform/text.h"

#include <filesystem>

namespace vatrel {

std::string VelkOpzioniStampa::DescrDestinazione(std::string_view stampanteCorrente) const {
    if (StaVid == DestinazioneStampa::Video)
        return "Video";
    if (StaVid == DestinazioneStampa::File)
        return trim("File " + (std::filesystem::path{PathDefault} / FileName).string());
    if (!IsVuoto(NomeStampante))
        return IsVuoto(NomePorta) ? NomeStampante : NomeStampante + " su " + NomePorta;
    return std::string{IsVuoto(stampanteCorrente) ? "Nessuna stampante" : stampanteCorrente};
}

} // namespace vatrel
