#include "formkit/loaded_forms.h"

#include "formkit/form.h"
#include "platform/text.h"

#include <algorithm>

namespace vatrel {

Form& LoadedForms::operator[](int posizione) const {
    if (posizione < 0 || posizione >= Count())
        throw Error{errors::outOfRange, concat("Nessuna maschera alla posizione ", posizione)};
    return *forms_[static_cast<std::size_t>(posizione)];
}

std::optional<int> LoadedForms::IndiceForm(std::string_view nome,
                                           std::string_view parteCaption) const {
    const auto trovata = std::ranges::find_if(forms_, [&](const Form* form) {
        return sameText(form->Name(), nome) &&
               (parteCaption.empty() || containsText(form->Caption(), parteCaption));
    });
    if (trovata == forms_.end())
        return std::nullopt;
    return static_cast<int>(trovata - forms_.begin());
}

Form* LoadedForms::ActiveForm() const {
    if (lastActive_ && lastActive_->isVisible())
        return lastActive_;
    const auto ultima = std::find_if(forms_.rbegin(), forms_.rend(),
                                     [](const Form* form) { return form->isVisible(); });
    return ultima == forms_.rend() ? nullptr : *ultima;
}

bool LoadedForms::FormInUso() const {
    return std::ranges::any_of(forms_, &Form::isTaskForm);
}

} // namespace vatrel
