#include "footer/calc_piede_fat.h"

#include "footer/calcolo.h"
#include "footer/istruzioni.h"
#include "footer/lettore.h"

#include <utility>

namespace vatrel {

scCalcPiedeFat::scCalcPiedeFat(Context& context, ArchivioDocumenti archivio)
    : context_{context}, lettore_{std::make_unique<footer::Lettore>(context, std::move(archivio))} {
}

scCalcPiedeFat::~scCalcPiedeFat() = default;

Piede scCalcPiedeFat::CalcPiedeFat(const RichiestaPiede& richiesta) {
    footer::Documento documento;
    try {
        documento = lettore_->Leggi(richiesta.piAnno, richiesta.plNumRif, richiesta.testata);
    } catch (...) {
        Piede piede;
        footer::AggiungiErrorePiede(piede, Error::current(), lettore_->Fase());
        return piede;
    }
    return footer::CalcolaPiede(context_, documento, richiesta);
}

std::string SqlTestataPiede(Context& context, const ArchivioDocumenti& archivio,
                            std::string_view altriCampi) {
    return footer::SqlTestata(context, archivio, altriCampi);
}

} // namespace vatrel
