#include "graphics/objectcolour/GOEngineColorSpaces.h"

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/objectcolour/ColorConversionWarnings.h"
#include "graphics/objectcolour/GOColorKinds.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOUniformColorSpace.h"
#include "pdf/objects/GAArray.h"

namespace {

using Space = GOColorSpaceResource;

// Indexed bases and ICC alternates are outside data: a chain longer than any real file has
// (or one leading back to itself) answers as an unknown space.
constexpr int32_t kEngineSpaceWalkLimit = 32;

GCXYZValue WhitePointOf(const Space& space) {
    GCXYZValue white{};
    space.GetWhitePoint(white.mX, white.mY, white.mZ);
    return white;
}

GCXYZValue BlackPointOf(const Space& space) {
    GCXYZValue black{};
    space.GetBlackPoint(black.mX, black.mY, black.mZ);
    return black;
}

GCColorSpace* MakeCalRGB(const Space& space) {
    GTable<double> gamma;
    gamma.Resize(3);
    space.GetCalRGBGamma(gamma[0], gamma[1], gamma[2]);
    GTable<double> matrix;
    space.GetCalRGBMatrix(matrix);
    return new GCCalRGB(WhitePointOf(space), BlackPointOf(space), gamma, matrix);
}

GCColorSpace* MakeLab(Space& space) {
    const GCXYZValue white = WhitePointOf(space);
    const GCXYZValue black = BlackPointOf(space);
    GTable<double> ranges;
    static_cast<GOUniformColorSpace&>(space).GetComponentRanges(ranges);
    return new GCLab(white, black, ranges);
}

// The profile of an ICCBased space through the process-wide map; null without one.
GOICC2GCICCSpaceMap::ProfileHandle ProfileOfICCSpace(const Space& space) {
    GOICC2GCICCSpaceMap::ProfileHandle profile;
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
    if (profile.IsNull() || !profile->HasColorKind())
        return kGOColorKindNone;
    return profile->GetColorKind();
}

int32_t KindOfSpace(Space* space, int32_t depth);

int32_t KindOfICCSpace(Space& space, int32_t depth) {
    const int32_t kind = KindOfProfile(ProfileOfICCSpace(space));
    if (kind != kGOColorKindNone)
        return kind;
    return KindOfSpace(space.GetICCAlternate(), depth + 1);
}

int32_t KindOfSpace(Space* space, int32_t depth) {
    if (!space || depth > kEngineSpaceWalkLimit)
        return kGOColorKindNone;
    switch (space->GetType()) {
    case Space::kDeviceRGB:
    case Space::kCalRGB:
        return kGOColorKindRGB;
    case Space::kDeviceCMYK:
        return kGOColorKindCMYK;
    case Space::kDeviceGray:
    case Space::kCalGray:
        return kGOColorKindGray;
    case Space::kLab:
        return kGOColorKindLab;
    case Space::kICCBased:
        return KindOfICCSpace(*space, depth);
    case Space::kIndexed:
    case Space::kShadingPattern:
        return KindOfSpace(space->GetBaseSpace(), depth + 1);
    default:
        return kGOColorKindNone;
    }
}

} // namespace

GAutoPtr<GCColorSpace> MakeEngineColorSpace(GOColorSpaceResource* space) {
    if (!space)
        return GAutoPtr<GCColorSpace>();
    switch (space->GetType()) {
    case Space::kDeviceRGB:
        return GAutoPtr<GCColorSpace>(new GCDeviceRGB);
    case Space::kDeviceCMYK:
        return GAutoPtr<GCColorSpace>(new GCDeviceCMYK);
    case Space::kDeviceGray:
        return GAutoPtr<GCColorSpace>(new GCDeviceGray);
    case Space::kCalRGB:
        return GAutoPtr<GCColorSpace>(MakeCalRGB(*space));
    case Space::kLab:
        return GAutoPtr<GCColorSpace>(MakeLab(*space));
    case Space::kCalGray:
        return GAutoPtr<GCColorSpace>(
            new GCCalGray(WhitePointOf(*space), BlackPointOf(*space), space->GetCalGrayGamma()));
    case Space::kICCBased: {
        GAutoPtr<GCColorSpace> engine = GetICCEngineSpace(*space);
        if (engine.Get())
            return engine;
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
    if (!engine.Get())
        ColorConversionWarnings::Instance().Append(ColorConversionWarnings::kInvalidICCProfile,
                                                   ColorConversionWarnings::kNoEngineSpace);
    return engine;
}

int32_t GetColorKindOfSpace(GOColorSpaceResource* space) {
    return KindOfSpace(space, 0);
}

int32_t GetICCSpaceColorKind(GOColorSpaceResource& space) {
    return KindOfICCSpace(space, 0);
}

int32_t GetColorSpaceNameID(GOColorSpaceResource* space) {
    if (!space)
        return 0;
    switch (space->GetType()) {
    case Space::kDeviceGray:
        return 47000;
    case Space::kDeviceRGB:
        return 47001;
    case Space::kDeviceCMYK:
        return 47002;
    case Space::kLab:
        return 47003;
    case Space::kCalGray:
        return 47004;
    case Space::kCalRGB:
        return 47005;
    case Space::kICCBased:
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
    if (KindOfProfile(profile) != kGOColorKindNone) {
        profile->GetDescription(out);
        return true;
    }
    out = GString();
    ColorConversionWarnings::Instance().Append(ColorConversionWarnings::kInvalidICCProfile,
                                               ColorConversionWarnings::kNoDescription);
    return false;
}

int32_t GetDeviceTypeForICCSpace(GOColorSpaceResource& space) {
    switch (KindOfProfile(ProfileOfICCSpace(space))) {
    case kGOColorKindGray:
        return Space::kDeviceGray;
    case kGOColorKindRGB:
        return Space::kDeviceRGB;
    case kGOColorKindCMYK:
        return Space::kDeviceCMYK;
    case kGOColorKindLab:
        return Space::kLab;
    default:
        return 0;
    }
}

int32_t GetICCSpaceFamily(GOColorSpaceResource& space) {
    return GetDeviceTypeForICCSpace(space);
}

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
    switch (engineKind) {
    case kGCICCBasedGray:
        return type == Space::kDeviceGray || type == Space::kCalGray;
    case kGCICCBasedRGB:
        return type == Space::kDeviceRGB || type == Space::kCalRGB;
    case kGCICCBasedCMYK:
        return type == Space::kDeviceCMYK;
    case kGCICCBasedLab:
        return type == Space::kLab;
    default:
        return false;
    }
}
