#pragma once

#include "platform/value.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vatrel {

/// The names of a result's fields, shared by all its rows.
class FieldNames;

/// One row of a result: a plain value that outlives its recordset and any commit.
/// Fields are named without regard to case, bare or as "Table.Field"; a bare name that a join
/// repeats means the first. A field that the statement did not select raises errors::unknownField.
class Record {
public:
    Record(std::shared_ptr<const FieldNames> names, std::vector<Value> values);

    /// The field as it is stored, NULL included.
    const Value& ValoreCampo(std::string_view campo) const;

    /// The field as a text, int, double, Currency or Date; NULL gives "", 0 or no date.
    template <typename T = std::string>
    auto LeggiCampo(std::string_view campo) const {
        const Value& valore = ValoreCampo(campo);
        if constexpr (std::is_same_v<T, std::string>)
            return valore.text();
        else if constexpr (std::is_same_v<T, int>)
            return valore.integer();
        else if constexpr (std::is_same_v<T, double>)
            return valore.number();
        else if constexpr (std::is_same_v<T, Currency>)
            return valore.amount();
        else if constexpr (std::is_same_v<T, Date>)
            return valore.date();
        else
            static_assert(sizeof(T) == 0, "no field has this type");
    }

    bool hasField(std::string_view field) const;
    /// The field, or null when the statement did not select it.
    const Value* findField(std::string_view field) const;

    /// The fields in the statement's order.
    const std::vector<Value>& values() const { return values_; }

private:
    std::shared_ptr<const FieldNames> names_;
    std::vector<Value> values_;
};

/// The rows of a statement, read whole when it is opened: it holds no lock and needs no closing.
class TabrixRecordset {
public:
    TabrixRecordset(std::shared_ptr<const FieldNames> names, std::vector<Record> rows);

    bool Vuoto() const { return rows_.empty(); }
    int Conteggio() const { return static_cast<int>(rows_.size()); }

    /// The first row; of an empty result, a row whose fields are all NULL.
    const Record& PrimoRecord() const&;
    Record PrimoRecord() &&;

    /// The fields of the first row.
    const Value& ValoreCampo(std::string_view campo) const {
        return PrimoRecord().ValoreCampo(campo);
    }
    template <typename T = std::string>
    auto LeggiCampo(std::string_view campo) const {
        return PrimoRecord().LeggiCampo<T>(campo);
    }

    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

private:
    std::vector<Record> rows_;
    std::optional<Record> emptyRow_;
};

} // namespace vatrel
