/*
 * Installs a proxy style over the application's style that draws no shortcut underlines and passes
 * every other style hint on to the style it wraps.
 */
#include "AccessKeyStyle.h"

#include <QApplication>
#include <QProxyStyle>

namespace platform
{

namespace
{

class ArabicAccessKeyStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // A zero answer means no underline.
        if (hint == SH_UnderlineShortcut)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void installAccessKeyStyle()
{
    QApplication::setStyle(new ArabicAccessKeyStyle);
}

} // namespace platform
