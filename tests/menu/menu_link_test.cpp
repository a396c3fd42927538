#include "desktop/menu_socket_client.h"
#include "menu/menu_server.h"
#include "support/basics.h"
#include "support/gui/widgets.h"

#include <QDir>
#include <QThread>
#include <gmock/gmock.h>

#include <atomic>
#include <future>

namespace vatrel::testing {
namespace {

/// A real menu on a thread of its own, since the client waits for it without an event loop.
class MenuLink : public ::testing::Test {
protected:
    MenuLink() {
        folder.write("menu.ini", "[Valori]\nUtente=ANNA\nDataLavoro=30/06/2026\n"
                                 "Fat.ContFatt=D\nSqlPwd=scritta\n");
        host.moveToThread(&thread);
        thread.start();
        inMenu([this] { menu = std::make_unique<MenuServer>(folder.path(), "vatrel"); });
        id = menu->id();
    }
    ~MenuLink() override {
        inMenu([this] { menu.reset(); });
        thread.quit();
        thread.wait();
    }

    void inMenu(const std::function<void()>& work) {
        QMetaObject::invokeMethod(&host, work, Qt::BlockingQueuedConnection);
    }

    std::optional<Value> command(const ComandoMenu& comando) {
        std::promise<std::optional<Value>> promise;
        auto answer = promise.get_future();
        inMenu([&] { menu->send(comando, [&](const auto& value) { promise.set_value(value); }); });
        EXPECT_TRUE(eventually(
            [&] { return answer.wait_for(std::chrono::seconds{0}) == std::future_status::ready; }));
        return answer.get();
    }

    TemporaryFolder folder;
    QThread thread;
    QObject host;
    std::unique_ptr<MenuServer> menu;
    std::string id;
    MenuSocketClient client;
};

TEST_F(MenuLink, ServesValuesAndTellsOfChanges) {
    client.Collega(id, "Vatrel", "");
    EXPECT_EQ(client.LeggiValore("fat.contfatt"), "D");
    EXPECT_EQ(client.LeggiValore("Mai"), "");
    EXPECT_EQ(client.LeggiValore("Personal.Tutti.§Mai"), valorePersonaleAssente);
    EXPECT_EQ(client.DataLavoro(), "30/06/2026"_date);
    EXPECT_EQ(client.PercorsoIni(), folder.path() / "Pelvar.ini");

    client.ScriviValore("MAI", "più\nrighe");
    EXPECT_EQ(client.LeggiValore("Mai"), "più\nrighe");
    inMenu([&] { menu->setValue("Fat.ContFatt", "A"); });
    EXPECT_TRUE(eventually([&] { return client.LeggiValore("fat.contfatt") == "A"; }));
}

TEST_F(MenuLink, PasswordsComeFromTheUserNeverFromTheFile) {
    std::atomic<int> asked = 0;
    menu->events.askLogin = [&](const std::string&) -> std::optional<SqlLogin> {
        if (++asked == 3)
            return std::nullopt; // Annulla
        return SqlLogin{"anna", concat(asked.load())};
    };
    client.Collega(id, "Vatrel", "");
    EXPECT_EQ(client.LeggiValore("SqlPwd"), "");
    for (const char* password : {"1", "2"}) {
        EXPECT_EQ(client.LeggiValore("ChiediPwdSql"), "");
        EXPECT_EQ(client.LeggiValore("SqlPwd"), password);
    }
    EXPECT_EQ(client.LeggiValore("ChiediPwdSql"), loginSqlAnnullato);
    EXPECT_EQ(client.LeggiValore("SqlPwd"), "2");
}

TEST_F(MenuLink, AProgramMayCallTheMenuAndEvenDetachWhileItHandlesACommand) {
    client.Collega(id, "Vatrel", "");
    client.SuEseguiComando([&](const ComandoMenu& comando) -> Value {
        EXPECT_EQ(comando.psIdMenu, id);
        EXPECT_EQ(comando.pvParam, (ParametroMenu{std::vector<Value>{3, {}, 1.5, "x"}}));
        const std::string utente = client.Utente();
        client.Scollega();
        return utente;
    });
    EXPECT_EQ(command({.psCom = "fine", .pvParam = std::vector<Value>{3, {}, 1.5, "x"}}), "ANNA");
    EXPECT_EQ(command({.psCom = "esiste"}), std::nullopt);
}

TEST_F(MenuLink, WithTheMenuGoneOnlyWhatWasReadIsKnown) {
    EXPECT_EQ(errorOf([&] { client.Collega("", "Vatrel", ""); }), errors::menuUnavailable);
    client.Collega(id, "Vatrel", "");
    client.Utente();
    inMenu([&] { menu.reset(); });

    EXPECT_EQ(errorOf([&] { client.LeggiValore("Fat.ContFatt"); }), errors::menuUnavailable);
    EXPECT_EQ(errorOf([&] { client.AttivaMenu("Tutti"); }), errors::menuUnavailable);
    EXPECT_EQ(client.Utente(), "ANNA");
}

TEST_F(MenuLink, OtherUsersCannotOpenTheSocket) {
    namespace fs = std::filesystem;
    const fs::perms granted = fs::status(QDir::tempPath().toStdString() + "/" + id).permissions();
    EXPECT_EQ(granted & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

} // namespace
} // namespace vatrel::testing
