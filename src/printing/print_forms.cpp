#include "printing/print_forms.h"

#include "formkit/codici.h"
#include "formkit/form_rows.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStyle>

namespace vatrel {

FormStampa::FormStampa(FormKit& kit, std::string_view name, std::string_view caption)
    : Form{kit, name, caption} {
    KeyPreview = true;
}

void FormStampa::Form_Load() {
    osRisVidKey = "StaVid";
    AdattaRisVid(*this, {.esclusi = esclusi_});
}

FrmSceltaStam::FrmSceltaStam(FormKit& kit)
    : FormStampa{kit, "FrmSceltaStam", "Destinazione Stampa"} {
    FormRows rows{*this};
    rows.row("Invia per e-mail al conto:")
        .text(txtContoEmail, 12)
        .lookUpButton(txtContoEmail)
        .add(newDescription(txtContoEmail), 1);
    txt(txtContoEmail).lookUp = [this](int tasto) {
        ApriHelp(*this, txtContoEmail,
                 {.codici = {.tipo = TipoCodice::Conto, .selettore = "x1"}, .tasto = tasto});
    };
    rows.button("&Chiudi", [this] { Unload(); });
}

FrmVStampa::FrmVStampa(FormKit& kit) : FormStampa{kit, "FrmVStampa", "Stampa a Video"} {
    auto* pagina = new QScrollArea{this};
    pagina->setBackgroundRole(QPalette::Base);
    pagina->setMinimumSize(480, 320);

    FormRows rows{*this};
    rows.add(*pagina);
    rows.button("&Chiudi", [this] { Unload(); });
}

frmStampaInCorso::frmStampaInCorso(FormKit& kit)
    : FormStampa{kit, "frmStampaInCorso", "Stampa in corso"}, picStampa{newLabel("")} {
    constexpr QSize lato{32, 32};
    picStampa.setFixedSize(lato);
    picStampa.setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(lato));
    esclusi_.push_back({.controllo = &picStampa, .tieniDimensioni = true});

    auto* riga = new QHBoxLayout{this};
    riga->addWidget(&picStampa);
    riga->addWidget(&newLabel("Stampa in corso, attendere..."), 1);
}

} // namespace vatrel
