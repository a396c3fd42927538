#pragma once

#include "context/context.h"
#include "posting/documento.h"
#include "posting/movimento.h"

#include <vector>

namespace vatrel::posting {

/// Whether the movements that an interrupted run left are still those of the invoice, which may
/// have been changed since its lock was cleared: in its accounting year they debit and credit the
/// customer with the same amounts as the movements that it would get now.
bool MovimentiAncoraValidi(Context& context, const Documento& documento,
                           const std::vector<Movimento>& attesi);

} // namespace vatrel::posting
