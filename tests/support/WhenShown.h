#pragma once

// For the tests of windows that the core registers: include only where the core library is linked.
#include "Windows.h"

#include <QTimer>
#include <functional>

namespace testsupport
{

enum class Watch { Once, EveryTime };

// Runs act on the registered window once it is shown, from inside its modal loop when it is modal.
// With Watch::EveryTime it goes on watching (act must then close the window). The watch ends with owner.
inline void whenShown(QObject* owner, const QString& name, std::function<void(QWidget*)> act,
                      Watch watch = Watch::Once)
{
    auto* timer = new QTimer(owner);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, act, watch] {
        QWidget* window = core::isRegistered(name) ? core::instance(name).loaded() : nullptr;
        if (!window || !window->isVisible())
            return;
        if (watch == Watch::Once) {
            timer->stop();
            timer->deleteLater();
        }
        act(window);
    });
    timer->start();
}

} // namespace testsupport
