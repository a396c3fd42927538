#include "formkit/form_rows.h"

#include "formkit/campi.h"
#include "formkit/codici.h"
#include "formkit/labels.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QToolButton>

#include <utility>

namespace vatrel {
namespace {

// Widths in characters. Dates, codes and accounts share one, so that their columns line up.
constexpr int codeWidth = 10;
constexpr int wideTextWidth = 36;
constexpr int headingWidth = 70;

// Lengths in pixels, before the screen ratio.
constexpr int margin = 14;
constexpr int gap = 7;
constexpr int footButtonWidth = 96;

} // namespace

FormRows::FormRows(Form& form) : form_{form}, grid_{new QGridLayout}, foot_{new QHBoxLayout} {
    auto* page = new QVBoxLayout{&form};
    page->setContentsMargins(margin, margin, margin, margin);
    page->setSpacing(margin);
    page->addLayout(grid_);
    page->addStretch(1);
    page->addLayout(foot_);

    grid_->setSpacing(gap);
    grid_->setColumnStretch(1, 1);
    foot_->setSpacing(gap);
    foot_->addStretch(1);
}

QLabel& FormRows::heading(std::string_view text) {
    auto* label = new ParagraphLabel{form_, text, headingWidth};
    label->setContentsMargins(0, 0, 0, gap);
    add(*label);
    return *label;
}

FormRows::Row FormRows::row(std::string_view caption) {
    const int line = grid_->rowCount();
    auto* controls = new QHBoxLayout;
    controls->setSpacing(gap);
    controls->addStretch(); // keeps the controls on the left when none of them stretches
    grid_->addWidget(&form_.newLabel(caption), line, 0);
    grid_->addLayout(controls, line, 1);
    return {form_, *controls};
}

void FormRows::add(QWidget& control) {
    grid_->addWidget(&control, grid_->rowCount(), 0, 1, 2);
}

QPushButton& FormRows::button(std::string_view caption, std::function<void()> click) {
    QPushButton& button = form_.newButton(caption, std::move(click));
    button.setMinimumWidth(std::max(footButtonWidth, button.sizeHint().width() + gap));
    foot_->addWidget(&button);
    return button;
}

FormRows::Row& FormRows::Row::text(int index, int characters) {
    return add(form_.newField(index, characters));
}

FormRows::Row& FormRows::Row::wideText(int index) {
    TextBox& field = form_.newField(index, wideTextWidth);
    field.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return add(field, 1);
}

FormRows::Row& FormRows::Row::date(int index) {
    TextBox& field = form_.newField(index, codeWidth);
    field.check = [&form = form_, &field] { ControllaData(form, field); };
    return add(field);
}

TextBox& FormRows::Row::codeField(int index, const Codici& codici) {
    text(index, codeWidth).lookUpButton(index).add(form_.newDescription(index), 1);
    TextBox& field = form_.txt(index);
    field.lookUp = [&form = form_, index, codici](int tasto) {
        ApriHelp(form, index, {.codici = codici, .tasto = tasto});
    };
    return field;
}

FormRows::Row& FormRows::Row::code(int index, const Codici& codici,
                                   std::string_view campoDescrizione) {
    const RichiestaDecod richiesta{.codici = codici,
                                   .campoDescrizione = std::string{campoDescrizione}};
    codeField(index, codici).check = [&form = form_, index, richiesta] {
        DecodCampo(form, index, richiesta);
    };
    return *this;
}

FormRows::Row& FormRows::Row::account(int index, std::string_view tipoPartita) {
    const Codici conti{.tipo = TipoCodice::Conto, .selettore = std::string{tipoPartita}};
    codeField(index, conti).check = [&form = form_, index, conti] {
        DecodContoTxt(form, index, conti.selettore);
    };
    return *this;
}

FormRows::Row& FormRows::Row::lookUpButton(int index) {
    auto* button = new QToolButton{&form_};
    button->setObjectName(QString{"ComHlp%1"}.arg(index));
    button->setText("...");
    button->setFocusPolicy(Qt::NoFocus); // the keyboard has F2
    QObject::connect(button, &QToolButton::clicked, &form_,
                     [&form = form_, index] { form.guarded([&] { form.ComHlp_Click(index); }); });
    return add(*button);
}

FormRows::Row& FormRows::Row::label(std::string_view text) {
    return add(form_.newLabel(text));
}

FormRows::Row& FormRows::Row::button(std::string_view caption, std::function<void()> click) {
    return add(form_.newButton(caption, std::move(click)));
}

FormRows::Row& FormRows::Row::add(QWidget& control, int stretch) {
    layout_.insertWidget(layout_.count() - 1, &control, stretch);
    return *this;
}

} // namespace vatrel
