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
    /// Lines that are no error, each with its line end, shown after the errors under a heading of
    /// their own: the movements that stay in the work archive, for one.
    std::string avvisi;
};

/// The headings of a closing box: the errors', and the other lines'.
struct Intestazioni {
    std::string_view errori;
    std::string_view avvisi = {};
};

/// Does a run's work and, however that ends, makes what it committed durable. Only then does it
/// show what was raised and, each under its heading, what the work collected.
void EseguiEConcludi(Context& context, const Intestazioni& intestazioni,
                     const std::function<void(Rapporto&)>& lavoro);

} // namespace vatrel::dialogs
