#pragma once

#include "platform/date.h"
#include "platform/value.h"

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vatrel {

/// What the menu answers for a personal value that the user never set.
inline constexpr std::string_view valorePersonaleAssente = "§ç~$!^";

/// What the menu answers for "ChiediPwdSql" when the user gave up the SQL login instead of giving
/// one: the program then opens nothing, rather than try a login that nobody gave.
inline constexpr std::string_view loginSqlAnnullato = "Annullato";

/// The parameter of a command: one value, or an array of them.
using ParametroMenu = std::variant<Value, std::vector<Value>>;

/// A command that the menu sends to the program.
struct ComandoMenu {
    std::string psIdMenu;
    std::string psKeySec;
    std::string psCom;
    ParametroMenu pvParam;
};

/// How, and on whose behalf, the menu started or last activated the program.
struct DatiLancio {
    std::string osParam; ///< switches: "F" the form, "H" the help file, "RO" read-only
    std::string osChiLancia;
    std::string osKeySecLancia;
    std::string osParamLancia;
    std::string osTipoForm;
};

/// The link to the suite's menu, which holds the company's and the user's settings.
/// An operation that cannot reach the menu raises errors::menuUnavailable.
class VelkMenuClient {
public:
    /// Carries out a command of the menu and gives its answer.
    using GestoreComandi = std::function<Value(const ComandoMenu&)>;

    virtual ~VelkMenuClient() = default;

    virtual void Collega(const std::string& idMenu, const std::string& keyPrim,
                         const std::string& keySec) = 0;
    virtual void Scollega() = 0;
    virtual void SuEseguiComando(GestoreComandi gestore) = 0;

    /// A company parameter, a global variable or a personal value; names ignore case.
    /// One that is not set is "", a personal one valorePersonaleAssente.
    virtual std::string LeggiValore(std::string_view nome) = 0;
    virtual void ScriviValore(const std::string& nome, const std::string& valore) = 0;

    virtual Date DataLavoro() = 0;
    virtual std::string Utente() = 0;
    virtual std::string PercorsoIni() = 0;
    virtual std::string CodiceProgramma() = 0;
    virtual DatiLancio DatiAvvio() = 0;

    virtual Value InviaComando(const std::string& comando, const std::string& destinatario,
                               const ParametroMenu& parametro) = 0;
    virtual void RichiediLancio(const std::string& destinatario, const std::string& comando) = 0;
    virtual void RegistraForm(const std::string& caption, const std::string& nome,
                              const std::string& keySec) = 0;
    virtual void Attiva(const std::string& keySec) = 0;
    virtual void RilasciaChiave(const std::string& keySec) = 0;
    virtual void AttivaMenu(const std::string& destinatario) = 0;
    virtual void TornaALanciante(const std::string& keyLancia, const std::string& keySecLancia,
                                 const std::string& paramLancia) = 0;
};

} // namespace vatrel
