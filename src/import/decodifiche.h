#pragma once

#include "context/context.h"
#include "journal/causal.h"

#include <map>
#include <string>

namespace vatrel {

/// The codes that a run has decoded: a file repeats a few of them on every registration.
/// A code that its table lacks gives empty values.
class Decodifiche {
public:
    explicit Decodifiche(Context& context) : context_{context} {}

    Causale CausaleDi(const std::string& codice);
    double AliquotaDi(const std::string& iva);
    /// Whether the currency's rate multiplies or divides.
    std::string OperatoreDi(const std::string& moneta);

private:
    Context& context_;
    std::map<std::string, Causale> causali_;
    std::map<std::string, double> aliquote_;
    std::map<std::string, std::string> operatori_;
};

} // namespace vatrel
