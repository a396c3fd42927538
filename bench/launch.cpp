#include "bench/launch.h"

#include "menu/menu_server.h"
#include "platform/conversions.h"

#include <QEventLoop>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

namespace vatrel::bench {
namespace {

/// Serves the program until it ends, which it must do with success.
void runProgram(MenuServer& menu) {
    QEventLoop loop;
    // Queued, because a program that cannot be started ends before the loop has begun.
    menu.events.programEnded = [&loop](int exitCode) {
        QMetaObject::invokeMethod(
            &loop, [&loop, exitCode] { loop.exit(exitCode); }, Qt::QueuedConnection);
    };
    menu.launch("frmVatrel");
    if (const int exitCode = loop.exec(); exitCode != 0)
        throw Error{errors::internal, concat("the program ended with the code ", exitCode)};
}

double timeStartUp(const std::filesystem::path& folder) {
    using Clock = std::chrono::steady_clock;
    MenuServer menu{folder, VATREL_PROGRAM};
    std::optional<Clock::time_point> shown;

    // Told to get ready for a change of window, the program names its forms. When it names the new
    // one a second time, its event loop has had a whole turn in which to paint it.
    int timesNamed = 0;
    const std::function<void()> askForForms = [&] {
        menu.send({.psCom = "preppassaa"}, [&](const std::optional<Value>& answer) {
            if (shown)
                menu.send({.psCom = "fine"}, [](const auto&) {});
            else if (answer)
                askForForms();
        });
    };
    menu.events.requested = [&](const std::string& request) {
        if (request.starts_with("InviaComando|AddSeg|"))
            askForForms();
        else if (request.starts_with("RegistraForm|") && ++timesNamed == 2)
            shown = Clock::now();
    };

    const auto launched = Clock::now();
    runProgram(menu);
    if (!shown)
        throw Error{errors::internal, "the program showed no form"};
    return std::chrono::duration<double, std::milli>{*shown - launched}.count();
}

} // namespace

Timing timeJob(const std::filesystem::path& folder, Job job) {
    MenuServer menu{folder, TIMED_PROGRAM};
    menu.setValue(menuValue::job, concat(static_cast<int>(job)));
    runProgram(menu);
    return {.seconds = InDoppio(menu.value(menuValue::seconds)),
            .growth = InDoppio(menu.value(menuValue::growth)),
            .peakMegabytes = InDoppio(menu.value(menuValue::peakMegabytes)),
            .boxes = menu.value(menuValue::boxes)};
}

double startUpMilliseconds(const std::filesystem::path& folder) {
    std::array<double, 5> times{};
    std::ranges::generate(times, [&] { return timeStartUp(folder); });
    std::ranges::sort(times);
    return times[times.size() / 2];
}

} // namespace vatrel::bench
