#include "frame/apertura_db.h"

#include "context/ini.h"
#include "context/settings.h"
#include "desktop/qt_text.h"
#include "formkit/frm_conn.h"
#include "platform/ini_file.h"
#include "platform/menu_client.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace vatrel {
namespace {

/// A data source or a ".dsn" file; a whole "ODBC;" string brings its own login.
bool ChiedeLoginSql(std::string_view nome) {
    return EConnessioneOdbc(nome) && !startsWithText(nome, "ODBC;");
}

/// The drive goes in front of a file's name, unless that has a drive, a server or a root already.
std::string ConDrive(const std::string& nome, const std::string& drive) {
    const bool completo =
        mid(nome, 2, 1) == ":" || nome.starts_with("\\\\") || nome.starts_with('/');
    if (completo || !EFileDb(nome))
        return nome;
    return nome.starts_with('\\') ? drive + nome : CompletaPercorso(nome, drive, "");
}

void Applica(const AspettoConn& aspetto, frmConn& conn) {
    if (aspetto.piLogo)
        conn.imgLogo.setVisible(*aspetto.piLogo);
    if (aspetto.piTitolo)
        conn.labTitolo.setVisible(*aspetto.piTitolo);
    if (!aspetto.psTitolo.empty())
        conn.labTitolo.setText(toQt(aspetto.psTitolo));

    const auto mostra = [](QLabel& etichetta, const std::string& testo) {
        if (!testo.empty()) {
            etichetta.setText(toQt(testo));
            etichetta.show();
        }
    };
    mostra(conn.labVersione, aspetto.psVersione);
    mostra(conn.LabDataVer, aspetto.psDataVer);
}

} // namespace

bool AperturaDb::ApriDbDitta(const RichiestaDbDitta& richiesta) {
    if (IsVuoto(context_.gsFileIni)) {
        const auto trovato = CercaFileIni(richiesta.ini);
        if (!trovato) {
            context_.user.MsgBox(
                {.testo = concat("File ini non trovato", CRLF, "Sistemare e rieseguire"),
                 .icona = Icona::Stop});
            return false;
        }
        context_.gsFileIni = *trovato;
    }

    for (Risposta risposta = Risposta::No; risposta != Risposta::Si;) {
        if (!ScegliFileParametri(context_) ||
            (!richiesta.piSaltaSezione && !LeggiSezione(richiesta)))
            return false;
        risposta = ConfermaParametri();
        if (risposta == Risposta::Annulla)
            return false;
    }
    if (!richiesta.piApri)
        return true;

    Applica(richiesta.aspetto, kit_.FormConn());
    const bool aperto = ApriORipara(context_.ggDb,
                                    {.name = gsNomeDbDitta,
                                     .password = LeggiVarGlob(context_, "PwdDbAzie"),
                                     .connect = gsConnectDbDitta},
                                    "Connessione primaria al database");
    if (richiesta.piScaricaConn)
        kit_.ScaricaFormConn();
    return aperto;
}

bool AperturaDb::ApriDbMenu() {
    const auto nome = LeggiIni(context_, "Menu", "NomeDB");
    if (!nome) {
        MsgIniNonCorretto(context_);
        return false;
    }
    const bool aperto =
        ApriORipara(context_.ggDbComune,
                    {.name = ConDrive(*nome, LeggiIni(context_, "Menu", "DriveDB").value_or("")),
                     .password = LeggiVarGlob(context_, "AccMenuPwd"),
                     .connect = LeggiIni(context_, "Menu", "Connect").value_or("")},
                    "Connessione database Comune");
    kit_.ScaricaFormConn();
    return aperto;
}

bool AperturaDb::LeggiSezione(const RichiestaDbDitta& richiesta) {
    const std::string& sezione = richiesta.pvSezione;
    const auto nome = LeggiIni(context_, sezione, "NomeDB");
    if (!nome) {
        MsgIniNonCorretto(context_);
        return false;
    }
    gsNomeDbDitta = *nome;
    if (richiesta.piLeggiDrive && EFileDb(*nome)) {
        const auto cartella =
            sameText(sezione, "Connessioni") ? LeggiIni(context_, "Base", "DirDB") : std::nullopt;
        gsNomeDbDitta = CompletaPercorso(*nome, LeggiIni(context_, sezione, "DriveDB").value_or(""),
                                         cartella.value_or(""));
    }
    gsConnectDbDitta = LeggiIni(context_, sezione, "Connect").value_or("");
    return true;
}

/// Yes unless the ini wants the user to see the parameters first; No is to choose them again.
Risposta AperturaDb::ConfermaParametri() {
    const auto visParam = LeggiIniFile("Parametri Generali", "VisParam", context_.gsFileIni);
    if (!isOneOf(visParam.value_or(""), {"TUTTO", "DB1"}))
        return Risposta::Si;
    return context_.user.MsgBox(
        {.testo = concat("Parametri letti:", CRLF, "File dei parametri: ", context_.gsFileParametri,
                         CRLF, "Database: ", maskPasswords(gsNomeDbDitta), CRLF,
                         "Tipo Connessione: ", maskPasswords(gsConnectDbDitta), CRLF),
         .icona = Icona::Domanda,
         .pulsanti = Pulsanti::SiNoAnnulla});
}

/// Opens under the connection window. A damaged file is opened afresh after each repair that the
/// user agrees to.
bool AperturaDb::ApriORipara(TabrixDatabase& db, DatabaseAddress indirizzo,
                             std::string_view caption) {
    if (EFileDb(indirizzo.name))
        indirizzo.name = nativePath(indirizzo.name);
    const auto vuoleRiparare = [&] {
        return context_.user.MsgBox({.testo = concat("Errore nell'apertura del database ",
                                                     maskPasswords(indirizzo.name), CRLF,
                                                     "Vuoi tentare di recuperarlo"),
                                     .icona = Icona::Domanda,
                                     .pulsanti = Pulsanti::OkAnnulla}) == Risposta::Ok;
    };
    do {
        try {
            kit_.FormConn().Mostra(caption);
            return ApriDatabase(db, indirizzo);
        } catch (const Error& errore) {
            if (errore.number() != errors::damagedDatabase) {
                context_.user.MsgBox({.testo = concat("Errore  ", errore.number(),
                                                      " nell'apertura del database.\n"
                                                      "Correggere e riprovare. (",
                                                      errore.description(), ") "),
                                      .icona = Icona::Stop});
                return false;
            }
        }
    } while (vuoleRiparare() && RiparaDatabase(indirizzo.name));
    return false;
}

/// Reports every refusal but that of a damaged file, which it raises. A rejected SQL login is asked
/// for again for as long as the user wants to try; a user who gives up the login gives up the
/// opening, and is told nothing, since no login was wrong.
bool AperturaDb::ApriDatabase(TabrixDatabase& db, DatabaseAddress indirizzo) {
    const bool conLogin = ChiedeLoginSql(indirizzo.name);
    if (conLogin && IsVuoto(DbSqlPubPWD_) &&
        !LeggiLoginSql(IsVuoto(LeggiVarGlob(context_, "SqlLogin"))))
        return false;

    for (;;) {
        if (conLogin) {
            indirizzo.user = DbSqlPubUID_;
            indirizzo.password = DbSqlPubPWD_;
        }
        try {
            db.ApriDatabase(indirizzo);
            return true;
        } catch (const Error& errore) {
            if (errore.number() == errors::damagedDatabase)
                throw;
            if (errore.number() == errors::loginRejected && conLogin) {
                if (context_.user.msgCom({.psLabel = "Utente o password non validi per SQL",
                                          .psCom1 = "&Riprovare",
                                          .pvCom2 = "&Annulla"}) == 1 &&
                    LeggiLoginSql(true))
                    continue;
            } else if (errore.number() == errors::wrongPassword) {
                context_.user.msgCom({.psLabel = "Password non valida per questo database"});
            } else {
                context_.user.MsgErrfrm(errore);
            }
            return false;
        }
    }
}

bool AperturaDb::LeggiLoginSql(bool chiedi) {
    // Reading this name has the menu ask the user, who may give up.
    if (chiedi && LeggiVarGlob(context_, "ChiediPwdSql") == loginSqlAnnullato)
        return false;
    DbSqlPubUID_ = LeggiVarGlob(context_, "SqlLogin");
    DbSqlPubPWD_ = LeggiVarGlob(context_, "SqlPwd");
    return true;
}

} // namespace vatrel
