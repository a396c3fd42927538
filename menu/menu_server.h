#pragma once

#include "desktop/menu_channel.h"
#include "menu/menu_values.h"
#include "platform/menu_client.h"

#include <QLocalServer>
#include <QPointer>
#include <QProcess>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace vatrel {

struct SqlLogin {
    std::string user;
    std::string password;
};

/// The menu of one company, less its window: it starts the program and serves its requests.
class MenuServer : public QObject {
public:
    /// What the server needs of its window. Only askLogin may wait for the user.
    struct Events {
        std::function<void(const std::string&)> showMessage = [](const std::string&) {};
        std::function<std::optional<SqlLogin>(const std::string& user)> askLogin =
            [](const std::string&) { return std::nullopt; };
        std::function<void()> comeForward = [] {};
        /// A program that crashed or could not be started ends with a code other than 0.
        std::function<void(int exitCode)> programEnded = [](int) {};
        /// Every request but the reading and writing of values, as "RegistraForm|caption|name|key".
        std::function<void(const std::string&)> requested = [](const std::string&) {};
    };
    /// Gets no value when the program gave no answer.
    using AnswerHandler = std::function<void(const std::optional<Value>&)>;

    /// The folder holds menu.ini and Pelvar.ini. Raises when it does not.
    MenuServer(const std::filesystem::path& folder, const std::filesystem::path& program);

    Events events;

    /// The name of the socket, which only this operating-system user can open.
    const std::string& id() const { return id_; }

    std::string value(std::string_view name) const { return values_.get(name); }
    void setValue(const std::string& name, const std::string& value);

    /// Starts the program on a task form, or has the running one open it.
    void launch(const std::string& form, const std::string& switches = {});
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    qint64 processId() const { return process_.processId(); }

    /// Sends a command to the program. An empty sender is this menu.
    void send(ComandoMenu command, const AnswerHandler& onAnswer);

private:
    /// Unlike QProcess it does not kill on destruction: the program may be posting.
    struct Program : QProcess {
        ~Program() override { setProcessState(NotRunning); }
    };
    struct Task {
        std::string form;
        std::string switches;
    };

    void accept();
    QJsonValue serve(MenuChannel* from, const QString& operation, const QJsonArray& args);
    QJsonValue serveLinked(const QString& operation, const QJsonArray& args);
    std::string readValue(const std::string& name);
    void carryOut(const std::string& command, const Value& parameter);
    void refuseOtherProgram();
    void unlink(const MenuChannel* channel);
    void launchWaitingTask();
    void programEnded(int exitCode);

    std::filesystem::path folder_;
    std::string id_;
    MenuValues values_;
    QLocalServer server_;
    Program process_;
    QPointer<MenuChannel> linked_;
    bool announced_ = false; ///< the linked program has finished starting and takes commands
    /// The switches of each task asked for, by its key: a busy program reads them only later.
    std::map<std::string, std::string> launchParameters_;
    std::string activeKey_;
    std::optional<Task> waitingTask_; ///< chosen while the program was starting or ending
};

} // namespace vatrel
