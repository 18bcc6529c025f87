/*
 * Turns each pixel of a rendered image into preview bytes as if some inks were missing. The
 * constructor checks the channel list against the image's stride and makes the ink simulator;
 * ConvertPixels then zeroes the listed channels in the inherited mValues and hands the values to
 * the simulator.
 */
#include "graphics/render/GprFilteredOutputPreviewStream.h"

#include "core/streams/GException.h"
#include "graphics/render/GprInkSimulator.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageOutputPreviewStream.h"
#include "model/resources/GOColorSpaceResource.h"

GprFilteredOutputPreviewStream::GprFilteredOutputPreviewStream(GprRenderedImage* image,
                                                               GOColorSpaceResource* outputSpace,
                                                               const GTable<int32_t>& switchedOff)
    : GprRenderedImageByteStream(image), mOutputSpace(outputSpace), mSwitchedOff(switchedOff) {
    if (!outputSpace)
        throw GException(GException::kGeneral);
    // ConvertPixels writes through these indices unchecked, so an index outside one pixel would
    // spoil a neighbour's values.
    for (int32_t i = 0; i < switchedOff.GetCount(); ++i) {
        if (switchedOff[i] < 0 || switchedOff[i] >= GetStride())
            throw GException(GException::kGeneral);
    }
    mSimulator = MakeInkSimulator(*image, outputSpace);
}

GprFilteredOutputPreviewStream::~GprFilteredOutputPreviewStream() = default;

GInStream* GprFilteredOutputPreviewStream::Clone() {
    // The copy shares the simulator through its shared_ptr instead of making it again.
    return new GprFilteredOutputPreviewStream(*this);
}

int32_t GprFilteredOutputPreviewStream::GetBytesPerPixel() const {
    return mSimulator->GetOutputCount();
}

void GprFilteredOutputPreviewStream::ConvertPixels(GBuffer& out) {
    const int32_t stride = GetStride();
    if (stride > 0) {
        const int32_t count = mValues.GetCount() / stride;
        for (int32_t i = 0; i < count; ++i) {
            // With a stride of 4 and channel 1 switched off, elements 1, 5, 9 and so on become 0.
            for (int32_t k = 0; k < mSwitchedOff.GetCount(); ++k)
                mValues[i * stride + mSwitchedOff[k]] = 0.0;
        }
    }
    GprRenderedImageOutputPreviewStream::SimulatedBytes(*mSimulator, mValues, stride, mOutputValues,
                                                        out);
}
