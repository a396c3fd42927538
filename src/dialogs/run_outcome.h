#pragma once

#include "context/context.h"
#include "services/error_log.h"

#include <functional>
#include <string>
#include <string_view>

namespace vatrel::dialogs {

/// What a run collects for its closing box.
struct Rapporto {
    ErrorLog errori;
    /// Lines that are no error, each with its line end, shown after the errors: the movements
    /// that the journal would not take, for one.
    std::string avvisi;
};

/// Does a run's work and, however that ends, makes what it committed durable. Only then does it
/// show what was raised and, under the heading, what the work collected.
void EseguiEConcludi(Context& context, std::string_view intestazione,
                     const std::function<void(Rapporto&)>& lavoro);

} // namespace vatrel::dialogs
