#include "platform/database/driver.h"

#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace vatrel {
namespace {

std::string_view meaningOf(int number) {
    switch (number) {
    case errors::duplicateKey:
        return "Chiave duplicata";
    case errors::databaseBusy:
        return "Dati bloccati da un altro utente";
    case errors::databaseNotFound:
        return "Database non trovato";
    case errors::damagedDatabase:
        return "Database danneggiato";
    case errors::loginRejected:
        return "Accesso al database rifiutato";
    case errors::connectionFailed:
        return "Connessione al database non disponibile";
    case errors::unknownTable:
        return "Tabella non trovata";
    case errors::unknownField:
        return "Campo non trovato";
    case errors::textTooLong:
        return "Testo troppo lungo";
    default:
        return "Operazione rifiutata dal database";
    }
}

std::size_t declaredLength(std::string_view type) {
    std::size_t length = 0;
    if (const auto open = type.find('('); open != std::string_view::npos)
        std::from_chars(type.data() + open + 1, type.data() + type.size(), length);
    return length;
}

} // namespace

Column declaredColumn(std::string name, std::string_view declaredType) {
    const auto is = [&](std::string_view word) { return startsWithText(declaredType, word); };
    Column column{.name = std::move(name)};
    if (is("SMALLINT") || is("INT") || is("BIGINT")) {
        column.type = ColumnType::Integer;
        column.bits = is("SMALLINT") ? 16 : is("BIGINT") ? 64 : 32;
    } else if (is("DOUBLE") || is("REAL") || is("FLOAT")) {
        column.type = ColumnType::Real;
    } else if (is("DECIMAL") || is("NUMERIC")) {
        column.type = ColumnType::Amount;
    } else if (is("TIMESTAMP") || is("DATETIME")) {
        column.type = ColumnType::Timestamp;
    } else if (is("DATE")) {
        column.type = ColumnType::Date;
    } else {
        column.maxLength = declaredLength(declaredType);
    }
    return column;
}

std::optional<Table> tableFromCatalogue(const TabrixRecordset& catalogue) {
    if (catalogue.Vuoto())
        return std::nullopt;
    std::vector<Column> columns;
    std::vector<std::size_t> primaryKey;
    for (const Record& row : catalogue) {
        if (const auto position = static_cast<std::size_t>(row.LeggiCampo<int>("keyPosition"))) {
            primaryKey.resize(std::max(primaryKey.size(), position));
            primaryKey[position - 1] = columns.size();
        }
        columns.push_back(
            declaredColumn(row.LeggiCampo("columnName"), row.LeggiCampo("declaredType")));
    }
    return Table{catalogue.LeggiCampo("tableName"), std::move(columns), std::move(primaryKey)};
}

bool survivesStorage(Currency amount) {
    constexpr std::int64_t fifteenDigits = 1'000'000'000'000'000;
    const std::int64_t scaled = amount.scaled();
    return (-fifteenDigits < scaled && scaled < fifteenDigits) || scaled % Currency::scale == 0 ||
           Currency::fromDouble(amount.toDouble()) == amount;
}

bool isStorable(std::string_view text) {
    const auto isPlain = [](unsigned char byte) { return byte != 0 && byte < 0x80; };
    return std::ranges::all_of(text, isPlain) ||
           (text.find('\0') == std::string_view::npos && isValidUtf8(text));
}

void checkStorable(std::string_view text) {
    if (!isStorable(text))
        throw Error{errors::typeMismatch, "Il testo contiene caratteri non validi"};
}

Value readStoredText(std::string_view text, ColumnType type) {
    if (type == ColumnType::Date || type == ColumnType::Timestamp) {
        if (const auto time = Timestamp::fromIso(text))
            return type == ColumnType::Date ? Value{time->date} : Value{*time};
    }
    return text;
}

bool altersTables(std::string_view sql) {
    return sql.starts_with("ALTER ") || sql.starts_with("DROP ");
}

bool isSavepointStatement(std::string_view sql) {
    return startsWithText(sql, "SAVEPOINT ") || startsWithText(sql, "RELEASE ") ||
           startsWithText(sql, "ROLLBACK TO ");
}

Error engineError(int number, std::string_view engineText) {
    return Error{number, concat(meaningOf(number), ": ", maskPasswords(trim(engineText)))};
}

Error lostTransactionError(const Error& cause) {
    // Never the cause's own number: a caller would take a duplicate key as a reason to try again.
    return Error{errors::databaseFailure, "Transazione annullata. " + cause.description()};
}

Error parameterCountError(std::string_view sql) {
    return Error{errors::invalidCall, concat("Numero di parametri errato: ", sql)};
}

} // namespace vatrel
