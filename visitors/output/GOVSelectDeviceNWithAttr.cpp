/*
 * Selects objects whose DeviceN space is of the wanted kind and has every attribute entry asked
 * for in a bit mask. The object overrides pick the spaces, and MatchesAttributes makes the
 * decision from the members alone. Those members are mirrored in published settings: the publish
 * methods write them out and LoadSettings brings them back. Reading a tagged record replaces all
 * four members and then publishes them, so both sides agree again.
 */
#include "visitors/output/GOVSelectDeviceNWithAttr.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/content/GODeviceNMixingHints.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GADict.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVDeviceNSpaces.h"

namespace {
namespace selectdevicenwithattr {

const uint32_t kGOVSelectDeviceNWithAttrWorkflowFlags = 0x1000;
const char* const kName = "Select DeviceN with attributes";
// 63 covers the six lowest bits. A mask with only higher bits, such as 64, asks for nothing known
// and matches no space.
const int32_t kKnownBits = 63;

const GBuffer kAttributesKey("Attributes");
const GBuffer kDeviceNTypeKey("DeviceNType");
const GBuffer kFillKey("Fill");
const GBuffer kStrokeKey("Stroke");

GSharedObject<GValueImp> GOVSelectDeviceNWithAttrLongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// An entry of any other type is treated like a missing one.
bool IsDictEntry(const GADict& dict, const char* key) {
    return dict.Get(GName(key)).GetType() == GAObjectImp::kDict;
}

} // namespace selectdevicenwithattr
} // namespace

GOVSelectDeviceNWithAttr::GOVSelectDeviceNWithAttr(bool fill, bool stroke, int32_t deviceNType,
                                                   int32_t attributes)
    : mFill(fill), mStroke(stroke), mDeviceNType(deviceNType), mAttributes(attributes) {
    SetID(kVisitorID);
    // Reads the four members, so it depends on the initializer list having set them.
    PublishDefaults();
    SetFlags(selectdevicenwithattr::kGOVSelectDeviceNWithAttrWorkflowFlags);
    SetSubID(0);
}

GOVSelectDeviceNWithAttr::GOVSelectDeviceNWithAttr(const GOVSelectDeviceNWithAttr& other) = default;

GOVSelectDeviceNWithAttr::~GOVSelectDeviceNWithAttr() = default;

GOVisitorBase* GOVSelectDeviceNWithAttr::Clone() const {
    return new GOVSelectDeviceNWithAttr(*this);
}

void GOVSelectDeviceNWithAttr::GetName(GString& out) const {
    out = GString(selectdevicenwithattr::kName);
}

void GOVSelectDeviceNWithAttr::GetDescription(GString& out) const {
    GetName(out);
}

// At least one of the two flags must be on, although shadings and images are judged without them.
// The "%1" in the message is left in place here.
bool GOVSelectDeviceNWithAttr::Validate(GString& why) const {
    if (!mFill && !mStroke) {
        why = GString("Line %1: No fill or stroke selected");
        return false;
    }
    return true;
}

void GOVSelectDeviceNWithAttr::PublishDefaults() {
    using namespace selectdevicenwithattr;
    DeclareSetting(kAttributesKey, GOVSelectDeviceNWithAttrLongValue(mAttributes));
    DeclareSetting(kDeviceNTypeKey, GOVSelectDeviceNWithAttrLongValue(mDeviceNType));
    DeclareSetting(kFillKey, BoolValue(mFill));
    DeclareSetting(kStrokeKey, BoolValue(mStroke));
}

void GOVSelectDeviceNWithAttr::PublishValues() {
    using namespace selectdevicenwithattr;
    SetSetting(kAttributesKey, GOVSelectDeviceNWithAttrLongValue(mAttributes));
    SetSetting(kDeviceNTypeKey, GOVSelectDeviceNWithAttrLongValue(mDeviceNType));
    SetSetting(kFillKey, BoolValue(mFill));
    SetSetting(kStrokeKey, BoolValue(mStroke));
}

void GOVSelectDeviceNWithAttr::LoadSettings() {
    using namespace selectdevicenwithattr;
    // A setting that yields no value of the expected type leaves its member unchanged, whereas
    // ReadSettings starts all members from zero.
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kAttributesKey).Get()))
        mAttributes = *value;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kDeviceNTypeKey).Get()))
        mDeviceNType = *value;
    if (const bool* on = GetValueAs<bool>(GetSetting(kFillKey).Get()))
        mFill = *on;
    if (const bool* on = GetValueAs<bool>(GetSetting(kStrokeKey).Get()))
        mStroke = *on;
}

void GOVSelectDeviceNWithAttr::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kAttributesTag, mAttributes);
    record.WriteLong(kDeviceNTypeTag, mDeviceNType);
    record.WriteBool(kFillTag, mFill);
    record.WriteBool(kStrokeTag, mStroke);
}

bool GOVSelectDeviceNWithAttr::ReadSettings(const GOTaggedRecord& record) {
    // Cleared first so that a tag missing from the record does not keep a value from before. A
    // record without the attribute mask ends with 0, and MatchesAttributes then selects nothing.
    mAttributes = 0;
    mDeviceNType = 0;
    mFill = false;
    mStroke = false;
    record.ReadLong(kAttributesTag, mAttributes);
    record.ReadLong(kDeviceNTypeTag, mDeviceNType);
    record.ReadBool(kFillTag, mFill);
    record.ReadBool(kStrokeTag, mStroke);
    // Brings the published settings in line with the record; otherwise a later LoadSettings would
    // put the old values back.
    PublishValues();
    return true;
}

// All requested entries must be present; the first one missing ends the check with false. Bits
// that are not set are never held against a space, so extra entries do no harm.
bool GOVSelectDeviceNWithAttr::MatchesAttributes(GOColorSpaceResource* space) const {
    using namespace selectdevicenwithattr;
    GOColorSpaceResource* deviceN = FindDeviceNSpace(space);
    if (!deviceN)
        return false;
    const bool nChannel = IsNChannelColorSpace(*deviceN);
    // Any type value other than the three known ones matches neither kind and therefore no space.
    const bool kindMatches = mDeviceNType == kBothKinds ||
                             (mDeviceNType == kNChannel && nChannel) ||
                             (mDeviceNType == kPlainDeviceN && !nChannel);
    if (!kindMatches || (mAttributes & kKnownBits) == 0)
        return false;
    try {
        GADict attributes;
        if (!deviceN->GetDeviceNAttributes(attributes))
            return false;
        if ((mAttributes & kColorantsBit) && !IsDictEntry(attributes, "Colorants"))
            return false;
        if ((mAttributes & kProcessBit) && !IsDictEntry(attributes, "Process"))
            return false;
        GADict hints;
        // Fetched even when the mixing hints bit is off, because the three checks further down
        // look inside this dictionary.
        const bool hasHints = deviceN->GetNChannelMixingHints(hints);
        if ((mAttributes & kMixingHintsBit) && !hasHints)
            return false;
        // Nothing inside the hints was asked for, so the work is done. A mask of only the process
        // and mixing hints bits ends here with true once both entries were found.
        if ((mAttributes & (kSoliditiesBit | kPrintingOrderBit | kDotGainBit)) == 0)
            return true;
        // Asking for solidities, printing order or dot gain implies the hints dictionary, even if
        // its own bit is not set.
        if (!hasHints)
            return false;
        if ((mAttributes & kSoliditiesBit) && !GetSolidities(hints))
            return false;
        if ((mAttributes & kPrintingOrderBit) &&
            hints.Get(GName("PrintingOrder")).GetType() != GAObjectImp::kArray)
            return false;
        // Dot gain is the last open condition: true if it was not requested, otherwise only if a
        // value could be obtained.
        return !(mAttributes & kDotGainBit) || GetDotGain(hints).has_value();
    } catch (const GException&) {
        // Failures of the object layer count as absent entries.
        return false;
    }
}

bool GOVSelectDeviceNWithAttr::SelectShading(GOShading* shading) {
    // The fill and stroke flags play no part for shadings, nor for images below.
    return MatchesAttributes(shading->GetColorSpace());
}

bool GOVSelectDeviceNWithAttr::SelectImageInterface(GOImageInterface* image) {
    return MatchesAttributes(ImageColorSpaceOf(*image));
}

bool GOVSelectDeviceNWithAttr::SelectText(GOText* text) {
    // The stroke space is examined only if the fill did not match; a text that is both filled and
    // stroked needs just one matching space.
    return (mFill && text->IsTextFilled() &&
            MatchesAttributes(text->GetFillColor().GetColorSpace())) ||
           (mStroke && text->IsTextStroked() &&
            MatchesAttributes(text->GetStrokeColor().GetColorSpace()));
}

bool GOVSelectDeviceNWithAttr::SelectPath(GOPath* path) {
    return (mFill && path->IsFilled() && MatchesAttributes(path->GetFillColor().GetColorSpace())) ||
           (mStroke && path->IsStroked() &&
            MatchesAttributes(path->GetStrokeColor().GetColorSpace()));
}

void CreateSelectDeviceNWithAttr(GOVisitorRegistration&) {
    using Select = GOVSelectDeviceNWithAttr;
    // The registered instance looks at fills and strokes and wants spaces that are not NChannel
    // yet carry both a process dictionary and mixing hints.
    Register(new Select(true, true, Select::kPlainDeviceN,
                        Select::kProcessBit | Select::kMixingHintsBit));
}
