#pragma once

#include <QWidget>

namespace platform {

// Sizes and positions of the windows are given in twips: 15 to a pixel.
constexpr int TwipsPerPixel = 15;

constexpr int px(int twips) { return (twips + TwipsPerPixel / 2) / TwipsPerPixel; }
constexpr int twips(int pixels) { return pixels * TwipsPerPixel; }

// Absolute geometry, not mirrored in right-to-left windows: the given left is the physical left.
void setGeometryTwips(QWidget* w, int left, int top, int width, int height);
int heightTwips(const QWidget* w);
int topTwips(const QWidget* w);
void setHeightTwips(QWidget* w, int height);

} // namespace platform
