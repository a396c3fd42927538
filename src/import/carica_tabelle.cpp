#include "import/carica_tabelle.h"

#include "import/definizione_tabella.h"
#include "platform/conversions.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace vatrel {
namespace {

/// As much of a line as a box can show.
std::string Estratto(std::string_view riga) {
    constexpr std::size_t caratteri = 500;
    return concat(CRLF, shortened(riga, caratteri));
}

/// "riga 4" or "righe 4, 7, 9", the first 30 of them.
std::string Elenco(const std::vector<int>& righe) {
    constexpr std::size_t mostrate = 30;
    std::vector<std::string> numeri;
    for (std::size_t posto = 0; posto < std::min(righe.size(), mostrate); ++posto)
        numeri.push_back(std::to_string(righe[posto]));
    if (righe.size() > mostrate)
        numeri.emplace_back("...");
    return concat(righe.size() == 1 ? "riga " : "righe ", join(numeri, ", "));
}

class CaricoTabelle {
public:
    explicit CaricoTabelle(Importazione& importazione)
        : importazione_{importazione}, user_{importazione.context().user} {}

    /// False when the user stops the load.
    bool CaricaRigaTab(std::string_view psRecord);
    std::string Rapporto();

private:
    struct Caricati {
        int righe = 0;
        std::string problema; ///< empty when the line could be stored
    };

    std::string Definisci(const Campi& campi, std::string_view psRecord);
    Caricati CaricaDati(const Campi& campi);
    void ChiudiTabella();
    void Segnala(std::string_view problema);

    Importazione& importazione_;
    UserInterface& user_;
    std::optional<DefinizioneTabella> definizione_; ///< none after one that was rejected
    int righe_ = 0;
    std::vector<int> rifiutate_; ///< the lines of the table's rows that were not stored
    std::string conteggi_;
};

bool CaricoTabelle::CaricaRigaTab(std::string_view psRecord) {
    if (IsVuoto(psRecord))
        return true;
    const Campi campi{psRecord};
    const RigheFile riga{importazione_.NumeroRiga(), importazione_.NumeroRiga()};
    try {
        std::string problema;
        int scritte = 0;
        if (sameText(trim(campi.Testo(1)), "Tabella:")) {
            problema = Definisci(campi, psRecord);
        } else {
            Caricati dati = CaricaDati(campi);
            scritte = dati.righe;
            problema = std::move(dati.problema);
        }
        if (problema.empty()) {
            // A definition stores nothing, but the lines after it need it.
            if (scritte > 0)
                importazione_.Conservate(riga);
            else
                importazione_.Premessa(riga);
            return true;
        }
        Segnala(problema);
    } catch (const Error& errore) {
        user_.MsgErrfrm(importazione_.ConPosizione(errore), {}, Estratto(psRecord));
    }
    importazione_.Escluse(riga);
    return user_.msgCom(
               {.psLabel = "Vuoi proseguire col caricamento", .psCom1 = "&Sì", .pvCom2 = "&No"}) ==
           1;
}

/// Gives the reason why the definition is rejected, if it is.
std::string CaricoTabelle::Definisci(const Campi& campi, std::string_view psRecord) {
    ChiudiTabella();
    const int dichiarati = campi.Intero(3);
    if (dichiarati <= 0)
        return "Manca il numero dei campi" + Estratto(psRecord);
    const auto numeroCampi = static_cast<std::size_t>(dichiarati);
    if (campi.size() < 2 * numeroCampi + 3)
        return "Troppo pochi campi" + Estratto(psRecord);

    DefinizioneTabella& definizione =
        definizione_.emplace(importazione_.context(), campi, numeroCampi);
    if (const std::string difetto = definizione.LeggiRegola(); !difetto.empty())
        Segnala(concat("Tabella ", definizione.Nome(), ": ", difetto));
    return {};
}

/// The rows that a data line stored, or why it stored none.
CaricoTabelle::Caricati CaricoTabelle::CaricaDati(const Campi& campi) {
    if (!definizione_)
        return {.problema = "Ci sono dei dati antecedenti la definizione di tabelle da caricare"};
    if (std::string rifiuto = definizione_->Rifiuto(campi); !rifiuto.empty()) {
        rifiutate_.push_back(importazione_.NumeroRiga());
        return {.problema = std::move(rifiuto)};
    }
    const int scritte = definizione_->Carica(campi);
    righe_ += scritte;
    return {.righe = scritte};
}

/// "PianoConti Record inseriti: 4", and the lines of the rows that were refused.
void CaricoTabelle::ChiudiTabella() {
    if (definizione_) {
        conteggi_ +=
            concat(definizione_->Nome(), " Record inseriti: ", FormattaNumero(righe_), CRLF);
        if (!rifiutate_.empty())
            conteggi_ += concat(definizione_->Nome(), " Record rifiutati: ",
                                FormattaNumero(static_cast<std::int64_t>(rifiutate_.size())), " (",
                                Elenco(rifiutate_), ")", CRLF);
    }
    definizione_.reset();
    righe_ = 0;
    rifiutate_.clear();
}

std::string CaricoTabelle::Rapporto() {
    ChiudiTabella();
    return conteggi_.empty() ? "" : concat("Caricamento tabelle", CRLF, conteggi_);
}

void CaricoTabelle::Segnala(std::string_view problema) {
    user_.msgCom({.psLabel = concat(problema, CRLF, importazione_.Posizione())});
}

} // namespace

bool CaricaTabelle(Importazione& importazione) {
    CaricoTabelle carico{importazione};
    // The rows stored stay whatever ends the load, and the report counts them.
    const auto riferisci = [&] { importazione.Rapporto(carico.Rapporto()); };
    try {
        while (const auto riga = importazione.LeggiRiga()) {
            importazione.Passo(importazione.NumeroRiga());
            if (!carico.CaricaRigaTab(*riga)) {
                riferisci();
                return false;
            }
        }
    } catch (...) {
        riferisci();
        throw;
    }
    riferisci();
    return true;
}

} // namespace vatrel
