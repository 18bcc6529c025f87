/*
 * Turns a conversion request into a converter: CreateICCConverter picks a profile for each side by
 * colour-space type, asks GetColorWorld for the link between them, and surrounds it with the steps
 * that calibrated, Lab and gray spaces need. Links are shared through static caches, one per
 * engine code, that all factories use. Constructing a factory chooses the cache that later lookups
 * read, and the count of living factories decides when the caches are emptied.
 */
#include "graphics/colour/cmm/GZCMConverterFactory.h"

#include "core/containers/GDict.h"
#include "graphics/colour/GCCIEConverters.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConversionRequest.h"
#include "graphics/colour/GCDeviceConverters.h"
#include "graphics/colour/cmm/GZCMColorWorld.h"
#include "graphics/colour/cmm/GZCMColorWorldKey.h"
#include "graphics/colour/cmm/GZCMConverter.h"
#include "graphics/colour/cmm/ZCMEngineManager.h"

#include <initializer_list>
#include <utility>

namespace {

using GZCMConverterFactoryProfileHandle = GSharedObject<GCICCProfile>;
using WorldHandle = GSmartPtr<GZCMColorWorld>;
// A world with the tick of its last request, so that the least recently used one makes room.
struct WorldEntry {
    WorldHandle world;
    // A larger tick is a later request. The counter is raised before each store, so no two entries
    // share a tick.
    uint64_t lastUse;
};
using WorldCache = GDict<GZCMColorWorldKey, WorldEntry>;

// The worlds of each engine code (kCodeLittleCMS to kCodeSystemAlternate), made on first use
// and deleted when emptied, so that no link outlives the module in a static. Kept while a
// factory of any engine lives: colour levels switch engines and back for every run, and the
// links of an engine stay right for it.
constexpr int32_t kGZCMFirstEngineCode = ZCMEngineManager::kCodeLittleCMS;
// Codes 2 to 4 give 4 - 2 + 1 = 3 slots; a code's slot is the code minus 2.
constexpr int32_t kGZCMEngineCodes =
    ZCMEngineManager::kCodeSystemAlternate - kGZCMFirstEngineCode + 1;
WorldCache* sWorlds[kGZCMEngineCodes] = {};
// The engine the factory made last selected, and the factories alive.
int32_t sGZCMSelectedCode = kGZCMFirstEngineCode;
int32_t sGZCMFactories = 0;
// The requests of worlds so far, of every engine: the tick of the latest.
uint64_t sGZCMWorldTicks = 0;
// The worlds made so far, of every engine.
int64_t sGZCMWorldsMade = 0;

// Lets the world requested longest ago go from a full cache. The key holds its profiles, so a
// cache without a bound would keep every profile of every document converted (and the
// temporary file of each embedded one) while a factory lives.
void MakeRoomForWorld(WorldCache& worlds) {
    // Below the limit there is still room for the one entry the caller adds next. With 32 held,
    // one leaves here and the new one brings the count back to 32.
    if (worlds.Count() < GZCMConverterFactory::kMostWorlds)
        return;
    int32_t oldest = -1;
    for (int32_t i = worlds.Next(0); i >= 0; i = worlds.Next(i + 1)) {
        if (oldest < 0 || worlds.ValueAt(i).lastUse < worlds.ValueAt(oldest).lastUse)
            oldest = i;
    }
    if (oldest >= 0) {
        // A copy, so that the key handed to Remove does not live in the entry being removed.
        const GZCMColorWorldKey key = worlds.KeyAt(oldest);
        worlds.Remove(key);
    }
}

void EmptyWorlds() {
    // Taken by reference so that the null lands in the array itself, and the next GetColorWorld
    // makes a new cache there. Deleting a slot that is still null does nothing.
    for (WorldCache*& worlds : sWorlds) {
        delete worlds;
        worlds = nullptr;
    }
    GCConverterFactory::NoteCachesEmptied();
}

// A missing GCColorManipulation raises the same exception code as a missing XYZ profile, so
// callers have one case to handle.
GZCMConverterFactoryProfileHandle XYZProfile() {
    GCColorManipulation* manipulation = GCColorManipulation::Instance();
    if (!manipulation)
        throw GCSimpleException(GCException::kNoXYZProfile);
    return manipulation->GetXYZProfile();
}

bool IsOneOf(int32_t type, std::initializer_list<int32_t> types) {
    for (const int32_t candidate : types) {
        if (type == candidate)
            return true;
    }
    return false;
}

// For these targets the link ends at the XYZ profile and PostStepFromXYZ supplies the rest of the
// way. ICC-based Lab is not among them, because it brings its own profile as destination.
bool IsCIETarget(int32_t type) {
    return IsOneOf(type, {kGCCalGray, kGCCalRGB, kGCLab, kGCXYZ});
}

bool IsDeviceOrICCTarget(int32_t type) {
    return IsOneOf(type, {kGCDeviceGray, kGCDeviceRGB, kGCDeviceCMYK, kGCICCBasedGray,
                          kGCICCBasedRGB, kGCICCBasedCMYK, kGCICCBasedLab});
}

// The space's own profile when it is ICC-based, else the one the object info carries.
GZCMConverterFactoryProfileHandle ProfileOf(const GCObjectInfo& info) {
    const GCColorSpace& space = info.GetColorSpace();
    // The cast relies on IsICCBased being true for GCICCBased spaces alone.
    if (IsICCBased(space))
        return static_cast<const GCICCBased&>(space).GetProfile();
    return info.GetProfile();
}

template <typename T, typename... Args>
GSmartPtr<GCConverter> GZCMConverterFactoryMake(Args&&... args) {
    return GSmartPtr<GCConverter>(new T(std::forward<Args>(args)...));
}

// Everything but the world may be null. Callers pass newly allocated appliers and steps and keep
// no pointer to them.
GSmartPtr<GCConverter> Engine(const WorldHandle& world, GCTransferApplier* applier = nullptr,
                              GCConverter* preStep = nullptr, GCConverter* postStep = nullptr) {
    return GZCMConverterFactoryMake<GZCMConverter>(applier, world, preStep, postStep);
}

// The step from XYZ into a calibrated or Lab target; null for the targets the link reaches
// itself.
GCConverter* PostStepFromXYZ(const GCColorSpace& target) {
    // The type decides the cast, so GetType must match the real class. Example: for device RGB to
    // Lab the link stops at XYZ and GCXYZToLab follows it.
    switch (target.GetType()) {
    case kGCCalGray:
        return new GCXYZToCalGray(static_cast<const GCCalGray&>(target));
    case kGCCalRGB:
        return new GCXYZToCalRGB(static_cast<const GCCalRGB&>(target));
    case kGCLab:
        return new GCXYZToLab(static_cast<const GCLab&>(target));
    default:
        return nullptr;
    }
}

// Through the D50 RGB gamut on the way from Lab to gray, so that the gray is that of a colour
// the gamut holds.
void AppendD50RGBClip(GCConverterSteps& steps) {
    // Both ends of this pair are XYZ, so it fits between a step that yields XYZ and one that
    // starts from it.
    steps.Append(GZCMConverterFactoryMake<GCXYZToCalRGB>(GetBuiltInCalRGBD50()));
    steps.Append(GZCMConverterFactoryMake<GCCalRGBToXYZ>(GetBuiltInCalRGBD50()));
}

// The kind names the source's family by its device type and stands for the ICC-based space of that
// family too.
GSmartPtr<GCConverter> DeviceFamily(int32_t kind, const WorldHandle& world,
                                    const GCColorSpace& target) {
    const int32_t t = target.GetType();
    // A null world means equal types and one profile handle on both sides, so the family's
    // same-space converter is enough. Callers pass three kinds only, which leaves CMYK to the
    // default.
    if (world.IsNull()) {
        switch (kind) {
        case kGCDeviceGray:
            return GZCMConverterFactoryMake<GCGrayToGray>();
        case kGCDeviceRGB:
            return GZCMConverterFactoryMake<GCRGBToRGB>();
        default:
            return GZCMConverterFactoryMake<GCCMYKToCMYK>();
        }
    }
    // Tested before the applier is allocated, so that leaving here has nothing to free.
    if (!IsDeviceOrICCTarget(t) && !IsCIETarget(t))
        return GSmartPtr<GCConverter>();
    GCTransferApplier* applier;
    switch (kind) {
    case kGCDeviceGray:
        applier = new GCGrayConverter;
        break;
    case kGCDeviceRGB:
        applier = new GCRGBConverter;
        break;
    default:
        applier = new GCCMYKConverter;
        break;
    }
    // The applier follows the source and the post step the target. Example: device CMYK to
    // calibrated RGB takes a GCCMYKConverter, the link from the CMYK profile to XYZ, then
    // GCXYZToCalRGB.
    return Engine(world, applier, nullptr, PostStepFromXYZ(target));
}

} // namespace

GZCMConverterFactory::GZCMConverterFactory(int32_t engineType) : mEngineType(engineType) {
    int32_t code;
    // Types and codes are numbered differently: type 1 becomes code 3 (slot 1), type 2 code 4
    // (slot 2) and type 3 code 2 (slot 0).
    switch (engineType) {
    case 1:
        code = ZCMEngineManager::kCodeSystemDefault;
        break;
    case 2:
        code = ZCMEngineManager::kCodeSystemAlternate;
        break;
    case 3:
        code = ZCMEngineManager::kCodeLittleCMS;
        break;
    default:
        // Thrown before the selection or the count changes. A constructor that throws gets no
        // destructor call, so a count raised earlier would never come down again.
        throw GCSimpleException(GCException::kEngineUnavailable);
    }
    ZCMEngineManager::Instance().SelectEngine(code);
    sGZCMSelectedCode = code;
    ++sGZCMFactories;
    // No world is freed here, but lookups may now go to another slot, so the same notice is given
    // as for emptied caches.
    GCConverterFactory::NoteCachesEmptied();
}

GZCMConverterFactory::~GZCMConverterFactory() {
    // The selected code stays as it is, even when the factory that set it is the one going.
    if (--sGZCMFactories == 0)
        EmptyWorlds();
}

// Empties the caches of all engines, also while factories live; the selected code and the running
// totals stay, and later requests build their worlds anew.
void GZCMConverterFactory::ReleaseCaches() {
    EmptyWorlds();
}

WorldHandle GZCMConverterFactory::GetColorWorld(
    const GZCMConverterFactoryProfileHandle& deviceLink, int32_t intent,
    bool blackPointCompensation, int32_t sourceType, int32_t targetType,
    const GZCMConverterFactoryProfileHandle& source,
    const GZCMConverterFactoryProfileHandle& destination, bool fullPrecision) {
    // Both tests are needed: device RGB to ICC-based RGB through one handle still gets a world,
    // because the types differ. A device link gets one in any case.
    if (deviceLink.IsNull() && sourceType == targetType && source == destination)
        return WorldHandle();
    // With a device link the two profile places stay empty, so requests that differ only in source
    // or destination share one world.
    const GZCMColorWorldKey key(deviceLink.IsNull() ? source : GZCMConverterFactoryProfileHandle(),
                                deviceLink.IsNull() ? destination
                                                    : GZCMConverterFactoryProfileHandle(),
                                deviceLink, intent, blackPointCompensation, fullPrecision);
    // A reference to the slot, so that a cache made below is stored in the array. The selected
    // code only takes the three values the constructor maps to, which keeps the index in range.
    WorldCache*& worlds = sWorlds[sGZCMSelectedCode - kGZCMFirstEngineCode];
    if (!worlds)
        worlds = new WorldCache;
    if (WorldEntry* cached = worlds->Find(key)) {
        cached->lastUse = ++sGZCMWorldTicks;
        return cached->world;
    }
    // Made before room is cleared: should this throw, the cache keeps its entries and the total is
    // unchanged.
    const WorldHandle world(new GZCMColorWorld(key));
    ++sGZCMWorldsMade;
    MakeRoomForWorld(*worlds);
    worlds->Set(key, WorldEntry{world, ++sGZCMWorldTicks});
    return world;
}

int64_t GZCMConverterFactory::GetWorldsMade() {
    return sGZCMWorldsMade;
}

int32_t GZCMConverterFactory::GetWorldCount() {
    // Reads the slot without making a cache.
    const WorldCache* worlds = sWorlds[sGZCMSelectedCode - kGZCMFirstEngineCode];
    return worlds ? worlds->Count() : 0;
}

void GZCMConverterFactory::CreateICCConverter(GSmartPtr<GCConverter>& out,
                                              const GCConversionRequest& request) {
    // Cleared first, so that a pair without a converter, or an exception further down, leaves
    // nothing from an earlier call in it.
    out = GSmartPtr<GCConverter>();
    const GCColorSpace& sourceSpace = request.GetColorSpace();
    const GCColorSpace& targetSpace = request.GetTarget().GetColorSpace();
    const int32_t s = sourceSpace.GetType();
    const int32_t t = targetSpace.GetType();
    const bool grayTarget = t == kGCDeviceGray || t == kGCICCBasedGray;

    GZCMConverterFactoryProfileHandle source;
    // These sources reach the link as XYZ, so it must start at the XYZ profile. Lab does so only
    // for gray, where the route passes through the D50 RGB gamut in XYZ.
    if (s == kGCCalGray || s == kGCCalRGB || s == kGCXYZ ||
        ((s == kGCLab || s == kGCICCBasedLab) && grayTarget))
        source = XYZProfile();
    else
        source = ProfileOf(request);
    const GZCMConverterFactoryProfileHandle destination =
        IsCIETarget(t) ? XYZProfile() : ProfileOf(request.GetTarget());

    const int32_t intent = request.GetIntent();
    const bool blackPoint = request.GetBlackPointCompensation();
    const bool fullPrecision = request.GetFullPrecision();
    const WorldHandle world = GetColorWorld(request.GetDeviceLink(), intent, blackPoint, s, t,
                                            source, destination, fullPrecision);

    switch (s) {
    case kGCDeviceGray:
    case kGCICCBasedGray:
        out = DeviceFamily(kGCDeviceGray, world, targetSpace);
        break;
    case kGCDeviceRGB:
    case kGCICCBasedRGB:
        out = DeviceFamily(kGCDeviceRGB, world, targetSpace);
        break;
    case kGCDeviceCMYK:
    case kGCICCBasedCMYK:
        out = DeviceFamily(kGCDeviceCMYK, world, targetSpace);
        break;
    case kGCCalGray:
    case kGCCalRGB:
        if (IsOneOf(t, {kGCDeviceGray, kGCDeviceRGB, kGCDeviceCMYK, kGCICCBasedGray, kGCICCBasedRGB,
                        kGCICCBasedCMYK, kGCICCBasedLab})) {
            // Example: calibrated RGB to device CMYK runs GCCalRGBToXYZ, then the link from XYZ to
            // CMYK, with no post step.
            if (s == kGCCalGray)
                out = Engine(world, new GCGrayConverter,
                             new GCCalGrayToXYZ(static_cast<const GCCalGray&>(sourceSpace)));
            else
                out = Engine(world, new GCRGBConverter,
                             new GCCalRGBToXYZ(static_cast<const GCCalRGB&>(sourceSpace)));
        } else if (IsCIETarget(t)) {
            // Both ends are CIE spaces, so the pair goes to CreateConverter without the world.
            CreateConverter(out, request);
        }
        break;
    case kGCLab:
        if (grayTarget) {
            GCConverterSteps steps;
            // The order is fixed, each step taking what the one before yields: Lab to XYZ, XYZ to
            // D50 RGB, back to XYZ, then the link from XYZ to gray.
            steps.Append(
                GZCMConverterFactoryMake<GCLabToXYZ>(static_cast<const GCLab&>(sourceSpace)));
            AppendD50RGBClip(steps);
            steps.Append(Engine(world));
            out = GZCMConverterFactoryMake<GCMultiStepConverter>(steps);
        } else if (IsOneOf(t, {kGCDeviceRGB, kGCDeviceCMYK, kGCICCBasedRGB, kGCICCBasedCMYK,
                               kGCICCBasedLab})) {
            // The source profile came from ProfileOf here, not from XYZProfile, so no step to XYZ
            // goes before the link.
            out = Engine(world);
        } else if (IsCIETarget(t)) {
            CreateConverter(out, request);
        }
        break;
    case kGCICCBasedLab:
        if (world.IsNull()) {
            out = GZCMConverterFactoryMake<GCLabIdentity>();
        } else if (grayTarget || t == kGCCalGray) {
            // The empty device link makes this the profile's own link to XYZ, whatever link the
            // request carries, and the differing types mean it is never null. For calibrated gray
            // without a device link the key equals that of the world above, so the cache answers
            // with it.
            const WorldHandle toXYZ = GetColorWorld(
                GZCMConverterFactoryProfileHandle(), intent, blackPoint, kGCICCBasedLab, kGCXYZ,
                static_cast<const GCICCBased&>(sourceSpace).GetProfile(), XYZProfile(),
                fullPrecision);
            GCConverterSteps steps;
            steps.Append(Engine(toXYZ));
            AppendD50RGBClip(steps);
            // After the clip the colour is XYZ. Calibrated gray is computed from that directly;
            // the other gray targets use the world, which starts at the XYZ profile for them.
            if (t == kGCCalGray)
                steps.Append(GZCMConverterFactoryMake<GCXYZToCalGray>(
                    static_cast<const GCCalGray&>(targetSpace)));
            else
                steps.Append(Engine(world));
            out = GZCMConverterFactoryMake<GCMultiStepConverter>(steps);
        } else if (IsDeviceOrICCTarget(t) || IsCIETarget(t)) {
            out = Engine(world, nullptr, nullptr, PostStepFromXYZ(targetSpace));
        }
        break;
    case kGCXYZ:
        if (IsDeviceOrICCTarget(t) || t == kGCXYZ) {
            // Null only for XYZ to XYZ without a device link.
            if (world.IsNull())
                out = GZCMConverterFactoryMake<GCIdentityConverter>();
            else
                out = Engine(world);
        } else if (IsCIETarget(t)) {
            // XYZ itself was taken above, which leaves calibrated gray, calibrated RGB and Lab;
            // PostStepFromXYZ has a step for each.
            out = GSmartPtr<GCConverter>(PostStepFromXYZ(targetSpace));
        }
        break;
    default:
        break;
    }
}
