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
    void Check() const {
        if (mLink.IsNull())
            ThrowInvalid();
    }
    ZCMEngineLink* Get() const { return mLink.Get(); }

    // Asked for every colour converted: kept inline.
    int32_t GetColorSpace(int32_t index) const {
        Check();
        return mLink->GetColorSpace(index);
    }
    int32_t GetChannelCount(int32_t index) const {
        Check();
        return mLink->GetChannelCount(index);
    }
    int32_t GetColorSpaceCount() const {
        Check();
        return mLink->GetColorSpaceCount();
    }

    bool Transform(int32_t count, const void* input, void* output) const;
    bool TransformColors(int32_t count, const double* input, double* output) const {
        Check();
        return mLink->TransformColors(count, input, output);
    }
    bool TransformColorsPastCaches(int32_t count, const double* input, double* output) const {
        Check();
        return mLink->TransformColorsPastCaches(count, input, output);
    }
    bool TransformColorsInBatches(int32_t count, const double* input, double* output) const {
        Check();
        return mLink->TransformColorsInBatches(count, input, output);
    }

private:
    [[noreturn]] static void ThrowInvalid();

    GSharedObject<ZCMEngineLink> mLink;
};
