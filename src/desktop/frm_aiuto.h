#pragma once

#include "context/context.h"
#include "desktop/ricerca.h"

#include <QDialog>

#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QTableView;

namespace vatrel {

class ElencoCodici;

/// A code that the user picked.
struct CodiceScelto {
    std::string codice;
    std::string descrizione;
};

/// The look-up window: a list that narrows as one types; Enter chooses, Esc leaves. It is modal.
class frmAiuto : public QDialog {
public:
    explicit frmAiuto(Context& context);

    double odRisVid = 1; ///< the screen ratio
    /// When locked, the typed text opens with the caret at this position instead of selected.
    bool obLockSpostaCurs = false;
    int oiSpostaCurs = 0;

    /// Shows the list on behalf of a form and waits for the user.
    std::optional<CodiceScelto> Scegli(ElencoCodici& elenco, QWidget& form);

    /// The form that the open window serves; null while it is closed.
    QWidget* ofrmAttiva() const { return formServita_; }

    void SetFocus();
    /// Leaves the look-up without a choice.
    void HideFrm();
    void ChiudiAiuto() { HideFrm(); }
    /// "Aggiorna" reads the list again, since another program may have changed the table.
    void ButtonComando(std::string_view comando);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void arrange();
    void narrow();
    void showRows(int current);
    void showImage();
    void choose();

    Context& context_;
    ElencoCodici* elenco_ = nullptr;
    QWidget* formServita_ = nullptr;
    QWidget* content_ = nullptr;
    QLineEdit* txtCerca_ = nullptr;
    QTableView* griglia_ = nullptr;
    QLabel* labConteggio_ = nullptr;
    QLabel* immagine_ = nullptr;
};

} // namespace vatrel
