#include "frame/pel_util_prg.h"

namespace vatrel {

scPelUtilPrg::scPelUtilPrg(Frame& frame) : frame_{frame} {
    frame_.kit.ogPelAiuti.Sorgente(this);
}

scPelUtilPrg::~scPelUtilPrg() {
    frame_.kit.ogPelAiuti.Sorgente(nullptr);
}

void scPelUtilPrg::ClsMainMenuFrm() {
    // A look-up that the program's end has closed no longer has a menu to go back to.
    if (!frame_.chiusura.terminato())
        frame_.TornaAlMenu();
}

bool scPelUtilPrg::ClsPrepDecod(PreparazioneDecod& decodifica) {
    if (!decodifica.pvSqlNoFiltro)
        decodifica.pvSqlNoFiltro = tasti::F2;
    return true;
}

void scPelUtilPrg::LanciaKeyPrim(const std::string& chiave) {
    frame_.context.gsLanciaKeyPrim = chiave;
}

void scPelUtilPrg::LanciaKeySec(const std::string& chiave) {
    frame_.context.gsLanciaKeySec = chiave;
}

} // namespace vatrel
