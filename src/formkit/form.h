#pragma once

#include "desktop/tasto.h"
#include "formkit/form_kit.h"
#include "formkit/text_box.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace vatrel {

/// A window of the program. Its constructor declares the controls (see FormRows), Form_Load fills
/// them. Whoever made a form owns it: unloading hides it and takes it off the list of loaded forms
/// but destroys nothing, so a handler may unload its own form. To open it again, make a new one.
///
/// The handlers below run under `guarded`, all but Form_Load, whose error reaches the caller of
/// Load.
class Form : public QWidget {
public:
    Form(FormKit& kit, std::string_view name, std::string_view caption);
    ~Form() override;

    FormKit& kit() const { return kit_; }
    Context& context() const { return kit_.context; }

    std::string Name() const { return objectName().toStdString(); }
    std::string Caption() const { return windowTitle().toStdString(); }
    void SetCaption(std::string_view caption);

    std::string osKeySec;    ///< the secondary program key under which the form runs
    std::string osParam;     ///< the launch switches
    bool oiAbilRW = true;    ///< false when they ask for a read-only form
    std::string osRisVidKey; ///< the ini key of the screen ratio, when not that of the program
    double odRisVidVal = 1;  ///< the ratio applied
    int oiNoHelp = 0;        ///< above 0, the form is hidden when a look-up opens
    bool KeyPreview = false; ///< Form_KeyDown and Form_KeyPress see the keys before the controls

    /// Does nothing when the form is loaded already.
    void Load();
    /// False when the form refuses. The window's close button does the same.
    bool Unload();
    bool isLoaded() const { return loaded_; }

    /// Loads the form if need be and shows it, the first time in the middle of the screen.
    void Show();
    /// The same, but returns only when the form has been hidden or unloaded.
    void ShowModal();
    /// Brings the form to the front. False when it is hidden, or a modal window is in the way.
    bool SetFocus();
    /// Has the form on the screen and painted before work that will keep events from running.
    void Refresh();

    /// While such a form is loaded the program does not end.
    virtual bool isTaskForm() const { return false; }

    /// A field and the description beside it; an index that the form lacks raises error 9.
    TextBox& txt(int index) const;
    QLabel& lab(int index) const;
    const std::map<int, TextBox*>& fields() const { return fields_; }

    // New controls of this form, for a layout to place. The tab order is that of their making.
    TextBox& newField(int index, int characters);
    QLabel& newDescription(int index);
    QLabel& newLabel(std::string_view text);
    /// However the button is pressed, the field being edited is left and checked first.
    QPushButton& newButton(std::string_view caption, std::function<void()> click);

    /// Gives a control the focus, and has the fields left and entered before it returns.
    void focusOn(QWidget& control);

    /// Runs a handler; an error that escapes it is shown. Wrap every slot in it.
    bool guarded(const std::function<void()>& handler) noexcept;

    /// Selects the text and paints the field.
    virtual void txt_GotFocus(int index);
    /// Paints the field and makes its check. A box or another program taking the keyboard for a
    /// while does not leave the field.
    virtual void txt_LostFocus(int index);
    /// F2 to F5 open the field's look-up.
    virtual void txt_KeyUp(int index, Tasto tasto);
    /// The look-up button beside txt(index), which acts as F2 there.
    void ComHlp_Click(int index);

protected:
    virtual void Form_Load() {}
    /// False refuses the unload.
    virtual bool Form_QueryUnload() { return true; }
    /// The form is already off the screen and off the list.
    virtual void Form_Unload() {}

    /// True takes the key away from the control. By default GestTastiForm, then TastiBarreComandi.
    virtual bool Form_KeyDown(Tasto tasto);
    /// The character to type in place of this one; 0 for none. By default FiltraTasto.
    virtual char16_t Form_KeyPress(char16_t carattere);

    /// Makes this a dialog: a title bar without buttons, and a size that the user cannot change.
    void useFixedBorder();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool previewKey(QWidget& control, QKeyEvent& event);
    void settleFocus();
    void leaveList();
    void place();

    FormKit& kit_;
    std::map<int, TextBox*> fields_;
    std::map<int, QLabel*> descriptions_;
    TextBox* entered_ = nullptr; ///< the field whose txt_LostFocus is still due
    std::function<void()> whenHidden_;
    bool loaded_ = false;
    bool placed_ = false;
};

enum class StatoFinestra { Invariato = -1, Normale, Ridotta, Massimizzata };

/// The state that the menu's number stands for; any other number changes nothing.
StatoFinestra StatoFinestraDa(int numero);
void ImpostaStatoFinestra(Form& form, StatoFinestra stato);

/// Shows a loaded form in that state and, only if it is modal, waits for it. Gives 0, or -1 when
/// the form is not loaded.
int MostraModale(Form& form, StatoFinestra stato, bool modale = false);

/// Makes `window`, before it shows, a window of `owner`'s: the window manager then keeps it in
/// front of its owner, whatever the user clicks, and minimises the two together. No owner, no
/// change.
void keepAbove(QWidget& window, const QWidget* owner);

} // namespace vatrel
