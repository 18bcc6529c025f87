/*
 * Shows the ICC-tagging choices for a select; GMOvICCTagRows, built onto this pane, supplies the
 * rows, their handlers and the storing of the chosen profile. The pane itself forwards two signals
 * to the rows, one from the profile chooser and one from the colour space popup.
 */
#include "ui/select-action-panes/GMOvSelectICCTag.h"

#include "ui/GovSelectICCProfilePane.h"
#include "ui/check-action-panes/GMOvICCTagRows.h"

#include <QComboBox>

namespace {

// "of the object is ICC tagged", "... is not ICC tagged", "that are tagged with ICC
// profile".
constexpr GMOvICCTagRows::Texts kSelectICCTagTexts = {473259, 473260, 473261};

} // namespace

GMOvSelectICCTag::GMOvSelectICCTag(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent),
      mRows(std::make_unique<GMOvICCTagRows>(this, kSelectICCTagTexts, 1, 1)) {
    mRows->ConnectRadioPanes();
    mRows->AddCheckTypeHandler();
    mRows->AddColorSpaceHandler();
    mRows->AddFillStrokeHandlers();
    connect(mRows->GetChooser(), SIGNAL(valueChanged()), this, SLOT(ICCProfilePopupMenuChanged()));
    connect(mRows->GetColorSpacePopup(), SIGNAL(currentIndexChanged(int)), this,
            SLOT(ColorSpacePopupMenuChanged()));
    // The filter follows the colour space, so it is set before the stored profile is shown.
    mRows->UpdateProfileFilter();
    mRows->ShowStoredProfile();
}

// Defined here because the unique_ptr needs the complete GMOvICCTagRows type to delete it, and the
// header only declares that class.
GMOvSelectICCTag::~GMOvSelectICCTag() = default;

void GMOvSelectICCTag::ICCProfilePopupMenuChanged() {
    mRows->StoreChosenProfile();
}

void GMOvSelectICCTag::ColorSpacePopupMenuChanged() {
    // Filter first, then store, so that what is stored is the choice under the new colour space.
    mRows->UpdateProfileFilter();
    mRows->StoreChosenProfile();
}
