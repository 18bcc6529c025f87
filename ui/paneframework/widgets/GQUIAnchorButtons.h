#pragma once

#include <cstdint>

class QGridLayout;
class QToolButton;
class QWidget;

// The nine anchor buttons that the position grids share: a 3 x 3 square read row by row from the
// top left (index 0) to the bottom right (index 8).

constexpr int32_t kAnchorButtonCount = 9;
// Bottom left, the anchor a new grid starts with.
constexpr int32_t kDefaultAnchorIndex = 6;

// The anchor-position code (GPositionSupport::Position) of the button at the index.
int32_t AnchorCodeOfIndex(int32_t index);
// A checkable borderless button with the anchor's picture, its chosen form when checked, and the
// picture's size as its maximum size; named after its point for tests and style sheets.
QToolButton* CreateAnchorButton(int32_t index, QWidget* parent);
// The buttons in a square without margins or gaps, so that it reads as one picture.
QGridLayout* CreateAnchorSquare(QToolButton* const (&buttons)[kAnchorButtonCount]);
