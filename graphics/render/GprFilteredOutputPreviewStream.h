#pragma once

#include "core/memory/GSharedObject.h"
#include "graphics/render/GprRenderedImageByteStream.h"

#include <memory>

class GOColorSpaceResource;
class GprInkSimulator;

// The output preview of a rendered image with some channels switched off (set to no ink before
// the simulation): the page printed without the chosen inks.
class GprFilteredOutputPreviewStream : public GprRenderedImageByteStream {
public:
    // Every channel index must lie among the image's channels (GException otherwise).
    GprFilteredOutputPreviewStream(GprRenderedImage* image, GOColorSpaceResource* outputSpace,
                                   const GTable<int32_t>& switchedOff);
    ~GprFilteredOutputPreviewStream() override;

    GInStream* Clone() override;
    int32_t GetBytesPerPixel() const override;
    void ConvertPixels(GBuffer& out) override;

private:
    GprFilteredOutputPreviewStream(const GprFilteredOutputPreviewStream& other) = default;

    GSharedObject<GOColorSpaceResource> mOutputSpace;
    std::shared_ptr<GprInkSimulator> mSimulator;
    GTable<double> mOutputValues;
    GTable<int32_t> mSwitchedOff;
};
