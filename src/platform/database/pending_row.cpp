#include "platform/database/database.h"
#include "platform/database/table_statements.h"

#include <utility>

namespace vatrel {

PendingRow::PendingRow(TabrixDatabase& db, std::shared_ptr<TableStatements> table,
                       std::vector<Value> key)
    : db_{&db}, table_{std::move(table)}, key_{std::move(key)} {
    // With room for every column, what ValoreCampo gave stays in place while others are written.
    const std::size_t width = table_->table().columns().size();
    columns_.reserve(width);
    values_.reserve(width);
    places_.resize(width);
}

PendingRow& PendingRow::ScriviCampo(std::string_view campo, const Value& valore) {
    write(table_->column(campo), valore);
    return *this;
}

PendingRow& PendingRow::CopiaRecord(const Record& origine) {
    const std::vector<Column>& columns = table_->table().columns();
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (const Value* value = origine.findField(columns[column].name))
            write(column, *value);
    }
    return *this;
}

void PendingRow::write(std::size_t column, const Value& value) {
    Value converted = table_->convert(column, value);
    if (std::uint16_t& place = places_[column]; place != 0) {
        values_[place - 1U] = std::move(converted);
    } else {
        columns_.push_back(static_cast<ColumnList::value_type>(column));
        values_.push_back(std::move(converted));
        place = static_cast<std::uint16_t>(values_.size());
    }
}

const Value& PendingRow::ValoreCampo(std::string_view campo) const {
    static const Value null;
    const std::size_t place = places_[table_->column(campo)];
    return place == 0 ? null : values_[place - 1];
}

void PendingRow::Aggiorna() {
    if (key_.empty())
        insert();
    else
        update();
}

void PendingRow::insert() {
    if (db_->EseguiSql(table_->insert(columns_), values_) == 0)
        throw Error{errors::databaseFailure, "Record non inserito: " + table_->table().name()};
}

bool PendingRow::tryInsert() {
    if (!key_.empty())
        throw Error{errors::invalidCall, "Solo un record nuovo: " + table_->table().name()};
    return db_->EseguiSql(table_->insertUnlessTaken(columns_), values_) > 0;
}

void PendingRow::update() {
    std::vector<Value> parameters;
    parameters.reserve(values_.size() + key_.size());
    parameters.insert(parameters.end(), values_.begin(), values_.end());
    parameters.insert(parameters.end(), key_.begin(), key_.end());
    const int rows = columns_.empty() ? db_->ApriRs(table_->lock(), parameters).Conteggio()
                                      : db_->EseguiSql(table_->update(columns_), parameters);
    if (rows == 0)
        throw table_->rowGoneError(key_);
}

} // namespace vatrel
