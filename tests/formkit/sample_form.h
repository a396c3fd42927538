#pragma once

#include "desktop/colori.h"
#include "formkit/carica_form.h"
#include "formkit/form_rows.h"
#include "support/company.h"
#include "support/gui/widgets.h"

#include <QPlainTextEdit>
#include <gmock/gmock.h>

namespace vatrel::testing {

/// A task form with one row of each kind.
class SampleForm : public Form {
public:
    static constexpr int da = 10, a = 20, causale = 30, fornitore = 40, file = 50;

    explicit SampleForm(FormKit& kit) : Form{kit, "frmProva", "Prova"} {
        FormRows rows{*this};
        rows.heading("Questo programma effettua il caricamento dei movimenti contabili provenienti "
                     "da file estratti dalle paghe.");
        rows.row("Data documento da:").date(da).label("a:").date(a);
        rows.row("Causale & tipo:")
            .code(causale, {.tipo = TipoCodice::Causale, .filtro = "TipoCausale = 'A'"});
        rows.row("Codice Fornitore:").account(fornitore, TipoPartita::fornitore);
        rows.row("Carico dal file:").wideText(file);
        note = new QPlainTextEdit{this};
        note->setObjectName("txt");
        rows.row("Note:").add(*note, 1);
        carica = &rows.button("&Carica", [this] { run(); });
        annulla = &rows.button("&Annulla", [this] { Unload(); });
    }

    bool isTaskForm() const override { return true; }

    QPlainTextEdit* note;
    QPushButton* carica;
    QPushButton* annulla;
    std::function<void()> run = [] {};
    bool refuses = false;

protected:
    void Form_Load() override {
        InizioCaricaForm(*this);
        FineCaricaForm(*this);
    }
    bool Form_QueryUnload() override { return !refuses; }
};

/// The sample form over a company, not yet loaded.
struct Workbench {
    explicit Workbench(Engine engine = Engine::Sqlite) : company{engine} {
        context.gdRisVidGenerale = 1;
    }

    Company company;
    Context& context = company.context;
    FormKit kit{context};
    SampleForm form{kit};
};

} // namespace vatrel::testing
