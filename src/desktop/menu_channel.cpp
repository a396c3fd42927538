#include "desktop/menu_channel.h"

#include "desktop/qt_text.h"
#include "platform/error.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace vatrel {
namespace {

/// Far above any real message: a peer that sends more without ending its line is dropped.
constexpr qint64 longestMessage = qint64{16} << 20;

QJsonValue scalarToJson(const Value& value) {
    if (value.isNull())
        return {};
    if (const auto* whole = std::get_if<std::int64_t>(&value.variant()))
        return qint64{*whole};
    if (const auto* number = std::get_if<double>(&value.variant()))
        return *number;
    return toQt(value.text());
}

} // namespace

MenuChannel::MenuChannel(std::unique_ptr<QLocalSocket> socket) : socket_{std::move(socket)} {
    socket_->setParent(nullptr);
    connect(socket_.get(), &QLocalSocket::readyRead, this, &MenuChannel::readMessages);
    connect(socket_.get(), &QLocalSocket::disconnected, this, &MenuChannel::close,
            Qt::QueuedConnection);
}

MenuChannel::~MenuChannel() {
    socket_->disconnect(this);
}

QJsonValue MenuChannel::call(const QString& operation, const QJsonArray& args,
                             std::chrono::milliseconds limit) {
    const int id = ++lastId_;
    std::optional<QJsonValue> result;
    waiting_[id] = [&result](const auto& answer) { result = answer; };
    write({{"id", id}, {"op", operation}, {"args", args}});

    const QDeadlineTimer deadline{limit};
    while (waiting_.contains(id) && socket_->state() == QLocalSocket::ConnectedState &&
           !deadline.hasExpired())
        socket_->waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    waiting_.erase(id);

    if (!result)
        throw Error{errors::menuUnavailable, "Il menu non risponde"};
    return *result;
}

void MenuChannel::request(const QString& operation, const QJsonArray& args,
                          AnswerHandler onAnswer) {
    const int id = ++lastId_;
    waiting_[id] = std::move(onAnswer);
    QTimer::singleShot(patience, this, [this, id] { settle(id, std::nullopt); });
    write({{"id", id}, {"op", operation}, {"args", args}});
}

void MenuChannel::notify(const QString& operation, const QJsonArray& args) {
    write({{"op", operation}, {"args", args}});
}

void MenuChannel::write(const QJsonObject& message) {
    if (socket_->state() != QLocalSocket::ConnectedState)
        return;
    socket_->write(QJsonDocument{message}.toJson(QJsonDocument::Compact) + '\n');
    socket_->flush();
}

void MenuChannel::readMessages() {
    while (socket_->canReadLine()) {
        const QJsonObject message = QJsonDocument::fromJson(socket_->readLine()).object();
        if (message.contains("re"))
            settle(message["re"].toInt(),
                   message.contains("error") ? std::nullopt : std::optional{message["result"]});
        else if (message.contains("id"))
            QMetaObject::invokeMethod(
                this, [this, message] { answer(message); }, Qt::QueuedConnection);
        else
            answer(message);
    }
    if (socket_->bytesAvailable() > longestMessage)
        socket_->abort();
}

void MenuChannel::answer(const QJsonObject& request) {
    // The handler may wait for the user, and the link may end meanwhile.
    const QPointer alive{this};
    const Handler handler = onRequest;
    QJsonObject reply{{"re", request["id"]}};
    try {
        reply["result"] = handler(request["op"].toString(), request["args"].toArray());
    } catch (...) {
        reply["error"] = toQt(Error::current().description());
    }
    if (alive && request.contains("id"))
        write(reply);
}

void MenuChannel::settle(int id, const std::optional<QJsonValue>& result) {
    if (auto waiter = waiting_.extract(id))
        waiter.mapped()(result);
}

void MenuChannel::close() {
    if (onClosed)
        onClosed();
    while (!waiting_.empty())
        settle(waiting_.begin()->first, std::nullopt);
}

QJsonValue toJson(const ParametroMenu& parametro) {
    if (const auto* single = std::get_if<Value>(&parametro))
        return scalarToJson(*single);
    QJsonArray array;
    for (const Value& element : std::get<std::vector<Value>>(parametro))
        array.append(scalarToJson(element));
    return array;
}

Value valueFromJson(const QJsonValue& json) {
    if (json.isString())
        return json.toString().toStdString();
    if (!json.isDouble())
        return {};
    const std::int64_t whole = json.toInteger();
    return static_cast<double>(whole) == json.toDouble() ? Value{whole} : Value{json.toDouble()};
}

ParametroMenu parameterFromJson(const QJsonValue& json) {
    if (!json.isArray())
        return valueFromJson(json);
    std::vector<Value> elements;
    for (const auto& element : json.toArray())
        elements.push_back(valueFromJson(element));
    return elements;
}

} // namespace vatrel
