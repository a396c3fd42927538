#include "dialogs/run_outcome.h"

#include "platform/text.h"

#include <vector>

namespace vatrel::dialogs {

void EseguiEConcludi(Context& context, const Intestazioni& intestazioni,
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
    std::string box;
    if (!rapporto.errori.empty())
        box = concat(intestazioni.errori, rapporto.errori.text());
    if (!rapporto.avvisi.empty())
        box += concat(intestazioni.avvisi, rapporto.avvisi);
    if (!box.empty())
        context.user.msgCom({.psLabel = box});
}

} // namespace vatrel::dialogs
