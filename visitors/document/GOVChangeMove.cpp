/*
 * Computes, page by page, the translation that brings an anchor of the selection's box onto an
 * anchor of a page box. The four parameters live both in fields and in published settings:
 * ReadSettings fills the fields and publishes them, and LoadSettings carries the settings back
 * into the fields. MakeMatrix works from the fields alone, so changed settings take effect only
 * once LoadSettings has run. ExpandInto and MakeMatrix plug the class into its base,
 * GOVGroupMatrixChange.
 */
#include "visitors/document/GOVChangeMove.h"

#include "core/geometry/GPositionSupport.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const uint32_t kGOVChangeMoveFlags = 0x4000;
const int32_t kGOVChangeMoveName = 410650;
const int32_t kGOVChangeMoveMessage = 4309533;
// First of nine consecutive text IDs, one per anchor 0 to 8; anchor 4, for example, is 4309538.
const int32_t kGOVChangeMoveAnchorNames = 4309534;
const int32_t kGOVChangeMoveBoxNames = 4308604;
const GBuffer kGOVChangeMoveSourceBoxKey("SourceBox");
const GBuffer kGOVChangeMoveSourceAnchorKey("SourceAnchorPoint");
const GBuffer kGOVChangeMoveObjectsAnchorKey("ObjectsAnchorPoint");
const GBuffer kGOVChangeMoveRotationKey("UsePageRotation");

// T is deduced from the field, so an int32_t is published as int32_t and a bool as bool.
// LoadSettings asks for exactly these types, and a field whose type changes must change there too.
template <class T>
GSharedObject<GValueImp> GOVChangeMoveValue(T value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

} // namespace

GOVChangeMove::GOVChangeMove(int32_t objectsAnchor, int32_t sourceAnchor, int32_t sourceBox,
                             bool usePageRotation)
    : mSourceBox(sourceBox), mSourceAnchor(sourceAnchor), mObjectsAnchor(objectsAnchor),
      mUsePageRotation(usePageRotation) {
    SetID(kVisitorID);
    SetFlags(kGOVChangeMoveFlags);
    // Comes last because it wraps the current field values. Called from a constructor, it runs
    // this class's version even if a further class overrides it.
    PublishDefaults();
}

GOVChangeMove::~GOVChangeMove() = default;

// The copy constructor is the implicit one, so a field added to the class is copied without a
// change here.
GOVisitorBase* GOVChangeMove::Clone() const {
    return new GOVChangeMove(*this);
}

void GOVChangeMove::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangeMoveName, out);
}

void GOVChangeMove::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeMove::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kSourceBoxTag, mSourceBox);
    record.WriteLong(kSourceAnchorPointTag, mSourceAnchor);
    record.WriteLong(kObjectsAnchorPointTag, mObjectsAnchor);
    record.WriteBool(kUsePageRotationTag, mUsePageRotation);
}

bool GOVChangeMove::ReadSettings(const GOTaggedRecord& record) {
    record.ReadBool(kUsePageRotationTag, mUsePageRotation);
    record.ReadLong(kObjectsAnchorPointTag, mObjectsAnchor);
    record.ReadLong(kSourceAnchorPointTag, mSourceAnchor);
    record.ReadLong(kSourceBoxTag, mSourceBox);
    // Brings the settings in line with the fields just read; otherwise a later LoadSettings would
    // put the earlier values back.
    PublishValues();
    return true;
}

void GOVChangeMove::PublishDefaults() {
    DeclareSetting(kGOVChangeMoveSourceBoxKey, GOVChangeMoveValue(mSourceBox));
    DeclareSetting(kGOVChangeMoveSourceAnchorKey, GOVChangeMoveValue(mSourceAnchor));
    DeclareSetting(kGOVChangeMoveObjectsAnchorKey, GOVChangeMoveValue(mObjectsAnchor));
    DeclareSetting(kGOVChangeMoveRotationKey, GOVChangeMoveValue(mUsePageRotation));
}

void GOVChangeMove::PublishValues() {
    SetSetting(kGOVChangeMoveSourceBoxKey, GOVChangeMoveValue(mSourceBox));
    SetSetting(kGOVChangeMoveSourceAnchorKey, GOVChangeMoveValue(mSourceAnchor));
    SetSetting(kGOVChangeMoveObjectsAnchorKey, GOVChangeMoveValue(mObjectsAnchor));
    SetSetting(kGOVChangeMoveRotationKey, GOVChangeMoveValue(mUsePageRotation));
}

// A setting that yields no value of the requested type leaves its field as it was.
void GOVChangeMove::LoadSettings() {
    if (const auto* v = GetValueAs<int32_t>(GetSetting(kGOVChangeMoveSourceBoxKey).Get()))
        mSourceBox = *v;
    if (const auto* v = GetValueAs<int32_t>(GetSetting(kGOVChangeMoveSourceAnchorKey).Get()))
        mSourceAnchor = *v;
    if (const auto* v = GetValueAs<int32_t>(GetSetting(kGOVChangeMoveObjectsAnchorKey).Get()))
        mObjectsAnchor = *v;
    if (const auto* v = GetValueAs<bool>(GetSetting(kGOVChangeMoveRotationKey).Get()))
        mUsePageRotation = *v;
}

void GOVChangeMove::ConfigurationCreated() {
    SetMessage(kGOVChangeMoveMessage);
    if (!HasRecordConfiguration())
        return;
    // The range checks keep base plus index inside the block of names; an anchor of 9 would give
    // 4309543, past the last one, so it is not logged. The report names are separate from the
    // setting keys: the source anchor is published as SourceAnchorPoint but logged as
    // BoxsAnchorPoint.
    if (mObjectsAnchor >= 0 && mObjectsAnchor <= 8)
        LogOwnStringIDNoInstance(GName("ObjectsAnchorPoint"),
                                 kGOVChangeMoveAnchorNames + mObjectsAnchor);
    if (mSourceAnchor >= 0 && mSourceAnchor <= 8)
        LogOwnStringIDNoInstance(GName("BoxsAnchorPoint"),
                                 kGOVChangeMoveAnchorNames + mSourceAnchor);
    if (mSourceBox >= GOPage::kMediaBox && mSourceBox <= GOPage::kBleedBox)
        LogOwnStringIDNoInstance(GName("BoxType"), kGOVChangeMoveBoxNames + mSourceBox);
    LogBool(GName("UsePageRotation"), mUsePageRotation);
}

void GOVChangeMove::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    ExpandAround(runList, false);
}

GMatrix GOVChangeMove::MakeMatrix(GOPage& page, bool& displaySpace) {
    displaySpace = false;
    const GRectBase<double> selection = SelectionBox(page, false);
    // Rotation enters only through r, which goes to both anchor lookups so that the two anchors
    // turn alike. The box itself is fetched with space 0 and displaySpace stays false.
    const int32_t r = mUsePageRotation ? page.GetRotate() : 0;
    const GRectBase<double> box = page.GetBox(mSourceBox, true, 0);
    const GPointBase<double> to =
        GetRotatedAnchorPoint(box, GPositionSupport::Position(mSourceAnchor), r);
    const GPointBase<double> from =
        GetRotatedAnchorPoint(selection, GPositionSupport::Position(mObjectsAnchor), r);
    // The linear part is the identity, so objects keep size and direction. With the target anchor
    // at (0, 0) and the selection's at (10, 10), the shift is (-10, -10).
    return GMatrix(1, 0, 0, 1, to.mX - from.mX, to.mY - from.mY);
}

void CreateChangeMove(GOVisitorRegistration&) {
    // The registered instance starts with both anchors at 0, the crop box and page rotation on.
    Register(new GOVChangeMove(0, 0, GOPage::kCropBox, true));
}
