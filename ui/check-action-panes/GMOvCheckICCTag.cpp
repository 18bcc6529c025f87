/*
 * Builds the pane from a shared rows object that holds the controls and does the storing, while
 * this class picks the texts, chooses which handlers are added and forwards the control signals to
 * it.
 */
#include "ui/check-action-panes/GMOvCheckICCTag.h"

#include "ui/GovSelectICCProfilePane.h"
#include "ui/check-action-panes/GMOvICCTagRows.h"

#include <QComboBox>

namespace {

// "of the object must be ICC tagged", "... must not be ICC tagged", "must be tagged with ICC
// profile".
constexpr GMOvICCTagRows::Texts kCheckICCTagTexts = {473254, 473255, 473258};

} // namespace

GMOvCheckICCTag::GMOvCheckICCTag(GOVisitorBase* visitor, QWidget* parent)
    : GMOvVisitorPane(visitor, parent),
      mRows(std::make_unique<GMOvICCTagRows>(this, kCheckICCTagTexts, 0, 0)) {
    mRows->ConnectRadioPanes();
    mRows->AddCheckTypeHandler();
    mRows->AddFillStrokeHandlers();
    mRows->AddColorSpaceHandler();
    connect(mRows->GetChooser(), SIGNAL(valueChanged()), this, SLOT(ICCProfilePopupMenuChanged()));
    connect(mRows->GetColorSpacePopup(), SIGNAL(currentIndexChanged(int)), this,
            SLOT(ColorSpacePopupMenuChanged()));
    // The chooser is narrowed to the colour space before the stored profile is shown in it.
    mRows->UpdateProfileFilter();
    mRows->ShowStoredProfile();
}

GMOvCheckICCTag::~GMOvCheckICCTag() = default;

void GMOvCheckICCTag::ICCProfilePopupMenuChanged() {
    mRows->StoreChosenProfile();
}

void GMOvCheckICCTag::ColorSpacePopupMenuChanged() {
    // The filter follows the new colour space first, so that the profile stored next is the one
    // the chooser holds after filtering.
    mRows->UpdateProfileFilter();
    mRows->StoreChosenProfile();
}
