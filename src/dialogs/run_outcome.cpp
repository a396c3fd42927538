#include "dialogs/run_outcome.h"

#include "platform/text.h"

#include <vector>

namespace vatrel::dialogs {

void EseguiEConcludi(Context& context, std::string_view intestazione,
                     const std::function<void(ErrorLog&)>& lavoro) {
    ErrorLog errori;
    std::vector<Error> guasti;
    const auto tenta = [&](const auto& passo) {
        try {
            passo();
        } catch (...) {
            guasti.push_back(Error::current());
        }
    };
    tenta([&] { lavoro(errori); });
    tenta([&] { context.ggDb.flush(); });

    for (const Error& guasto : guasti)
        context.user.MsgErrfrm(guasto);
    if (!errori.empty())
        context.user.msgCom({.psLabel = concat(intestazione, errori.text())});
}

} // namespace vatrel::dialogs
