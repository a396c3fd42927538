#include "platform/error.h"

#include "platform/text.h"

#include <new>
#include <utility>

namespace vatrel {

Error::Error(int number, const std::string& description, std::string source)
    : std::runtime_error{description}, number_{number}, source_{std::move(source)} {}

Error Error::current() {
    try {
        throw;
    } catch (const Error& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return {errors::outOfMemory, "Memoria esaurita"};
    } catch (const std::exception& exception) {
        return {errors::internal, std::string{"Errore interno: "} + exception.what()};
    } catch (...) {
        return {errors::internal, "Errore interno"};
    }
}

bool Error::isDuplicateKey() const {
    return number_ == errors::duplicateKey || number_ == errors::driverCallFailed;
}

bool Error::isUnreadableValue() const {
    return number_ == errors::typeMismatch || number_ == errors::overflow;
}

std::string TestoErrore(int number, std::string_view text) {
    return "Errore(" + std::to_string(number) + "): " + std::string{text};
}

std::string TestoErrore(const Error& error) {
    const std::string text = TestoErrore(error.number(), error.what());
    return error.source().empty() ? text : text + " - " + error.source();
}

Error overflowError() {
    return {errors::overflow, "Overflow"};
}

Error typeMismatchError(std::string_view offendingText) {
    // The text may be a whole line of a file that is no text file at all.
    constexpr std::size_t shown = 40;
    const bool cut = characterCount(offendingText) > shown;
    return {errors::typeMismatch,
            "Tipo non corrispondente: \"" + left(offendingText, shown) + (cut ? "...\"" : "\"")};
}

} // namespace vatrel
