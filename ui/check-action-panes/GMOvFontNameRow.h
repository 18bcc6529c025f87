#pragma once

#include <cstdint>

class GMOvVisitorPane;
class GotFont;
class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class QPushButton;

// The widgets of the font-name panes.
struct GMOvFontNameWidgets {
    GvvLineEditWithVariable* name = nullptr;
    QPushButton* picker = nullptr;
    GvvCheckBoxWithVariable* regularExpression = nullptr;
};

// The font-name panes' layout: a row of the lead label, the name field (at least 120 wide, taking
// the row's extra width) and the "Font Picker" button, under it the regular-expression box.
// Binds "FontName" and then "RegularExpression"; the caller connects the button.
GMOvFontNameWidgets BuildFontNameRow(GMOvVisitorPane* pane, int32_t leadId);

// Picker flags of the font-name panes: the "Select Font Name" title, with progress.
constexpr int32_t kFontNamePickerFlags = 5;

// A font picked for the pane: its name is stored under "FontName", committed, and then shown
// in the field (whose own binding stores it once more).
void StorePickedFontName(GMOvVisitorPane* pane, GvvLineEditWithVariable* name, const GotFont& font);
