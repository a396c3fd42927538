#pragma once

#include "platform/database/database.h"
#include "platform/date.h"
#include "platform/menu_client.h"
#include "platform/rounding.h"
#include "platform/user_interface.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vatrel {

/// 0x00BBGGRR, or 0x8000000n for entry n of the desktop's palette.
using Colore = std::uint32_t;

/// How the amounts up to a limit, itself included, are rounded.
struct FasciaArrot {
    double FinoA = 0;
    double ValArrot = 0;
    Arrotondamento TipoArrot = Arrotondamento::Vicino;
};

/// What one transaction on the books has learnt of its numberings (see services/numbering). It
/// lasts until that transaction ends, and a level undone inside it forgets it all.
struct NumerazioniDellaTransazione {
    /// A number that a sequence gave, and whether the row that took it was stored with it.
    struct Ultimo {
        std::string sequenza; ///< its table, field and years
        std::string tabella;
        std::string campo;
        int primoAnno = 0; ///< of the rows that it numbers
        int ultimoAnno = 0;
        int numero = 0;
        bool scritto = false;
    };

    std::vector<std::string> turni; ///< the tables whose turn it holds
    std::vector<Ultimo> ultimi;
};

/// What start-up settles and the whole program reads. There is one, passed by reference.
struct Context {
    Context(VelkMenuClient& menu, UserInterface& user) : ggMenuClient{menu}, user{user} {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    VelkMenuClient& ggMenuClient;
    UserInterface& user;

    TabrixDatabase ggDb;       ///< the company's books
    TabrixDatabase ggDbComune; ///< the database that the suite's programs share

    /// The rows of Causali read by the job that keeps them, by code as asked; none when no job
    /// does (see CausaliDellaCorsa).
    std::optional<std::map<std::string, TabrixRecordset, std::less<>>> causaliDellaCorsa;
    /// Present while a Transaction is open on ggDb.
    std::optional<NumerazioniDellaTransazione> numerazioni;

    // Who the program is to the menu.
    std::string gsIdMenu;
    std::string gsKeyPrgPrim;
    std::string gsKeyPrgSec;

    // The program that this one wants the menu to start.
    std::string gsLanciaKeyPrim;
    std::string gsLanciaKeySec;

    std::string gsFileIni;
    std::string gsFileParametri; ///< read for the keys that gsFileIni lacks; may be empty

    // The company.
    Date gtDataLavoro;
    std::string gsDescDitta;
    std::string gsMonetaDitta;
    std::string gsCodLira;
    std::string gsCodEuro;
    std::string gsOperCambio;
    std::string gsCambioLiraEuro;
    int giDecLire = 0;
    int giDecEuro = 2;
    int giDecMonetaDitta = 2;
    std::optional<std::vector<FasciaArrot>> fasceLire; ///< read on first need, lowest first
    std::optional<std::vector<FasciaArrot>> fasceEuro;

    // The user's preferences.
    std::string gsArrotIvaEuro;
    std::string gsStatoFinestra; ///< "2" when the forms open maximised
    std::string gsTastierinoVirgola;
    std::string gsDecodHelpAbil;
    bool gbDecodHelpPersKey = false;
    std::optional<std::string> gsNoDecInattivi; ///< read on first need
    std::string gsFormatoData;
    std::string gsDataMinima = "01/01/1900";
    std::string gsBeepCome;
    bool gbSuonaMsg = false;

    Colore glColErrore = 0x0000FF;
    Colore glColNormale = 0x80000005;
    Colore glColBackGotFocus = 0xFFFF80;
    Colore glColBackLostFocus = 0x80000005;
    Colore glColBackForm = 0; ///< 0 keeps each form's own colour

    // Screen ratios.
    double gdRisVidGenerale = 0;
    double gdRisVidPersBase = 0;
    double gdRisVidStaVid = 0;
    double gdRisVidMsgCom = 0;
};

} // namespace vatrel
