#include "ShowChild.h"

#include "Windows.h"
#include "frmZMDI.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>

namespace core
{

namespace
{

QMdiArea* mainArea()
{
    if (!isRegistered(frmZMDI::InstanceName))
        return nullptr;
    auto* main = qobject_cast<frmZMDI*>(instance(frmZMDI::InstanceName).loaded());
    return main ? main->mdiArea() : nullptr;
}

QMdiSubWindow* existingSubWindow(QWidget* Frm, QMdiArea* area)
{
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (sub->widget() == Frm)
            return sub;
    }
    return nullptr;
}

// Brings a restored sub-window back inside what can be seen of its workspace: wholly when it fits,
// else with its title bar and the edge its controls start from (the right, under right to left) in
// sight. The workspace has no scroll bars, so a window outside it could be reached only through the
// window menu.
void bringInside(QMdiSubWindow* sub)
{
    if (!sub->isVisible() || sub->isMaximized() || sub->isMinimized())
        return;
    const QRect seen = sub->mdiArea()->viewport()->rect();
    const QRect place = sub->geometry();
    const auto within = [](int at, int length, int room) {
        return length > room ? 0 : std::clamp(at, 0, room - length);
    };
    int x = within(place.x(), place.width(), seen.width());
    if (place.width() > seen.width() && sub->isRightToLeft())
        x = seen.width() - place.width();
    const QPoint inside(x, within(place.y(), place.height(), seen.height()));
    if (inside != place.topLeft())
        sub->move(inside);
}

// Keeps one sub-window inside its workspace whenever it is restored, moved or resized, and whenever
// the workspace changes size.
class KeptInside : public QObject
{
public:
    explicit KeptInside(QMdiSubWindow* sub) : QObject(sub), m_sub(sub)
    {
        sub->installEventFilter(this);
        sub->mdiArea()->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            if (watched == m_sub || event->type() == QEvent::Resize)
                bringInside(m_sub);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMdiSubWindow* m_sub;
};

// The sub-window that holds Frm in the main window, made on first use with the window's design
// size as its client area (the windows place their controls themselves, so the sub-window cannot
// learn that size from a layout). When the window unloads itself (its own exit button), its empty
// frame goes with it.
QMdiSubWindow* newSubWindow(QWidget* Frm, QMdiArea* area)
{
    const QSize design = Frm->size();
    QMdiSubWindow* sub = area->addSubWindow(Frm);
    const QMargins frame = sub->contentsMargins();
    sub->resize(design.grownBy(frame));
    QObject::connect(Frm, &QObject::destroyed, sub, &QObject::deleteLater);
    new KeptInside(sub);
    return sub;
}

// What the user sees of the window: its sub-window in the main window, or the window itself.
QWidget* frameOf(QWidget* Frm)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(Frm->parentWidget()))
        return sub;
    return Frm;
}

// Ends a local event loop when the watched window is hidden (closed, or unloaded and deleted).
class HideWatcher : public QObject
{
public:
    HideWatcher(QWidget* window, QEventLoop* loop) : m_loop(loop)
    {
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, loop, &QEventLoop::quit);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop->quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop* m_loop;
};

// As a window takes the focus: its control that had it last, else its first control that takes it.
void giveFocus(QWidget* Frm)
{
    if (QWidget* last = Frm->focusWidget()) {
        last->setFocus();
        return;
    }
    for (QWidget* w = Frm->nextInFocusChain(); w && w != Frm; w = w->nextInFocusChain()) {
        if (Frm->isAncestorOf(w) && w->isVisibleTo(Frm) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus();
            return;
        }
    }
    Frm->setFocus();
}

} // namespace

namespace
{

// Shows Frm (in its sub-window when there is a main window); true when it was not open before.
bool showWindow(QWidget* Frm)
{
    bool opened = !Frm->isVisible();
    if (QMdiArea* area = mainArea()) {
        if (!existingSubWindow(Frm, area)) {
            newSubWindow(Frm, area);
            opened = true;
        }
    }
    Frm->show();
    return opened;
}

} // namespace

void ShowModeless(QWidget* Frm)
{
    if (!Frm)
        return;
    const bool opened = showWindow(Frm);
    QWidget* frame = frameOf(Frm);
    // Every working window is designed maximized: it opens so; once open, it stays as the user left it.
    if (opened)
        frame->showMaximized();
    else
        frame->show();
    frame->raise();
}

void ShowChild(QWidget* Frm)
{
    if (!Frm)
        return;
    showWindow(Frm);
    QWidget* frame = frameOf(Frm);
    frame->showMaximized();
    frame->raise();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame))
        sub->mdiArea()->setActiveSubWindow(sub);
    else
        frame->activateWindow();
    giveFocus(Frm);
}

void ShowModal(QWidget* Frm)
{
    if (!Frm)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(Frm)) {
        dialog->exec();
        return;
    }
    QPointer<QWidget> window(Frm);
    QEventLoop loop;
    HideWatcher watcher(Frm, &loop);
    Frm->setWindowModality(Qt::ApplicationModal);
    Frm->show();
    if (window && window->isVisible())
        loop.exec();
}

} // namespace core
