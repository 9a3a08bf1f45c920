#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

namespace core
{

// The window the program starts with: a picture and a bar that fills in about a second, then the
// main window. A key skips the wait.
class frmSplash : public QWidget
{
    Q_OBJECT
public:
    static inline const QString InstanceName = QStringLiteral("frmSplash");

    explicit frmSplash(QWidget* parent = nullptr);

    QLabel* picture = nullptr;
    QProgressBar* pgsSplash = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    // Form_KeyPress: the window sees every key first (it has no control that takes the focus).
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Timer1_Timer();
    void showMainAndUnload();

    bool m_done = false;
};

} // namespace core
