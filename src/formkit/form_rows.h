#pragma once

#include "desktop/ricerca.h"
#include "formkit/form.h"

#include <functional>
#include <string_view>

class QBoxLayout;
class QGridLayout;

namespace vatrel {

/// Lays a form out as rows, captions on the left and fields aligned, with the buttons at the foot.
/// The tab order is that of the declarations.
///
///     FormRows rows{*this};
///     rows.heading("Caricamento in Prima Nota di fatture fornitore");
///     rows.row("Data documento da:").date(20).label("a:").date(30);
///     rows.row("Causale:").code(35, {.tipo = TipoCodice::Causale, .filtro = "TipoCausale = 'A'"});
///     rows.row("Codice Fornitore:").account(70, TipoPartita::fornitore);
///     rows.row("Carico dal file:").wideText(50).button("Cambia", [this] { ComOpz_Click(); });
///     rows.button("&Annulla", [this] { Unload(); });
class FormRows {
public:
    /// The controls of one row, from left to right.
    class Row {
    public:
        Row& text(int index, int characters);
        /// A field that takes all the room left, for the name of a file.
        Row& wideText(int index);
        /// Checked with ControllaData when it is left.
        Row& date(int index);
        /// A field, its look-up button and lab(index); decoded with DecodCampo when it is left.
        Row& code(int index, const Codici& codici, std::string_view campoDescrizione = {});
        /// The same for an account of one kind, with DecodContoTxt.
        Row& account(int index, std::string_view tipoPartita);
        /// The "..." button alone, which acts as F2 on txt(index).
        Row& lookUpButton(int index);

        Row& label(std::string_view text);
        Row& button(std::string_view caption, std::function<void()> click);
        /// Any other control; with a stretch it shares the room left.
        Row& add(QWidget& control, int stretch = 0);

    private:
        friend class FormRows;
        Row(Form& form, QBoxLayout& layout) : form_{form}, layout_{layout} {}

        TextBox& codeField(int index, const Codici& codici);

        Form& form_;
        QBoxLayout& layout_;
    };

    explicit FormRows(Form& form);

    /// A text across the form, wrapped to its width.
    QLabel& heading(std::string_view text);
    Row row(std::string_view caption);
    /// A control across the form.
    void add(QWidget& control);
    /// The next button of the foot.
    QPushButton& button(std::string_view caption, std::function<void()> click);

private:
    Form& form_;
    QGridLayout* grid_;
    QBoxLayout* foot_;
};

} // namespace vatrel
