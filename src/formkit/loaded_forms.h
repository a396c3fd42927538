#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vatrel {

class Form;

/// The forms that are loaded, in the order of their loading. It does not own them. Walk a copy when
/// the walk may load or unload one.
class LoadedForms {
public:
    int Count() const { return static_cast<int>(forms_.size()); }
    /// A position that is not there raises error 9.
    Form& operator[](int posizione) const;
    auto begin() const { return forms_.begin(); }
    auto end() const { return forms_.end(); }

    /// The position of the first form of that name whose caption holds the part; case is ignored.
    std::optional<int> IndiceForm(std::string_view nome, std::string_view parteCaption = {}) const;
    bool FormCaricata(std::string_view nome) const { return IndiceForm(nome).has_value(); }

    /// The form that has the keyboard or, while another program has it, the one that had it last;
    /// null when no form is on the screen.
    Form* ActiveForm() const;

    /// A task form is loaded, so the program has to stay.
    bool FormInUso() const;

private:
    friend class Form;

    std::vector<Form*> forms_;
    Form* lastActive_ = nullptr;
};

} // namespace vatrel
