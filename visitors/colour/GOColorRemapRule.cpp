/*
 * Holds the settings of one colour remap rule and keeps its optional source and target colours as
 * separately owned objects. The helpers at the top do the copying, building, separation lookup and
 * merging for both colours, so the two sides behave alike. An absent colour is a null pointer, and
 * the accessors turn it into an empty GOColorSpec or an empty handle. The rule only stores and
 * answers; nothing here applies it to page content.
 */
#include "visitors/colour/GOColorRemapRule.h"

#include "core/memory/GSharedObject.h"
#include "model/GOCloneStrategyMergeRes.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"

namespace {
namespace gocolorremaprule {

// Colour-type code (index) to colour-space type.
constexpr int32_t kSpaceTypes[] = {
    0,
    GOColorSpaceResource::kDeviceGray,
    GOColorSpaceResource::kDeviceRGB,
    GOColorSpaceResource::kDeviceCMYK,
    GOColorSpaceResource::kCalGray,
    GOColorSpaceResource::kCalRGB,
    GOColorSpaceResource::kLab,
    GOColorSpaceResource::kICCBased,
    GOColorSpaceResource::kSeparation,
    GOColorSpaceResource::kDeviceN,
    GOColorSpaceResource::kIndexed,
    GOColorSpaceResource::kShadingPattern,
};
// Also the last index of kSpaceTypes and the end of the search in SpaceTypeToColorType, so a code
// added to the table after it would not be found.
constexpr int32_t kPatternCode = 11;

// Gives the target a GOColorSpec of its own, since a unique_ptr cannot be copied; null stays null
// and clears what the target held.
void CopyColor(std::unique_ptr<GOColorSpec>& to, const std::unique_ptr<GOColorSpec>& from) {
    to = from ? std::make_unique<GOColorSpec>(*from) : nullptr;
}

void SetColor(std::unique_ptr<GOColorSpec>& to, GOColorSpaceResource* space) {
    if (!space) {
        to.reset();
        return;
    }
    to = std::make_unique<GOColorSpec>(space, std::make_unique<GOTintValue>(1.0));
}

// Only the colour's own space is looked at: an Indexed space over a Separation space gives an
// empty handle.
GSharedObject<GOColorSpaceResource> SeparationOf(const std::unique_ptr<GOColorSpec>& color) {
    GOColorSpaceResource* space = color ? color->GetColorSpace() : nullptr;
    if (!space || space->GetType() != GOColorSpaceResource::kSeparation)
        return GSharedObject<GOColorSpaceResource>();
    return GSharedObject<GOColorSpaceResource>(space);
}

// The clone is completed before it replaces the colour, so an exception from CloneInto leaves the
// old colour in place. A colour without a space has nothing to merge and stays as it is.
void MergeColor(std::unique_ptr<GOColorSpec>& color, GOCloneStrategyMergeRes& strategy) {
    if (!color || !color->HasColorSpace())
        return;
    auto merged = std::make_unique<GOColorSpec>();
    merged->CloneInto(*color, strategy);
    color = std::move(merged);
}

} // namespace gocolorremaprule
} // namespace

GOColorRemapRule::GOColorRemapRule() = default;

// The in-class initialisers run first, so both colour pointers are null when the assignment fills
// them.
GOColorRemapRule::GOColorRemapRule(const GOColorRemapRule& other) {
    *this = other;
}

// Written by hand because the unique_ptr members rule out a generated copy. A new field must be
// added to this list, or copies silently keep their previous or default value for it.
GOColorRemapRule& GOColorRemapRule::operator=(const GOColorRemapRule& other) {
    if (this == &other)
        return *this;
    mSourceKind = other.mSourceKind;
    mSourceChannel = other.mSourceChannel;
    gocolorremaprule::CopyColor(mSourceColor, other.mSourceColor);
    mRangeColorType = other.mRangeColorType;
    for (int32_t i = 0; i < 8; ++i)
        mRanges[i] = other.mRanges[i];
    mSpecialRange = other.mSpecialRange;
    mSourceColorType = other.mSourceColorType;
    mIncludeSeparationNone = other.mIncludeSeparationNone;
    mIncludeSeparationAll = other.mIncludeSeparationAll;
    mIncludeProcessSeparations = other.mIncludeProcessSeparations;
    mTargetKind = other.mTargetKind;
    mTargetChannel = other.mTargetChannel;
    gocolorremaprule::CopyColor(mTargetColor, other.mTargetColor);
    mTargetColorType = other.mTargetColorType;
    mOverprint = other.mOverprint;
    mIncludeICCBased = other.mIncludeICCBased;
    mGrayToBlack = other.mGrayToBlack;
    return *this;
}

// Defined here, where GOColorSpec is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
GOColorRemapRule::~GOColorRemapRule() = default;

// Code 3 gives kDeviceCMYK. The table has 12 entries, so 12 and above, like 0 and negative codes,
// give 0.
int32_t GOColorRemapRule::ColorTypeToSpaceType(int32_t colorType) {
    const int32_t count = int32_t(sizeof gocolorremaprule::kSpaceTypes / sizeof(int32_t));
    return colorType > 0 && colorType < count ? gocolorremaprule::kSpaceTypes[colorType] : 0;
}

// The tiling and empty pattern types share code 11 with shading patterns. Converting back gives
// kShadingPattern, so those types do not survive a round trip.
int32_t GOColorRemapRule::SpaceTypeToColorType(int32_t spaceType) {
    switch (spaceType) {
    case GOColorSpaceResource::kTilingPattern:
    case GOColorSpaceResource::kUncoloredTilingPattern:
    case GOColorSpaceResource::kEmptyPattern:
        return gocolorremaprule::kPatternCode;
    default:
        break;
    }
    if (spaceType == 0)
        return 0;
    for (int32_t code = 1; code <= gocolorremaprule::kPatternCode; ++code)
        if (gocolorremaprule::kSpaceTypes[code] == spaceType)
            return code;
    return 0;
}

// The values are stored as given, neither clamped nor ordered. The array reference makes the
// compiler insist on exactly eight.
void GOColorRemapRule::SetRanges(int32_t colorType, const double (&ranges)[8]) {
    mRangeColorType = colorType;
    for (int32_t i = 0; i < 8; ++i)
        mRanges[i] = ranges[i];
}

void GOColorRemapRule::GetRanges(double (&ranges)[8]) const {
    for (int32_t i = 0; i < 8; ++i)
        ranges[i] = mRanges[i];
}

// The output is overwritten even when the rule has no colour, so nothing of its former content
// remains.
void GOColorRemapRule::GetSourceColor(GOColorSpec& out) const {
    out = mSourceColor ? *mSourceColor : GOColorSpec();
}

void GOColorRemapRule::SetSourceColor(const GOColorSpec& color) {
    mSourceColor = std::make_unique<GOColorSpec>(color);
}

void GOColorRemapRule::GetTargetColor(GOColorSpec& out) const {
    out = mTargetColor ? *mTargetColor : GOColorSpec();
}

void GOColorRemapRule::SetTargetColor(const GOColorSpec& color) {
    mTargetColor = std::make_unique<GOColorSpec>(color);
}

// A stored colour is not enough: SetSourceColor accepts a GOColorSpec without a space, and that
// still counts as no source colour.
bool GOColorRemapRule::HasSourceColor() const {
    return mSourceColor && mSourceColor->HasColorSpace();
}

bool GOColorRemapRule::HasTargetColor() const {
    return mTargetColor && mTargetColor->HasColorSpace();
}

void GOColorRemapRule::SetSourceColorSpace(GOColorSpaceResource* space) {
    gocolorremaprule::SetColor(mSourceColor, space);
}

void GOColorRemapRule::SetTargetColorSpace(GOColorSpaceResource* space) {
    gocolorremaprule::SetColor(mTargetColor, space);
}

GSharedObject<GOColorSpaceResource> GOColorRemapRule::GetSourceSeparation() const {
    return gocolorremaprule::SeparationOf(mSourceColor);
}

GSharedObject<GOColorSpaceResource> GOColorRemapRule::GetTargetSeparation() const {
    return gocolorremaprule::SeparationOf(mTargetColor);
}

// One strategy serves both colours, and each is replaced by its clone. Kinds, channels and ranges
// are not touched.
void GOColorRemapRule::MergeColorsInto(const GADoc& document) {
    GOCloneStrategyMergeRes strategy(document);
    gocolorremaprule::MergeColor(mSourceColor, strategy);
    gocolorremaprule::MergeColor(mTargetColor, strategy);
}

// Looks only at the target kind and channel, so pair it with HasTargetColor to learn whether the
// rule can run. Moving a channel to kSpotChannel needs a colour to name the ink; moving it to
// kBlackChannel does not.
bool GOColorRemapRule::NeedsTargetColor() const {
    return mTargetKind == kTargetReplace ||
           (mTargetKind == kTargetChannel && mTargetChannel == kSpotChannel);
}
