#pragma once

#include "graphics/render/GprRenderedImageByteStream.h"

// One byte per pixel: its alpha, shape x opacity (kind 0), its shape (1) or its opacity (2).
class GprRenderedImageAlphaStream : public GprRenderedImageByteStream {
public:
    enum : int32_t { kAlpha = 0, kShape = 1, kOpacity = 2 };

    GprRenderedImageAlphaStream(GprRenderedImage* image, int32_t kind);
    ~GprRenderedImageAlphaStream() override;

    GInStream* Clone() override;
    int32_t GetBytesPerPixel() const override { return 1; }
    // The (shape, opacity) pairs instead of the colour values.
    void FetchPixels(int64_t first, int64_t end) override;
    void ConvertPixels(GBuffer& out) override;

    int32_t GetKind() const { return mKind; }

private:
    GprRenderedImageAlphaStream(const GprRenderedImageAlphaStream& other) = default;

    int32_t mKind;
};
