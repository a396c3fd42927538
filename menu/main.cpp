// A small stand-in for the suite's menu, without which the program does not run.

#include "desktop/traduzione_qt.h"
#include "menu/menu_server.h"
#include "menu/menu_window.h"

#include <QApplication>

#include <iostream>

int main(int argc, char* argv[]) {
    using namespace vatrel;

    constexpr int usageError = 2;
    if (argc < 2 || argc > 3 || argv[1][0] == '-') {
        std::cerr << "Uso: vatrel-menu CARTELLA [MASCHERA]\n";
        return usageError;
    }
    const std::string folder = argv[1];
    const std::string form = argc == 3 ? argv[2] : "";

    const QApplication application{argc, argv};
    const auto traduzione = TraduzioneQt();
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        MenuServer server{folder, QApplication::applicationDirPath().toStdString() + "/vatrel"};
        MenuWindow window{server};
        window.onFinished = QApplication::exit;
        window.show();
        if (!form.empty())
            window.runOnly(form);
        return QApplication::exec();
    } catch (...) {
        std::cerr << "vatrel-menu: " << Error::current().description() << '\n';
        return usageError;
    }
}
