/*
 * Presents an image's samples as a stream by handing its decoded data and geometry to a
 * GImageBitExpander, to which reads and rewinds are then passed on.
 */
#include "model/resources/GOImageBitExpander.h"

#include "model/GOException.h"
#include "model/elements/GOImageInterface.h"
#include "pdf/filters/GImageBitExpander.h"

#include <utility>

GOImageBitExpander::GOImageBitExpander(GOImageInterface& image, bool readOption)
    : GOImageBitExpander(image, image.OpenDecodedData(readOption)) {}

GOImageBitExpander::GOImageBitExpander(GOImageInterface& image, std::unique_ptr<GInStream> data) {
    std::pair<int32_t, int32_t> size(0, 0);
    image.GetSize(size);
    // A stencil mask has one sample per pixel, whatever its fill colour space: 10 pixels at 1 bit
    // take 2 bytes a row and come out as 10.
    const int32_t components = image.IsImageMask() ? 1 : image.GetComponentCount();
    const int32_t bits = image.GetBitsPerComponent();
    if (!data)
        throw GOSimpleException(1116022);
    // The expander takes the data over, also when it refuses the geometry.
    mInner = std::make_unique<GImageBitExpander>(data.release(), size.first, size.second,
                                                 components, bits);
}

GOImageBitExpander::GOImageBitExpander(std::unique_ptr<GInStream> inner)
    : mInner(std::move(inner)) {}

GOImageBitExpander::~GOImageBitExpander() = default;

GInStream* GOImageBitExpander::Clone() {
    // The inner clone already expands, so the private constructor wraps it as it is, without
    // asking the image again.
    std::unique_ptr<GInStream> inner(mInner->Clone());
    if (!inner)
        return nullptr;
    return new GOImageBitExpander(std::move(inner));
}

int32_t GOImageBitExpander::Read(GBuffer& out, int32_t n) {
    return mInner->Read(out, n);
}

void GOImageBitExpander::Rewind() {
    mInner->Rewind();
}
