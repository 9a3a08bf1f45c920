#include "Twips.h"

namespace platform
{

// QWidget::setGeometry is already physical: Qt mirrors layouts, not fixed child positions, so a
// right-to-left window keeps the given left as the distance from its left edge.
void setGeometryTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(px(left), px(top), px(width), px(height));
}

int heightTwips(const QWidget* w)
{
    return twips(w->height());
}

int topTwips(const QWidget* w)
{
    return twips(w->y());
}

void setHeightTwips(QWidget* w, int height)
{
    w->resize(w->width(), px(height));
}

} // namespace platform
