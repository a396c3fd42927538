#pragma once

#include "context/context.h"
#include "desktop/ricerca.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QWidget;

namespace vatrel {

class frmAiuto;

/// The description of a code that does not exist.
inline constexpr const char* codiceInesistente = "** INESISTENTE **";

/// A decoding that is about to be made.
struct PreparazioneDecod {
    std::string psKeyBase; ///< the type of code
    std::string psCampo;   ///< the column that holds it
    std::string pvValore;
    bool pvSoloDecod = false;
    std::optional<int> pvSqlNoFiltro;
};

/// What the look-up tells the program.
class PelAiutoEventi {
public:
    virtual ~PelAiutoEventi() = default;

    /// The window has closed, and the form that it served has left the screen meanwhile.
    virtual void ClsMainMenuFrm() = 0;
    /// False refuses the code.
    virtual bool ClsPrepDecod(PreparazioneDecod& decodifica) = 0;
    /// The program that the open window wants the menu to start; empty for none.
    virtual void LanciaKeyPrim(const std::string& chiave) = 0;
    virtual void LanciaKeySec(const std::string& chiave) = 0;
};

struct RichiestaDecod {
    Codici codici;
    /// Fill in the description, but leave the field's text and colour alone.
    bool soloDecod = false;
    /// The column to show; by default the table's description.
    std::string campoDescrizione;
};

/// Look-up and decoding of codes, on the controls of a form.
class PelAiuto {
public:
    explicit PelAiuto(Context& context);
    ~PelAiuto();

    /// Who is told of the events from now on; null for nobody.
    void Sorgente(PelAiutoEventi* eventi) { eventi_ = eventi; }

    /// The window, hidden between one look-up and the next.
    frmAiuto& FormAiuto();

    /// Shows the description of the field's code and gives its row. A code that does not exist is
    /// described as codiceInesistente and takes the error colour; an empty field is no error.
    std::optional<Record> DecodificaInControllo(const RichiestaDecod& richiesta, QLineEdit& codice,
                                                QLabel& descrizione);

    /// Returns when the window has closed. A choice is left in the two controls.
    EsitoRicerca ApriRicerca(const Ricerca& ricerca, QLineEdit& codice, QLabel& descrizione);

private:
    Context& context_;
    PelAiutoEventi* eventi_ = nullptr;
    std::unique_ptr<frmAiuto> form_;
};

} // namespace vatrel
