/*
 * Turns the colour indexes of an image into mask values by testing each against the key range. The
 * constructor checks the range and picks the reader, ReadPixels then draws from that reader in
 * sequence, and Rewind takes it back to the start.
 */
#include "visitors/ink/IndexedColorKeyToStencilMaskFilter.h"

#include "core/streams/GInStream.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOImageBitExpander.h"

namespace {
namespace colorkeystencil {

const int32_t kBadColorKey = 1116007;

} // namespace colorkeystencil
} // namespace

IndexedColorKeyToStencilMaskFilter::IndexedColorKeyToStencilMaskFilter(GOImage& image)
    : mImage(&image) {
    image.GetColorKeyMask(mKeyRange);
    if (mKeyRange.GetCount() != 2 || mKeyRange[0] > mKeyRange[1])
        throw GOSimpleException(colorkeystencil::kBadColorKey);
    // A depth of 4 leaves a remainder, so packed indexes are expanded to a byte each; a depth of 8
    // is read directly.
    if (image.GetBitsPerComponent() % 8 != 0) {
        mReader = std::make_unique<GOImageBitExpander>(image, true);
        mExpanded = true;
    } else {
        mReader = image.OpenDecodedData(true);
    }
}

IndexedColorKeyToStencilMaskFilter::~IndexedColorKeyToStencilMaskFilter() = default;

std::unique_ptr<GOImageFilter> IndexedColorKeyToStencilMaskFilter::Clone() {
    // The clone opens its own reader and does not take over the read position. It borrows the same
    // image, which has to outlive both filters.
    return std::make_unique<IndexedColorKeyToStencilMaskFilter>(*mImage);
}

void IndexedColorKeyToStencilMaskFilter::GetSize(std::pair<int32_t, int32_t>& size) {
    mImage->GetSize(size);
}

int32_t IndexedColorKeyToStencilMaskFilter::GetComponentCount() {
    return 1;
}

int32_t IndexedColorKeyToStencilMaskFilter::GetBitsPerComponent() {
    return 1;
}

GOColorSpaceResource* IndexedColorKeyToStencilMaskFilter::GetColorSpace() {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    return factory ? factory->GetDeviceGraySpace() : nullptr;
}

bool IndexedColorKeyToStencilMaskFilter::IsStencilMask() {
    return true;
}

bool IndexedColorKeyToStencilMaskFilter::ReadPixels(GTable<double>& values, int32_t count) {
    values.RemoveAll();
    if (!mReader || count <= 0)
        return false;
    const int32_t got = mReader->Read(mSampleBuffer, count);
    if (got <= 0)
        return false;
    // Bytes are read as unsigned, otherwise indexes above 127 would turn negative and miss the
    // range.
    const auto* bytes = reinterpret_cast<const uint8_t*>(mSampleBuffer.Data());
    for (int32_t i = 0; i < got && i < mSampleBuffer.Length(); ++i) {
        const int32_t index = bytes[i];
        // Both ends belong to the range: with 3 and 5, the indexes 3, 4 and 5 give 1.0, while 2
        // and 6 give 0.0.
        values.Append(index >= mKeyRange[0] && index <= mKeyRange[1] ? 1.0 : 0.0);
    }
    return values.GetCount() > 0;
}

void IndexedColorKeyToStencilMaskFilter::Rewind() {
    if (mReader)
        mReader->Rewind();
}

bool IndexedColorKeyToStencilMaskFilter::LeavesSamplesUnchanged() {
    return false;
}
