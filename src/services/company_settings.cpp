#include "services/company_settings.h"

#include "context/settings.h"
#include "services/currencies.h"

namespace vatrel {

void CaricaParametriDitta(Context& context) {
    CaricaImpostazioni(context);
    context.giDecLire = LeggiMoneta(context, context.gsCodLira).NumDec;
    context.giDecEuro = LeggiMoneta(context, context.gsCodEuro).NumDec;
    context.giDecMonetaDitta = ContabilitaInLire(context) ? context.giDecLire : context.giDecEuro;
}

} // namespace vatrel
