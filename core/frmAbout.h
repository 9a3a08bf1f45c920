#pragma once

#include <QPixmap>
#include <QWidget>

namespace core
{

// The about box: one picture of the program, closed by a click or by releasing Esc on it.
class frmAbout : public QWidget
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // The face of the window, drawn once.
    static QPixmap picture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QPixmap m_picture;
};

// Shows the about box modeless; an open one is brought forward.
void ShowAbout();

} // namespace core
