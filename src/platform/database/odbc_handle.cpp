#include "platform/database/odbc_handle.h"

#include "platform/database/driver.h"
#include "platform/text.h"

#include <array>
#include <bit>
#include <utility>

namespace vatrel {
namespace {

constexpr char32_t firstOutsideBasicPlane = 0x10000;
constexpr char32_t highSurrogate = 0xD800;
constexpr char32_t lowSurrogate = 0xDC00;

/// By SQLSTATE or its beginning; the first that matches counts.
constexpr std::pair<std::string_view, int> numberByState[] = {
    {"23505", errors::duplicateKey},     // unique violation
    {"40", errors::databaseBusy},        // deadlock, serialization failure
    {"55P03", errors::databaseBusy},     // the lock wait ran out
    {"28", errors::loginRejected},       // invalid authorization
    {"IM002", errors::databaseNotFound}, // no such data source
    {"08", errors::connectionFailed},    // connection exception
    {"57P", errors::connectionFailed},   // the server is shutting down
    {"42P01", errors::unknownTable},     // undefined table
    {"42703", errors::unknownField},     // undefined column
    {"22001", errors::textTooLong},      // right truncation
    {"22003", errors::overflow},         // number out of range
    {"XX001", errors::damagedDatabase},  // data corrupted
    {"XX002", errors::damagedDatabase},  // index corrupted
};

int errorNumber(std::string_view state, std::string_view message) {
    // PostgreSQL's driver has one state for every failure to connect; only the words differ.
    if (state == "08001" && (containsText(message, "password") || containsText(message, "authent")))
        return errors::loginRejected;
    for (const auto& [beginning, number] : numberByState) {
        if (state.starts_with(beginning))
            return number;
    }
    return errors::databaseFailure;
}

/// The driver gives no state of its own to a connection lost while a statement is being prepared.
bool isDead(SQLHANDLE connection) {
    SQLUINTEGER dead = SQL_CD_FALSE;
    SQLGetConnectAttr(connection, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
    return dead == SQL_CD_TRUE;
}

} // namespace

OdbcHandle newEnvironment() {
    OdbcHandle environment{SQL_HANDLE_ENV, nullptr};
    environment.check(
        SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION, asAttribute(SQL_OV_ODBC3), 0));
    return environment;
}

OdbcHandle::OdbcHandle(SQLSMALLINT type, const OdbcHandle* parent) : handle_{nullptr, Free{type}} {
    SQLHANDLE handle = nullptr;
    const SQLRETURN outcome = SQLAllocHandle(type, parent ? parent->get() : nullptr, &handle);
    if (parent)
        parent->check(outcome);
    if (!handle)
        throw engineError(errors::connectionFailed, "ODBC");
    handle_.reset(handle);
    if (type == SQL_HANDLE_STMT && parent)
        connection_ = parent->get();
}

void OdbcHandle::check(SQLRETURN outcome) const {
    // "No data" is an UPDATE or DELETE that met no row, or the end of a result.
    if (SQL_SUCCEEDED(outcome) || outcome == SQL_NO_DATA)
        return;
    std::array<SQLCHAR, SQL_SQLSTATE_SIZE + 1> state{};
    std::array<SQLCHAR, 2048> message{};
    SQLINTEGER nativeError = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(handle_.get_deleter().type, get(), 1, state.data(), &nativeError, message.data(),
                  message.size(), &length);
    const std::string_view text = reinterpret_cast<const char*>(message.data());
    if (connection_ && isDead(connection_))
        throw engineError(errors::connectionFailed, text);
    throw engineError(errorNumber(reinterpret_cast<const char*>(state.data()), text), text);
}

WideText toWide(std::string_view text) {
    checkStorable(text);
    WideText wide;
    wide.reserve(text.size() + 1); // never a null pointer, which the driver would take for NULL
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at++]);
        const int length = std::countl_one(lead);
        char32_t code = lead & (0x7FU >> length);
        for (int following = 1; following < length; ++following)
            code = code << 6 | (static_cast<unsigned char>(text[at++]) & 0x3FU);
        if (code >= firstOutsideBasicPlane) {
            code -= firstOutsideBasicPlane;
            wide.push_back(static_cast<SQLWCHAR>(highSurrogate + (code >> 10)));
            code = lowSurrogate + (code & 0x3FF);
        }
        wide.push_back(static_cast<SQLWCHAR>(code));
    }
    return wide;
}

std::string fromWide(std::span<const SQLWCHAR> text) {
    std::string narrow;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t code = text[at];
        if (code >= highSurrogate && code < lowSurrogate && at + 1 < text.size())
            code = firstOutsideBasicPlane + ((code & 0x3FF) << 10 | (text[++at] & 0x3FFU));
        appendUtf8(narrow, code);
    }
    return narrow;
}

} // namespace vatrel
