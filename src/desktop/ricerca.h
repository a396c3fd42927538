#pragma once

#include "context/decodifica.h"

#include <optional>
#include <string>
#include <string_view>

// What a look-up is asked for.

namespace vatrel {

/// The codes that a field accepts.
struct Codici {
    TipoCodice tipo = TipoCodice::Conto;
    /// For accounts, the kind: "1", "2" or "3". DecTipoContoPref has the other forms.
    std::string selettore;
    /// A further SQL condition, written by the program, with its values from ValoreSql.
    std::string filtro;
};

/// The kind of account to list, from the selector, the typed code and the key; "0" or nothing means
/// every kind. A selector of 0 or more is the kind. A negative one is the kind for F2 only, and
/// "-4" is none. Otherwise the first letter of the typed code chooses, "g" general, "f" suppliers
/// and "c" customers, and failing that the same letter in the selector; with a leading "x", F2
/// lists every kind.
std::string DecTipoContoPref(std::string_view selettore, std::string_view digitato, int tasto);

enum class LatoImmagine { Sopra, Sotto, Sinistra, Destra };

/// How the look-up shows the picture of the article under the cursor.
struct ImmagineArticolo {
    std::string NomeColImg = "Immagine"; ///< the column that names the file
    std::string DirImgArt;
    LatoImmagine DoveMostraImg = LatoImmagine::Destra;
    int spazio = 0;            ///< twips kept for it on that side
    double ImgRapVertOriz = 0; ///< height over width when not at its real size; 0 keeps its own
    bool ImgDimReali = true;   ///< never enlarged, and reduced only to fit
};

struct Ricerca {
    Codici codici;
    /// The key that asked for it. F2 lists by code, F3 by description.
    int tasto = 0;
    /// Further columns to show, between commas. A name that is no column is passed over.
    std::string colonne;
    std::optional<ImmagineArticolo> immagine;
    /// Do not open on a text that matches nothing.
    bool RetZeroRec = false;

    // Settings that the user keeps for the look-ups of the whole suite. This window needs none of
    // them: it always sends its statement as written, and has one way to search accounts.
    bool ForzaPassThrough = false;
    std::string CFHelpRic11;
    std::string CFHelpRic12;
};

enum class EsitoRicerca { Annullata, NessunaRiga, Scelta };

} // namespace vatrel
