// The program with a stopwatch for its user. It starts under the menu as vatrel does, runs one job
// with the real progress window, and leaves its figures in the menu's values.

#include "bench/jobs.h"
#include "desktop/menu_socket_client.h"
#include "dialogs/forms/frm_vatrel.h"
#include "formkit/qt_user_interface.h"
#include "frame/programma.h"
#include "platform/conversions.h"
#include "platform/text.h"

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

namespace vatrel::bench {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using Moments = std::vector<Clock::time_point>;

/// Notes the moment of each step on its way to the real window.
class TimedProgress final : public VelkAvanzamento {
public:
    TimedProgress(std::unique_ptr<VelkAvanzamento> window, Moments& steps)
        : window_{std::move(window)}, steps_{steps} {}

    void Avvia(std::string_view titolo, std::string_view testo) override {
        window_->Avvia(titolo, testo);
    }
    void ImpostaTotale(int totale) override { window_->ImpostaTotale(totale); }
    void Passo(int fatti, std::string_view testo) override {
        if (fatti > 0)
            steps_.push_back(Clock::now());
        window_->Passo(fatti, testo);
    }
    void Termina() override { window_->Termina(); }

private:
    std::unique_ptr<VelkAvanzamento> window_;
    Moments& steps_;
};

/// Confirms at once whatever is asked. It never tries a lock again, which might have no end.
class Timekeeper final : public QtUserInterface {
public:
    using QtUserInterface::QtUserInterface;

    std::vector<std::string> boxes;
    Moments steps;

    int msgCom(const Messaggio& messaggio) override {
        boxes.push_back(messaggio.psLabel);
        return messaggio.psCom1 == "Riprova" ? 2 : 1;
    }
    Risposta MsgBox(const MessaggioSistema& messaggio) override {
        boxes.push_back(messaggio.testo);
        return Risposta::Ok;
    }
    std::unique_ptr<VelkAvanzamento> NuovoAvanzamento() override {
        return std::make_unique<TimedProgress>(QtUserInterface::NuovoAvanzamento(), steps);
    }
};

/// The time of the last tenth of the steps over that of the first.
double growth(const Moments& steps) {
    const std::size_t tenth = steps.size() / 10;
    if (tenth == 0)
        return 0;
    return Seconds{steps.back() - steps[steps.size() - 1 - tenth]} /
           Seconds{steps[tenth] - steps.front()};
}

/// Not getrusage, whose figure begins at the size of the process that started this one.
double peakMegabytes() {
    std::ifstream status{"/proc/self/status"};
    for (std::string word; status >> word && word != "VmHWM:";) {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

struct TimedProgram {
    MenuSocketClient menu;
    Timekeeper user{kit};
    Context context{menu, user};
    FormKit kit{context};
    Programma program{kit, {tipoForm<frmVatrel>}};

    void run(const std::string& commandLine) {
        if (!program.AvvioProgramma(commandLine, {}))
            throw Error{errors::internal, join(user.boxes, "\n")};
        QApplication::processEvents();
        const auto job = static_cast<Job>(InLong(menu.LeggiValore(menuValue::job)));

        const auto start = Clock::now();
        runJob(job, context);
        const Seconds time = Clock::now() - start;

        menu.ScriviValore(menuValue::seconds, NumeroInTesto(time.count()));
        menu.ScriviValore(menuValue::growth, NumeroInTesto(growth(user.steps)));
        menu.ScriviValore(menuValue::peakMegabytes, NumeroInTesto(peakMegabytes()));
        menu.ScriviValore(menuValue::boxes, join(user.boxes, "\n"));
    }
};

} // namespace
} // namespace vatrel::bench

int main(int argc, char** argv) {
    const QApplication application{argc, argv};
    try {
        vatrel::bench::TimedProgram{}.run(QApplication::arguments().mid(1).join(' ').toStdString());
        return EXIT_SUCCESS;
    } catch (...) {
        std::cerr << "vatrel-timed: " << vatrel::Error::current().description() << '\n';
        return EXIT_FAILURE;
    }
}
