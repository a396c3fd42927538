#pragma once

#include "formkit/form_kit.h"
#include "frame/file_ini.h"

#include <optional>
#include <string>

namespace vatrel {

/// What the connection window shows; a member without a value leaves its control as it is.
struct AspettoConn {
    std::optional<bool> piLogo;
    std::optional<bool> piTitolo;
    std::string psTitolo;
    std::string psVersione;
    std::string psDataVer;
};

/// The defaults are those of the start-up.
struct RichiestaDbDitta {
    RicercaIni ini;
    /// Keep the database that the menu named, rather than read it from the ini's section.
    bool piSaltaSezione = true;
    std::string pvSezione = "Connessioni";
    bool piLeggiDrive = true; ///< complete a file's name with the ini's drive and folder
    bool piApri = true;
    bool piScaricaConn = false;
    AspettoConn aspetto;
};

/// Finds and opens the program's two databases. An opening that gives false has shown its one
/// message, or the user gave up; either way the program cannot start.
class AperturaDb {
public:
    explicit AperturaDb(FormKit& kit) : kit_{kit}, context_{kit.context} {}

    std::string gsNomeDbDitta;
    std::string gsConnectDbDitta;

    /// Settles the ini files, then opens ggDb.
    bool ApriDbDitta(const RichiestaDbDitta& richiesta);

    /// Opens ggDbComune, which the ini's section "Menu" names, and closes the connection window.
    bool ApriDbMenu();

private:
    bool LeggiSezione(const RichiestaDbDitta& richiesta);
    Risposta ConfermaParametri();
    bool ApriORipara(TabrixDatabase& db, DatabaseAddress indirizzo, std::string_view caption);
    bool ApriDatabase(TabrixDatabase& db, DatabaseAddress indirizzo);
    /// The login for an SQL server, asked of the user when `chiedi`; false when the user gave up.
    bool LeggiLoginSql(bool chiedi);

    FormKit& kit_;
    Context& context_;
    // The login of the first SQL server serves every later one.
    std::string DbSqlPubUID_;
    std::string DbSqlPubPWD_;
};

} // namespace vatrel
