#pragma once

#include "formkit/form_rows.h"
#include "frame/programma.h"
#include "support/company.h"
#include "support/gui/widgets.h"

#include <functional>
#include <string>

namespace vatrel::testing {

/// A task form whose run is whatever the test gives it.
class frmProva : public TaskForm {
public:
    static constexpr std::string_view nome = "frmProva";

    explicit frmProva(Frame& frame, std::string_view name = nome) : TaskForm{frame, name, "Prova"} {
        FormRows rows{*this};
        rows.row("Causale:").code(10, {.tipo = TipoCodice::Causale});
        setRunButton(rows.button("&Conferma", [this] { runExclusively(work); }));
        rows.button("&Annulla", [this] { Unload(); });
    }

    using TaskForm::runExclusively;
    std::function<void()> work;
};

class frmAltra : public frmProva {
public:
    static constexpr std::string_view nome = "frmAltra";
    explicit frmAltra(Frame& frame) : frmProva{frame, nome} {}
};

class frmGuasta : public frmProva {
public:
    static constexpr std::string_view nome = "frmGuasta";
    explicit frmGuasta(Frame& frame) : frmProva{frame, nome} {}

private:
    void Carica() override { throw Error{errors::typeMismatch, "Tipo non corrispondente"}; }
};

/// A company as the program finds it when it starts: named by the menu and the ini, and not open.
class Installation : public Company {
public:
    explicit Installation(Engine engine = Engine::Sqlite) : Company{engine} {
        context.ggDb.ChiudiDatabase();
        context.ggDbComune.ChiudiDatabase();
        context.gsFileIni.clear();
        menu.values["NomeDBAzie"] = ditta.address().name;
        writeIni();
    }

    FormKit kit{context};
    Programma program{kit, {tipoForm<frmProva>, tipoForm<frmAltra>, tipoForm<frmGuasta>}};

    /// A working ini, with these lines in the section [Parametri Generali] and after it.
    void writeIni(const std::string& more = {}) {
        folder.write("Pelvar.ini", "[Menu]\nNomeDB=" + comune.address().name +
                                       "\n[Parametri Generali]\nOrdIniDBase=\n" + more);
    }

    bool start(const std::string& switches = "/M MENU /P PRG SEC /F frmProva") {
        return program.AvvioProgramma(switches, {.numero = 46});
    }

    std::string send(const std::string& word, ParametroMenu parameter = {},
                     const std::string& keySec = {}) {
        return menu.gestore({"MENU", keySec, word, std::move(parameter)}).text();
    }

    frmProva& form(std::string_view name = frmProva::nome) const {
        return dynamic_cast<frmProva&>(kit.Forms[kit.Forms.IndiceForm(name).value()]);
    }

    /// No form is left, and no database open.
    bool ended() const {
        return kit.Forms.Count() == 0 && !context.ggDb.isOpen() && !context.ggDbComune.isOpen();
    }
    bool endsByItself() const {
        return eventually([this] { return ended(); });
    }
};

} // namespace vatrel::testing
