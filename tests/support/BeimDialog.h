#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

// Runs `handlung` on the next modal dialog of type T once it is shown.
template <typename T>
void beimDialog(std::function<void(T &)> handlung)
{
    auto *versuch = new QTimer;
    QObject::connect(versuch, &QTimer::timeout, versuch, [versuch, handlung] {
        if (T *dialog = dynamic_cast<T *>(QApplication::activeModalWidget())) {
            versuch->stop();
            versuch->deleteLater();
            handlung(*dialog);
        }
    });
    versuch->start(5);
}
