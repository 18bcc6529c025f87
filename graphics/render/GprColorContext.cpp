/*
 * Answers, for one raster or blender, whether a colour space matches its process space, which ICC
 * profile stands for a space and which calibrated space replaces a device space. The answers for
 * device spaces depend on the chain of enclosing contexts, searched from this one outwards.
 * Profile and replacement lookups are const but fill two caches behind mCaches, so even reading
 * calls change shared state and need outside locking if threads share a context. Enclosing
 * contexts are plain pointers and must outlive this one.
 */
#include "graphics/render/GprColorContext.h"

#include "core/containers/GDict.h"
#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/objectcolour/GOConversionProfiles.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOUniformColorSpace.h"
#include "pdf/objects/GAArray.h"

namespace {

using Space = GOColorSpaceResource;
using ProfileHandle = GSharedObject<GCICCProfile>;

bool IsDeviceSpaceType(int32_t type) {
    return (type & 0x200) != 0;
}

bool IsCIEBasedSpaceType(int32_t type) {
    return (type & 0x400) != 0;
}

// Gives 0 for a null space and for one that is not uniform, so callers can compare counts without
// a null check.
int32_t ContextComponentCount(Space* space) {
    auto* uniform =
        space && space->IsUniform() ? dynamic_cast<GOUniformColorSpace*>(space) : nullptr;
    return uniform ? uniform->GetComponentCount() : 0;
}

} // namespace

// Each entry holds its key, so the key's address stays taken while the entry lives.
struct GprColorContext::Caches {
    struct ProfileEntry {
        GSharedObject<Space> mKey;
        ProfileHandle mProfile;
    };
    struct ReplacementEntry {
        GSharedObject<Space> mKey;
        GSharedObject<Space> mReplacement;
    };
    GDict<Space*, ProfileEntry> mProfiles{5};
    GDict<Space*, ReplacementEntry> mReplacements{5};
};

GprColorContext::GprColorContext(GprRaster* backdrop, bool knockout, GOColorSpaceResource* space,
                                 const GSharedObject<GprInkChannelMap>& inkMap,
                                 const GprColorContext* enclosing)
    : GprColorContext(backdrop, knockout, GprProcessSpace(space), inkMap, enclosing) {}

GprColorContext::GprColorContext(GprRaster* backdrop, bool knockout,
                                 const GprProcessSpace& processSpace,
                                 const GSharedObject<GprInkChannelMap>& inkMap,
                                 const GprColorContext* enclosing)
    : mBackdrop(backdrop), mKnockout(knockout ? 1 : 0), mProcessSpace(processSpace),
      mInkMap(inkMap), mEnclosing(enclosing), mCaches(std::make_unique<Caches>()) {}

// The copy shares the backdrop, ink map and enclosing context with its source, but not the cache
// entries.
GprColorContext::GprColorContext(const GprColorContext& other)
    : mBackdrop(other.mBackdrop), mKnockout(other.mKnockout), mProcessSpace(other.mProcessSpace),
      mInkMap(other.mInkMap), mEnclosing(other.mEnclosing), mCaches(std::make_unique<Caches>()) {}

GprColorContext& GprColorContext::operator=(const GprColorContext& other) {
    mBackdrop = other.mBackdrop;
    mKnockout = other.mKnockout;
    mProcessSpace = other.mProcessSpace;
    mInkMap = other.mInkMap;
    mEnclosing = other.mEnclosing;
    // A fresh Caches object drops the answers found under the former process space and enclosing
    // chain. Self-assignment only empties the caches.
    mCaches = std::make_unique<Caches>();
    return *this;
}

GprColorContext::~GprColorContext() = default;

void GprColorContext::AssignColorModel(const GprProcessSpace& processSpace,
                                       const GSharedObject<GprInkChannelMap>& inkMap) {
    mProcessSpace = processSpace;
    mInkMap = inkMap;
}

bool GprColorContext::IsRasterSpace(GOColorSpaceResource* space) const {
    Space* process = mProcessSpace.GetSpace();
    // The count test comes first because it is cheap: a 3-component space against a 4-component
    // process space is refused without any profile lookup.
    if (!space || ContextComponentCount(space) != mProcessSpace.GetComponentCount())
        return false;
    if (space == process)
        return true;
    // These types are refused only after the identity test, so a process space of such a type
    // still matches itself.
    switch (space->GetType()) {
    case Space::kIndexed:
    case Space::kSeparation:
    case Space::kDeviceN:
    case Space::kLab:
        return false;
    default:
        break;
    }
    ProfileHandle own = GetProfileOfSpace(space);
    ProfileHandle raster = GetProfileOfSpace(process);
    // A missing profile on either side means no match; two spaces without profiles are not taken
    // as equal.
    return !own.IsNull() && !raster.IsNull() && own->IsSameProfile(*raster.Get());
}

GOColorSpaceResource* GprColorContext::FindCIEBasedProcessSpace(int32_t componentCount) const {
    // The search starts with this context, and the innermost match wins. Asked for 4 components, a
    // calibrated 3-component context inside a calibrated 4-component one passes the question on to
    // the outer one.
    for (const GprColorContext* context = this; context; context = context->mEnclosing) {
        Space* process = context->mProcessSpace.GetSpace();
        if (process && IsCIEBasedSpaceType(process->GetType()) &&
            context->mProcessSpace.GetComponentCount() == componentCount)
            return process;
    }
    return nullptr;
}

GSharedObject<GCICCProfile> GprColorContext::GetProfileOfSpace(GOColorSpaceResource* space) const {
    ProfileHandle profile;
    if (!space)
        return profile;
    // ICCBased spaces bypass the cache, so GetProfileCacheCount does not grow for them.
    if (space->GetType() == Space::kICCBased) {
        GetProfileForSpace(profile, GAArray(space->GetPDFObject()));
        return profile;
    }
    // An entry holding a null profile is a hit too, so a space without a profile is not looked up
    // again.
    if (const Caches::ProfileEntry* entry = mCaches->mProfiles.Find(space))
        return entry->mProfile;
    Space* engineSource = space;
    // The engine space is built from the enclosing calibrated space, but the answer is cached
    // under the device space that was asked for.
    if (IsDeviceSpaceType(space->GetType()))
        if (Space* found = FindCIEBasedProcessSpace(ContextComponentCount(space)))
            engineSource = found;
    GAutoPtr<GCColorSpace> engine = MakeEngineColorSpace(engineSource);
    if (engine.Get()) {
        SelectCurrentRenderingProfile(profile, *engine.Get(), kGOConvertImage, false);
        // A profile that reports no colour kind is treated as no profile at all.
        if (!profile.IsNull() && !profile->HasColorKind())
            profile = ProfileHandle();
    }
    mCaches->mProfiles.Set(space, Caches::ProfileEntry{GSharedObject<Space>(space), profile});
    return profile;
}

GSharedObject<GOColorSpaceResource>
GprColorContext::GetReplacementSpace(GOColorSpaceResource* space) const {
    GSharedObject<Space> result(space);
    if (!space || !IsDeviceSpaceType(space->GetType()))
        return result;
    if (const Caches::ReplacementEntry* entry = mCaches->mReplacements.Find(space))
        return entry->mReplacement;
    if (Space* found = FindCIEBasedProcessSpace(ContextComponentCount(space))) {
        result = found;
    } else {
        // No calibrated process space was found, so the profile is the one chosen for the device
        // space itself. This call also adds an entry to the profile cache.
        ProfileHandle profile = GetProfileOfSpace(space);
        GAArray array;
        if (!profile.IsNull())
            MakeICCSpaceFromProfile(array, profile, 0);
        // If no profile exists or no space can be made from it, result keeps the space that was
        // passed in.
        Space* made = nullptr;
        if (array.IsValid())
            made = GOObjectFactory::Instance()->GetColorSpaceResource(array, false);
        if (made)
            result = made;
    }
    // The fallback to the space itself is cached as well, which saves a second attempt at building
    // a replacement.
    mCaches->mReplacements.Set(space,
                               Caches::ReplacementEntry{GSharedObject<Space>(space), result});
    return result;
}

int32_t GprColorContext::GetProfileCacheCount() const {
    return mCaches->mProfiles.Count();
}

int32_t GprColorContext::GetReplacementCacheCount() const {
    return mCaches->mReplacements.Count();
}
