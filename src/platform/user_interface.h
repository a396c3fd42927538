#pragma once

#include "platform/error.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// How code without windows speaks to the user.

namespace vatrel {

/// A request for the program's own message box. Lengths are twips.
struct Messaggio {
    std::string psLabel;
    std::string psCom1 = "&Ok";
    std::optional<std::string> pvCom2;
    std::optional<std::string> pvCom3; ///< shown only together with pvCom2
    std::optional<std::string> pvTitolo;
    int piLargForm = 80; ///< greatest width, in per cent of the screen
    bool pbSuona = false;
    int piLatiForm = 600;
    std::optional<double> pvFontSize;
    int piComDefault = 1;
    std::optional<int> pvWidthCom;
    bool pbSempreTxt = false;
};

enum class Icona { Nessuna, Stop, Domanda, Esclamazione };
enum class Pulsanti { Ok, OkAnnulla, SiNoAnnulla };
enum class Risposta { Ok, Annulla, Si, No };

/// A request for the system's standard message box.
struct MessaggioSistema {
    std::string testo;
    Icona icona = Icona::Nessuna;
    Pulsanti pulsanti = Pulsanti::Ok;
    std::optional<std::string> titolo;
};

/// The progress window of one run. It closes when this object ends, if not before.
class VelkAvanzamento {
public:
    virtual ~VelkAvanzamento() = default;

    /// Opens the window, or starts it afresh for the run's next phase.
    virtual void Avvia(std::string_view titolo, std::string_view testo) = 0;
    virtual void ImpostaTotale(int totale) = 0;
    /// An empty text keeps the one shown.
    virtual void Passo(int fatti, std::string_view testo) = 0;
    virtual void Termina() = 0;
};

/// No box may be shown while a transaction is open: it would hold up every other desk.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    /// The number of the button pressed, from 1; 0 when a box is already open.
    virtual int msgCom(const Messaggio& messaggio) = 0;
    virtual Risposta MsgBox(const MessaggioSistema& messaggio) = 0;

    /// Shows the hourglass or puts the pointer back. It does not nest.
    virtual void ImpostaPuntatore(bool attesa) = 0;

    virtual std::unique_ptr<VelkAvanzamento> NuovoAvanzamento() = 0;

    /// The error in the program's own box, between two texts.
    void MsgErrfrm(const Error& errore, std::string_view prima = {}, std::string_view dopo = {},
                   std::optional<std::string> titolo = {});

    /// The error in the system's box, between two texts.
    void MsgErrore(const Error& errore, std::string_view prima = {}, std::string_view dopo = {});
};

/// Shows the hourglass for as long as it lives.
class BusyPointer {
public:
    explicit BusyPointer(UserInterface& user) : user_{user} { user_.ImpostaPuntatore(true); }
    ~BusyPointer() { user_.ImpostaPuntatore(false); }

    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    UserInterface& user_;
};

} // namespace vatrel
