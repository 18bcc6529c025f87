/*
 * Builds one mirror matrix for the selected objects of a page and leaves applying it to the group
 * matrix base class. The box type and the direction exist twice, as members and as published
 * settings: reading a record fills the members and publishes them, and loading copies the settings
 * back into the members. MakeMatrix, the description and the message work from the members, so
 * these must be up to date before any of them is called.
 */
#include "visitors/document/GOVChangeFlipSelection.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const uint32_t kGOVChangeFlipSelectionFlags = 0x4000;
const int32_t kGOVChangeFlipSelectionName = 476010;
const int32_t kGOVChangeFlipSelectionHorizontalText = 476011;
const int32_t kGOVChangeFlipSelectionVerticalText = 476012;
const int32_t kGOVChangeFlipSelectionHorizontalMessage = 4312180;
const int32_t kGOVChangeFlipSelectionVerticalMessage = 4312181;
const GBuffer kGOVChangeFlipSelectionBoxKey("BoxType");
const GBuffer kGOVChangeFlipSelectionHorizontallyKey("FlipHorizontally");

} // namespace

GOVChangeFlipSelection::GOVChangeFlipSelection(int32_t boxType, bool flipHorizontally)
    : mBoxType(boxType), mFlipHorizontally(flipHorizontally) {
    SetID(kVisitorID);
    SetFlags(kGOVChangeFlipSelectionFlags);
    // Comes last because it declares the settings with the values the members hold by now.
    PublishDefaults();
}

GOVChangeFlipSelection::~GOVChangeFlipSelection() = default;

GOVisitorBase* GOVChangeFlipSelection::Clone() const {
    return new GOVChangeFlipSelection(*this);
}

void GOVChangeFlipSelection::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangeFlipSelectionName, out);
}

void GOVChangeFlipSelection::GetDescription(GString& out) const {
    LookupLocalizedString(mFlipHorizontally ? kGOVChangeFlipSelectionHorizontalText
                                            : kGOVChangeFlipSelectionVerticalText,
                          out);
}

void GOVChangeFlipSelection::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kBoxTypeTag, mBoxType);
    record.WriteBool(kFlipHorizontallyTag, mFlipHorizontally);
}

bool GOVChangeFlipSelection::ReadSettings(const GOTaggedRecord& record) {
    // A record without the box type means the bounding box, even though the instance registered
    // below starts with the visible area.
    if (!record.ReadLong(kBoxTypeTag, mBoxType))
        mBoxType = kSelectionBoundingBox;
    record.ReadBool(kFlipHorizontallyTag, mFlipHorizontally);
    PublishValues();
    return true;
}

void GOVChangeFlipSelection::PublishDefaults() {
    DeclareSetting(kGOVChangeFlipSelectionBoxKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<BoxType>(BoxType(mBoxType))));
    DeclareSetting(kGOVChangeFlipSelectionHorizontallyKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mFlipHorizontally)));
}

void GOVChangeFlipSelection::PublishValues() {
    SetSetting(kGOVChangeFlipSelectionBoxKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<BoxType>(BoxType(mBoxType))));
    SetSetting(kGOVChangeFlipSelectionHorizontallyKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mFlipHorizontally)));
}

void GOVChangeFlipSelection::LoadSettings() {
    // The type asked for must be the one published, BoxType and not int32_t. When no such value is
    // found the pointer is null and the member keeps its value.
    if (const auto* v = GetValueAs<BoxType>(GetSetting(kGOVChangeFlipSelectionBoxKey).Get()))
        mBoxType = *v;
    if (const auto* v = GetValueAs<bool>(GetSetting(kGOVChangeFlipSelectionHorizontallyKey).Get()))
        mFlipHorizontally = *v;
}

void GOVChangeFlipSelection::ConfigurationCreated() {
    SetMessage(mFlipHorizontally ? kGOVChangeFlipSelectionHorizontalMessage
                                 : kGOVChangeFlipSelectionVerticalMessage);
}

void GOVChangeFlipSelection::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    ExpandAround(runList, true);
}

GMatrix GOVChangeFlipSelection::MakeMatrix(GOPage& page, bool& displaySpace) {
    displaySpace = true;
    double cx = 0;
    double cy = 0;
    // With any other box type the centre stays at 0, and the mirror axis runs through the origin.
    if (mBoxType == kSelectionBoundingBox || mBoxType == kVisibleArea) {
        GRectBase<double> box = SelectionBox(page, mBoxType == kVisibleArea);
        GMatrix display;
        page.GetPageMatrix(display);
        // The box goes through the page matrix before its centre is taken, because the mirror is
        // built in display space.
        box.Transform(display);
        cx = (box.mX0 + box.mX1) / 2;
        cy = (box.mY0 + box.mY1) / 2;
    }
    // Negating x alone would mirror about x = 0, so twice the centre is added to bring the group
    // back to its place. For a box from 100 to 300 the centre is 200 and x becomes 400 - x: 100
    // goes to 300, 300 to 100, and 200 stays. The other axis is left alone.
    return mFlipHorizontally ? GMatrix(-1, 0, 0, 1, 2 * cx, 0) : GMatrix(1, 0, 0, -1, 0, 2 * cy);
}

void CreateChangeFlipSelection(GOVisitorRegistration&) {
    Register(new GOVChangeFlipSelection(GOVChangeFlipSelection::kVisibleArea, true));
}
