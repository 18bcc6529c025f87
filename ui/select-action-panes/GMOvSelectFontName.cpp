/*
 * Builds a font-name row and lets the user fill it from a font picker. A click on the picker
 * button opens the window with this pane as its client; the picked font comes back through
 * FontPicked, which stores its name.
 */
#include "ui/select-action-panes/GMOvSelectFontName.h"

#include "ui/GovFontPickerWindow.h"

#include <QPushButton>

namespace {

constexpr int32_t kGMOvSelectFontNameLead = 471111;

} // namespace

GMOvSelectFontName::GMOvSelectFontName(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mWidgets(BuildFontNameRow(this, kGMOvSelectFontNameLead)) {
    connect(mWidgets.picker, SIGNAL(clicked()), this, SLOT(FontPickerButtonClicked()));
}

GMOvSelectFontName::~GMOvSelectFontName() = default;

void GMOvSelectFontName::FontPicked(const GotFont& font) {
    StorePickedFontName(this, mWidgets.name, font);
}

void GMOvSelectFontName::FontPickerButtonClicked() {
    ShowFontPickerWindow(this, kFontNamePickerFlags, window());
}
