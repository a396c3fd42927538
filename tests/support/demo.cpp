#include "support/demo.h"

#include "platform/ini_file.h"

namespace vatrel::testing {

DemoCompany::DemoCompany(Engine engine) : Company{engine} {
    db().EseguiSql("DELETE FROM Monete"); // the demo brings its own
    ditta.load(sourcePath("demo/ditta.sql"));
    for (const auto& [name, value] : LeggiSezioneIni("Valori", sourcePath("demo/menu.ini")))
        menu.values[name] = value;
    reloadSettings();
}

} // namespace vatrel::testing
