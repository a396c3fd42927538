#include "menu/menu_values.h"

#include "platform/date.h"
#include "platform/ini_file.h"
#include "platform/menu_client.h"

#include <pwd.h>
#include <unistd.h>

namespace vatrel {
namespace {

std::string loginName() {
    const passwd* account = ::getpwuid(::getuid());
    return account != nullptr ? account->pw_name : "";
}

} // namespace

MenuValues::MenuValues(const std::string& file) {
    for (const auto& [name, value] : LeggiSezioneIni("Valori", file)) {
        if (!isOneOf(name, {"SqlPwd", "PwdDbAzie", "AccMenuPwd"}))
            values_.emplace(name, value);
    }
    const auto byDefault = [this](const std::string& name, const std::string& value) {
        if (IsVuoto(get(name)))
            set(name, value);
    };
    byDefault("Utente", loginName());
    byDefault("DataLavoro", Timestamp::now().date.text());
    byDefault("CodiceProgramma", "46");
    set("MenuProcId", std::to_string(::getpid()));
}

std::string MenuValues::get(std::string_view name) const {
    const auto found = values_.find(name);
    if (found != values_.end())
        return found->second;
    return std::string{startsWithText(name, "Personal.") ? valorePersonaleAssente : ""};
}

} // namespace vatrel
