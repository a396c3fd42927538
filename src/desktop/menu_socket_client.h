#pragma once

#include "platform/menu_client.h"
#include "platform/text.h"

#include <map>
#include <memory>
#include <string>

class QJsonArray;
class QJsonValue;
class QString;

namespace vatrel {

class MenuChannel;

/// The menu, reached through the local socket that its id names. Its commands are handled from the
/// event loop. A value is asked for once and kept until the menu says that it has changed.
class MenuSocketClient : public VelkMenuClient {
public:
    MenuSocketClient();
    ~MenuSocketClient() override;

    void Collega(const std::string& idMenu, const std::string& keyPrim,
                 const std::string& keySec) override;
    void Scollega() override;
    void SuEseguiComando(GestoreComandi gestore) override;

    std::string LeggiValore(std::string_view nome) override;
    void ScriviValore(const std::string& nome, const std::string& valore) override;

    Date DataLavoro() override;
    std::string Utente() override;
    std::string PercorsoIni() override;
    std::string CodiceProgramma() override;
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
    MenuChannel& channel();
    QJsonValue receive(const QString& operation, const QJsonArray& args);

    /// Stays open after Scollega, because "fine" detaches the program before it answers.
    std::unique_ptr<MenuChannel> channel_;
    bool linked_ = false;
    GestoreComandi gestore_;
    std::map<std::string, std::string, TextLess> values_;
    int changes_ = 0;
};

} // namespace vatrel
