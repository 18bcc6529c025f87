#pragma once

#include "core/memory/GSharedObject.h"
#include "graphics/colour/cmm/ZCMEngineLink.h"

#include <cstdint>

// A counted reference to an engine link. The list queries and the conversions raise
// ZCMException "Link invalid" when the reference is empty.
class ZCMLinkRef {
public:
    ZCMLinkRef() = default;
    explicit ZCMLinkRef(ZCMEngineLink* link) : mLink(link) {}

    // Lets the link go (deleting it with its last reference) and leaves the reference empty.
    void Release() { mLink = nullptr; }

    bool IsEmpty() const { return mLink.IsNull(); }
    void Check() const;
    ZCMEngineLink* Get() const { return mLink.Get(); }

    int32_t GetColorSpace(int32_t index) const;
    int32_t GetChannelCount(int32_t index) const;
    int32_t GetColorSpaceCount() const;

    bool Transform(int32_t count, const void* input, void* output) const;
    bool TransformColors(int32_t count, const double* input, double* output) const;

private:
    GSharedObject<ZCMEngineLink> mLink;
};
