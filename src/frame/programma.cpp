#include "frame/programma.h"

#include "context/ini.h"
#include "context/settings.h"
#include "desktop/frm_aiuto.h"
#include "desktop/menu_socket_client.h"
#include "desktop/traduzione_qt.h"
#include "formkit/frm_conn.h"
#include "formkit/qt_user_interface.h"
#include "formkit/ris_vid.h"
#include "frame/apertura_db.h"
#include "platform/command_line.h"
#include "platform/conversions.h"
#include "platform/text.h"
#include "services/company_settings.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QTimer>

#include <cstdlib>

namespace vatrel {
namespace {

constexpr const char* menuNonInEsecuzione =
    "Il menu principale non è in esecuzione\r\n"
    "Questo programma non può essere eseguito autonomamente";

/// From this version on, the menu takes the current procedure together with the program's code.
constexpr double versioneConProcedura = 1.07;

void LeggiChiavi(Context& context, const std::string& rigaComando) {
    context.gsIdMenu = ValoreOpzione(rigaComando, "M");
    const std::string chiavi = ValoreOpzione(rigaComando, "P");
    const auto spazio = chiavi.find(' ');
    context.gsKeyPrgPrim = chiavi.substr(0, spazio);
    context.gsKeyPrgSec = spazio == std::string::npos ? "" : chiavi.substr(spazio + 1);
}

void LeggiRisoluzioni(FormKit& kit) {
    Context& context = kit.context;
    const auto leggi = [&](std::string_view chiave, double predefinito) {
        const auto testo = LeggiIni(context, "Risoluzione Video", chiave);
        return testo ? InDoppio(*testo) : predefinito;
    };
    context.gdRisVidGenerale = leggi("Generale", risVid::daSchermo);
    context.gdRisVidPersBase = context.gdRisVidGenerale == risVid::daImpostazioni
                                   ? leggi("PersBase", risVid::daSchermo)
                                   : context.gdRisVidGenerale;

    const auto rapporto = [&](std::string_view chiave) {
        double valore = leggi(chiave, risVid::daImpostazioni);
        if (valore == risVid::daImpostazioni)
            valore = context.gdRisVidPersBase;
        const bool daSchermo = valore == risVid::daImpostazioni || valore == risVid::daSchermo;
        return daSchermo ? FattoreRisoluzione() : valore;
    };
    context.gdRisVidStaVid = rapporto("StaVid");
    kit.ogPelAiuti.FormAiuto().odRisVid = rapporto("Help");
    context.gdRisVidMsgCom = rapporto("MsgCom");
}

void PreparaAiuto(FormKit& kit) {
    const std::string spostamento = LeggiParPersonale(kit.context, "Help", "HlpSpost");
    if (IsVuoto(spostamento))
        return;
    frmAiuto& aiuto = kit.ogPelAiuti.FormAiuto();
    aiuto.obLockSpostaCurs = true;
    aiuto.oiSpostaCurs = InIntero(spostamento);
}

MessaggioSistema MessaggioAvvioFallito(const Error& errore) {
    switch (errore.number()) {
    case errors::invalidCall:
        return {.testo = menuNonInEsecuzione, .icona = Icona::Stop};
    case errors::outOfMemory:
        return {.testo = concat("Memoria esaurita", CRLF, "Chiudere qualche programma e riprovare"),
                .icona = Icona::Stop};
    default:
        return {.testo = concat("Errore (", errore.number(), "): ", errore.description(), CRLF,
                                "Probabilmente il menù non è stato avviato correttamente")};
    }
}

/// What every window needs. The members refer to each other, so they are made together.
struct Desktop {
    MenuSocketClient menu;
    QtUserInterface user{kit};
    Context context{menu, user};
    FormKit kit{context};
};

} // namespace

Programma::Programma(FormKit& kit, std::vector<TipoForm> forms)
    : frame{kit, std::move(forms)}, kit_{kit}, context_{kit.context} {}

bool Programma::AvvioProgramma(const std::string& rigaComando, const CodiceProgramma& codice) {
    try {
        if (Prepara(rigaComando, codice)) {
            frame.ApriForm(
                ValoreOpzione(rigaComando, "F"),
                RichiestaDaLancio(context_.gsKeyPrgSec, context_.ggMenuClient.DatiAvvio()));
            ggMenuComandi_.pronto = true;
            return kit_.Forms.FormInUso();
        }
    } catch (...) {
        context_.user.MsgBox(MessaggioAvvioFallito(Error::current()));
    }
    frame.chiusura.Disconnetti();
    frame.chiusura.AvviaChiusura();
    return false;
}

/// All that comes before the first form.
bool Programma::Prepara(const std::string& rigaComando, const CodiceProgramma& codice) {
    const QScopedValueRollback inCorso{frame.chiusura.lavoroInCorso, true};
    LeggiChiavi(context_, rigaComando);
    if (!CollegaAlMenu() || !InizializzaPrg(rigaComando))
        return false;

    LeggiRisoluzioni(kit_);
    PreparaAiuto(kit_);
    Annuncia(codice);
    context_.gsBeepCome = LeggiIni(context_, "Parametri Generali", "BeepCome").value_or("");
    context_.gsDataMinima = LeggiParPersonale(context_, "Tutti", "DataMinima", "01/01/1900");
    return true;
}

bool Programma::CollegaAlMenu() {
    VelkMenuClient& menu = context_.ggMenuClient;
    const char* problema = menuNonInEsecuzione;
    try {
        menu.Collega(context_.gsIdMenu, context_.gsKeyPrgPrim, context_.gsKeyPrgSec);
        gsPrepProcCorr_ = menu.InviaComando("PrepProcCorr", "Tutti", Value{}).text();

        problema = "Problemi col collegamento col menù\r\n"
                   "Forse questo programma non è stato lanciato correttamente";
        kit_.helpFile = ValoreOpzione(menu.DatiAvvio().osParam, "H");
        return true;
    } catch (const Error&) {
        context_.user.msgCom({.psLabel = problema});
        return false;
    }
}

/// The company's database, the settings, which need it, and the common database.
bool Programma::InizializzaPrg(const std::string& rigaComando) {
    context_.gsFileIni = context_.ggMenuClient.PercorsoIni();
    MostraVersione(kit_, true);

    AperturaDb apertura{kit_};
    apertura.gsNomeDbDitta = LeggiVarGlob(context_, "NomeDBAzie");
    apertura.gsConnectDbDitta = LeggiVarGlob(context_, "ConnectDBAzie");
    if (!apertura.ApriDbDitta({.ini = {.rigaComando = rigaComando}}))
        return false;
    CaricaParametriDitta(context_);
    return apertura.ApriDbMenu();
}

void Programma::Annuncia(const CodiceProgramma& codice) {
    VelkMenuClient& menu = context_.ggMenuClient;
    if (InDoppio(menu.LeggiValore("VersMenu")) < versioneConProcedura) {
        menu.InviaComando("AddSeg", "Tutti", Value{codice.numero});
        return;
    }
    const Value chi = codice.numero == -1 ? Value{codice.testo} : Value{codice.numero};
    gsPrepProcCorr_ =
        menu.InviaComando("AddSeg", "Tutti", std::vector{chi, Value{gsPrepProcCorr_}}).text();
}

int Main(int argc, char** argv, const CodiceProgramma& codice, std::vector<TipoForm> forms) {
    const QApplication application{argc, argv};
    const auto traduzione = TraduzioneQt();
    QApplication::setApplicationName("Vatrel");
    const std::string rigaComando = QApplication::arguments().mid(1).join(' ').toStdString();

    Desktop desktop;
    Programma programma{desktop.kit, std::move(forms)};
    programma.frame.chiusura.allaFine = [] { QApplication::exit(); };

    // From inside the event loop, so that a close during the start-up has a loop to end.
    bool avviato = false;
    QTimer::singleShot(0, [&] { avviato = programma.AvvioProgramma(rigaComando, codice); });
    QApplication::exec();
    return avviato ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace vatrel
