#pragma once

#include <QLabel>
#include <QString>

namespace core
{

// The heading most windows carry at their top: "بسم الله الرحمن الرحيم", Kufi face, bold, dark blue,
// centred.
QLabel* makeHeading(QWidget* parent, const QString& objectName, double pointSize = 20.25);

} // namespace core
