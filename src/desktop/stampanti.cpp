#include "desktop/stampanti.h"

#include "desktop/sessione_ts.h"

#include <QPrinterInfo>

namespace vatrel {

Stampanti StampantiDiSistema() {
    Stampanti stampanti{.predefinita = StampanteCorrente(), .sessione = SessioneTS()};
    for (const QString& nome : QPrinterInfo::availablePrinterNames())
        stampanti.installate.push_back(nome.toStdString());
    return stampanti;
}

std::string StampanteCorrente() {
    return QPrinterInfo::defaultPrinterName().toStdString();
}

} // namespace vatrel
