#pragma once

#include "core/memory/GNonCopyable.h"
#include "core/memory/GRefCount.h"

#include <cstdint>
#include <string>

// An ICC profile opened by an engine. Held only through ZCMProfileRef, which counts it.
class ZCMEngineProfile : public GRefCount, private GNonCopyable {
public:
    ~ZCMEngineProfile() override;

    // 0 to 3 from the header; kZCMIntentInvalid for any other header value.
    virtual int32_t GetRenderingIntent() const = 0;
    // The engine colour-space code of the header's data colour space.
    virtual int32_t GetColorSpace() const = 0;
    virtual int32_t GetChannelCount() const;
    virtual std::string GetColorantName(int32_t index) const = 0;

protected:
    ZCMEngineProfile() = default;
};
