// The questions checks, fixes and reports ask of colour spaces: the colorants of Separation and
// DeviceN spaces and their sorts, base spaces, additivity, gray-only spaces, the colour of no
// colorant, CMYK positions, colorant ramps and the descriptions shown to users.

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "model/resources/GOTilingBaseSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"

#include <algorithm>
#include <memory>

namespace {

using Type = GOColorSpaceResource::ColorSpaceType;

// Each sort is a bit of its own, so the sorts of several names can be joined with | and tested
// against a mask; 12, for example, means process and spot names together.
constexpr int32_t kColorantNone = 1;
constexpr int32_t kColorantAll = 2;
constexpr int32_t kColorantProcess = 4;
constexpr int32_t kColorantSpot = 8;
// Bounds each walk from a space to its base or alternate, so that a chain leading back to itself
// ends.
constexpr int32_t kSpaceWalkLimit = GOTilingBaseSpace::kMaxBaseDepth;

// The colorant names of a special space; none for any other resource.
GTable<GBuffer> ColorantNamesOf(const GOResource& resource) {
    GTable<GBuffer> names;
    if (const auto* special = dynamic_cast<const GOSpecialColorSpace*>(&resource))
        special->GetColorantNames(names);
    return names;
}

// kinds is a mask: a name passes if its sort is among the bits. Without names the loop finds
// nothing to refuse and the answer is true, so a resource that is not a special space passes too.
bool ColorantNamesAllOf(const GOResource& resource, int32_t kinds) {
    const GTable<GBuffer> names = ColorantNamesOf(resource);
    for (int32_t i = 0; i < names.GetCount(); ++i)
        if ((ClassifyColorantName(names[i]) & kinds) == 0)
            return false;
    return true;
}

// Empties names first, so earlier contents are lost. kind is compared for equality and must be a
// single sort; a mask of two would match no name. Order and duplicates stay as the space has them,
// and the result tells whether at least one name was kept.
bool KeepColorantsOf(const GOResource& resource, int32_t kind, GTable<GBuffer>& names) {
    names.RemoveAll();
    const GTable<GBuffer> all = ColorantNamesOf(resource);
    for (int32_t i = 0; i < all.GetCount(); ++i)
        if (ClassifyColorantName(all[i]) == kind)
            names.Append(all[i]);
    return names.GetCount() > 0;
}

GOUniformColorSpace* UniformOf(GOColorSpaceResource* space) {
    return space && space->IsUniform() ? dynamic_cast<GOUniformColorSpace*>(space) : nullptr;
}

// Whether an ICCBased space's alternate, followed through nested ICCBased alternates, is Lab.
bool ICCOverLab(GOColorSpaceResource& space) {
    GOColorSpaceResource* step = &space;
    // If the limit is reached while the step is still ICCBased, the final test fails and the space
    // counts as not Lab.
    for (int32_t depth = 0; depth < kSpaceWalkLimit && step->GetType() == Type::kICCBased; ++depth)
        step = step->GetICCAlternate();
    return step->GetType() == Type::kLab;
}

// Text of the colorant name: UTF-8 when it is that, else the platform's encoding.
GString ColorantNameText(const GBuffer& name) {
    GBuffer unicode;
    // The conversion serves as a test of validity: its output is dropped, and the text is built
    // from the original bytes with the encoding that fits.
    if (GUtf8EncodingGet()->ToUnicode(name, GUnicodeEncodingGet(), unicode) == kEncodingOk)
        return GString(name, GUtf8EncodingGet(), false);
    GPlatformEncodingFactory* platform = GetPlatformEncodingFactory();
    GEncoding* encoding = platform ? platform->GetSystemAnsi() : nullptr;
    // WinAnsi stands in when there is no platform factory or it has no system encoding, so the
    // text is given an encoding either way.
    return GString(name, encoding ? encoding : GWinAnsiEncodingGet(), false);
}

// The tint transform's outputs for the tints.
GTable<double> TintImage(GOSpecialColorSpace& space, const GTable<double>& tints) {
    GTable<double> outputs;
    space.GetTintTransform()->Evaluate(tints, outputs);
    return outputs;
}

// A null value gives an empty table, so callers have to compare counts before they index into the
// result.
GTable<double> ComponentsOf(const GOColorValue* value) {
    GTable<double> components;
    if (value)
        value->GetComponents(components);
    return components;
}

} // namespace

// Returns exactly one of the four sort bits. A name that is not one of the six known here is a
// spot name, which makes spot the answer for unknown input as well.
int32_t ClassifyColorantName(const GBuffer& name) {
    if (name == GBuffer("None"))
        return kColorantNone;
    if (name == GBuffer("All"))
        return kColorantAll;
    for (const char* process : {"Cyan", "Magenta", "Yellow", "Black"})
        if (name == GBuffer(process))
            return kColorantProcess;
    return kColorantSpot;
}

// Appends without clearing, unlike GetSpotColorants and GetProcessColorants, so a caller passes an
// empty table or means to add to one. None is left out because it stands for a component that
// makes no mark; All stays in.
void GOResource::GetPrintingColorants(GTable<GBuffer>& names) const {
    const GTable<GBuffer> all = ColorantNamesOf(*this);
    for (int32_t i = 0; i < all.GetCount(); ++i)
        if (ClassifyColorantName(all[i]) != kColorantNone)
            names.Append(all[i]);
}

bool GOResource::GetSpotColorants(GTable<GBuffer>& names) const {
    return KeepColorantsOf(*this, kColorantSpot, names);
}

bool GOResource::GetProcessColorants(GTable<GBuffer>& names) const {
    return KeepColorantsOf(*this, kColorantProcess, names);
}

// True just for a DeviceN space that IsNChannelColorSpace accepts. A Separation space gets false
// here, even when its name is a spot name.
bool GOResource::IsSpotSeparation() const {
    const auto* space = dynamic_cast<const GOColorSpaceResource*>(this);
    return space && space->GetType() == Type::kDeviceN && IsNChannelColorSpace(*space);
}

void GOResource::GetColorantTints(const GOColorValue* value, GTable<GBuffer>& names,
                                  GTable<double>& tints) const {
    // Without a value the printing colorants are still reported, each with tint 0, so the names do
    // not depend on a colour being set.
    if (!value) {
        GTable<GBuffer> printing;
        GetPrintingColorants(printing);
        for (int32_t i = 0; i < printing.GetCount(); ++i) {
            names.Append(printing[i]);
            tints.Append(0.0);
        }
        return;
    }
    const GTable<double> components = ComponentsOf(value);
    const GTable<GBuffer> all = ColorantNamesOf(*this);
    // The shorter table decides: a name without a component, or a component without a name, is
    // ignored.
    const int32_t count = std::min(all.GetCount(), components.GetCount());
    for (int32_t j = 0; j < count; ++j) {
        // Name and tint are skipped together, which keeps the two output tables aligned. Names
        // Cyan, None, Orange with components 0.2, 0.9, 0.5 give Cyan 0.2 and Orange 0.5.
        if (ClassifyColorantName(all[j]) == kColorantNone)
            continue;
        names.Append(all[j]);
        tints.Append(components[j]);
    }
}

bool GOResource::EvaluateSingleColorant(const GBuffer& name, int32_t& alternateFamily,
                                        GTable<double>& components, bool& hasNone,
                                        bool refuseCMYK) {
    // All outputs are reset before the first return, so a refused call leaves no values from an
    // earlier one.
    alternateFamily = 0;
    components.RemoveAll();
    hasNone = false;
    auto* special = dynamic_cast<GOSpecialColorSpace*>(this);
    if (!special)
        return false;
    // Stored before the CMYK refusal, so a caller that gets false can tell a refused alternate
    // space from a resource that is not a special space, where the family stays 0.
    alternateFamily = special->GetAlternateSpace()->GetType();
    if (refuseCMYK && alternateFamily == Type::kDeviceCMYK)
        return false;
    const GTable<GBuffer> all = ColorantNamesOf(*this);
    GTable<double> tints;
    for (int32_t i = 0; i < all.GetCount(); ++i) {
        if (ClassifyColorantName(all[i]) == kColorantNone)
            hasNone = true;
        // One tint per colorant, in the order of the space: asking for Orange in a space of Cyan
        // and Orange evaluates 0, 1. A name the space does not have gives all zeros and still
        // succeeds.
        tints.Append(all[i] == name ? 1.0 : 0.0);
    }
    components = TintImage(*special, tints);
    return true;
}

void GOResource::GetDeviceNDescription(GString& text) const {
    GTable<GBuffer> printing;
    GetPrintingColorants(printing);
    int32_t kinds = 0;
    for (int32_t i = 0; i < printing.GetCount(); ++i)
        kinds |= ClassifyColorantName(printing[i]);
    // This id stands when no sort was found, as when the space names nothing but None, since
    // GetPrintingColorants has dropped that name.
    int32_t id = 1130524;
    // All is tested first and outranks the other sorts; the mixed case has to come before the
    // single ones, which would otherwise catch it.
    if (kinds & kColorantAll)
        id = 1130520;
    else if ((kinds & kColorantProcess) && (kinds & kColorantSpot))
        id = 1130523;
    else if (kinds & kColorantProcess)
        id = 1130521;
    else if (kinds & kColorantSpot)
        id = 1130522;
    const auto* space = dynamic_cast<const GOColorSpaceResource*>(this);
    if (space && IsNChannelColorSpace(*space))
        id += 10;
    text = GetLocalizedString(id);
}

// The union of the sorts of all names, 0 for a space without colorants. FindNoneColorant and
// HasSpotColorant each test one bit of it, so they answer false for such a space.
int32_t GOColorSpaceResource::GetColorantKinds() const {
    const GTable<GBuffer> names = ColorantNamesOf(*this);
    int32_t kinds = 0;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        kinds |= ClassifyColorantName(names[i]);
    return kinds;
}

bool GOColorSpaceResource::FindNoneColorant() const {
    return (GetColorantKinds() & kColorantNone) != 0;
}

bool GOColorSpaceResource::HasOnlyProcessColorants() const {
    return ColorantNamesAllOf(*this, kColorantProcess);
}

bool GOColorSpaceResource::HasOnlyNoneOrAllColorants() const {
    return ColorantNamesAllOf(*this, kColorantNone | kColorantAll);
}

bool GOColorSpaceResource::HasSpotColorant() const {
    return (GetColorantKinds() & kColorantSpot) != 0;
}

bool GOColorSpaceResource::NamesSpotColorant() const {
    GBuffer name;
    GetSeparationName(name);
    return ClassifyColorantName(name) == kColorantSpot;
}

// Steps through Indexed, shading and uncoloured tiling spaces and returns the first space of
// another type. Separation and DeviceN are returned as they are, not replaced by their alternates.
// Null comes back for null input, for a wrapper without a base space and for a chain longer than
// the limit.
GOColorSpaceResource* GOColorSpaceResource::ResolveBaseSpace(GOColorSpaceResource* space) {
    for (int32_t depth = 0; space && depth <= kSpaceWalkLimit; ++depth) {
        const int32_t type = space->GetType();
        if (type != kIndexed && type != kShadingPattern && type != kUncoloredTilingPattern)
            return space;
        space = space->GetBaseSpace();
    }
    return nullptr;
}

bool GOColorSpaceResource::IsAdditive() {
    GOColorSpaceResource* space = this;
    for (int32_t depth = 0; depth <= kSpaceWalkLimit; ++depth) {
        switch (space->GetType()) {
        case kDeviceGray:
        case kDeviceRGB:
        case kCalGray:
        case kCalRGB:
        case kLab:
            return true;
        case kICCBased:
            // An ICC profile's component count tells its sense: four components mean CMYK, where
            // more is darker; one or three mean gray, RGB or Lab.
            return UniformOf(space)->GetComponentCount() != 4;
        case kIndexed:
        case kTilingBase:
            space = space->GetBaseSpace();
            break;
        // DeviceCMYK, Separation and DeviceN end here. The alternate is not consulted: a
        // Separation over DeviceRGB is still subtractive, as its tint 0 means no ink.
        default:
            return false;
        }
    }
    return false;
}

bool GOColorSpaceResource::IsGrayOnly(GOColorSpaceResource* space) {
    for (int32_t depth = 0; space && depth <= kSpaceWalkLimit; ++depth) {
        switch (space->GetType()) {
        case kIndexed:
        case kUncoloredTilingPattern:
        case kShadingPattern:
            space = space->GetBaseSpace();
            break;
        case kDeviceGray:
        case kCalGray:
            return true;
        case kICCBased:
            return UniformOf(space)->GetComponentCount() == 1;
        case kSeparation: {
            GBuffer name;
            space->GetSeparationName(name);
            // Black is gray by its name alone. Another colorant is judged by its alternate space,
            // so the same spot name is gray over DeviceGray and not over DeviceCMYK.
            if (name == GBuffer("Black"))
                return true;
            space = static_cast<GOSpecialColorSpace*>(space)->GetAlternateSpace().Get();
            break;
        }
        case kDeviceN: {
            const GTable<GBuffer> names = ColorantNamesOf(*space);
            // DeviceN is decided by names alone: Black with None passes, Black with Cyan does not,
            // and the alternate space plays no part.
            for (int32_t i = 0; i < names.GetCount(); ++i)
                if (!(names[i] == GBuffer("Black")) && !(names[i] == GBuffer("None")))
                    return false;
            return true;
        }
        default:
            return false;
        }
    }
    return false;
}

std::unique_ptr<GOColorNValue>
GOColorSpaceResource::CreateDefaultValue(GOColorSpaceResource& space) {
    GOUniformColorSpace* uniform = UniformOf(&space);
    if (!uniform)
        return nullptr;
    GTable<double> ranges;
    const int32_t count = uniform->GetComponentRanges(ranges);
    // ranges holds a minimum and a maximum for each component, at 2c and 2c + 1; a shorter table
    // would be read past its end below.
    if (count <= 0 || ranges.GetCount() < 2 * count)
        return nullptr;
    const auto limited = [&](int32_t c, double v) {
        return std::min(std::max(ranges[2 * c], v), ranges[2 * c + 1]);
    };
    GTable<double> components;
    const int32_t type = space.GetType();
    // Lab needs its own case, as the maxima of a and b would be a strong colour and not white.
    // Lightness is 100 and both others are 0, or the nearest limit where a range leaves 0 out: a
    // range of 5 to 80 gives 5.
    if (count == 3 && (type == kLab || (type == kICCBased && ICCOverLab(space)))) {
        components.Append(100.0);
        components.Append(limited(1, 0.0));
        components.Append(limited(2, 0.0));
    } else {
        const bool additive = space.IsAdditive();
        // White is every component at its maximum in an additive space and at its minimum
        // otherwise: 1, 1, 1 for DeviceRGB and 0, 0, 0, 0 for DeviceCMYK.
        for (int32_t c = 0; c < count; ++c)
            components.Append(additive ? ranges[2 * c + 1] : ranges[2 * c]);
    }
    return std::make_unique<GOColorNValue>(components);
}

// Gives each colorant its place in CMYK, 0 to 3, or -1 for None. Magenta, None, Black becomes 1,
// -1, 3. exact is set when the space names the four process colorants in CMYK order, so that its
// components can be used unchanged.
bool GOColorSpaceResource::MapColorantsToCMYK(GTable<int32_t>& indices, bool& exact) const {
    indices.RemoveAll();
    exact = false;
    if (!dynamic_cast<const GOSpecialColorSpace*>(this))
        return false;
    const GTable<GBuffer> names = ColorantNamesOf(*this);
    const char* const process[] = {"Cyan", "Magenta", "Yellow", "Black"};
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        int32_t position = -2;
        for (int32_t p = 0; p < 4; ++p)
            if (names[i] == GBuffer(process[p]))
                position = p;
        if (names[i] == GBuffer("None"))
            position = -1;
        // -2 means the name was not recognised. One spot name, or All, fails the whole mapping,
        // and the indices gathered so far are dropped so that no partial result gets out.
        if (position == -2) {
            indices.RemoveAll();
            return false;
        }
        indices.Append(position);
    }
    exact = indices.GetCount() == 4;
    for (int32_t i = 0; exact && i < 4; ++i)
        exact = indices[i] == i;
    return true;
}

// Compares what the tint transform makes of all-zero tints with the alternate space's colour of no
// colorant. Over DeviceCMYK a result of 0, 0, 0, 0 is invisible, while 0, 0, 0.1, 0 is visible.
bool GOColorSpaceResource::IsZeroTintVisible() {
    auto* special = dynamic_cast<GOSpecialColorSpace*>(this);
    if (!special)
        return false;
    GTable<double> tints;
    for (int32_t i = 0; i < special->GetComponentCount(); ++i)
        tints.Append(0.0);
    const GTable<double> image = TintImage(*special, tints);
    const std::unique_ptr<GOColorNValue> none =
        CreateDefaultValue(*special->GetAlternateSpace().Get());
    const GTable<double> expected = ComponentsOf(none.get());
    // Also covers an alternate space without a default value: expected is then empty, and a
    // transform that yields components counts as visible.
    if (image.GetCount() != expected.GetCount())
        return true;
    for (int32_t i = 0; i < image.GetCount(); ++i)
        if (!GComparisonTolerance::IsNearlyEqual(image[i], expected[i]))
            return true;
    return false;
}

void GOColorSpaceResource::CreateColorantRamp(GSharedObject<GOFunction>& ramp,
                                              GOColorSpaceResource& space, int32_t index,
                                              const GADoc& doc) {
    // Cleared first, so a null ramp tells the caller that the space is not a special one.
    ramp = nullptr;
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&space);
    if (!special)
        return;
    const std::unique_ptr<GOColorNValue> none =
        CreateDefaultValue(*special->GetAlternateSpace().Get());
    const GTable<double> c0 = ComponentsOf(none.get());
    GTable<double> tints;
    // Full tint for the chosen colorant and none for the others. An index outside the components
    // leaves all tints 0.
    for (int32_t i = 0; i < special->GetComponentCount(); ++i)
        tints.Append(i == index ? 1.0 : 0.0);
    const GTable<double> c1 = TintImage(*special, tints);
    GTable<GOObjectFactory::Range> pairs;
    // Each pair runs from the colour of no colorant to that of full tint, for one component of the
    // alternate space. The transform's outputs set the number of pairs; a missing start value is
    // taken as 0.
    for (int32_t j = 0; j < c1.GetCount(); ++j)
        pairs.Append(GOObjectFactory::Range{j < c0.GetCount() ? c0[j] : 0.0, c1[j]});
    ramp = GOObjectFactory::CreateInterpolationFunction(doc, pairs);
}

void GOColorSpaceResource::GetSeparationDescription(GString& text, bool withName) const {
    GBuffer name;
    GetSeparationName(name);
    // The spot text is the default, as the switch has no case for that sort.
    int32_t id = 1130502;
    switch (ClassifyColorantName(name)) {
    case kColorantAll:
        id = 1130500;
        break;
    case kColorantNone:
        id = 1130503;
        break;
    case kColorantProcess:
        id = 1130501;
        break;
    default:
        break;
    }
    if (!withName) {
        // Texts without the name lie ten ids above those with it: 1130501 for a process colorant
        // becomes 1130511.
        text = GetLocalizedString(id + 10);
        return;
    }
    text = GetLocalizedString(id);
    text.ReplaceArgs(ColorantNameText(name));
}

void GOColorSpaceResource::GetPDFArray(GAArray& array) const {
    array = GAArray(mObject);
}

void GOColorSpec::ToDeviceCMYK(std::unique_ptr<GOColorSpec>& out, const GOColorSpec& spec) {
    out.reset();
    GOColorSpaceResource* space = spec.GetColorSpace();
    if (!space || !spec.GetValue())
        return;
    GTable<int32_t> indices;
    bool exact = false;
    if (!space->MapColorantsToCMYK(indices, exact))
        return;
    GOColorSpaceResource* cmyk = GOObjectFactory::Instance()->GetDeviceCMYKSpace();
    if (exact) {
        // Components already stand in CMYK order, so the value is cloned as it is and a new one
        // need not be built.
        out = std::make_unique<GOColorSpec>(cmyk, spec.GetValue()->Clone());
        return;
    }
    const GTable<double> components = ComponentsOf(spec.GetValue());
    // Inks the space does not name stay 0, and components of None, with index -1, are passed over.
    // Magenta, None, Black with 0.3, 0.8, 0.6 gives 0, 0.3, 0, 0.6. The tint transform is not
    // used, and if a name occurs twice the later component wins.
    double c[4] = {0, 0, 0, 0};
    const int32_t count = std::min(components.GetCount(), indices.GetCount());
    for (int32_t i = 0; i < count; ++i)
        if (indices[i] >= 0)
            c[indices[i]] = components[i];
    out =
        std::make_unique<GOColorSpec>(cmyk, std::make_unique<GOCMYKValue>(c[0], c[1], c[2], c[3]));
}
