#pragma once

#include "platform/menu_client.h"
#include "platform/text.h"
#include "platform/user_interface.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The only two actors that tests play: the user and the menu.

namespace vatrel::testing {

/// Reads every box and answers as told.
class ScriptedUser : public UserInterface {
public:
    std::vector<std::string> messages; ///< the text of every box shown, in order
    /// The buttons to press in the boxes that offer a choice. One more such box fails the test.
    std::deque<int> answers;
    std::deque<Risposta> systemAnswers;
    /// Called while each box is open, after its text was recorded.
    std::function<void()> whileBoxIsOpen;
    /// A box that opens while this is true fails the test.
    std::function<bool()> inTransaction;

    bool busy = false;
    int progressTotal = 0;
    int progressDone = 0;
    bool progressOpen = false;

    int msgCom(const Messaggio& messaggio) override;
    Risposta MsgBox(const MessaggioSistema& messaggio) override;
    void ImpostaPuntatore(bool attesa) override { busy = attesa; }
    std::unique_ptr<VelkAvanzamento> NuovoAvanzamento() override;

private:
    void read(const std::string& text);
};

/// The menu's values, in memory.
class MemoryMenu : public VelkMenuClient {
public:
    std::map<std::string, std::string, TextLess> values;
    DatiLancio datiAvvio;
    std::string percorsoIni;
    GestoreComandi gestore;
    /// The answers to InviaComando, by command.
    std::map<std::string, Value, TextLess> replies;
    /// What was asked of the menu, other than to read: "RegistraForm|caption|name|key".
    std::vector<std::string> calls;
    /// When set, every operation raises.
    bool gone = false;

    void setPersonal(const std::string& section, const std::string& key, const std::string& value);

    void Collega(const std::string& idMenu, const std::string& keyPrim,
                 const std::string& keySec) override;
    void Scollega() override;
    void SuEseguiComando(GestoreComandi nuovo) override { gestore = std::move(nuovo); }
    std::string LeggiValore(std::string_view nome) override;
    void ScriviValore(const std::string& nome, const std::string& valore) override;
    Date DataLavoro() override;
    std::string Utente() override { return LeggiValore("Utente"); }
    std::string PercorsoIni() override;
    std::string CodiceProgramma() override { return LeggiValore("CodiceProgramma"); }
    DatiLancio DatiAvvio() override;
    Value InviaComando(const std::string& comando, const std::string& destinatario,
                       const ParametroMenu& parametro) override;
    void RichiediLancio(const std::string& destinatario, const std::string& comando) override;
    void RegistraForm(const std::string& caption, const std::string& nome,
                      const std::string& keySec) override;
    void Attiva(const std::string& keySec) override;
    void RilasciaChiave(const std::string& keySec) override;
    void AttivaMenu(const std::string& destinatario) override;
    void TornaALanciante(const std::string& keyLancia, const std::string& keySecLancia,
                         const std::string& paramLancia) override;

private:
    void requireRunning() const;
    void record(const std::vector<std::string>& call);
};

} // namespace vatrel::testing
