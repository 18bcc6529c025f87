#pragma once

#include "graphics/render/GprRenderedImageByteStream.h"

// The colour channels of a rendered image: every channel (kind 0), the process channels
// (kind 1), the spot channels (kind 2), or one channel of them.
class GprRenderedImageColorStream : public GprRenderedImageByteStream {
public:
    enum : int32_t { kAllChannels = 0, kProcessChannels = 1, kSpotChannels = 2 };

    // A negative index takes every channel of the kind; otherwise the index counts among all
    // channels (kinds 0 and 1) or among the spot channels (kind 2). Other kinds deliver nothing.
    GprRenderedImageColorStream(GprRenderedImage* image, int32_t kind, int32_t channel);
    ~GprRenderedImageColorStream() override;

    // Continues at this stream's position.
    GInStream* Clone() override;
    int32_t GetBytesPerPixel() const override;
    void ConvertPixels(GBuffer& out) override;

    int32_t GetKind() const { return mKind; }
    // The absolute channel index, or -1.
    int32_t GetChannel() const { return mChannel; }

private:
    GprRenderedImageColorStream(const GprRenderedImageColorStream& other) = default;

    int32_t mKind;
    int32_t mChannel;
};
