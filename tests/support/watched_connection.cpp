#include "support/watched_connection.h"

#include "platform/database/driver.h"
#include "platform/text.h"

#include <utility>

namespace vatrel::testing {
namespace {

bool isControl(std::string_view sql) {
    return isSavepointStatement(sql) || startsWithText(sql, "SET ");
}

std::string withoutQuotes(std::string text) {
    std::erase(text, '"');
    return text;
}

class WatchedConnection final : public Connection {
public:
    WatchedConnection(std::unique_ptr<Connection> real, const Watcher& watcher)
        : real_{std::move(real)}, watcher_{watcher} {}

    TabrixRecordset query(std::string_view sql, std::span<const Value> parameters) override {
        tell({Step::Kind::Query, sql, parameters});
        return real_->query(sql, parameters);
    }
    int execute(std::string_view sql, std::span<const Value> parameters) override {
        tell({isControl(sql) ? Step::Kind::Control : Step::Kind::Write, sql, parameters});
        return real_->execute(sql, parameters);
    }
    void begin() override {
        tell({Step::Kind::Begin});
        real_->begin();
    }
    void commit() override {
        tell({Step::Kind::Commit});
        real_->commit();
    }
    void rollback() override {
        tell({Step::Kind::Rollback});
        real_->rollback();
    }
    void flush() override {
        tell({Step::Kind::Flush});
        real_->flush();
    }
    std::optional<Table> describe(std::string_view table) override {
        return real_->describe(table);
    }
    bool isServer() const override { return real_->isServer(); }

private:
    void tell(const Step& step) const {
        if (watcher_)
            watcher_(step);
    }

    std::unique_ptr<Connection> real_;
    const Watcher& watcher_;
};

Error injectedError(int number) {
    return Error{number, "Guasto simulato"};
}

} // namespace

std::unique_ptr<Connection> watch(std::unique_ptr<Connection> connection, const Watcher& watcher) {
    return std::make_unique<WatchedConnection>(std::move(connection), watcher);
}

Watcher failOnWrite(int n) {
    return [n](const Step& step) mutable {
        if ((step.kind == Step::Kind::Write || step.kind == Step::Kind::Commit) && --n == 0)
            throw injectedError(errors::databaseFailure);
    };
}

Watcher failOnStatement(std::string fragment, int errorNumber) {
    return [fragment = withoutQuotes(std::move(fragment)), errorNumber](const Step& step) {
        if ((step.kind == Step::Kind::Query || step.kind == Step::Kind::Write) &&
            containsText(withoutQuotes(std::string{step.sql}), fragment))
            throw injectedError(errorNumber);
    };
}

} // namespace vatrel::testing
