/*
 * Computes, page by page, the matrix that turns a group of objects about one pivot, and keeps the
 * four values behind it in step. These values live in the members, in named settings and in tagged
 * records: PublishValues copies members to settings, LoadSettings copies them back, and
 * WriteSettings and ReadSettings deal with the record. MakeMatrix looks at the members alone, so
 * edited settings count only after LoadSettings has run. A new value has to be added to each of
 * these paths.
 */
#include "visitors/document/GOVChangeRotateSelection.h"

#include "core/containers/GTable.h"
#include "core/geometry/GPositionSupport.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cmath>

namespace {

const uint32_t kGOVChangeRotateSelectionFlags = 0x4000;
const int32_t kGOVChangeRotateSelectionName = 410665;
const int32_t kGOVChangeRotateSelectionMessage = 4309544;
const int32_t kGOVChangeRotateSelectionAnchorNames = 4309534;
const int32_t kGOVChangeRotateSelectionBoxNames = 4308604;
const int32_t kGOVChangeRotateSelectionSelectionName = 4312000;
const int32_t kGOVChangeRotateSelectionVisibleName = 4312001;
// Radians per degree, pi / 180: an angle of 90 becomes about 1.5708 for std::cos and std::sin.
const double kGOVChangeRotateSelectionRadians = 0.017453292519943295;
const GBuffer kGOVChangeRotateSelectionBoxKey("SourceBox");
const GBuffer kGOVChangeRotateSelectionAnchorKey("SourceAnchorPoint");
const GBuffer kGOVChangeRotateSelectionDegreesKey("Degrees");
const GBuffer kGOVChangeRotateSelectionRotationKey("UsePageRotation");

// T is deduced from the member passed in, so the stored type follows the member's type.
// LoadSettings asks for these same types by name; changing a member's type means changing it there
// too.
template <class T>
GSharedObject<GValueImp> GOVChangeRotateSelectionValue(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

} // namespace

GOVChangeRotateSelection::GOVChangeRotateSelection(double degrees, int32_t sourceAnchor,
                                                   int32_t sourceBox, bool usePageRotation)
    : mDegrees(degrees), mSourceAnchor(sourceAnchor), mSourceBox(sourceBox),
      mUsePageRotation(usePageRotation) {
    SetID(kVisitorID);
    SetFlags(kGOVChangeRotateSelectionFlags);
    // Has to come after the members are initialised, since PublishDefaults declares whatever they
    // hold as the defaults.
    PublishDefaults();
}

GOVChangeRotateSelection::~GOVChangeRotateSelection() = default;

GOVisitorBase* GOVChangeRotateSelection::Clone() const {
    return new GOVChangeRotateSelection(*this);
}

int32_t GOVChangeRotateSelection::GetVersion() const {
    return 2;
}

void GOVChangeRotateSelection::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangeRotateSelectionName, out);
}

void GOVChangeRotateSelection::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRotateSelection::WriteSettings(const GOTaggedRecord& record) const {
    // The record gets the lowest version that covers its box: 2 for box 6 or 7, 1 for a page box,
    // although GetVersion reports 2 throughout.
    const int32_t version = mSourceBox == kSelectionBox || mSourceBox == kVisibleArea ? 2 : 1;
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    record.WriteLong(kSourceBoxTag, mSourceBox);
    record.WriteLong(kSourceAnchorPointTag, mSourceAnchor);
    record.WriteDouble(kDegreesTag, mDegrees);
    record.WriteBool(kUsePageRotationTag, mUsePageRotation);
}

bool GOVChangeRotateSelection::ReadSettings(const GOTaggedRecord& record) {
    record.ReadBool(kUsePageRotationTag, mUsePageRotation);
    record.ReadDouble(kDegreesTag, mDegrees);
    record.ReadLong(kSourceAnchorPointTag, mSourceAnchor);
    record.ReadLong(kSourceBoxTag, mSourceBox);
    // Brings the named settings up to the values just read; otherwise a later LoadSettings would
    // put the earlier ones back.
    PublishValues();
    return true;
}

void GOVChangeRotateSelection::PublishDefaults() {
    DeclareSetting(kGOVChangeRotateSelectionBoxKey, GOVChangeRotateSelectionValue(mSourceBox));
    DeclareSetting(kGOVChangeRotateSelectionAnchorKey,
                   GOVChangeRotateSelectionValue(mSourceAnchor));
    DeclareSetting(kGOVChangeRotateSelectionDegreesKey, GOVChangeRotateSelectionValue(mDegrees));
    DeclareSetting(kGOVChangeRotateSelectionRotationKey,
                   GOVChangeRotateSelectionValue(mUsePageRotation));
}

void GOVChangeRotateSelection::PublishValues() {
    SetSetting(kGOVChangeRotateSelectionBoxKey, GOVChangeRotateSelectionValue(mSourceBox));
    SetSetting(kGOVChangeRotateSelectionAnchorKey, GOVChangeRotateSelectionValue(mSourceAnchor));
    SetSetting(kGOVChangeRotateSelectionDegreesKey, GOVChangeRotateSelectionValue(mDegrees));
    SetSetting(kGOVChangeRotateSelectionRotationKey,
               GOVChangeRotateSelectionValue(mUsePageRotation));
}

// A setting that yields no value of the requested type leaves its member as it was.
void GOVChangeRotateSelection::LoadSettings() {
    if (const auto* v = GetValueAs<int32_t>(GetSetting(kGOVChangeRotateSelectionBoxKey).Get()))
        mSourceBox = *v;
    if (const auto* v = GetValueAs<int32_t>(GetSetting(kGOVChangeRotateSelectionAnchorKey).Get()))
        mSourceAnchor = *v;
    if (const auto* v = GetValueAs<double>(GetSetting(kGOVChangeRotateSelectionDegreesKey).Get()))
        mDegrees = *v;
    if (const auto* v = GetValueAs<bool>(GetSetting(kGOVChangeRotateSelectionRotationKey).Get()))
        mUsePageRotation = *v;
}

void GOVChangeRotateSelection::ConfigurationCreated() {
    SetMessage(kGOVChangeRotateSelectionMessage);
    if (!HasRecordConfiguration())
        return;
    // The nine anchor names have consecutive string IDs, so anchor 8 gives 4309534 + 8 = 4309542.
    // An anchor outside 0 to 8 would pick an unrelated string and is not logged.
    if (mSourceAnchor >= 0 && mSourceAnchor <= 8)
        LogOwnStringIDNoInstance(GName("AnchorPoint"),
                                 kGOVChangeRotateSelectionAnchorNames + mSourceAnchor);
    // Zero marks a box without a name, for which no "BoxType" entry is written. Page boxes are
    // numbered from 1, so box 1 maps to 4308605.
    int32_t box = 0;
    if (mSourceBox == kSelectionBox)
        box = kGOVChangeRotateSelectionSelectionName;
    else if (mSourceBox == kVisibleArea)
        box = kGOVChangeRotateSelectionVisibleName;
    else if (mSourceBox >= GOPage::kMediaBox && mSourceBox <= GOPage::kBleedBox)
        box = kGOVChangeRotateSelectionBoxNames + mSourceBox;
    if (box != 0)
        LogOwnStringIDNoInstance(GName("BoxType"), box);
    LogNumberConstant(GName("Angle"), mDegrees);
    LogBool(GName("UsePageRotation"), mUsePageRotation);
}

void GOVChangeRotateSelection::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    ExpandAround(runList, true);
}

// Box, pivot and matrix must share one coordinate space, and displaySpace reports which: the
// displayed page when the page rotation counts, the page's own space otherwise.
GMatrix GOVChangeRotateSelection::MakeMatrix(GOPage& page, bool& displaySpace) {
    displaySpace = mUsePageRotation;
    GRectBase<double> box(0, 0, 0, 0);
    bool found = true;
    if (mSourceBox >= GOPage::kMediaBox && mSourceBox <= GOPage::kBleedBox) {
        box = page.GetBox(mSourceBox, true, mUsePageRotation ? GOPage::kPageMatrixSpace : 0);
    } else if (mSourceBox == kSelectionBox || mSourceBox == kVisibleArea) {
        box = SelectionBox(page, mSourceBox == kVisibleArea);
        // SelectionBox takes no space argument, unlike GetBox above, so its result is brought into
        // display space here, before the anchor is taken from it.
        if (mUsePageRotation) {
            GMatrix display;
            page.GetPageMatrix(display);
            box.Transform(display);
        }
    } else {
        found = false;
    }
    // An unknown box number leaves no rectangle to anchor to, and the turn then goes about the
    // origin.
    const GPointBase<double> pivot =
        found ? GetRotatedAnchorPoint(box, GPositionSupport::Position(mSourceAnchor), 0)
              : GPointBase<double>(0, 0);
    const double a = mDegrees * kGOVChangeRotateSelectionRadians;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double cx = pivot.mX;
    const double cy = pivot.mY;
    // Rotation with a translation that keeps the pivot in place. For 90 degrees about (100, 50), c
    // is 0 and s is 1, so the translation is 100 - 0 + 50 = 150 and 50 - 100 - 0 = -50; the pivot
    // maps to (-50 + 150, 100 - 50) = (100, 50).
    return GMatrix(c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy);
}

void CreateChangeRotateSelection(GOVisitorRegistration&) {
    Register(new GOVChangeRotateSelection(90, 0, GOPage::kCropBox, true));
}
