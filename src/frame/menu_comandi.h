#pragma once

#include "frame/frame.h"
#include "platform/menu_client.h"

#include <QTimer>

#include <deque>
#include <string>

namespace vatrel {

/// Carries out the menu's commands, for as long as it lives.
class scMenuComandiClie {
public:
    explicit scMenuComandiClie(Frame& frame);
    ~scMenuComandiClie();

    scMenuComandiClie(const scMenuComandiClie&) = delete;
    scMenuComandiClie& operator=(const scMenuComandiClie&) = delete;

    /// The commands that open a window are kept waiting while this is false: until the start-up has
    /// gone through, and while another of them is being carried out.
    bool pronto = false;

    // The last command received.
    std::string UltCom;
    std::string UltParam; ///< of an array, its first element
    ParametroMenu UltParamVar;

    /// Never raises. A command of another menu, and a word that is not known, answer "".
    Value EseguiComando(const ComandoMenu& comando);

private:
    Value Rispondi(const ComandoMenu& comando);
    std::string Fine();
    void PrepPassaA();

    void EseguiInAttesa();
    void Mostra(const ComandoMenu& comando);
    void RitornoA(const std::string& nome);

    Frame& frame_;
    Context& context_;
    std::deque<ComandoMenu> inAttesa_;
    QTimer riprova_;
};

} // namespace vatrel
