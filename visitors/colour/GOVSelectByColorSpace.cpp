/*
 * Selects objects by the colour space of their paint, tested on three lines: fill, stroke and
 * other objects. The parallel arrays mOn, mType and mCount share the line index and hold all the
 * criteria. Text and paths send both paints through SelectPaints, while shadings and images use
 * the third line; the comparison is left to the static Matches, except for a shading on a line set
 * to kShading. The arrays are mirrored in named settings and packed into tagged records, so
 * ReadSettings publishes what it has read and LoadSettings takes edited settings back.
 */
#include "visitors/colour/GOVSelectByColorSpace.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <type_traits>

namespace {

const int32_t kSelectByColorSpaceName = 472610;
const int32_t kSelectByColorSpaceDescription = 472611;
const int32_t kSelectByColorSpaceNoObject = 472629;
const int32_t kSelectByColorSpaceBadCount = 472630;
const uint32_t kSelectByColorSpaceFlags = 4096;
// The three key tables are indexed by line, so their order must stay kFill, kStroke, kOther. The
// third keys speak of images, but that line covers shadings too.
const char* const kSelectByColorSpaceFlagKeys[] = {"CheckTextFill", "CheckTextStroke",
                                                   "CheckImageFill"};
const char* const kSelectByColorSpaceTypeKeys[] = {"PopupTextFill", "PopupTextStroke",
                                                   "PopupImageFill"};
const char* const kSelectByColorSpaceCountKeys[] = {
    "TextFillNrOfComponents", "TextStrokeNrOfComponents", "ImageFillNrOfComponents"};

// The type of the argument becomes the type of the stored value. LoadSettings asks for exactly
// int32_t or bool, so the members must be published with those types.
template <class T>
GSharedObject<GValueImp> SelectByColorSpaceValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Tells whether a component count makes sense for a type of the class's enum; -1 stands for any
// number and is always allowed. RGB, CalRGB and Lab take 3, CMYK takes 4, ICC takes 1, 3 or 4,
// DeviceN and NChannel take 1 or more, shading takes no count at all, and the others take 1. So
// type 2 with count 3 is refused, with count 4 accepted.
bool SelectByColorSpaceCountAllowed(int32_t type, int32_t count) {
    if (count == -1)
        return true;
    switch (type) {
    case 1:
    case 4:
    case 5:
        return count == 3;
    case 2:
        return count == 4;
    case 6:
        return count == 1 || count == 3 || count == 4;
    case 7:
    case 9:
        return count >= 1;
    case 11:
        return false;
    default:
        return count == 1;
    }
}

} // namespace

GOVSelectByColorSpace::GOVSelectByColorSpace() {
    Init(kDeviceGray, -1, kDeviceGray, -1, kDeviceRGB, -1);
}

GOVSelectByColorSpace::GOVSelectByColorSpace(int32_t fillType, int32_t strokeType,
                                             int32_t otherType) {
    Init(fillType, -1, strokeType, -1, otherType, -1);
}

GOVSelectByColorSpace::GOVSelectByColorSpace(int32_t fillType, int32_t fillCount,
                                             int32_t strokeType, int32_t strokeCount,
                                             int32_t otherType, int32_t otherCount) {
    Init(fillType, fillCount, strokeType, strokeCount, otherType, otherCount);
}

void GOVSelectByColorSpace::Init(int32_t fillType, int32_t fillCount, int32_t strokeType,
                                 int32_t strokeCount, int32_t otherType, int32_t otherCount) {
    const int32_t types[] = {fillType, strokeType, otherType};
    const int32_t counts[] = {fillCount, strokeCount, otherCount};
    // A line given type -1 is switched off but still gets a valid type, and its count is dropped.
    // For example fill -1 with count 4 becomes off, kDeviceGray, -1, while stroke 2 with count 4
    // stays on as kDeviceCMYK, 4.
    for (int32_t line = 0; line < 3; ++line) {
        mOn[line] = types[line] != -1;
        mType[line] = mOn[line] ? types[line] : (line == kOther ? kDeviceRGB : kDeviceGray);
        mCount[line] = mOn[line] ? counts[line] : -1;
    }
    SetID(kVisitorID);
    // Must follow the loop, because it copies the three arrays into the declared settings.
    PublishDefaults();
    SetFlags(kSelectByColorSpaceFlags);
    SetSubID(0);
}

GOVSelectByColorSpace::GOVSelectByColorSpace(const GOVSelectByColorSpace& other) = default;

GOVSelectByColorSpace::~GOVSelectByColorSpace() = default;

GOVisitorBase* GOVSelectByColorSpace::Clone() const {
    return new GOVSelectByColorSpace(*this);
}

int32_t GOVSelectByColorSpace::GetVersion() const {
    return 4;
}

bool GOVSelectByColorSpace::Validate(GString& why) const {
    // With all lines off no object could ever be selected, so such a setup is refused.
    if (!mOn[0] && !mOn[1] && !mOn[2]) {
        LookupLocalizedString(kSelectByColorSpaceNoObject, why);
        return false;
    }
    for (int32_t line = 0; line < 3; ++line) {
        // Lines that are off are not judged, and neither are types outside the enum, for which
        // Matches returns false anyway.
        if (mOn[line] && mType[line] >= 0 && mType[line] <= 11 &&
            !SelectByColorSpaceCountAllowed(mType[line], mCount[line])) {
            LookupLocalizedString(kSelectByColorSpaceBadCount, why);
            return false;
        }
    }
    return true;
}

void GOVSelectByColorSpace::GetName(GString& out) const {
    LookupLocalizedString(kSelectByColorSpaceName, out);
}

void GOVSelectByColorSpace::GetDescription(GString& out) const {
    LookupLocalizedString(kSelectByColorSpaceDescription, out);
}

// The count matters only for ICC, DeviceN and NChannel; for the other types it is ignored, as
// their family alone decides. A null space never matches.
bool GOVSelectByColorSpace::Matches(GOColorSpaceResource* space, int32_t type, int32_t count) {
    if (space == nullptr)
        return false;
    try {
        // Indexed and shading are compared with the space as given. They have to come before the
        // base space is resolved, since the switch below has no case for them.
        if (type == kIndexed)
            return space->GetType() == GOColorSpaceResource::kIndexed;
        if (type == kShading)
            return space->GetType() == GOColorSpaceResource::kShadingPattern;
        GOColorSpaceResource* base = GOColorSpaceResource::ResolveBaseSpace(space);
        if (base == nullptr)
            return false;
        const int32_t family = base->GetType();
        // Evaluated only once the family has matched. Any count passes with -1; otherwise the base
        // must be a GOUniformColorSpace with exactly that many components, so DeviceN with count 2
        // takes spaces of two colorants and no others.
        auto counted = [&] {
            if (count == -1)
                return true;
            auto* uniform = dynamic_cast<GOUniformColorSpace*>(base);
            return uniform != nullptr && uniform->GetComponentCount() == count;
        };
        switch (type) {
        case kDeviceGray:
            return family == GOColorSpaceResource::kDeviceGray;
        case kDeviceRGB:
            return family == GOColorSpaceResource::kDeviceRGB;
        case kDeviceCMYK:
            return family == GOColorSpaceResource::kDeviceCMYK;
        case kCalGray:
            return family == GOColorSpaceResource::kCalGray;
        case kCalRGB:
            return family == GOColorSpaceResource::kCalRGB;
        case kLab:
            return family == GOColorSpaceResource::kLab;
        case kSeparation:
            return family == GOColorSpaceResource::kSeparation;
        case kICCTagged:
            return family == GOColorSpaceResource::kICCBased && counted();
        case kDeviceN:
            return family == GOColorSpaceResource::kDeviceN && counted();
        // NChannel is a narrower form of DeviceN here: an NChannel space also matches kDeviceN,
        // but a plain DeviceN space does not match kNChannel.
        case kNChannel:
            return family == GOColorSpaceResource::kDeviceN && IsNChannelColorSpace(*base) &&
                   counted();
        default:
            return false;
        }
    } catch (const GException&) {
        // A space that throws while being examined counts as not matching, so the exception does
        // not reach the caller.
        return false;
    }
}

// Lines that are on are joined by "and". With fill gray and stroke RGB both on, an object that is
// only filled is not selected, even if its fill is gray; with the stroke line off, its stroke
// plays no part.
bool GOVSelectByColorSpace::SelectPaints(bool filled, bool stroked, GOColorSpaceResource* fill,
                                         GOColorSpaceResource* stroke) const {
    if (mOn[kFill] && !(filled && Matches(fill, mType[kFill], mCount[kFill])))
        return false;
    // Without this test, text and paths would pass the next one and all be selected when only the
    // third line is on.
    if (!mOn[kFill] && !mOn[kStroke])
        return false;
    if (!mOn[kStroke])
        return true;
    return stroked && Matches(stroke, mType[kStroke], mCount[kStroke]);
}

bool GOVSelectByColorSpace::SelectShading(GOShading* shading) {
    if (!mOn[kOther] || shading == nullptr)
        return false;
    // For kShading the object itself is the answer, so its colour space is not looked at. An image
    // on such a line still goes through Matches.
    return mType[kOther] == kShading ||
           Matches(shading->GetColorSpace(), mType[kOther], mCount[kOther]);
}

bool GOVSelectByColorSpace::SelectImageInterface(GOImageInterface* image) {
    return mOn[kOther] && image != nullptr &&
           Matches(image->GetColorSpace(), mType[kOther], mCount[kOther]);
}

bool GOVSelectByColorSpace::SelectText(GOText* text) {
    // The null test must stay first, since the arguments of the call already read from the text.
    return text != nullptr && SelectPaints(text->IsTextFilled(), text->IsTextStroked(),
                                           text->GetFillColor().GetColorSpace(),
                                           text->GetStrokeColor().GetColorSpace());
}

bool GOVSelectByColorSpace::SelectPath(GOPath* path) {
    return path != nullptr &&
           SelectPaints(path->IsFilled(), path->IsStroked(), path->GetFillColor().GetColorSpace(),
                        path->GetStrokeColor().GetColorSpace());
}

void GOVSelectByColorSpace::WriteSettings(const GOTaggedRecord& record) const {
    bool packed = false;
    bool nchannel = false;
    bool counted = false;
    // Finds out what the record has to express. Lines that are off are included, because their
    // types are stored too.
    for (int32_t line = 0; line < 3; ++line) {
        packed = packed || mType[line] == kIndexed || mType[line] == kShading;
        nchannel = nchannel || mType[line] == kNChannel;
        counted = counted || mCount[line] != -1;
    }
    if (packed || counted) {
        record.WriteLong(2, mCount[kFill]);
        record.WriteLong(3, mCount[kStroke]);
        record.WriteLong(4, mCount[kOther]);
    }
    // Picks the lowest version that can carry the contents: 3 with counts, 2 with NChannel,
    // otherwise 1. With an indexed or shading type the counts are written but no version table is
    // added here.
    if (!packed)
        record.WriteLongTable(GOTaggedRecord::kTagVersions,
                              GTable<int32_t>{counted ? 3 : (nchannel ? 2 : 1)});
    // Five bits per line, four for the type and one for on, with other objects lowest, then
    // stroke, then fill. The defaults give 1 + 16 for RGB other objects, 512 for the gray stroke
    // and 16384 for the gray fill, in all 16913. ReadSettings takes the same layout apart, so both
    // must change together.
    const int32_t bits = (mType[kOther] & 0xf) | (mOn[kOther] ? 1 << 4 : 0) |
                         ((mType[kStroke] & 0xf) << 5) | (mOn[kStroke] ? 1 << 9 : 0) |
                         ((mType[kFill] & 0xf) << 10) | (mOn[kFill] ? 1 << 14 : 0);
    record.WriteLong(1, bits);
}

bool GOVSelectByColorSpace::ReadSettings(const GOTaggedRecord& record) {
    int32_t bits = 0;
    record.ReadLong(1, bits);
    mType[kOther] = bits & 0xf;
    mOn[kOther] = (bits >> 4) & 1;
    mType[kStroke] = (bits >> 5) & 0xf;
    mOn[kStroke] = (bits >> 9) & 1;
    mType[kFill] = (bits >> 10) & 0xf;
    mOn[kFill] = (bits >> 14) & 1;
    const int32_t version = ReadVersions(record);
    for (int32_t line = 0; line < 3; ++line) {
        int32_t count = -1;
        // The tags 2, 3 and 4 follow the line order. Before version 3, or when the read fails, the
        // count falls back to -1, any number.
        mCount[line] = version >= 3 && record.ReadLong(2 + line, count) ? count : -1;
    }
    PublishValues();
    return true;
}

void GOVSelectByColorSpace::PublishDefaults() {
    for (int32_t line = 0; line < 3; ++line)
        DeclareSetting(GBuffer(kSelectByColorSpaceTypeKeys[line]),
                       SelectByColorSpaceValue(mType[line]));
    for (int32_t line = 0; line < 3; ++line)
        DeclareSetting(GBuffer(kSelectByColorSpaceFlagKeys[line]),
                       SelectByColorSpaceValue(mOn[line]));
    DeclareSetting(GBuffer(kSelectByColorSpaceCountKeys[kStroke]),
                   SelectByColorSpaceValue(mCount[kStroke]));
    DeclareSetting(GBuffer(kSelectByColorSpaceCountKeys[kFill]),
                   SelectByColorSpaceValue(mCount[kFill]));
    DeclareSetting(GBuffer(kSelectByColorSpaceCountKeys[kOther]),
                   SelectByColorSpaceValue(mCount[kOther]));
}

// Overwrites the values that PublishDefaults declared, under the same keys. Without this after
// ReadSettings, a later LoadSettings would bring the old values back.
void GOVSelectByColorSpace::PublishValues() {
    for (int32_t line = 0; line < 3; ++line)
        SetSetting(GBuffer(kSelectByColorSpaceTypeKeys[line]),
                   SelectByColorSpaceValue(mType[line]));
    for (int32_t line = 0; line < 3; ++line)
        SetSetting(GBuffer(kSelectByColorSpaceFlagKeys[line]), SelectByColorSpaceValue(mOn[line]));
    SetSetting(GBuffer(kSelectByColorSpaceCountKeys[kStroke]),
               SelectByColorSpaceValue(mCount[kStroke]));
    SetSetting(GBuffer(kSelectByColorSpaceCountKeys[kFill]),
               SelectByColorSpaceValue(mCount[kFill]));
    SetSetting(GBuffer(kSelectByColorSpaceCountKeys[kOther]),
               SelectByColorSpaceValue(mCount[kOther]));
}

void GOVSelectByColorSpace::LoadSettings() {
    for (int32_t line = 0; line < 3; ++line) {
        const int32_t* type =
            GetValueAs<int32_t>(GetSetting(GBuffer(kSelectByColorSpaceTypeKeys[line])).Get());
        // A missing type falls back to 0, kDeviceGray, whereas a missing flag or count leaves the
        // member as it was.
        mType[line] = type != nullptr ? *type : 0;
        if (const bool* on =
                GetValueAs<bool>(GetSetting(GBuffer(kSelectByColorSpaceFlagKeys[line])).Get()))
            mOn[line] = *on;
        if (const int32_t* count =
                GetValueAs<int32_t>(GetSetting(GBuffer(kSelectByColorSpaceCountKeys[line])).Get()))
            mCount[line] = *count;
    }
}

void CreateSelectByColorSpace(GOVisitorRegistration&) {
    Register(new GOVSelectByColorSpace());
}
