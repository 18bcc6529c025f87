/*
 * Shows a label beside a profile chooser and keeps the last choice it accepted. ProfileChanged is
 * the one place that sets the stored profile, so what GetProfile returns follows the chooser's
 * signal and not the calls that configure the chooser. ShowSpaceProfile presets the chooser from
 * an ICC colour space.
 */
#include "ui/paneframework/widgets/GovTaggingPane.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovSelectICCProfilePane.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int32_t kTaggingPaneLabelText = 71294;
constexpr int32_t kTaggingPaneUnavailableText = 11010136;

// The chooser takes a list of colour kinds; this wraps the pane's single kind in one.
GTable<int32_t> TaggingPaneKinds(int32_t colorKind) {
    GTable<int32_t> kinds;
    kinds.Append(colorKind);
    return kinds;
}

} // namespace

GovTaggingPane::GovTaggingPane(int32_t colorKind, QWidget* parent)
    : QWidget(parent), mLabel(new QLabel(GetLocalizedQString(kTaggingPaneLabelText), this)),
      mChooser(new GovSelectICCProfilePane(colorKind, this)) {
    mChooser->SetFlag(true);
    mChooser->SetMissingProfileName(GetLocalizedString(kTaggingPaneUnavailableText));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mLabel);
    layout->addWidget(mChooser, 1);
    connect(mChooser, &GovSelectICCProfilePane::valueChanged, this,
            &GovTaggingPane::ProfileChanged);
}

GovTaggingPane::~GovTaggingPane() = default;

GovTaggingPane::ProfileHandle GovTaggingPane::GetProfile() const {
    return mProfile;
}

void GovTaggingPane::SetColorKind(int32_t colorKind) {
    mChooser->SetToolOption(TaggingPaneKinds(colorKind));
}

void GovTaggingPane::ShowSpaceProfile(GOColorSpaceResource* iccSpace) {
    // Clears the selection first, so a null space leaves the chooser at no profile.
    mChooser->SetSelectionMode(GovSelectICCProfilePane::kModeNone);
    if (!iccSpace)
        return;
    // The chooser is switched to the space's own colour kind before it is given a profile of that
    // kind.
    SetColorKind(GetICCSpaceColorKind(*iccSpace));
    ProfileHandle profile;
    GAArray array;
    iccSpace->GetPDFArray(array);
    GetProfileForSpace(profile, array);
    mChooser->SetProfile(profile, true);
}

void GovTaggingPane::ProfileChanged() {
    // Choosing no profile is a valid choice: it empties the stored handle and is still reported.
    if (mChooser->GetSelectionMode() == GovSelectICCProfilePane::kModeNone) {
        mProfile = ProfileHandle();
        emit ValueChanged();
        return;
    }
    const ProfileHandle chosen = mChooser->GetSelectedProfile();
    // A profile that is null or has no colour kind is refused: the alert appears, the previous
    // profile stays stored and no change is signalled.
    if (!chosen.IsNull() && chosen->HasColorKind()) {
        mProfile = chosen;
        emit ValueChanged();
        return;
    }
    ShowNoICCProfileAlert();
}
