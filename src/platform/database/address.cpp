#include "platform/database/connection.h"
#include "platform/database/driver.h"
#include "platform/ini_file.h"
#include "platform/text.h"

#include <algorithm>

namespace vatrel {
namespace {

constexpr std::string_view odbcPrefix = "ODBC;";

bool isConnectString(std::string_view name) {
    return startsWithText(name, odbcPrefix);
}

/// Braces keep a value from ending its attribute and starting another.
std::string attribute(std::string_view keyword, std::string_view value,
                      std::string_view specialCharacters = ";{}") {
    if (value.find_first_of(specialCharacters) == std::string_view::npos)
        return concat(keyword, "=", value);
    return concat(keyword, "={", SostituisciSegnaposti(value, {{"}", "}}"}}), "}");
}

std::string credentials(const DatabaseAddress& address) {
    if (IsVuoto(address.user))
        return {};
    const std::string user = attribute("UID", address.user);
    // Outside braces, PostgreSQL's driver takes "+" and "%" in a password for escapes.
    return address.password.empty() ? user
                                    : user + ";" + attribute("PWD", address.password, ";{}+%");
}

bool namesPassword(std::string_view beforeEquals) {
    const std::string keyword = trim(beforeEquals);
    return endsWithText(keyword, "PWD") || endsWithText(keyword, "Password");
}

/// Where the attribute value that begins at `start` ends. Inside braces "}}" stands for "}".
std::size_t endOfValue(std::string_view text, std::size_t start) {
    std::size_t position = text.find_first_not_of(' ', start);
    if (position != std::string_view::npos && text[position] == '{') {
        position = text.find('}', position);
        while (position != std::string_view::npos && text.substr(position).starts_with("}}"))
            position = text.find('}', position + 2);
    }
    return std::min(text.find_first_of(";\r\n", position), text.size());
}

std::string withoutBraces(const std::string& value) {
    if (!value.starts_with('{') || !value.ends_with('}'))
        return value;
    return SostituisciSegnaposti(value.substr(1, value.size() - 2), {{"}}", "}"}});
}

std::string attributesInDsnFile(const std::string& file) {
    std::string attributes;
    for (const auto& [keyword, value] : LeggiSezioneIni("ODBC", file))
        attributes += attribute(keyword, withoutBraces(value)) + ";";
    if (attributes.empty())
        throw engineError(errors::databaseNotFound, file);
    return attributes;
}

/// A ".dsn" file is read here: the driver manager, in doing so, would drop the braces that protect
/// user and password. Its attributes come first, so that the string's own hold over them.
std::string withDsnFileRead(std::string_view attributes) {
    for (std::size_t start = 0; start < attributes.size();) {
        const std::size_t equals = attributes.find('=', start);
        if (equals == std::string_view::npos)
            break;
        const std::size_t end = endOfValue(attributes, equals + 1);
        const std::size_t next = std::min(end + 1, attributes.size());
        if (sameText(trim(attributes.substr(start, equals - start)), "FileDSN")) {
            const std::string file = trim(attributes.substr(equals + 1, end - equals - 1));
            return concat(attributesInDsnFile(withoutBraces(file)), attributes.substr(0, start),
                          attributes.substr(next));
        }
        start = next;
    }
    return std::string{attributes};
}

} // namespace

bool EConnessioneOdbc(std::string_view nome) {
    return !EFileDb(nome) || endsWithText(nome, ".dsn");
}

bool EFileDb(std::string_view nome) {
    return nome.find('.') != std::string_view::npos && !isConnectString(nome);
}

std::string odbcConnectString(const DatabaseAddress& address) {
    std::string text = address.name;
    if (!isConnectString(text))
        text = concat(odbcPrefix, attribute(EFileDb(text) ? "FIleDSN" : "DSN", text), ";",
                      credentials(address));

    std::string further = trim(address.connect);
    if (isConnectString(further))
        further.erase(0, odbcPrefix.size());
    if (!further.empty() && !text.ends_with(';'))
        text += ';';
    return text + further;
}

std::string maskPasswords(std::string_view text) {
    std::string masked;
    for (auto equals = text.find('='); equals != std::string_view::npos; equals = text.find('=')) {
        masked += text.substr(0, equals + 1);
        const bool secret = namesPassword(text.substr(0, equals));
        if (secret)
            masked += "***";
        text.remove_prefix(secret ? endOfValue(text, equals + 1) : equals + 1);
    }
    return masked.append(text);
}

std::unique_ptr<Connection> openConnection(const DatabaseAddress& address) {
    if (!EConnessioneOdbc(address.name))
        return openSqlite(address.name);
    return openOdbc(withDsnFileRead(odbcConnectString(address).substr(odbcPrefix.size())));
}

} // namespace vatrel
