#pragma once

#include "core/memory/GSharedObject.h"
#include "core/memory/GSmartPtr.h"
#include "graphics/colour/GCConverterFactory.h"

#include <cstdint>

class GCICCProfile;
class GZCMColorWorld;

// The converter factory of the colour-management module: ICC conversions run through engine
// links, kept in a process-wide cache of colour worlds keyed by profile handles, intent and
// black-point compensation. The profile cache gives one handle per profile file and per distinct
// embedded profile, so the worlds serve every document converted with the same profiles. Making
// a factory selects the engine for every later link. The caches are for the main thread only;
// a link may be shared by threads (Little CMS converts on a copy of its transform's cache of one
// colour, and the link's own tables are atomic).
class GZCMConverterFactory : public GCConverterFactory {
public:
    // The most worlds each engine's cache keeps: a new world past them lets the one requested
    // longest ago go (its converters keep it while they live).
    static constexpr int32_t kMostWorlds = 32;

    // Types 1, 2 and 3; any other throws GCSimpleException kEngineUnavailable. The colour
    // worlds are cached per engine and kept while any factory lives, so that a factory of an
    // engine used before finds the links made then.
    explicit GZCMConverterFactory(int32_t engineType);
    // The last factory alive empties the caches of colour worlds; converters made here keep
    // theirs.
    ~GZCMConverterFactory() override;

    int32_t GetType() const override { return mEngineType; }
    // Leaves out empty for a pair of spaces that has no converter. Throws GCSimpleException
    // kNoXYZProfile when the pair needs the XYZ profile and none is defined,
    // kProfileUnreadable when a side has no profile to link, kSystemColorManagement when the
    // engine makes no link and kInvalidProfile when it rejects a profile.
    void CreateICCConverter(GSmartPtr<GCConverter>& out,
                            const GCConversionRequest& request) override;
    void ReleaseCaches() override;

    // The shared world of the device link, or else of the two profiles; none when there is no
    // device link and source and target are the same space through the same profile handle.
    static GSmartPtr<GZCMColorWorld> GetColorWorld(const GSharedObject<GCICCProfile>& deviceLink,
                                                   int32_t intent, bool blackPointCompensation,
                                                   int32_t sourceType, int32_t targetType,
                                                   const GSharedObject<GCICCProfile>& source,
                                                   const GSharedObject<GCICCProfile>& destination,
                                                   bool fullPrecision = false);
    // The worlds the cache of the selected engine holds.
    static int32_t GetWorldCount();
    // The worlds made so far in the process, of every engine: each one an engine link made, so
    // that a caller can tell a link kept from one made again.
    static int64_t GetWorldsMade();

private:
    int32_t mEngineType;
};
