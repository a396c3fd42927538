// The user of a program that runs in a process of its own, loaded into it as an input plug-in.
//
// In the current folder, every box is written to "boxes" (its labels, then the headings of its
// lists, each followed by "|") and then answered with its first button,
// unless a file "hold" is there, which leaves it open meanwhile; and a file "click" that holds a
// caption has that button of a form pressed.

#include <QApplication>
#include <QFile>
#include <QGenericPlugin>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

void answer(QWidget& box) {
    static QPointer<QWidget> held;
    QFile log{"boxes"};
    if (&box != held && log.open(QIODevice::Append)) {
        for (const auto* label : box.findChildren<QLabel*>())
            log.write(label->text().toUtf8());
        for (const auto* header : box.findChildren<QHeaderView*>()) {
            for (int section = 0; section < header->count(); ++section)
                log.write(header->model()
                              ->headerData(section, header->orientation())
                              .toString()
                              .append('|')
                              .toUtf8());
        }
        log.close();
    }
    held = &box;
    if (!QFile::exists("hold"))
        box.findChild<QPushButton*>()->click();
}

void clickAsTold() {
    QFile order{"click"};
    if (!order.open(QIODevice::ReadOnly))
        return;
    const auto caption = QString::fromUtf8(order.readAll());
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* button = qobject_cast<QPushButton*>(widget);
        if (button != nullptr && button->isVisible() && button->text() == caption) {
            order.remove();
            // Later, so that this timer is free to answer the boxes that the button opens.
            QTimer::singleShot(0, button, &QPushButton::click);
            return;
        }
    }
}

} // namespace

class RemoteUser : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "remote_user.json")

public:
    QObject* create(const QString&, const QString&) override {
        auto* timer = new QTimer;
        timer->callOnTimeout([] {
            if (QWidget* box = QApplication::activeModalWidget())
                answer(*box);
            else
                clickAsTold();
        });
        QMetaObject::invokeMethod(
            timer, [timer] { timer->start(10); }, Qt::QueuedConnection);
        return timer;
    }
};

#include "remote_user.moc"
