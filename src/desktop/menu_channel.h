#pragma once

#include "platform/menu_client.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocalSocket>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace vatrel {

/// One end of the link between the menu and a program. Both ends speak alike, a JSON object a line:
///
///     {"id": 7, "op": "LeggiValore", "args": ["DescAzie"]}    a request
///     {"re": 7, "result": "Rossi S.r.l."}                     its answer, or "error" with a text
///     {"op": "Cambiato", "args": ["DescAzie"]}                a notice, which has no answer
class MenuChannel : public QObject {
public:
    using Handler = std::function<QJsonValue(const QString& operation, const QJsonArray& args)>;
    /// Gets no value when the other end refused, went away or took too long.
    using AnswerHandler = std::function<void(const std::optional<QJsonValue>&)>;

    static constexpr std::chrono::milliseconds patience{10'000};

    explicit MenuChannel(std::unique_ptr<QLocalSocket> socket);
    ~MenuChannel() override;

    /// A notice is handled as it arrives. A request waits for the event loop, so that it never
    /// breaks into the work of an end that is waiting in call().
    Handler onRequest;
    std::function<void()> onClosed;

    /// Waits for the answer without running the event loop; raises errors::menuUnavailable.
    QJsonValue call(const QString& operation, const QJsonArray& args,
                    std::chrono::milliseconds limit = patience);
    void request(const QString& operation, const QJsonArray& args, AnswerHandler onAnswer);
    void notify(const QString& operation, const QJsonArray& args);

private:
    void write(const QJsonObject& message);
    void readMessages();
    void answer(const QJsonObject& request);
    void settle(int id, const std::optional<QJsonValue>& result);
    void close();

    std::unique_ptr<QLocalSocket> socket_;
    std::map<int, AnswerHandler> waiting_;
    int lastId_ = 0;
};

QJsonValue toJson(const ParametroMenu& parametro);
Value valueFromJson(const QJsonValue& json);
ParametroMenu parameterFromJson(const QJsonValue& json);

} // namespace vatrel
