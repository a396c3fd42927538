#pragma once

#include "frame/frame.h"
#include "frame/menu_comandi.h"
#include "frame/pel_util_prg.h"

#include <string>
#include <vector>

namespace vatrel {

/// How the program is known to the suite's other programs.
struct CodiceProgramma {
    int numero = -1; ///< -1 when it is known by its text
    std::string testo;
};

/// One run of the program, from the menu's command line to the orderly close.
class Programma {
public:
    Programma(FormKit& kit, std::vector<TipoForm> forms);

    Frame frame;

    /// Links to the menu, opens the databases, loads the settings and opens the task form that the
    /// command line names. The program never goes on half started: after a failure it shows one
    /// message, starts the close and gives false.
    bool AvvioProgramma(const std::string& rigaComando, const CodiceProgramma& codice);

private:
    bool Prepara(const std::string& rigaComando, const CodiceProgramma& codice);
    bool CollegaAlMenu();
    bool InizializzaPrg(const std::string& rigaComando);
    void Annuncia(const CodiceProgramma& codice);

    FormKit& kit_;
    Context& context_;
    scMenuComandiClie ggMenuComandi_{frame};
    scPelUtilPrg ggPelUtilPrg_{frame};
    std::string gsPrepProcCorr_;
};

/// The whole life of the process; gives its exit status, which is not 0 when it could not start.
int Main(int argc, char** argv, const CodiceProgramma& codice, std::vector<TipoForm> forms);

} // namespace vatrel
