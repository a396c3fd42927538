#include <QApplication>
#include <QTemporaryDir>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // Whatever desktop the developer has: the tests must not take its keyboard, nor its fonts'
    // sizes.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_PLATFORMTHEME", "");
    // Qt keeps the folders that its file dialog has seen among the user's settings: the tests, and
    // the programs that they start, keep theirs in a folder that goes with them.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    static const QtMessageHandler usual = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.startsWith("This plugin does not support") &&
                !message.contains("XDG_RUNTIME_DIR"))
                usual(type, context, message);
        });

    const QApplication application{argc, argv};
    QApplication::setApplicationName("Vatrel");
    return RUN_ALL_TESTS();
}
