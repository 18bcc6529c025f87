/*
 * Supplies the two steps that the base class's Read runs in turn: FetchPixels fills mValues with
 * shape and opacity pairs, and ConvertPixels appends one byte per pair.
 */
#include "graphics/render/GprRenderedImageAlphaStream.h"

#include "graphics/render/GprRenderedImage.h"

GprRenderedImageAlphaStream::GprRenderedImageAlphaStream(GprRenderedImage* image, int32_t kind)
    : GprRenderedImageByteStream(image), mKind(kind) {}

GprRenderedImageAlphaStream::~GprRenderedImageAlphaStream() = default;

// The copy shares the image but continues from this stream's position independently.
GInStream* GprRenderedImageAlphaStream::Clone() {
    return new GprRenderedImageAlphaStream(*this);
}

void GprRenderedImageAlphaStream::FetchPixels(int64_t first, int64_t end) {
    mImage->ReadShapeOpacity(first, end, mValues);
}

void GprRenderedImageAlphaStream::ConvertPixels(GBuffer& out) {
    const int32_t pixels = mValues.GetCount() / 2;
    int32_t at = out.Length();
    out.SetLength(at + pixels);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(out.WritableCStr());
    const double* values = mValues.GetElements();
    for (int32_t i = 0; i < pixels; ++i) {
        const double shape = values[2 * i];
        const double opacity = values[2 * i + 1];
        // Any kind other than 1 or 2 gives the product: shape 0.5 and opacity 0.5 make 0.25, hence
        // byte 64.
        const double value = mKind == kShape     ? shape
                             : mKind == kOpacity ? opacity
                                                 : shape * opacity;
        bytes[at++] = ValueToByte(value);
    }
}
