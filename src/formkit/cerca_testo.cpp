#include "formkit/cerca_testo.h"

#include "desktop/qt_text.h"
#include "formkit/casella_testo.h"
#include "formkit/qt_user_interface.h"
#include "platform/text.h"

namespace vatrel {
namespace {

struct Passo {
    bool indietro = false;
    bool dallaSelezione = false; ///< else through the whole text
    bool sostituisci = false;
};

/// False when the user gives no answer, which leaves the previous one.
bool Chiedi(const std::string& domanda, QString& risposta) {
    const std::string testo = InputBox({.domanda = domanda, .predefinito = risposta.toStdString()});
    if (IsVuoto(testo))
        return false;
    risposta = toQt(testo);
    return true;
}

void SostituisciSelezione(CasellaTesto& casella, const QString& sostituto) {
    const qsizetype inizio = casella.SelStart();
    casella.Scrivi(sostituto);
    casella.Seleziona(inizio, sostituto.size());
}

/// Negative when the text is not found.
qsizetype Posizione(const CasellaTesto& casella, const StatoTastiera& stato, const Passo& passo) {
    const QString testo = casella.Text();
    if (passo.indietro) {
        const QString prima = passo.dallaSelezione ? testo.left(casella.SelStart()) : testo;
        return prima.lastIndexOf(stato.daCercare, stato.confronto);
    }
    const qsizetype da = passo.dallaSelezione ? casella.SelStart() + 1 : 0;
    return testo.indexOf(stato.daCercare, da, stato.confronto);
}

void Esegui(FormKit& kit, CasellaTesto& casella, Passo passo) {
    const StatoTastiera& stato = kit.tastiera;
    // An occurrence that is selected already is the one to replace; the next is only selected.
    if (passo.sostituisci && casella.SelText().compare(stato.daCercare, Qt::CaseInsensitive) == 0) {
        SostituisciSelezione(casella, stato.sostituto);
        passo.sostituisci = false;
        passo.dallaSelezione = true;
    }
    const qsizetype posizione = Posizione(casella, stato, passo);
    if (posizione < 0) {
        kit.context.user.MsgBox({.testo = "Testo non trovato"});
        return;
    }
    casella.Seleziona(posizione, stato.daCercare.size());
    if (passo.sostituisci)
        SostituisciSelezione(casella, stato.sostituto);
}

} // namespace

bool CercaESostituisci(Form& form, Tasto tasto) {
    StatoTastiera& stato = form.kit().tastiera;
    const bool conShift = (tasto.shift & tasti::Shift) != 0;
    if (tasto.codice == tasti::WindowsDestro)
        stato.confronto = conShift ? Qt::CaseSensitive : Qt::CaseInsensitive;

    auto casella = CasellaTesto::di(form.focusWidget());
    if (!casella)
        return false;

    switch (tasto.codice) {
    case 'F':
    case 'S': {
        const bool sostituisci = tasto.codice == 'S';
        if (Chiedi("Stringa da cercare", stato.daCercare) &&
            (!sostituisci || Chiedi("Sostituire con", stato.sostituto)))
            Esegui(form.kit(), *casella, {.indietro = conShift, .sostituisci = sostituisci});
        return true;
    }
    case tasti::PaginaSu:
    case tasti::PaginaGiu:
        if (!stato.daCercare.isEmpty())
            Esegui(form.kit(), *casella,
                   {.indietro = tasto.codice == tasti::PaginaSu,
                    .dallaSelezione = true,
                    .sostituisci = conShift});
        return true;
    default:
        return false;
    }
}

} // namespace vatrel
