/*
 * Keeps one WindowInstance per name in a static registry. instance() stops the program on a name
 * never registered, and get() calls the factory only while no window is loaded.
 */
#include "Windows.h"

#include <QHash>
#include <memory>

namespace core
{

namespace
{

QHash<QString, std::shared_ptr<WindowInstance>>& registry()
{
    static QHash<QString, std::shared_ptr<WindowInstance>> windows;
    return windows;
}

} // namespace

QWidget* WindowInstance::get()
{
    if (!m_window) {
        m_window = m_make(*this);
        // The factory's own object name is kept if it set one. Delete-on-close empties the
        // QPointer m_window when the window closes, so the next get() makes a fresh window.
        m_window->setObjectName(m_window->objectName().isEmpty() ? m_name : m_window->objectName());
        m_window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return m_window;
}

void registerWindow(const QString& name, WindowInstance::Factory make)
{
    registry().insert(name, std::make_shared<WindowInstance>(name, std::move(make)));
}

WindowInstance& instance(const QString& name)
{
    const auto it = registry().constFind(name);
    if (it == registry().constEnd())
        qFatal("No window is registered as %s", qPrintable(name));
    return **it;
}

bool isRegistered(const QString& name)
{
    return registry().contains(name);
}

void clearWindows()
{
    for (const auto& entry : std::as_const(registry())) {
        if (QWidget* w = entry->loaded())
            delete w;
    }
    registry().clear();
}

} // namespace core
