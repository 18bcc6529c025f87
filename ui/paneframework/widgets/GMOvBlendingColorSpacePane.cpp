/*
 * Lets the user choose a blending colour space from a combo and refine it with an ICC profile from
 * the tagging pane below. SetBlendingColorSpace is the one place that brings both widgets in line
 * with a space, and it does so without announcing anything. User changes enter through
 * OnChoiceChanged or OnProfileChanged, are turned into a space, and go through ShowAndAnnounce,
 * which shows the space and then emits the signal. The ICC space on show is kept in
 * mShownICCSpace, because its combo entry carries only a raw pointer.
 */
#include "ui/paneframework/widgets/GMOvBlendingColorSpacePane.h"

#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAScratchDoc.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/widgets/GovTaggingPane.h"
#include "visitors/services/GOVUniformEquivalent.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Each id serves as both the entry's text id and its item data. The none entry has to stay first,
// as a null space selects index 0.
constexpr int32_t kBlendingPaneFixedEntries[] = {
    GMOvBlendingColorSpacePane::kNoneEntry,
    GMOvBlendingColorSpacePane::kGrayEntry,
    GMOvBlendingColorSpacePane::kRGBEntry,
    GMOvBlendingColorSpacePane::kCMYKEntry,
    GMOvBlendingColorSpacePane::kCalibratedGrayEntry,
    GMOvBlendingColorSpacePane::kCalibratedRGBEntry,
};
// The tagging pane starts on gray profiles.
constexpr int32_t kBlendingPaneInitialKind = 2;

// The display name of a space, empty when it has none.
QString BlendingPaneSpaceName(GOColorSpaceResource* space) {
    const int32_t id = GetColorSpaceNameID(space);
    return id ? GetLocalizedQString(id) : QString();
}

} // namespace

GMOvBlendingColorSpacePane::GMOvBlendingColorSpacePane(QWidget* parent, const QString& labelText)
    : QWidget(parent), mChoice(new QComboBox(this)),
      mTagging(new GovTaggingPane(kBlendingPaneInitialKind, this)) {
    mChoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    if (!labelText.isEmpty()) {
        mLabel = new QLabel(labelText, this);
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(mLabel, 0, 0);
        grid->addWidget(mChoice, 0, 1);
        grid->addWidget(mTagging, 1, 1);
        grid->setColumnStretch(2, 1);
    } else {
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(mChoice);
        box->addWidget(mTagging);
    }
    connect(mTagging, &GovTaggingPane::ValueChanged, this,
            &GMOvBlendingColorSpacePane::OnProfileChanged);
    connect(mChoice, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GMOvBlendingColorSpacePane::OnChoiceChanged);
    // Fills the combo, which is empty until now, and starts on the none entry.
    SetBlendingColorSpace(GOUniformColorSpaceP());
}

GMOvBlendingColorSpacePane::~GMOvBlendingColorSpacePane() = default;

// Rebuilds the list as the six fixed entries, at indexes 0 to 5, plus an entry at index 6 when the
// space is ICC based. At most one ICC space is listed, the one being shown.
void GMOvBlendingColorSpacePane::FillChoices(GOColorSpaceResource* space) {
    mChoice->clear();
    for (int32_t id : kBlendingPaneFixedEntries)
        mChoice->addItem(GetLocalizedQString(id), QVariant::fromValue<qlonglong>(id));
    mShownICCSpace = GOUniformColorSpaceP();
    if (space && space->GetType() == GOColorSpaceResource::kICCBased) {
        // This reference keeps the space alive for as long as the combo holds its address.
        mShownICCSpace = GOUniformColorSpaceP(space);
        mChoice->addItem(BlendingPaneSpaceName(space), QVariant::fromValue<void*>(space));
    }
}

void GMOvBlendingColorSpacePane::SetBlendingColorSpace(const GOUniformColorSpaceP& space) {
    // Hold the space while the entries that may carry it are rebuilt.
    const GOUniformColorSpaceP shown = space;
    {
        // Clearing, filling and selecting all change the combo's index. Unblocked, that would call
        // OnChoiceChanged, which calls back into this method and announces a space nobody chose.
        const QSignalBlocker choiceBlocker(mChoice);
        const QSignalBlocker taggingBlocker(mTagging);
        FillChoices(shown.Get());
        if (shown.IsNull()) {
            mChoice->setCurrentIndex(0);
            mTagging->ShowSpaceProfile(nullptr);
            mTagging->setEnabled(false);
        } else {
            const int32_t type = shown->GetType();
            // Calibrated spaces take no profile here, so the tagging pane is cleared and disabled,
            // as it is for no space at all.
            if (type == GOColorSpaceResource::kCalRGB || type == GOColorSpaceResource::kCalGray) {
                mTagging->ShowSpaceProfile(nullptr);
                mTagging->setEnabled(false);
            } else if (type == GOColorSpaceResource::kICCBased) {
                mTagging->ShowSpaceProfile(shown.Get());
                mTagging->setEnabled(true);
            } else {
                // An untagged space shows no profile, but its colour kind is passed on so that the
                // tagging pane can offer one.
                mTagging->ShowSpaceProfile(nullptr);
                mTagging->SetColorKind(GetColorKindOfSpace(shown.Get()));
                mTagging->setEnabled(true);
            }
            const int index = mChoice->findText(BlendingPaneSpaceName(shown.Get()));
            if (index >= 0)
                mChoice->setCurrentIndex(index);
        }
    }
    // The combo sizes itself to its contents, so a new ICC name can change the width this pane
    // needs.
    updateGeometry();
}

// Turns a combo entry back into a space. The none entry, an index of -1 and unknown data all give
// a null space.
GOUniformColorSpaceP GMOvBlendingColorSpacePane::SpaceOfEntry(int index) const {
    // The type of the item data tells the entries apart: a void pointer marks the ICC entry, a
    // number a fixed one. The pointer is only compared, never dereferenced.
    const QVariant data = mChoice->itemData(index);
    if (data.userType() == QMetaType::type("void*"))
        return data.value<void*>() == mShownICCSpace.Get() ? mShownICCSpace
                                                           : GOUniformColorSpaceP();
    bool isNumber = false;
    const qlonglong id = data.toLongLong(&isNumber);
    if (!isNumber)
        return GOUniformColorSpaceP();
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    switch (id) {
    case kGrayEntry:
        return GOUniformColorSpaceP(factory.GetDeviceGraySpace());
    case kRGBEntry:
        return GOUniformColorSpaceP(factory.GetDeviceRGBSpace());
    case kCMYKEntry:
        return GOUniformColorSpaceP(factory.GetDeviceCMYKSpace());
    case kCalibratedGrayEntry:
        // The calibrated spaces are created in the shared scratch document on each call, unlike
        // the device spaces, which come from the factory instance.
        return GOUniformColorSpaceP(GOObjectFactory::CreateCalGraySpace(GetSharedScratchDoc()));
    case kCalibratedRGBEntry:
        return GOUniformColorSpaceP(GOObjectFactory::CreateCalRGBSpace(GetSharedScratchDoc()));
    default:
        return GOUniformColorSpaceP();
    }
}

// Shows before emitting, so a receiver that looks at the pane finds it already up to date.
void GMOvBlendingColorSpacePane::ShowAndAnnounce(const GOUniformColorSpaceP& space) {
    SetBlendingColorSpace(space);
    emit BlendingColorSpaceChanged(space);
}

void GMOvBlendingColorSpacePane::OnChoiceChanged(int index) {
    if (index < 0)
        return;
    ShowAndAnnounce(SpaceOfEntry(index));
}

// Builds an ICC space from the chosen profile. If there is no profile, or no valid array comes of
// it, the selected entry decides; with the none entry selected, a null space is announced.
void GMOvBlendingColorSpacePane::OnProfileChanged() {
    const GovTaggingPane::ProfileHandle profile = mTagging->GetProfile();
    GOUniformColorSpaceP space;
    if (!profile.IsNull()) {
        GAArray array;
        MakeICCSpaceFromProfile(array, profile, 0);
        if (array.IsValid())
            space = GOUniformColorSpaceP(
                GOObjectFactory::Instance()->GetColorSpaceResource(array, true));
    }
    if (space.IsNull()) {
        // No profile: the untagged equivalent of the entry's space; a device entry keeps its
        // own space.
        const GOUniformColorSpaceP entry = SpaceOfEntry(mChoice->currentIndex());
        if (!entry.IsNull())
            space = GetUniformEquivalent(*entry);
    }
    // A tagged gray entry becomes the ICC entry at index 6 here; removing the profile later starts
    // from that entry and drops it from the list again.
    ShowAndAnnounce(space);
}
