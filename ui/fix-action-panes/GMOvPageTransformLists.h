#pragma once

#include "core/containers/GDict.h"
#include "model/GOPage.h"

#include <cstdint>

class QComboBox;
class QGridLayout;
class QWidget;
class GMOvVisitorPane;

// The value lists and the margin block that the page-content transform panes share.

// The nine anchor points, item i standing for anchor i: "center", "lower left", "upper left",
// "lower right", "upper right", "center left", "center top", "center right", "center bottom".
void FillAnchorPointCombo(QComboBox* combo);
GDict<int32_t, int32_t>& MakeAnchorPointMap(GDict<int32_t, int32_t>& values);

// The page boxes in transform order: media, bleed, trim, crop, art box (codes 1, 5, 4, 2, 3).
void FillTransformOrderBoxCombo(QComboBox* combo);
GDict<int32_t, GOPage::PageBoxType>&
MakeTransformOrderBoxMap(GDict<int32_t, GOPage::PageBoxType>& values);

// The page boxes in code order (index i is code i + 1) under the reference-box texts.
void FillReferenceBoxCombo(QComboBox* combo);

// The "Add margin of" grid of four length fields, named by their keys "LeftMargin", "TopMargin",
// "RightMargin" and "BottomMargin"; column 5 takes the spare width. The handlers are added by
// AddMarginHandlers in the order left, right, top, bottom.
QGridLayout* BuildMarginGrid(QWidget* pane);
void AddMarginHandlers(GMOvVisitorPane* pane);
