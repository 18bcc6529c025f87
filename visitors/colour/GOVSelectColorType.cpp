/*
 * Decides whether an object's colour is of the type in mColorType: by component values for near
 * gray and near black, by colour space for the other types. The Select methods first drop elements
 * that mElementType does not cover, then hand a colour to MatchesColor, which goes on to
 * IsNeutralValue or MatchesSpace; near-gray images that are not masks go to IsNeutralImage, which
 * reads their pixels. mIncludesICC decides in several of these tests whether an ICC space counts
 * as the device space of its kind. A GException while a space is resolved or a colour converted
 * means no match. The members are mirrored in named settings, which PublishValues writes and
 * LoadSettings reads back.
 */
#include "visitors/colour/GOVSelectColorType.h"

#include "core/containers/GTable.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/GOPage.h"
#include "model/content/GOImageFilterSource.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <memory>
#include <type_traits>

namespace {

const uint32_t kSelectColorTypeFlags = 4096;
const double kSelectColorTypeTolerance = 0.01;

template <class T>
GSharedObject<GValueImp> SelectColorTypeValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

bool SelectColorTypeNear(double a, double b) {
    return IsNearlyEqual(a, b, kSelectColorTypeTolerance, false);
}

// Nearness within a tolerance does not carry over, so the outer pair is compared too: in 0.500,
// 0.508 and 0.516 the neighbours differ by 0.008, but the first and last by 0.016.
bool SelectColorTypeEqual3(double a, double b, double c) {
    return SelectColorTypeNear(a, b) && SelectColorTypeNear(b, c) && SelectColorTypeNear(a, c);
}

// Gives 0 for a null space, so callers can compare types without testing the pointer.
int32_t SelectColorTypeSpaceType(GOColorSpaceResource* space) {
    return space != nullptr ? int32_t(space->GetType()) : 0;
}

// The device space an image or colour counts as: DeviceRGB or DeviceCMYK for an ICC space of
// those kinds when ICC colours count, the space's own type otherwise.
int32_t SelectColorTypeValueSpace(GOColorSpaceResource* space, bool includesICC) {
    const int32_t type = SelectColorTypeSpaceType(space);
    if (type != GOColorSpaceResource::kICCBased)
        return type;
    // From here on an ICC space never yields kICCBased: it becomes DeviceRGB or DeviceCMYK, or 0
    // when ICC colours do not count, the profile is of another kind or its kind cannot be read.
    if (!includesICC)
        return 0;
    int32_t kind = 0;
    try {
        kind = GetICCSpaceColorKind(*space);
    } catch (const GException&) {
        kind = 0;
    }
    if (kind == GCICCProfile::kKindRGB)
        return GOColorSpaceResource::kDeviceRGB;
    if (kind == GCICCProfile::kKindCMYK)
        return GOColorSpaceResource::kDeviceCMYK;
    return 0;
}

} // namespace

GOVSelectColorType::GOVSelectColorType(int32_t elementType, int32_t colorType, bool ownerFlag,
                                       bool ignoreDeviceNProcessColors)
    : mElementType(elementType), mColorType(colorType), mOwnerFlag(ownerFlag),
      mIgnoreDeviceNProcess(ignoreDeviceNProcessColors), mIncludesICC(false), mICCBasedType(0) {
    // Declares the settings from the current members, so it must follow the initialisers. Called
    // from a constructor, the virtual function resolves to this class's version even while a
    // derived object is being built.
    PublishDefaults();
    SetFlags(kSelectColorTypeFlags);
    SetSubID(0);
}

GOVSelectColorType::GOVSelectColorType(const GOVSelectColorType& other) = default;

GOVSelectColorType::~GOVSelectColorType() = default;

GOVisitorBase* GOVSelectColorType::Clone() const {
    return new GOVSelectColorType(*this);
}

int32_t GOVSelectColorType::GetVersion() const {
    return 7;
}

void GOVSelectColorType::SetSpecialColorRangeIncludesICC(bool on) {
    mIncludesICC = on;
    // Keeps the published setting in step with the member; LoadSettings would otherwise bring the
    // earlier value back.
    PublishValues();
}

// Dereferences the space, so the caller must rule out null first. A GException gives 0 instead of
// a kind.
int32_t GOVSelectColorType::ProfileKind(GOColorSpaceResource* space) {
    try {
        return GetICCSpaceColorKind(*space);
    } catch (const GException&) {
        return 0;
    }
}

// Works with three types: own is that of the space as given, base that of the space directly
// beneath it, and r that of the space ResolveBaseSpace arrives at. Most colour types test r, while
// kPattern looks at own and kIndexed at own or base, because those two ask about the outer layers.
bool GOVSelectColorType::MatchesSpace(GOColorSpaceResource* space) const {
    if (space == nullptr)
        return false;
    const int32_t own = space->GetType();
    int32_t base = own;
    GOColorSpaceResource* resolved = nullptr;
    try {
        // A coloured tiling pattern brings its own colours and has no underlying space, so it is
        // not asked for one and base stays equal to own.
        if (own != GOColorSpaceResource::kTilingPattern)
            base = SelectColorTypeSpaceType(space->GetBaseSpace());
        resolved = GOColorSpaceResource::ResolveBaseSpace(space);
    } catch (const GException&) {
        return false;
    }
    const int32_t r = SelectColorTypeSpaceType(resolved);
    const bool icc = r == GOColorSpaceResource::kICCBased;
    // The order of the conditions matters: icc proves that resolved is not null before ProfileKind
    // dereferences it, and the profile is not examined when ICC colours do not count.
    auto iccOfKind = [&](int32_t kind) {
        return mIncludesICC && icc && ProfileKind(resolved) == kind;
    };
    switch (mColorType) {
    case kRGB:
        return r == GOColorSpaceResource::kDeviceRGB || iccOfKind(GCICCProfile::kKindRGB);
    case kCMYK:
        return r == GOColorSpaceResource::kDeviceCMYK || iccOfKind(GCICCProfile::kKindCMYK);
    case kIndexed:
        return own == GOColorSpaceResource::kIndexed || base == GOColorSpaceResource::kIndexed;
    case kDevice:
        return r == GOColorSpaceResource::kDeviceGray || r == GOColorSpaceResource::kDeviceRGB ||
               r == GOColorSpaceResource::kDeviceCMYK;
    case kCalibrated:
        // An ICC space counts as calibrated whatever mIncludesICC says and whatever the kind of
        // its profile, unlike in the cases that use iccOfKind.
        return r == GOColorSpaceResource::kCalGray || r == GOColorSpaceResource::kCalRGB ||
               r == GOColorSpaceResource::kLab || icc;
    case kGray:
        return r == GOColorSpaceResource::kDeviceGray || iccOfKind(GCICCProfile::kKindGray);
    case kCalGray:
        return r == GOColorSpaceResource::kCalGray;
    case kCalRGB:
        return r == GOColorSpaceResource::kCalRGB;
    case kLab:
        return r == GOColorSpaceResource::kLab || iccOfKind(GCICCProfile::kKindLab);
    case kICCBased: {
        if (!icc)
            return false;
        // Indexed by mICCBasedType: 1 gray, 2 RGB, 3 CMYK, 4 Lab. The value 0 accepts any ICC
        // space and returns before the lookup, so the first entry only fills the slot. With 3, a
        // space with an RGB profile is compared with kKindCMYK and fails.
        static const int32_t kinds[] = {0, GCICCProfile::kKindGray, GCICCProfile::kKindRGB,
                                        GCICCProfile::kKindCMYK, GCICCProfile::kKindLab};
        if (mICCBasedType == 0)
            return true;
        // The value can come from a record or a setting, neither of which limits it, so this check
        // keeps the index inside the table; other values match nothing.
        if (mICCBasedType < 0 || mICCBasedType > 4)
            return false;
        return ProfileKind(resolved) == kinds[mICCBasedType];
    }
    case kPattern:
        return own == GOColorSpaceResource::kShadingPattern ||
               own == GOColorSpaceResource::kTilingPattern ||
               own == GOColorSpaceResource::kUncoloredTilingPattern;
    case kSpot:
        try {
            if (r == GOColorSpaceResource::kSeparation)
                return resolved->NamesSpotColorant();
            // With mIgnoreDeviceNProcess a DeviceN needs at least one spot colorant; without it, a
            // colorant other than None or All is enough. A DeviceN of Cyan and Magenta alone
            // therefore counts only when the flag is off.
            if (r == GOColorSpaceResource::kDeviceN)
                return mIgnoreDeviceNProcess ? resolved->HasSpotColorant()
                                             : !resolved->HasOnlyNoneOrAllColorants();
        } catch (const GException&) {
            return false;
        }
        return false;
    case kNChannel:
        return r == GOColorSpaceResource::kDeviceN && IsNChannelColorSpace(*resolved);
    default:
        return false;
    }
}

// Judges the colour after conversion to its process space, and only if that counts as DeviceRGB or
// DeviceCMYK; a result in another space, gray included, is no match.
bool GOVSelectColorType::IsNeutralValue(const GOColorSpec& color) const {
    if (color.GetValue() == nullptr || color.GetColorSpace() == nullptr)
        return false;
    std::unique_ptr<GOColorSpec> process;
    try {
        process = color.ToProcessSpace();
    } catch (const GException&) {
        return false;
    }
    if (process == nullptr || process->GetValue() == nullptr)
        return false;
    const int32_t type = SelectColorTypeValueSpace(process->GetColorSpace(), mIncludesICC);
    GTable<double> c;
    process->GetValue()->GetComponents(c);
    if (type == GOColorSpaceResource::kDeviceRGB && c.GetCount() >= 3) {
        // Near gray needs three nearly equal components, near black also needs them close to 0:
        // 0.4 in all three is near gray but not near black, while 0 in all three is both.
        const bool gray = SelectColorTypeEqual3(c[0], c[1], c[2]);
        return mColorType == kNearGray ? gray : gray && SelectColorTypeNear(c[0], 0);
    }
    if (type == GOColorSpaceResource::kDeviceCMYK && c.GetCount() >= 4) {
        // Black is left out of the comparison, and a colour without cyan, magenta and yellow is
        // excluded: 0.3, 0.3, 0.3, 0.5 matches, but 0, 0, 0, 0.5 does not.
        if (mColorType == kNearGray)
            return SelectColorTypeEqual3(c[0], c[1], c[2]) && !SelectColorTypeNear(c[0], 0);
        // Full cyan, magenta and yellow count as near black whatever the black component is.
        if (SelectColorTypeNear(c[0], 1) && SelectColorTypeNear(c[1], 1) &&
            SelectColorTypeNear(c[2], 1))
            return true;
        // The sum is in percent, from 0 to 300 for components of 0 to 1. Beside full black, either
        // a trace of colour or a heavy amount matches: 0.005 in each gives 1.5 and matches, 0.1 in
        // each gives 30 and does not, 0.3 in each gives 90 and does. Black alone gives 0 and does
        // not match.
        const double sum = (c[0] + c[1] + c[2]) * 100;
        return SelectColorTypeNear(c[3], 1) && ((sum > 0.03 && sum < 2) || sum > 70);
    }
    return false;
}

// Reads the image row by row and stops at the first pixel whose first three components differ, so
// a gray image costs a full read. An empty size, fewer than three components, a failed row or a
// GException means no match.
bool GOVSelectColorType::IsNeutralImage(GOImageInterface& image) const {
    try {
        GOColorSpaceResource* space = image.GetColorSpace();
        if (space == nullptr)
            return false;
        // An Indexed space does not itself tell the kind of colour, so the space beneath it is
        // examined instead.
        GOColorSpaceResource* base =
            space->GetType() == GOColorSpaceResource::kIndexed ? space->GetBaseSpace() : space;
        int32_t type = SelectColorTypeValueSpace(base, mIncludesICC);
        if (type != GOColorSpaceResource::kDeviceRGB && type != GOColorSpaceResource::kDeviceCMYK &&
            type != GOColorSpaceResource::kCalRGB)
            return false;
        GOImageFilterSource source(image, false);
        std::pair<int32_t, int32_t> size(0, 0);
        source.GetSize(size);
        const int32_t components = source.GetComponentCount();
        if (size.first <= 0 || size.second <= 0 || components < 3)
            return false;
        bool coloured = false;
        GTable<double> row;
        for (int32_t y = 0; y < size.second; ++y) {
            if (!source.ReadPixels(row, size.first))
                return false;
            // A row holds the components of its pixels one after another: 12 values with 4
            // components are 3 pixels, the last starting at index 8. The count comes from the
            // values delivered, so the loop stays within the row.
            const int32_t pixels = row.GetCount() / components;
            for (int32_t x = 0; x < pixels; ++x) {
                const double* p = &row[x * components];
                if (!SelectColorTypeEqual3(p[0], p[1], p[2]))
                    return false;
                if (p[0] > 0 || p[1] > 0 || p[2] > 0)
                    coloured = true;
            }
        }
        // A CMYK image needs some cyan, magenta or yellow in at least one pixel, so one drawn in
        // black alone is not selected, in line with the CMYK rule in IsNeutralValue. For RGB an
        // entirely black image still counts.
        return type != GOColorSpaceResource::kDeviceCMYK || coloured;
    } catch (const GException&) {
        return false;
    }
}

bool GOVSelectColorType::MatchesColor(const GOColorSpec& color) const {
    if (mColorType == kNearGray || mColorType == kNearBlack)
        return IsNeutralValue(color);
    return MatchesSpace(color.GetColorSpace());
}

// Appends to names without clearing it or dropping duplicates, so several colours can be gathered
// in one table. A space that is neither Separation nor DeviceN, or a GException on the way, leaves
// the table as it was.
void GOVSelectColorType::CollectColorantNames(const GOColorSpec& color,
                                              GTable<GString>& names) const {
    GOColorSpaceResource* resolved = nullptr;
    try {
        resolved = GOColorSpaceResource::ResolveBaseSpace(color.GetColorSpace());
    } catch (const GException&) {
        return;
    }
    const int32_t type = SelectColorTypeSpaceType(resolved);
    auto* special = dynamic_cast<GOSpecialColorSpace*>(resolved);
    if (special == nullptr ||
        (type != GOColorSpaceResource::kSeparation && type != GOColorSpaceResource::kDeviceN))
        return;
    GTable<GBuffer> colorants;
    try {
        special->GetColorantNames(colorants);
    } catch (const GException&) {
        return;
    }
    // Follows the kSpot case of MatchesSpace in that the flag affects only DeviceN; a Separation
    // is filtered strictly either way.
    const bool spotsOnly = type == GOColorSpaceResource::kSeparation || mIgnoreDeviceNProcess;
    for (int32_t i = 0; i < colorants.GetCount(); ++i) {
        const int32_t sort = ClassifyColorantName(colorants[i]);
        // The strict filter keeps only names of class 8; the loose one, for a DeviceN whose
        // process colorants count, drops just classes 1 and 2.
        if (spotsOnly ? sort != 8 : (sort == 1 || sort == 2))
            continue;
        GString text;
        DecodeUTF8OrPlatform(colorants[i], text);
        names.Append(text);
    }
}

bool GOVSelectColorType::SelectPaints(bool filled, bool stroked, const GOColorSpec& fill,
                                      const GOColorSpec& stroke) const {
    if (mElementType != kTextAndLineArt && mElementType != kAnyObject)
        return false;
    // A text or path has a fill and a stroke colour even when it is not painted with them, so each
    // is judged only if it is in use.
    return (filled && MatchesColor(fill)) || (stroked && MatchesColor(stroke));
}

bool GOVSelectColorType::SelectShading(GOShading* shading) {
    if (mElementType != kAnyObject || shading == nullptr)
        return false;
    // A shading is itself a kind of pattern, but its colour space is the one its colours are given
    // in and never a Pattern space, so MatchesSpace could not recognise it.
    return mColorType == kPattern || MatchesColor(GOColorSpec(shading->GetColorSpace()));
}

bool GOVSelectColorType::SelectImageInterface(GOImageInterface* image) {
    if ((mElementType != kImages && mElementType != kAnyObject) || image == nullptr)
        return false;
    if (image->IsImageMask())
        return MatchesColor(image->GetStencilColor());
    // The colour space cannot show whether the pixels are gray, so this type needs the image data.
    if (mColorType == kNearGray)
        return IsNeutralImage(*image);
    return MatchesColor(GOColorSpec(image->GetColorSpace()));
}

bool GOVSelectColorType::SelectText(GOText* text) {
    return text != nullptr && SelectPaints(text->IsTextFilled(), text->IsTextStroked(),
                                           text->GetFillColor(), text->GetStrokeColor());
}

bool GOVSelectColorType::SelectPath(GOPath* path) {
    return path != nullptr && SelectPaints(path->IsFilled(), path->IsStroked(),
                                           path->GetFillColor(), path->GetStrokeColor());
}

// Pages and forms are selected only when transparency groups are the element type, and then by the
// group's colour space; a group that names none is not selected.
bool GOVSelectColorType::SelectPage(GOPage* page) {
    if (mElementType != kTransparencyGroups || page == nullptr || !page->IsTransparencyGroup())
        return false;
    GOColorSpaceResource* space = page->GetGroupColorSpace();
    return space != nullptr && MatchesColor(GOColorSpec(space));
}

bool GOVSelectColorType::SelectForm(GOForm* form) {
    if (mElementType != kTransparencyGroups || form == nullptr || !form->IsTransparencyGroup())
        return false;
    GOColorSpaceResource* space = form->GetGroupColorSpace();
    return space != nullptr && MatchesColor(GOColorSpec(space));
}

// The version follows from the settings in use and decides which tags are written. The tests run
// from the most demanding setting down, so kNChannel with mIncludesICC gets 5 and not 3. With
// mICCBasedType 0 and mIncludesICC on, kRGB gives 6 and kSpot gives 5; both write tag 5 but not
// tag 6.
void GOVSelectColorType::WriteSettings(const GOTaggedRecord& record) const {
    int32_t version = 2;
    if (mICCBasedType >= 1 && mICCBasedType <= 4)
        version = 7;
    else if (mIncludesICC)
        version =
            (mColorType == kRGB || mColorType == kCMYK || mColorType == kGray || mColorType == kLab)
                ? 6
                : 5;
    else if (mElementType == kTransparencyGroups)
        version = 4;
    else if (mColorType == kNChannel)
        version = 3;
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    record.WriteLong(1, mElementType);
    record.WriteLong(2, mColorType);
    record.WriteBool(3, mOwnerFlag);
    record.WriteBool(4, mIgnoreDeviceNProcess);
    if (version > 4)
        record.WriteBool(5, mIncludesICC);
    if (version > 6)
        record.WriteLong(6, mICCBasedType);
}

bool GOVSelectColorType::ReadSettings(const GOTaggedRecord& record) {
    // Set before reading, because a record may lack these three tags; otherwise values from an
    // earlier use of the object would remain.
    mIgnoreDeviceNProcess = true;
    mIncludesICC = false;
    mICCBasedType = 0;
    int32_t value = 0;
    mElementType = record.ReadLong(1, value) ? value : 0;
    mColorType = record.ReadLong(2, value) ? value : 0;
    bool flag = false;
    mOwnerFlag = record.ReadBool(3, flag) ? flag : false;
    const int32_t version = ReadVersions(record);
    // Tags 4 to 6 are read only for known versions, each from the version that may hold it. A
    // version 6 record supplies tags 4 and 5 and leaves mICCBasedType at 0; a version outside 2 to
    // 7 leaves all three members as preset above.
    if (version >= 2 && version <= 7) {
        if (version == 7 && record.ReadLong(6, value))
            mICCBasedType = value;
        if (version >= 5 && record.ReadBool(5, flag))
            mIncludesICC = flag;
        if (record.ReadBool(4, flag))
            mIgnoreDeviceNProcess = flag;
    }
    PublishValues();
    return true;
}

// The keys must be spelled alike here, in PublishValues and in LoadSettings, or a member loses
// touch with its setting. mOwnerFlag has no key and is kept only in the record.
void GOVSelectColorType::PublishDefaults() {
    DeclareSetting(GBuffer("ColorType"), SelectColorTypeValue(mColorType));
    DeclareSetting(GBuffer("ElementType"), SelectColorTypeValue(mElementType));
    DeclareSetting(GBuffer("IgnoreDeviceNProcessColors"),
                   SelectColorTypeValue(mIgnoreDeviceNProcess));
    DeclareSetting(GBuffer("SpecialColorRangeIncludesICC"), SelectColorTypeValue(mIncludesICC));
    DeclareSetting(GBuffer("ICCBasedColorType"), SelectColorTypeValue(mICCBasedType));
}

void GOVSelectColorType::PublishValues() {
    SetSetting(GBuffer("ColorType"), SelectColorTypeValue(mColorType));
    SetSetting(GBuffer("ElementType"), SelectColorTypeValue(mElementType));
    SetSetting(GBuffer("IgnoreDeviceNProcessColors"), SelectColorTypeValue(mIgnoreDeviceNProcess));
    SetSetting(GBuffer("SpecialColorRangeIncludesICC"), SelectColorTypeValue(mIncludesICC));
    SetSetting(GBuffer("ICCBasedColorType"), SelectColorTypeValue(mICCBasedType));
}

void GOVSelectColorType::LoadSettings() {
    // The type to look for is taken from the member, with the reference stripped by decay, so
    // numbers and flags share one loader. Where GetValueAs returns null, the member keeps its
    // value.
    auto load = [this](const char* key, auto& member) {
        using T = std::decay_t<decltype(member)>;
        if (const T* value = GetValueAs<T>(GetSetting(GBuffer(key)).Get()))
            member = *value;
    };
    load("ColorType", mColorType);
    load("ElementType", mElementType);
    load("IgnoreDeviceNProcessColors", mIgnoreDeviceNProcess);
    load("SpecialColorRangeIncludesICC", mIncludesICC);
    load("ICCBasedColorType", mICCBasedType);
}
