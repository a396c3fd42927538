#include "desktop/menu_socket_client.h"

#include "desktop/menu_channel.h"
#include "desktop/qt_text.h"
#include "platform/conversions.h"

#include <utility>

namespace vatrel {
namespace {

/// The menu answers "ChiediPwdSql" only when the user has typed the password.
constexpr std::chrono::minutes timeToLogIn{10};

std::string textOf(const QJsonValue& json) {
    return json.toString().toStdString();
}

Error notLinked() {
    return {errors::menuUnavailable, "Il menu non è raggiungibile"};
}

} // namespace

MenuSocketClient::MenuSocketClient() = default;
MenuSocketClient::~MenuSocketClient() = default;

MenuChannel& MenuSocketClient::channel() {
    if (!linked_)
        throw notLinked();
    return *channel_;
}

QJsonValue MenuSocketClient::receive(const QString& operation, const QJsonArray& args) {
    if (operation == "Cambiato") {
        values_.erase(textOf(args.at(0)));
        ++changes_;
        return {};
    }
    if (operation != "EseguiComando" || !linked_ || !gestore_)
        throw notLinked();
    // A copy, because a command that ends the program withdraws the handler that is running it.
    const GestoreComandi gestore = gestore_;
    return toJson(gestore({.psIdMenu = textOf(args.at(0)),
                           .psKeySec = textOf(args.at(1)),
                           .psCom = textOf(args.at(2)),
                           .pvParam = parameterFromJson(args.at(3))}));
}

void MenuSocketClient::Collega(const std::string& idMenu, const std::string& keyPrim,
                               const std::string& keySec) {
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(toQt(idMenu));
    if (!socket->waitForConnected(static_cast<int>(MenuChannel::patience.count())))
        throw notLinked();

    values_.clear();
    channel_ = std::make_unique<MenuChannel>(std::move(socket));
    channel_->onRequest = std::bind_front(&MenuSocketClient::receive, this);
    channel_->call("Collega", {toQt(idMenu), toQt(keyPrim), toQt(keySec)});
    linked_ = true;
}

void MenuSocketClient::Scollega() {
    values_.clear();
    if (std::exchange(linked_, false))
        channel_->call("Scollega", {});
}

void MenuSocketClient::SuEseguiComando(GestoreComandi gestore) {
    gestore_ = std::move(gestore);
}

std::string MenuSocketClient::LeggiValore(std::string_view nome) {
    if (const auto kept = values_.find(nome); kept != values_.end())
        return kept->second;
    if (sameText(nome, "ChiediPwdSql"))
        return textOf(channel().call("LeggiValore", {toQt(nome)}, timeToLogIn));

    // A notice of change can arrive together with the answer that it makes stale.
    const int changesBefore = changes_;
    std::string valore = textOf(channel().call("LeggiValore", {toQt(nome)}));
    if (changes_ == changesBefore)
        values_.emplace(nome, valore);
    return valore;
}

void MenuSocketClient::ScriviValore(const std::string& nome, const std::string& valore) {
    channel().call("ScriviValore", {toQt(nome), toQt(valore)});
}

Date MenuSocketClient::DataLavoro() {
    const std::string testo = LeggiValore("DataLavoro");
    const auto data = InData(testo);
    if (!data)
        throw typeMismatchError(testo);
    return *data;
}

std::string MenuSocketClient::Utente() {
    return LeggiValore("Utente");
}

std::string MenuSocketClient::PercorsoIni() {
    return textOf(channel().call("PercorsoIni", {}));
}

std::string MenuSocketClient::CodiceProgramma() {
    return LeggiValore("CodiceProgramma");
}

DatiLancio MenuSocketClient::DatiAvvio() {
    const QJsonValue dati = channel().call("DatiAvvio", {});
    return {.osParam = textOf(dati["osParam"]),
            .osChiLancia = textOf(dati["osChiLancia"]),
            .osKeySecLancia = textOf(dati["osKeySecLancia"]),
            .osParamLancia = textOf(dati["osParamLancia"]),
            .osTipoForm = textOf(dati["osTipoForm"])};
}

Value MenuSocketClient::InviaComando(const std::string& comando, const std::string& destinatario,
                                     const ParametroMenu& parametro) {
    return valueFromJson(
        channel().call("InviaComando", {toQt(comando), toQt(destinatario), toJson(parametro)}));
}

void MenuSocketClient::RichiediLancio(const std::string& destinatario, const std::string& comando) {
    channel().call("RichiediLancio", {toQt(destinatario), toQt(comando)});
}

void MenuSocketClient::RegistraForm(const std::string& caption, const std::string& nome,
                                    const std::string& keySec) {
    channel().call("RegistraForm", {toQt(caption), toQt(nome), toQt(keySec)});
}

void MenuSocketClient::Attiva(const std::string& keySec) {
    channel().call("Attiva", {toQt(keySec)});
}

void MenuSocketClient::RilasciaChiave(const std::string& keySec) {
    channel().call("RilasciaChiave", {toQt(keySec)});
}

void MenuSocketClient::AttivaMenu(const std::string& destinatario) {
    channel().call("AttivaMenu", {toQt(destinatario)});
}

void MenuSocketClient::TornaALanciante(const std::string& keyLancia,
                                       const std::string& keySecLancia,
                                       const std::string& paramLancia) {
    channel().call("TornaALanciante", {toQt(keyLancia), toQt(keySecLancia), toQt(paramLancia)});
}

} // namespace vatrel
