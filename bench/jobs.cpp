#include "bench/jobs.h"

#include "dialogs/reversal_run.h"
#include "import/carica_movimenti.h"
#include "posting/contab_fat.h"

#include <filesystem>

namespace vatrel::bench {

void runJob(Job job, Context& context) {
    const Date first = CreaData(1, 1, context.gtDataLavoro.year());
    const Date last = CreaData(31, 12, context.gtDataLavoro.year());
    switch (job) {
    case Job::Posting:
        if (ControllaParametriContab(context)) {
            scContabFat posting{context};
            posting.otFinoAData = last;
            posting.LanciaContab();
        }
        break;
    case Job::Reversal:
        scDeContabFat{context}.LanciaDeContab({.daData = first, .aData = last});
        break;
    case Job::Import:
        CaricaMovimenti(
            context,
            std::filesystem::path{context.gsFileIni}.replace_filename(movementFile).string());
        break;
    }
}

} // namespace vatrel::bench
