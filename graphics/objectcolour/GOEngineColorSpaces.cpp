/*
 * Translates the document's colour spaces into engine spaces and answers which colour kind, type
 * or identifier they have. ICCBased spaces are looked up in a process-wide map by their PDF array.
 * Two sorts of answer have to be kept apart: GetColorKindOfSpace and GetICCSpaceColorKind fall
 * back to the alternate space when the profile is of no use, while the name, type and engine kind
 * lookups judge by the profile alone and return 0 without one.
 */
#include "graphics/objectcolour/GOEngineColorSpaces.h"

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/objectcolour/ColorConversionWarnings.h"
#include "graphics/objectcolour/GOColorKinds.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"

namespace {

using GOEngineColorSpacesSpace = GOColorSpaceResource;

// Indexed bases and ICC alternates are outside data: a chain longer than any real file has
// (or one leading back to itself) answers as an unknown space.
constexpr int32_t kEngineSpaceWalkLimit = 32;

GCXYZValue WhitePointOf(const GOEngineColorSpacesSpace& space) {
    GCXYZValue white{};
    space.GetWhitePoint(white.mX, white.mY, white.mZ);
    return white;
}

GCXYZValue BlackPointOf(const GOEngineColorSpacesSpace& space) {
    GCXYZValue black{};
    space.GetBlackPoint(black.mX, black.mY, black.mZ);
    return black;
}

GCColorSpace* MakeCalRGB(const GOEngineColorSpacesSpace& space) {
    GTable<double> gamma;
    // Sized first because the getter writes straight into the three elements.
    gamma.Resize(3);
    space.GetCalRGBGamma(gamma[0], gamma[1], gamma[2]);
    GTable<double> matrix;
    space.GetCalRGBMatrix(matrix);
    return new GCCalRGB(WhitePointOf(space), BlackPointOf(space), gamma, matrix);
}

GCColorSpace* MakeLab(GOEngineColorSpacesSpace& space) {
    const GCXYZValue white = WhitePointOf(space);
    const GCXYZValue black = BlackPointOf(space);
    GTable<double> ranges;
    // The cast is not checked at run time, so this may be called only for a space whose type is
    // kLab, as MakeEngineColorSpace does.
    static_cast<GOUniformColorSpace&>(space).GetComponentRanges(ranges);
    return new GCLab(white, black, ranges);
}

// The profile of an ICCBased space through the process-wide map; null without one.
GOICC2GCICCSpaceMap::ProfileHandle ProfileOfICCSpace(const GOEngineColorSpacesSpace& space) {
    GOICC2GCICCSpaceMap::ProfileHandle profile;
    // Without the map the handle stays null, which callers treat just like a space without a
    // profile.
    GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance();
    if (!map)
        return profile;
    GAArray array;
    space.GetPDFArray(array);
    map->GetProfileForSpace(profile, array);
    return profile;
}

// The colour kind of a usable profile; 0 without one.
int32_t KindOfProfile(const GOICC2GCICCSpaceMap::ProfileHandle& profile) {
    // A profile that cannot tell its colour kind counts as none, so callers getting a kind other
    // than kGOColorKindNone may also use the handle without a null test.
    if (profile.IsNull() || !profile->HasColorKind())
        return kGOColorKindNone;
    return profile->GetColorKind();
}

// Declared ahead because the two functions call each other: an ICCBased space asks its alternate,
// which may be ICCBased again.
int32_t KindOfSpace(GOEngineColorSpacesSpace* space, int32_t depth);

int32_t KindOfICCSpace(GOEngineColorSpacesSpace& space, int32_t depth) {
    const int32_t kind = KindOfProfile(ProfileOfICCSpace(space));
    if (kind != kGOColorKindNone)
        return kind;
    // The depth grows with each step to an alternate or base, which is what ends a loop. A space
    // without a usable profile that is its own alternate is visited at depths 0 to 32, and depth
    // 33 answers none.
    return KindOfSpace(space.GetICCAlternate(), depth + 1);
}

int32_t KindOfSpace(GOEngineColorSpacesSpace* space, int32_t depth) {
    if (!space || depth > kEngineSpaceWalkLimit)
        return kGOColorKindNone;
    switch (space->GetType()) {
    case GOEngineColorSpacesSpace::kDeviceRGB:
    case GOEngineColorSpacesSpace::kCalRGB:
        return kGOColorKindRGB;
    case GOEngineColorSpacesSpace::kDeviceCMYK:
        return kGOColorKindCMYK;
    case GOEngineColorSpacesSpace::kDeviceGray:
    case GOEngineColorSpacesSpace::kCalGray:
        return kGOColorKindGray;
    case GOEngineColorSpacesSpace::kLab:
        return kGOColorKindLab;
    case GOEngineColorSpacesSpace::kICCBased:
        return KindOfICCSpace(*space, depth);
    case GOEngineColorSpacesSpace::kIndexed:
    case GOEngineColorSpacesSpace::kShadingPattern:
        // An Indexed or pattern space has the kind of the space beneath it. Separation and DeviceN
        // are not followed to their alternates and answer none.
        return KindOfSpace(space->GetBaseSpace(), depth + 1);
    default:
        return kGOColorKindNone;
    }
}

} // namespace

// The caller owns the returned engine space and must test it for null. Indexed, Separation and
// DeviceN spaces give an empty pointer, although GetColorKindOfSpace does answer for an Indexed
// one; a caller wanting the base or alternate has to pass that in itself.
GAutoPtr<GCColorSpace> MakeEngineColorSpace(GOColorSpaceResource* space) {
    if (!space)
        return GAutoPtr<GCColorSpace>();
    switch (space->GetType()) {
    case GOEngineColorSpacesSpace::kDeviceRGB:
        return GAutoPtr<GCColorSpace>(new GCDeviceRGB);
    case GOEngineColorSpacesSpace::kDeviceCMYK:
        return GAutoPtr<GCColorSpace>(new GCDeviceCMYK);
    case GOEngineColorSpacesSpace::kDeviceGray:
        return GAutoPtr<GCColorSpace>(new GCDeviceGray);
    case GOEngineColorSpacesSpace::kCalRGB:
        return GAutoPtr<GCColorSpace>(MakeCalRGB(*space));
    case GOEngineColorSpacesSpace::kLab:
        return GAutoPtr<GCColorSpace>(MakeLab(*space));
    case GOEngineColorSpacesSpace::kCalGray:
        return GAutoPtr<GCColorSpace>(
            new GCCalGray(WhitePointOf(*space), BlackPointOf(*space), space->GetCalGrayGamma()));
    case GOEngineColorSpacesSpace::kICCBased: {
        // The profile's own engine space is preferred. When it cannot be had, the warning has
        // already been recorded by GetICCEngineSpace, and a device space of the same kind stands
        // in.
        GAutoPtr<GCColorSpace> engine = GetICCEngineSpace(*space);
        if (engine.Get())
            return engine;
        // This kind may come from the alternate: an unusable profile with a DeviceCMYK alternate
        // converts as GCDeviceCMYK. A Lab kind gets the engine's default Lab, without white point
        // or ranges from the document.
        switch (GetICCSpaceColorKind(*space)) {
        case kGOColorKindGray:
            return GAutoPtr<GCColorSpace>(new GCDeviceGray);
        case kGOColorKindRGB:
            return GAutoPtr<GCColorSpace>(new GCDeviceRGB);
        case kGOColorKindCMYK:
            return GAutoPtr<GCColorSpace>(new GCDeviceCMYK);
        case kGOColorKindLab:
            return GAutoPtr<GCColorSpace>(new GCLab);
        default:
            return GAutoPtr<GCColorSpace>();
        }
    }
    default:
        return GAutoPtr<GCColorSpace>();
    }
}

GAutoPtr<GCColorSpace> GetICCEngineSpace(GOColorSpaceResource& space) {
    GAutoPtr<GCColorSpace> engine;
    if (GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance()) {
        GAArray array;
        space.GetPDFArray(array);
        engine = map->GetEngineSpaceForSpace(array);
    }
    // Reached both when there is no map and when the map has no engine space for the array, so
    // either case leaves a warning.
    if (!engine.Get())
        ColorConversionWarnings::Instance().Append(ColorConversionWarnings::kInvalidICCProfile,
                                                   ColorConversionWarnings::kNoEngineSpace);
    return engine;
}

int32_t GetColorKindOfSpace(GOColorSpaceResource* space) {
    return KindOfSpace(space, 0);
}

int32_t GetICCSpaceColorKind(GOColorSpaceResource& space) {
    // Enters the walk at the profile step without testing the type, so the space passed in has to
    // be ICCBased.
    return KindOfICCSpace(space, 0);
}

int32_t GetColorSpaceNameID(GOColorSpaceResource* space) {
    if (!space)
        return 0;
    switch (space->GetType()) {
    case GOEngineColorSpacesSpace::kDeviceGray:
        return 47000;
    case GOEngineColorSpacesSpace::kDeviceRGB:
        return 47001;
    case GOEngineColorSpacesSpace::kDeviceCMYK:
        return 47002;
    case GOEngineColorSpacesSpace::kLab:
        return 47003;
    case GOEngineColorSpacesSpace::kCalGray:
        return 47004;
    case GOEngineColorSpacesSpace::kCalRGB:
        return 47005;
    case GOEngineColorSpacesSpace::kICCBased:
        // The alternate is not consulted: an ICCBased space without a usable profile gets 0 even
        // if its alternate is DeviceRGB.
        switch (KindOfProfile(ProfileOfICCSpace(*space))) {
        case kGOColorKindGray:
            return 47006;
        case kGOColorKindRGB:
            return 47007;
        case kGOColorKindCMYK:
            return 47008;
        case kGOColorKindLab:
            return 47009;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

bool GetICCSpaceDescription(GOColorSpaceResource& space, GString& out) {
    const GOICC2GCICCSpaceMap::ProfileHandle profile = ProfileOfICCSpace(space);
    // A kind other than none also proves the handle is not null, which makes the call on the
    // profile below valid.
    if (KindOfProfile(profile) != kGOColorKindNone) {
        profile->GetDescription(out);
        return true;
    }
    // Cleared on failure, so the caller does not go on with text from an earlier call.
    out = GString();
    ColorConversionWarnings::Instance().Append(ColorConversionWarnings::kInvalidICCProfile,
                                               ColorConversionWarnings::kNoDescription);
    return false;
}

int32_t GetDeviceTypeForICCSpace(GOColorSpaceResource& space) {
    // Answers with a GOColorSpaceResource type rather than a colour kind; 0 means that the profile
    // gave no kind, whatever the alternate says.
    switch (KindOfProfile(ProfileOfICCSpace(space))) {
    case kGOColorKindGray:
        return GOEngineColorSpacesSpace::kDeviceGray;
    case kGOColorKindRGB:
        return GOEngineColorSpacesSpace::kDeviceRGB;
    case kGOColorKindCMYK:
        return GOEngineColorSpacesSpace::kDeviceCMYK;
    case kGOColorKindLab:
        return GOEngineColorSpacesSpace::kLab;
    default:
        return 0;
    }
}

int32_t GetICCSpaceFamily(GOColorSpaceResource& space) {
    return GetDeviceTypeForICCSpace(space);
}

// Same lookup as GetDeviceTypeForICCSpace, but in the engine's numbering. GetDeviceSpaceEquivalent
// takes the 0 as its sign to go by component count.
int32_t GetEngineKindForICCSpace(GOColorSpaceResource& space) {
    switch (KindOfProfile(ProfileOfICCSpace(space))) {
    case kGOColorKindGray:
        return kGCICCBasedGray;
    case kGOColorKindRGB:
        return kGCICCBasedRGB;
    case kGOColorKindCMYK:
        return kGCICCBasedCMYK;
    case kGOColorKindLab:
        return kGCICCBasedLab;
    default:
        return 0;
    }
}

bool IsSpaceOfEngineKind(GOColorSpaceResource* space, int32_t engineKind) {
    if (!space)
        return false;
    const int32_t type = space->GetType();
    // Calibrated spaces match along with the device ones, so CalGray fits kGCICCBasedGray. Only
    // the space's own type is compared: an ICCBased space matches no kind, not even that of its
    // own profile.
    switch (engineKind) {
    case kGCICCBasedGray:
        return type == GOEngineColorSpacesSpace::kDeviceGray || type == GOEngineColorSpacesSpace::kCalGray;
    case kGCICCBasedRGB:
        return type == GOEngineColorSpacesSpace::kDeviceRGB || type == GOEngineColorSpacesSpace::kCalRGB;
    case kGCICCBasedCMYK:
        return type == GOEngineColorSpacesSpace::kDeviceCMYK;
    case kGCICCBasedLab:
        return type == GOEngineColorSpacesSpace::kLab;
    default:
        return false;
    }
}
