#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"

#include <cstdint>

class GOColorSpaceResource;
class GString;

// One spot ink an output preview shows: the colorant's name, the Separation space or DeviceN
// colorant it was found in, the space that paints the ink alone and, built on demand, a
// Separation space that paints exactly this ink. Copies share the counted spaces.
class GprPreviewInk {
public:
    // The colorant of a Separation space (index 0) or colorant i of a DeviceN space. Failures of
    // the space (an unreadable name, a tint transform that cannot be evaluated) pass.
    GprPreviewInk(GOColorSpaceResource& space, int32_t index);
    GprPreviewInk(const GprPreviewInk& other);
    GprPreviewInk& operator=(const GprPreviewInk& other);
    ~GprPreviewInk();

    const GBuffer& GetName() const { return mName; }
    // The name as UTF-8, or in the platform encoding when it is no valid UTF-8.
    GString GetNameText() const;
    GOColorSpaceResource* GetSourceSpace() const { return mSourceSpace.Get(); }
    int32_t GetSourceIndex() const { return mSourceIndex; }
    GOColorSpaceResource* GetSpace() const { return mSpace.Get(); }
    int32_t GetIndex() const { return mIndex; }
    bool GetZeroTintMismatch() const { return mZeroTintMismatch != 0; }

    // Which of two occurrences of one colorant name stands for the ink: one without a "None"
    // colorant, without a visible zero tint, painted by a Separation, painted by a CIE-based
    // space, whose tint transform has other than one input, found outside a DeviceN space, in
    // this order. False both ways for the same space and index.
    bool IsPreferredTo(const GprPreviewInk& other) const;

    // The Separation space standing for the ink, built in the scratch document on the first
    // call and kept; failures pass and keep nothing.
    GSharedObject<GOColorSpaceResource> GetSeparationSpace();

private:
    GBuffer mName;
    GSharedObject<GOColorSpaceResource> mSourceSpace;
    int32_t mSourceIndex;
    GSharedObject<GOColorSpaceResource> mSpace;
    int32_t mIndex;
    uint8_t mZeroTintMismatch;
    GSharedObject<GOColorSpaceResource> mSeparation;
};
