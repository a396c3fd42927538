#pragma once

#include "platform/error.h"
#include "platform/text.h"

#include <algorithm>
#include <list>
#include <string>
#include <string_view>
#include <utility>

namespace vatrel {

template <typename T>
struct LintraElem {
    std::string Chiave;
    T Valore;
};

/// A small collection whose keys ignore case. It is walked in order of insertion, on which the
/// rules for "the first line" and "the last account" depend, and references to its elements stay
/// valid while it grows.
template <typename T>
class LintraColl {
public:
    bool Esiste(std::string_view chiave) const { return Cerca(chiave) != nullptr; }

    /// The element, or null.
    T* Cerca(std::string_view chiave) { return cerca(*this, chiave); }
    const T* Cerca(std::string_view chiave) const { return cerca(*this, chiave); }

    /// The element; a missing key raises error 5.
    T& Valore(std::string_view chiave) { return richiesto(Cerca(chiave), chiave); }
    const T& Valore(std::string_view chiave) const { return richiesto(Cerca(chiave), chiave); }

    /// Appends an element; a key that is taken raises error 457.
    T& Aggiungi(std::string_view chiave, T valore) {
        if (Esiste(chiave))
            throw Error{errors::duplicateElement, "Chiave già presente: " + std::string{chiave}};
        elementi_.push_back({std::string{chiave}, std::move(valore)});
        return elementi_.back().Valore;
    }

    /// The element, appended empty when the key is new.
    T& operator[](std::string_view chiave) {
        T* presente = Cerca(chiave);
        return presente ? *presente : Aggiungi(chiave, T{});
    }

    void Imposta(std::string_view chiave, T valore) { (*this)[chiave] = std::move(valore); }
    void Rimuovi(std::string_view chiave) {
        elementi_.remove_if([&](const auto& voce) { return sameText(voce.Chiave, chiave); });
    }
    void Svuota() { elementi_.clear(); }

    bool empty() const { return elementi_.empty(); }
    std::size_t size() const { return elementi_.size(); }
    auto begin() { return elementi_.begin(); }
    auto end() { return elementi_.end(); }
    auto begin() const { return elementi_.begin(); }
    auto end() const { return elementi_.end(); }

private:
    template <typename Self>
    static auto* cerca(Self& self, std::string_view chiave) {
        const auto trovato = std::find_if(self.begin(), self.end(), [&](const auto& voce) {
            return sameText(voce.Chiave, chiave);
        });
        return trovato == self.end() ? nullptr : &trovato->Valore;
    }

    template <typename Element>
    static Element& richiesto(Element* elemento, std::string_view chiave) {
        if (elemento == nullptr)
            throw Error{errors::invalidCall, "Chiave non trovata: " + std::string{chiave}};
        return *elemento;
    }

    std::list<LintraElem<T>> elementi_;
};

} // namespace vatrel
