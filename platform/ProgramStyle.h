#pragma once

#include <QProxyStyle>

namespace platform
{

// The style of both programs, over the one the platform chooses:
// - Access keys work without their underline; drawn, it splits an Arabic word into letters that no
//   longer join ("وص&ل", Qt's own "ا&فتح"). Windows shows them only once Alt is pressed.
// - The buttons of message boxes and other dialogs carry their caption alone, centred: some platforms'
//   styles (X without a desktop's theme) put a standard icon beside it.
// - A combo box reads in its own direction: Qt draws its text in the application's, so a folder
//   path in a box laid out left to right (the file dialog's) had its slashes at the wrong end.
// - Menus read in the application's direction: a text box's menu took its box's, so the menu of a
//   path read left to right.
class ProgramStyle : public QProxyStyle
{
public:
    // Over the platform's style, or over `base` (owned).
    explicit ProgramStyle(QStyle* base = nullptr);

    using QProxyStyle::polish;
    void polish(QWidget* widget) override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

} // namespace platform
