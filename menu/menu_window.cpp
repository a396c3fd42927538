#include "menu/menu_window.h"

#include "desktop/qt_text.h"
#include "platform/text.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace vatrel {
namespace {

struct MenuEntry {
    const char* form;
    const char* caption;
};

constexpr std::array<MenuEntry, 7> entries{{
    {"frmVatrel", "Contabilizzazione fatture e generazione scadenze"},
    {"frmConMoFat", "Trasferimento in contabilità dei movimenti"},
    {"frmCanMoSca", "Reintegro Fatture a stato di non contabilizzato e cancellazione scadenze"},
    {"frmCarMoFat", "Carico movimenti contabili"},
    {"frmCarZovPaghe", "Carico movimenti Paghe Zov"},
    {"frmCarFatFor", "Carico fatture Enel Distribuzione"},
    {"frmCarAgViag", "Carico movimenti Agenzia Viaggio"},
}};

/// The program answers a close that it refuses with a word of the protocol; its user reads why.
std::string refusal(const std::string& answer) {
    constexpr const char* notNow = "Il programma non può essere chiuso ora";
    if (sameText(answer, "No Chiudi"))
        return concat(notNow, " perché sta ancora lavorando o una sua finestra non si chiude. ",
                      "Riprovare più tardi.");
    if (sameText(answer, "Maschera Modal"))
        return concat(notNow, " perché una sua finestra attende una risposta. ",
                      "Rispondere e riprovare.");
    return concat(notNow, ": ", answer);
}

QLabel* plainLabel(const std::string& text, bool bold) {
    auto* label = new QLabel{toQt(text)};
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

MenuWindow::MenuWindow(MenuServer& server) : server_{server} {
    setWindowTitle("Menu Vatrel");
    auto* layout = new QVBoxLayout{this};
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(plainLabel(server.value("DescAzie"), true));
    layout->addWidget(plainLabel(
        concat("Utente ", server.value("Utente"), ", data di lavoro ", server.value("DataLavoro")),
        false));

    int number = 0;
    for (const MenuEntry& entry : entries) {
        auto* button = new QPushButton{toQt(concat("&", ++number, "   ", entry.caption))};
        button->setAutoDefault(true);
        button->setStyleSheet("text-align: left; padding: 7px 12px");
        connect(button, &QPushButton::clicked, this, [this, entry] { server_.launch(entry.form); });
        layout->addWidget(button);
    }

    server.events.showMessage = std::bind_front(&MenuWindow::showMessage, this);
    server.events.askLogin = std::bind_front(&MenuWindow::askLogin, this);
    server.events.comeForward = [this] {
        raise();
        activateWindow();
    };
    server.events.programEnded = [this](int exitCode) {
        exitCode_ = exitCode;
        finishIfIdle();
    };
}

MenuWindow::~MenuWindow() {
    server_.events = {};
}

void MenuWindow::runOnly(const std::string& form) {
    endsWithProgram_ = true;
    server_.launch(form);
}

void MenuWindow::closeEvent(QCloseEvent* event) {
    if (server_.isRunning()) {
        event->ignore();
        askProgramToEnd();
    } else {
        onFinished(exitCode_);
    }
}

void MenuWindow::askProgramToEnd() {
    const bool before = std::exchange(endsWithProgram_, true);
    server_.send({.psCom = "fine"}, [this, before](const std::optional<Value>& answer) {
        if (!answer) {
            // A program that does not answer is left to itself: it can do without its menu.
            onFinished(exitCode_);
        } else if (!IsVuoto(*answer)) {
            endsWithProgram_ = before;
            showMessage(refusal(answer->text()));
        }
    });
}

void MenuWindow::finishIfIdle() {
    if (endsWithProgram_ && !server_.isRunning() && openMessages_ == 0)
        close();
}

void MenuWindow::showMessage(const std::string& text) {
    auto* box = new QMessageBox{QMessageBox::Warning, windowTitle(), toQtLines(text), {}, this};
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    ++openMessages_;
    connect(box, &QDialog::finished, this, [this] {
        --openMessages_;
        finishIfIdle();
    });
    box->open();
}

std::optional<SqlLogin> MenuWindow::askLogin(const std::string& user) {
    QDialog dialog{this};
    dialog.setWindowTitle("Accesso al database");
    auto* name = new QLineEdit{toQt(user)};
    name->setMinimumWidth(name->fontMetrics().averageCharWidth() * 40);
    auto* password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton("&Conferma", QDialogButtonBox::AcceptRole);
    buttons->addButton("&Annulla", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QFormLayout{&dialog};
    layout->addRow("&Utente", name);
    layout->addRow("&Password", password);
    layout->addRow(buttons);
    (user.empty() ? name : password)->setFocus();

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return SqlLogin{name->text().toStdString(), password->text().toStdString()};
}

} // namespace vatrel
