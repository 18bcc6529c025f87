#pragma once

#include "core/memory/GNonCopyable.h"
#include "graphics/colour/cmm/ZCMLinkRef.h"
#include "graphics/colour/cmm/ZCMProfileRef.h"

#include <cstdint>
#include <vector>

// Receives the bytes of a PostScript rendering dictionary or colour-space array and answers how
// many it consumed; the operation succeeds only when all were.
using ZCMPostScriptSink = uint32_t (*)(uint32_t count, const uint8_t* bytes, void* sinkData);

// A colour-management engine: opens ICC profiles held in memory, builds links between them and
// writes PostScript for a profile. Every failure is a ZCMException, and an out reference is
// filled only when its operation succeeds. Intents are ZCMIntentCode values; bits per sample
// is 8 (links for Transform) or 16 (links for TransformColors). A link of full precision
// evaluates its pipeline for every colour instead of interpolating in a grid the engine
// precalculates: slower, and within rounding of the engine's floating-point result.
class ZCMBaseEngine : private GNonCopyable {
public:
    virtual ~ZCMBaseEngine();

    // Deletes the engine's process-wide instance; the next request makes a new one.
    virtual void ReleaseInstance() = 0;
    virtual int32_t GetEngineType() const = 0;
    virtual void OpenProfile(ZCMProfileRef& out, const uint8_t* bytes, uint32_t size) = 0;
    virtual void OpenDeviceLinkProfile(ZCMProfileRef& out, const uint8_t* bytes, uint32_t size) = 0;
    virtual void CreateLinkFromDeviceLink(ZCMLinkRef& out, const ZCMProfileRef& deviceLink,
                                          int32_t intent, int32_t bitsPerSample,
                                          bool blackPointCompensation,
                                          bool fullPrecision = false) = 0;
    // profiles in chain order; at least one.
    virtual void CreateMultiProfileLink(ZCMLinkRef& out, const std::vector<ZCMProfileRef>& profiles,
                                        int32_t intent, int32_t bitsPerSample,
                                        bool blackPointCompensation) = 0;
    virtual void CreateLink(ZCMLinkRef& out, const ZCMProfileRef& source,
                            const ZCMProfileRef& destination, int32_t intent, int32_t bitsPerSample,
                            bool blackPointCompensation, bool fullPrecision = false) = 0;
    virtual bool CreatePostScriptCRD(const ZCMProfileRef& profile, int32_t intent,
                                     ZCMPostScriptSink sink, void* sinkData,
                                     bool blackPointCompensation) = 0;
    virtual bool CreatePostScriptCSA(const ZCMProfileRef& profile, int32_t intent,
                                     ZCMPostScriptSink sink, void* sinkData) = 0;
    // Chooses among the colour-management modules of an engine that has several.
    virtual int32_t SelectCMM(int32_t choice) = 0;

protected:
    explicit ZCMBaseEngine(int32_t engineType) : mEngineType(engineType) {}

    int32_t mEngineType;
};
