#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace core
{

// One program-wide instance of a window. The window itself is made on first use and is gone once
// it is unloaded (closed with delete-on-close); what must outlive it, as a ledger's book, stays here.
class WindowInstance
{
public:
    using Factory = std::function<QWidget*(WindowInstance&)>;

    WindowInstance(QString name, Factory make) : m_name(std::move(name)), m_make(std::move(make)) {}

    QString name() const { return m_name; }
    // The window, loading it when it is not loaded.
    QWidget* get();
    // The window when it is loaded, else nullptr.
    QWidget* loaded() const { return m_window; }

    // The ledgers' book: False the customer debts, True the sundries.
    bool Sundries = false;

private:
    QString m_name;
    Factory m_make;
    QPointer<QWidget> m_window;
};

// Windows of the journal and the reports are registered by the program at start, so the core, which
// opens them from its menu, does not depend on them.
void registerWindow(const QString& name, WindowInstance::Factory make);
// The instance registered under the name; a name never registered is a programming error.
WindowInstance& instance(const QString& name);
bool isRegistered(const QString& name);
// Forgets every instance, unloading what is loaded (tests start each case afresh).
void clearWindows();

// A window of a known class: its instance made on first use, loaded by get().
template <class W> W* windowOf(const QString& name)
{
    return qobject_cast<W*>(instance(name).get());
}

} // namespace core
