/*
 * Compares the overprint state of painted objects with a wanted state, separately for fill and
 * stroke. The constructor turns its codes into four flags and an object type mask, which then
 * travel between members, published settings and tagged record. The Check methods filter by object
 * type first and then compare; paths and texts go through Reports, while images and shadings are
 * judged by their fill alone. The id chosen at construction selects the name and the message.
 */
#include "visitors/output/GOVCheckOverprint.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOSoftMaskContent.h"
#include "model/elements/GOText.h"
#include "model/resources/GOImage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueStringID.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkoverprint {

const int32_t kOverprintName = 405190;
const int32_t kKnockoutName = 405191;
const int32_t kOverprintRecord = 4308430;
const int32_t kKnockoutRecord = 4308429;
const int32_t kNoPaintMessage = 405198;
const int32_t kTextText = 4309507;
const int32_t kObjectText = 4309506;
const uint32_t kGOVCheckOverprintWorkflowFlags = 0x1F000;

const GBuffer kFillCheckKey("FillCheck");
const GBuffer kFillStateKey("FillState");
const GBuffer kStrokeCheckKey("StrokeCheck");
const GBuffer kStrokeStateKey("StrokeState");
const GBuffer kObjectTypeKey("ObjectType");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> GOVCheckOverprintLongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

// Overwrites the member when the setting yields a bool and otherwise leaves it alone.
void LoadBool(const GOVisitorBase& visitor, const GBuffer& key, bool& member) {
    if (const bool* on = GetValueAs<bool>(visitor.GetSetting(key).Get()))
        member = *on;
}

} // namespace checkoverprint
} // namespace

// Both states start out equal, though the settings can set them apart later. A stateCode other
// than 666 acts like 667. A checkKind outside 0 to 2 switches both paints off, which Validate then
// rejects.
GOVCheckOverprint::GOVCheckOverprint(int32_t stateCode, int32_t checkKind, int32_t objectTypes)
    : mFillCheck(checkKind == kFillOnly || checkKind == kFillAndStroke),
      mFillState(stateCode == kReportOverprinting),
      mStrokeCheck(checkKind == kStrokeOnly || checkKind == kFillAndStroke),
      mStrokeState(stateCode == kReportOverprinting), mObjectTypes(objectTypes) {
    SetID(stateCode == kReportOverprinting ? kKnockoutID : kOverprintID);
    // Publishes the members as defaults, so it has to follow their initialization.
    PublishDefaults();
    SetFlags(checkoverprint::kGOVCheckOverprintWorkflowFlags);
    SetSubID(0);
    // Every content but soft masks.
    GOProcessingStrategyDefault& strategy = GetDefaultStrategy();
    // The order matters: everything is cleared, all contents are added, and soft masks are taken
    // out last so that the addition cannot bring them back.
    strategy.RemoveKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
    strategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    strategy.RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
}

GOVCheckOverprint::GOVCheckOverprint(const GOVCheckOverprint& other) = default;

GOVCheckOverprint::~GOVCheckOverprint() = default;

GOVisitorBase* GOVCheckOverprint::Clone() const {
    return new GOVCheckOverprint(*this);
}

// With neither paint selected no object could ever be reported, so such a setup is refused with a
// message.
bool GOVCheckOverprint::Validate(GString& why) const {
    if (mFillCheck || mStrokeCheck)
        return true;
    LookupLocalizedString(checkoverprint::kNoPaintMessage, why);
    return false;
}

void GOVCheckOverprint::GetName(GString& out) const {
    // Goes by the id and not by the state flags, so changing the flags through the settings does
    // not rename the check.
    LookupLocalizedString(GetID() == kKnockoutID ? checkoverprint::kKnockoutName
                                                 : checkoverprint::kOverprintName,
                          out);
}

void GOVCheckOverprint::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckOverprint::PublishDefaults() {
    using namespace checkoverprint;
    DeclareSetting(kFillCheckKey, BoolValue(mFillCheck));
    DeclareSetting(kFillStateKey, BoolValue(mFillState));
    DeclareSetting(kStrokeCheckKey, BoolValue(mStrokeCheck));
    DeclareSetting(kStrokeStateKey, BoolValue(mStrokeState));
    DeclareSetting(kObjectTypeKey, GOVCheckOverprintLongValue(mObjectTypes));
}

void GOVCheckOverprint::PublishValues() {
    using namespace checkoverprint;
    SetSetting(kFillCheckKey, BoolValue(mFillCheck));
    SetSetting(kFillStateKey, BoolValue(mFillState));
    SetSetting(kStrokeCheckKey, BoolValue(mStrokeCheck));
    SetSetting(kStrokeStateKey, BoolValue(mStrokeState));
    SetSetting(kObjectTypeKey, GOVCheckOverprintLongValue(mObjectTypes));
}

void GOVCheckOverprint::LoadSettings() {
    using namespace checkoverprint;
    LoadBool(*this, kFillCheckKey, mFillCheck);
    LoadBool(*this, kFillStateKey, mFillState);
    LoadBool(*this, kStrokeCheckKey, mStrokeCheck);
    LoadBool(*this, kStrokeStateKey, mStrokeState);
    if (const int32_t* types = GetValueAs<int32_t>(GetSetting(kObjectTypeKey).Get()))
        mObjectTypes = *types;
}

// The id is not part of the record; the name and the message therefore do not follow from what is
// stored here.
void GOVCheckOverprint::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kFillCheckTag, mFillCheck);
    record.WriteBool(kFillStateTag, mFillState);
    record.WriteBool(kStrokeCheckTag, mStrokeCheck);
    record.WriteBool(kStrokeStateTag, mStrokeState);
    record.WriteLong(kObjectTypeTag, mObjectTypes);
}

bool GOVCheckOverprint::ReadSettings(const GOTaggedRecord& record) {
    record.ReadBool(kFillCheckTag, mFillCheck);
    record.ReadBool(kFillStateTag, mFillState);
    record.ReadBool(kStrokeCheckTag, mStrokeCheck);
    record.ReadBool(kStrokeStateTag, mStrokeState);
    record.ReadLong(kObjectTypeTag, mObjectTypes);
    // Without this the published settings would keep their former values, and LoadSettings would
    // undo what was just read.
    PublishValues();
    return true;
}

void GOVCheckOverprint::ConfigurationCreated() {
    SetMessage(GetID() == kKnockoutID ? checkoverprint::kKnockoutRecord
                                      : checkoverprint::kOverprintRecord);
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    // The message above is set in any case, but the constant needs a record configuration to be
    // attached to.
    if (!configuration)
        return;
    // The wording for texts is used when texts are the sole type: 0x4000 gives it, while 0x4800,
    // paths and texts, gives the general one. The mask is evaluated here, so later changes to it
    // do not alter the constant.
    SetRecordConstant(configuration, GName("ObjectType"),
                      new GrValueStringID(mObjectTypes == kTexts ? checkoverprint::kTextText
                                                                 : checkoverprint::kObjectText));
}

// One matching paint is enough, and a paint the object does not use is ignored. With both states
// false, a path that is filled with overprint and stroked without it is reported because of its
// stroke; if it is filled only, it is not.
bool GOVCheckOverprint::Reports(const GOElement& element, bool filled, bool stroked) const {
    return (mFillCheck && filled && element.GetFillOverprint() == mFillState) ||
           (mStrokeCheck && stroked && element.GetStrokeOverprint() == mStrokeState);
}

void GOVCheckOverprint::CheckPath(GOPath* path) {
    // The type bit is tested before the overprint state. An object whose fill and stroke both
    // match still gives one instance.
    if ((mObjectTypes & kPaths) && Reports(*path, path->IsFilled(), path->IsStroked()))
        AddOwnInstance();
}

void GOVCheckOverprint::CheckText(GOText* text) {
    // Asks for the text's own fill and stroke flags, so text that is neither filled nor stroked is
    // not reported.
    if ((mObjectTypes & kTexts) && Reports(*text, text->IsTextFilled(), text->IsTextStroked()))
        AddOwnInstance();
}

void GOVCheckOverprint::CheckImage(GOImage* image) {
    // An image has no stroke to test here, so a check set to strokes only reports no images.
    if ((mObjectTypes & kImages) && mFillCheck && image->GetFillOverprint() == mFillState)
        AddOwnInstance();
}

void GOVCheckOverprint::CheckShading(GOShading* shading) {
    // Shadings follow the same rule as images: the fill state decides and the stroke settings have
    // no effect.
    if ((mObjectTypes & kShadings) && mFillCheck && shading->GetFillOverprint() == mFillState)
        AddOwnInstance();
}

void CreateCheckOverprint(GOVisitorRegistration&) {
    // The two prototypes differ in the state code alone, and with it in id, name and message. Both
    // test fill and stroke of all four object types.
    Register(new GOVCheckOverprint(GOVCheckOverprint::kReportKnockingOut,
                                   GOVCheckOverprint::kFillAndStroke,
                                   GOVCheckOverprint::kAllObjects));
    Register(new GOVCheckOverprint(GOVCheckOverprint::kReportOverprinting,
                                   GOVCheckOverprint::kFillAndStroke,
                                   GOVCheckOverprint::kAllObjects));
}
