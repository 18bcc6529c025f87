#pragma once

#include "core/memory/GNonCopyable.h"
#include "core/memory/GSmartPtr.h"
#include "graphics/colour/GCConverter.h"

#include <cstdint>

class GCConversionRequest;

// Turns a conversion request into a converter. CreateConverter, shared by every factory, works
// from the two colour spaces alone (device formulas, calibrated spaces through XYZ);
// CreateICCConverter goes through the request's ICC profiles and is the colour-management
// factory's business.
class GCConverterFactory : private GNonCopyable {
public:
    virtual int32_t GetType() const = 0;
    // Leaves out empty when no converter applies; never throws for an unknown pair. The
    // profiles, device link, intent and black-point compensation are not used.
    virtual void CreateConverter(GSmartPtr<GCConverter>& out, const GCConversionRequest& request);
    virtual void CreateICCConverter(GSmartPtr<GCConverter>& out,
                                    const GCConversionRequest& request) = 0;
    virtual void ReleaseCaches() {}
    virtual ~GCConverterFactory();

    // Changes whenever a factory is installed or a factory empties its caches: a converter that
    // a caller keeps for later requests is to be dropped once the count moves on.
    static uint64_t GetCacheGeneration();
    static void NoteCachesEmptied();
};

// Installed when conversions run without ICC profiles; an ICC converter cannot be had.
class GCDefaultConverterFactory : public GCConverterFactory {
public:
    int32_t GetType() const override { return 0; }
    // Throws GCSimpleException kEngineUnavailable.
    void CreateICCConverter(GSmartPtr<GCConverter>& out,
                            const GCConversionRequest& request) override;

    // The current factory, owned here; null until one is installed.
    static GCConverterFactory* Instance();
    // Deletes the factory installed before and installs this one (or none).
    static void SetConverterFactory(GCConverterFactory* factory);
};

// Installed when the colour-management engine asked for is missing: device and calibrated
// conversions still work, ICC conversions fail.
class GCUnavailableConverterFactory : public GCDefaultConverterFactory {
public:
    int32_t GetType() const override { return 5; }
};
