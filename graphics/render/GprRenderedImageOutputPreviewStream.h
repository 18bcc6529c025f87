#pragma once

#include "core/memory/GSharedObject.h"
#include "graphics/render/GprRenderedImageByteStream.h"

#include <memory>

class GOColorSpaceResource;
class GprInkSimulator;

// The simulated printed output of a rendered image as bytes: one byte per component of the
// output space, pixel after pixel. Clones share the simulator.
class GprRenderedImageOutputPreviewStream : public GprRenderedImageByteStream {
public:
    // Output in the image's own colour space.
    explicit GprRenderedImageOutputPreviewStream(GprRenderedImage* image);
    GprRenderedImageOutputPreviewStream(GprRenderedImage* image, GOColorSpaceResource* outputSpace);
    ~GprRenderedImageOutputPreviewStream() override;

    // Continues at this stream's position.
    GInStream* Clone() override;
    int32_t GetBytesPerPixel() const override;
    void ConvertPixels(GBuffer& out) override;

    const GprInkSimulator& GetSimulator() const { return *mSimulator; }

    // The bytes of the pixel values, simulated when the simulator is active; shared with the
    // filtered stream.
    static void SimulatedBytes(GprInkSimulator& simulator, const GTable<double>& pixels,
                               int32_t stride, GTable<double>& scratch, GBuffer& out);

private:
    GprRenderedImageOutputPreviewStream(const GprRenderedImageOutputPreviewStream& other) = default;

    GSharedObject<GOColorSpaceResource> mOutputSpace;
    std::shared_ptr<GprInkSimulator> mSimulator;
    GTable<double> mOutputValues;
};
