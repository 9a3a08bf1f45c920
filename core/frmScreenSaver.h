#pragma once

#include <QDialog>
#include <QPixmap>

namespace core
{

// Covers the screen with a picture. Any key closes it, or, when a program password is set, brings
// the login without its exit button: only the right password ends the lock.
class frmScreenSaver : public QDialog
{
    Q_OBJECT
public:
    static inline const QString InstanceName = QStringLiteral("frmScreenSaver");

    explicit frmScreenSaver(QWidget* parent = nullptr);

    // Closes the screen saver whatever the password (the login does so after the right one).
    void unload();
    // Closing from outside (Esc, the window manager) is only allowed without a password.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Form_KeyDown
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace core
