#include "graphics/render/GprRenderedImageByteStream.h"

#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRenderedImage.h"

#include <algorithm>

GprRenderedImageByteStream::GprRenderedImageByteStream(GprRenderedImage* image)
    : mImage(image), mProcessCount(0), mSpotCount(0), mPosition(0) {
    mProcessCount = GprProcessSpace(image->GetColorSpace().Get()).GetComponentCount();
    mSpotCount = image->GetInkChannelMap()->GetSpotCount();
}

GprRenderedImageByteStream::GprRenderedImageByteStream(const GprRenderedImageByteStream& other)
    : GInStream(), mImage(other.mImage), mProcessCount(other.mProcessCount),
      mSpotCount(other.mSpotCount), mValues(other.mValues), mPosition(other.mPosition),
      mLeftover(other.mLeftover) {}

GprRenderedImageByteStream::~GprRenderedImageByteStream() = default;

int32_t GprRenderedImageByteStream::Read(GBuffer& out, int32_t n) {
    out.SetLength(0);
    if (mLeftover.Length() > 0)
        out.Swap(mLeftover);
    const int32_t bytesPerPixel = GetBytesPerPixel();
    if (bytesPerPixel > 0 && n > out.Length()) {
        const int64_t wanted = (int64_t(n) + bytesPerPixel - 1 - out.Length()) / bytesPerPixel;
        const int64_t end = std::min(mImage->GetPixelCount(), mPosition + wanted);
        if (end > mPosition) {
            FetchPixels(mPosition, end);
            ConvertPixels(out);
        }
        mPosition = std::max(mPosition, end);
    }
    if (n < 0)
        n = 0;
    if (out.Length() > n) {
        mLeftover.Assign(out.Data() + n, out.Length() - n);
        out.SetLength(n);
    }
    return out.Length() > 0 ? out.Length() : -1;
}

void GprRenderedImageByteStream::Rewind() {
    mPosition = 0;
    mLeftover.SetLength(0);
}

void GprRenderedImageByteStream::FetchPixels(int64_t first, int64_t end) {
    mImage->ReadColorValues(first, end, mValues);
}

void GprRenderedImageByteStream::ValuesToBytes(const double* values, int64_t n, uint8_t* bytes) {
    for (int64_t i = 0; i < n; ++i) {
        // ValueToByte's cases as two selections the compiler turns into max and min: NaN and
        // values up to 0 give 0, values from 255/256 on give 255, the rest truncate.
        double scaled = values[i] * 256.0;
        scaled = scaled > 0.0 ? scaled : 0.0;
        scaled = scaled < 255.0 ? scaled : 255.0;
        bytes[i] = static_cast<uint8_t>(static_cast<int32_t>(scaled));
    }
}
