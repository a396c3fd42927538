#pragma once

#include "platform/text.h"

#include <map>
#include <string>
#include <string_view>

namespace vatrel {

/// The company parameters, global variables and personal values that the menu holds.
class MenuValues {
public:
    /// Reads the section [Valori] of the file. A password written there is not taken.
    explicit MenuValues(const std::string& file);

    std::string get(std::string_view name) const;
    /// For as long as the menu runs: the file is never written.
    void set(const std::string& name, const std::string& value) { values_[name] = value; }

private:
    std::map<std::string, std::string, TextLess> values_;
};

} // namespace vatrel
