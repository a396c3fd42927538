#include "menu/menu_server.h"

#include "desktop/qt_text.h"
#include "platform/paths.h"

#include <QUuid>

#include <utility>

namespace vatrel {
namespace {

constexpr const char* programKey = "Vatrel";

std::string textOf(const QJsonValue& json) {
    return valueFromJson(json).text();
}

std::string describe(const QString& operation, const QJsonArray& args) {
    std::vector<std::string> words{operation.toStdString()};
    for (const auto& argument : args)
        words.push_back(textOf(argument));
    return join(words, "|");
}

} // namespace

MenuServer::MenuServer(const std::filesystem::path& folder, const std::filesystem::path& program)
    : folder_{std::filesystem::absolute(folder)},
      id_{"vatrel-menu-" + QUuid::createUuid().toString(QUuid::Id128).toStdString()},
      values_{folder_ / "menu.ini"} {
    if (const std::string file = folder_ / "menu.ini"; !EsisteFile(file))
        throw Error{errors::fileNotFound, "File non trovato: " + file};

    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(toQt(id_)))
        throw Error{errors::menuUnavailable, server_.errorString().toStdString()};
    connect(&server_, &QLocalServer::newConnection, this, &MenuServer::accept);

    process_.setProgram(toQt(std::filesystem::absolute(program).string()));
    process_.setWorkingDirectory(toQt(folder_.string()));
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.setStandardInputFile(QProcess::nullDevice());
    connect(&process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        if (status == QProcess::CrashExit)
            events.showMessage("Il programma si è interrotto");
        programEnded(status == QProcess::CrashExit ? EXIT_FAILURE : code);
    });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        events.showMessage("Impossibile avviare " + process_.program().toStdString());
        programEnded(EXIT_FAILURE);
    });
}

void MenuServer::setValue(const std::string& name, const std::string& value) {
    values_.set(name, value);
    if (linked_)
        linked_->notify("Cambiato", {toQt(name)});
}

void MenuServer::launch(const std::string& form, const std::string& switches) {
    if (isRunning() && !announced_) {
        waitingTask_ = {form, switches};
        return;
    }
    launchParameters_[form] = trim("/F " + form + " " + switches);
    if (isRunning()) {
        send({.psKeySec = form, .psCom = "attiva"}, [=, this](const std::optional<Value>& answer) {
            if (!answer && !announced_) // it was already on its way out
                launch(form, switches);
        });
        return;
    }
    activeKey_ = form;
    process_.setArguments({"/M", toQt(id_), "/P", programKey, toQt(form), "/F", toQt(form)});
    process_.start();
}

void MenuServer::send(ComandoMenu command, const AnswerHandler& onAnswer) {
    if (!linked_) {
        onAnswer(std::nullopt);
        return;
    }
    if (command.psIdMenu.empty())
        command.psIdMenu = id_;
    linked_->request("EseguiComando",
                     {toQt(command.psIdMenu), toQt(command.psKeySec), toQt(command.psCom),
                      toJson(command.pvParam)},
                     [onAnswer](const std::optional<QJsonValue>& answer) {
                         onAnswer(answer ? std::optional{valueFromJson(*answer)} : std::nullopt);
                     });
}

void MenuServer::accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        auto* channel = new MenuChannel{std::unique_ptr<QLocalSocket>{socket}};
        channel->setParent(this);
        channel->onRequest = std::bind_front(&MenuServer::serve, this, channel);
        channel->onClosed = [this, channel] {
            unlink(channel);
            channel->deleteLater();
        };
    }
}

void MenuServer::unlink(const MenuChannel* channel) {
    if (linked_ != channel)
        return;
    linked_ = nullptr;
    announced_ = false;
}

QJsonValue MenuServer::serve(MenuChannel* from, const QString& operation, const QJsonArray& args) {
    if (operation == "Collega" && textOf(args.at(0)) == id_ && !linked_)
        linked_ = from;
    if (linked_ != from)
        throw Error{errors::invalidCall, "Programma non collegato"};

    if (operation == "LeggiValore")
        return toQt(readValue(textOf(args.at(0))));
    if (operation == "ScriviValore") {
        setValue(textOf(args.at(0)), textOf(args.at(1)));
        return {};
    }
    events.requested(describe(operation, args));
    return serveLinked(operation, args);
}

QJsonValue MenuServer::serveLinked(const QString& operation, const QJsonArray& args) {
    if (operation == "PercorsoIni")
        return toQt((folder_ / "Pelvar.ini").string());
    if (operation == "DatiAvvio")
        return QJsonObject{{"osParam", toQt(launchParameters_[activeKey_])}, {"osTipoForm", "0"}};

    if (operation == "Scollega")
        unlink(linked_);
    else if (operation == "Attiva")
        activeKey_ = textOf(args.at(0));
    else if (operation == "InviaComando")
        carryOut(textOf(args.at(0)), valueFromJson(args.at(2)));
    else if (operation == "RichiediLancio")
        refuseOtherProgram();
    else if (operation == "AttivaMenu" || operation == "TornaALanciante")
        events.comeForward();
    // With a single program to serve, there is nothing to remember of its forms and keys.
    else if (!isOneOf(operation.toStdString(), {"Collega", "RegistraForm", "RilasciaChiave"}))
        throw Error{errors::invalidCall, "Operazione sconosciuta"};
    return QString{};
}

std::string MenuServer::readValue(const std::string& name) {
    if (sameText(name, "ChiediPwdSql")) {
        const auto login = events.askLogin(value("SqlLogin"));
        if (!login)
            return std::string{loginSqlAnnullato};
        setValue("SqlLogin", login->user);
        setValue("SqlPwd", login->password);
    }
    return value(name);
}

void MenuServer::carryOut(const std::string& command, const Value& parameter) {
    if (sameText(command, "MsgBox")) {
        events.showMessage(parameter.text());
    } else if (sameText(command, "AddSeg")) {
        announced_ = true;
        launchWaitingTask();
    }
}

void MenuServer::refuseOtherProgram() {
    send({.psCom = "keyprgprim"}, [this](const std::optional<Value>& primary) {
        send({.psCom = "keyprgsec"}, [this, primary](const std::optional<Value>& secondary) {
            events.showMessage(concat("Il programma richiesto (", primary, " ", secondary,
                                      ") non è disponibile in questo menu"));
        });
    });
}

void MenuServer::launchWaitingTask() {
    if (const auto task = std::exchange(waitingTask_, std::nullopt))
        launch(task->form, task->switches);
}

void MenuServer::programEnded(int exitCode) {
    unlink(linked_);
    launchWaitingTask();
    if (!isRunning())
        events.programEnded(exitCode);
}

} // namespace vatrel
