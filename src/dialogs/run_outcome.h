#pragma once

#include "context/context.h"
#include "services/error_log.h"

#include <functional>
#include <string_view>

namespace vatrel::dialogs {

/// Does a run's work and, however that ends, makes what it committed durable. Only then does it
/// show what was raised and, under the heading, the errors that the work collected.
void EseguiEConcludi(Context& context, std::string_view intestazione,
                     const std::function<void(ErrorLog&)>& lavoro);

} // namespace vatrel::dialogs
