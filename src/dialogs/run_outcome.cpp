#include "dialogs/run_outcome.h"

#include "platform/text.h"

#include <vector>

namespace vatrel::dialogs {

void EseguiEConcludi(Context& context, std::string_view intestazione,
                     const std::function<void(Rapporto&)>& lavoro) {
    Rapporto rapporto;
    std::vector<Error> guasti;
    const auto tenta = [&](const auto& passo) {
        try {
            passo();
        } catch (...) {
            guasti.push_back(Error::current());
        }
    };
    tenta([&] { lavoro(rapporto); });
    tenta([&] { context.ggDb.flush(); });

    for (const Error& guasto : guasti)
        context.user.MsgErrfrm(guasto);
    if (!rapporto.errori.empty() || !rapporto.avvisi.empty())
        context.user.msgCom(
            {.psLabel = concat(intestazione, rapporto.errori.text(), rapporto.avvisi)});
}

} // namespace vatrel::dialogs
