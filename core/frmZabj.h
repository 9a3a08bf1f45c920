#pragma once

#include <QProgressBar>
#include <QTimer>
#include <QWidget>

namespace core
{

// The completion flash: a bar without a title that fills in four ticks of 50 ms and then unloads.
class frmZabj : public QWidget
{
    Q_OBJECT
public:
    explicit frmZabj(QWidget* parent = nullptr);

    QProgressBar* ProgressBar1;
    QTimer* Timer1;

public slots:
    void Timer1_Timer();
};

} // namespace core
