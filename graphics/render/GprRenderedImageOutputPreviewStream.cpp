/*
 * Turns the pixel values of a rendered image into bytes of an output colour space by way of an ink
 * simulator. The constructor builds the simulator, whose output count gives the bytes per pixel,
 * and ConvertPixels passes it the stream's values and stride. SimulatedBytes keeps no state of its
 * own: the caller supplies simulator, scratch table and buffer.
 */
#include "graphics/render/GprRenderedImageOutputPreviewStream.h"

#include "core/streams/GException.h"
#include "graphics/render/GprInkSimulator.h"
#include "graphics/render/GprRenderedImage.h"
#include "model/resources/GOColorSpaceResource.h"

GprRenderedImageOutputPreviewStream::GprRenderedImageOutputPreviewStream(GprRenderedImage* image)
    : GprRenderedImageOutputPreviewStream(image, image->GetColorSpace().Get()) {}

GprRenderedImageOutputPreviewStream::GprRenderedImageOutputPreviewStream(
    GprRenderedImage* image, GOColorSpaceResource* outputSpace)
    : GprRenderedImageByteStream(image), mOutputSpace(outputSpace) {
    // A null colour space passed on by the delegating constructor ends here too, before a
    // simulator is made.
    if (!outputSpace)
        throw GException(GException::kGeneral);
    mSimulator = MakeInkSimulator(*image, outputSpace);
}

GprRenderedImageOutputPreviewStream::~GprRenderedImageOutputPreviewStream() = default;

GInStream* GprRenderedImageOutputPreviewStream::Clone() {
    return new GprRenderedImageOutputPreviewStream(*this);
}

int32_t GprRenderedImageOutputPreviewStream::GetBytesPerPixel() const {
    return mSimulator->GetOutputCount();
}

void GprRenderedImageOutputPreviewStream::ConvertPixels(GBuffer& out) {
    SimulatedBytes(*mSimulator, mValues, GetStride(), mOutputValues, out);
}

void GprRenderedImageOutputPreviewStream::SimulatedBytes(GprInkSimulator& simulator,
                                                         const GTable<double>& pixels,
                                                         int32_t stride, GTable<double>& scratch,
                                                         GBuffer& out) {
    // On a mismatch out stays as it was; ruling out 0 also keeps the division below defined.
    if (stride <= 0 || stride != simulator.GetChannelCount())
        return;
    const int32_t count = pixels.GetCount() / stride;
    const GTable<double>* values = &pixels;
    // An inactive simulator leaves scratch untouched, and the pixel values themselves become the
    // bytes.
    if (simulator.IsActive()) {
        simulator.Convert(pixels, count, scratch);
        values = &scratch;
    }
    const int32_t at = out.Length();
    // Appends: with 10 bytes held and 12 values, the length becomes 22 and writing starts at 10.
    out.SetLength(at + values->GetCount());
    uint8_t* bytes = reinterpret_cast<uint8_t*>(out.WritableCStr()) + at;
    for (int32_t i = 0; i < values->GetCount(); ++i)
        bytes[i] = ValueToByte((*values)[i]);
}
