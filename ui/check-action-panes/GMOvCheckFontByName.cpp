#include "ui/check-action-panes/GMOvCheckFontByName.h"

#include "ui/GovFontPickerWindow.h"

#include <QPushButton>

namespace {

constexpr int32_t kGMOvCheckFontByNameLead = 492302;

} // namespace

GMOvCheckFontByName::GMOvCheckFontByName(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent), mWidgets(BuildFontNameRow(this, kGMOvCheckFontByNameLead)) {
    connect(mWidgets.picker, SIGNAL(clicked()), this, SLOT(FontPickerButtonClicked()));
}

GMOvCheckFontByName::~GMOvCheckFontByName() = default;

void GMOvCheckFontByName::FontPicked(const GotFont& font) {
    StorePickedFontName(this, mWidgets.name, font);
}

void GMOvCheckFontByName::FontPickerButtonClicked() {
    ShowFontPickerWindow(this, kFontNamePickerFlags, window());
}
