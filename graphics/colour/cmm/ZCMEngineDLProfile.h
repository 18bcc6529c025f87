#pragma once

#include "core/memory/GNonCopyable.h"
#include "core/memory/GRefCount.h"

#include <cstdint>
#include <string>

// A device-link profile opened by an engine: its header's data colour space is the input side,
// its connection-space field the output side. Held only through ZCMProfileRef.
class ZCMEngineDLProfile : public GRefCount, private GNonCopyable {
public:
    ~ZCMEngineDLProfile() override;

    virtual int32_t GetRenderingIntent() const = 0;
    virtual int32_t GetInputColorSpace() const = 0;
    virtual int32_t GetOutputColorSpace() const = 0;
    virtual int32_t GetInputChannelCount() const;
    virtual int32_t GetOutputChannelCount() const;
    virtual std::string GetInputColorantName(int32_t index) const = 0;
    virtual std::string GetOutputColorantName(int32_t index) const = 0;

protected:
    ZCMEngineDLProfile() = default;
};
