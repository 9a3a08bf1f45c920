/*
 * A frameless, maximized dialog that paints black with a picture in the centre. Whether it may
 * close depends on the global PassWord: with PassWord empty, a key or reject closes it. Otherwise
 * only the login window can close it.
 */
#include "frmScreenSaver.h"

#include "Pictures.h"
#include "Program.h"
#include "ShowChild.h"
#include "Windows.h"
#include "frmLogin.h"

#include <QPainter>
#include <QPushButton>

namespace core
{

frmScreenSaver::frmScreenSaver(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_picture(Pictures::screenSaver())
{
    setObjectName(InstanceName);
    setWindowState(Qt::WindowMaximized);
}

void frmScreenSaver::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // The centre is computed each time the window is painted. For example, an 800x600 picture in a
    // 1920x1080 window gets its top-left corner at (560,240).
    QRect place(QPoint(0, 0), m_picture.size());
    place.moveCenter(rect().center());
    painter.drawPixmap(place.topLeft(), m_picture);
}

void frmScreenSaver::keyPressEvent(QKeyEvent*)
{
    if (PassWord.isEmpty()) {
        unload();
        return;
    }
    // Without a registered login window, a key does nothing, and a set password keeps the screen
    // locked.
    if (!isRegistered(frmLogin::InstanceName))
        return;
    auto* login = windowOf<frmLogin>(frmLogin::InstanceName);
    login->cmdCancel->setEnabled(false);
    ShowModal(login);
}

void frmScreenSaver::unload()
{
    accept();
}

// With a password set, Esc and window-manager closes are ignored.
void frmScreenSaver::reject()
{
    if (PassWord.isEmpty())
        unload();
}

} // namespace core
