#include "platform/database/recordset.h"

#include "platform/database/field_names.h"
#include "platform/error.h"

#include <utility>

namespace vatrel {

Record::Record(std::shared_ptr<const FieldNames> names, std::vector<Value> values)
    : names_{std::move(names)}, values_{std::move(values)} {}

const Value* Record::findField(std::string_view field) const {
    const auto position = names_->find(field);
    return position ? &values_[*position] : nullptr;
}

const Value& Record::ValoreCampo(std::string_view campo) const {
    if (const Value* value = findField(campo))
        return *value;
    throw Error{errors::unknownField, concat("Campo non trovato: ", campo)};
}

bool Record::hasField(std::string_view field) const {
    return findField(field) != nullptr;
}

TabrixRecordset::TabrixRecordset(std::shared_ptr<const FieldNames> names, std::vector<Record> rows)
    : rows_{std::move(rows)} {
    if (rows_.empty()) {
        std::vector<Value> nulls(names->size());
        emptyRow_.emplace(std::move(names), std::move(nulls));
    }
}

const Record& TabrixRecordset::PrimoRecord() const& {
    return emptyRow_ ? *emptyRow_ : rows_.front();
}

Record TabrixRecordset::PrimoRecord() && {
    return std::move(emptyRow_ ? *emptyRow_ : rows_.front());
}

} // namespace vatrel
