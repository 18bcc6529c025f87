/*
 * Streams the colour samples of one raster and replaces those of fully transparent pixels with
 * samples of a second, coarser raster. Read drives it all: colour bytes go straight into the
 * caller's buffer, and the alpha and backdrop rows are fetched when the position reaches them. The
 * row counters only move forward between rewinds, so the three sources stay in step only if they
 * start together, which Rewind restores.
 */
#include "visitors/fontsimages/GOVChangeRenderSandwichMixingStream.h"

#include "core/geometry/GMatrix.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageAlphaStream.h"
#include "graphics/render/GprRenderedImageOutputPreviewStream.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOColorSpaceResource.h"

#include <algorithm>
#include <cmath>

namespace {
namespace sandwichmixing {

// A row of the stream, of exactly length bytes (zeros past the end of the data).
void ReadRow(GInStream& source, GBuffer& row, int64_t length) {
    row.SetLength(0);
    // A row too long for the int32_t count of Read is left empty. Read checks the row length
    // before it indexes.
    if (length <= 0 || length > int64_t(0x7fffffff))
        return;
    GBuffer piece;
    // A source may deliver less than was asked for, so a row can take several reads.
    while (int64_t(row.Length()) < length) {
        const int32_t got = source.Read(piece, int32_t(length - row.Length()));
        if (got <= 0)
            break;
        row.Append(piece.Data(), piece.Length());
    }
    while (int64_t(row.Length()) < length)
        row.AppendByte(0);
}

// Cuts off the fraction and keeps the result within 0 and size - 1. With a size of 50, 49.8 and
// 50.5 both give 49. The negated test also sends NaN to 0.
int32_t Limited(double position, int32_t size) {
    const double truncated = std::trunc(position);
    if (!(truncated >= 0))
        return 0;
    if (truncated > double(size - 1))
        return std::max(size - 1, 0);
    return int32_t(truncated);
}

} // namespace sandwichmixing
} // namespace

GOVChangeRenderSandwichMixingStream::GOVChangeRenderSandwichMixingStream(GprRenderedImage* main,
                                                                         GprRenderedImage* backdrop)
    : mMain(main), mBackdrop(backdrop),
      mMainColour(std::make_unique<GprRenderedImageOutputPreviewStream>(main)),
      mAlpha(
          std::make_unique<GprRenderedImageAlphaStream>(main, GprRenderedImageAlphaStream::kAlpha)),
      mBackdropColour(std::make_unique<GprRenderedImageOutputPreviewStream>(backdrop)),
      mComponents(1), mPosition(0), mAlphaRowsRead(0), mBackdropRowsRead(0) {
    // The count is also the number of bytes per pixel. It is used for backdrop rows too, so both
    // rasters must have the same number of components.
    if (const GSharedObject<GOColorSpaceResource> space = main->GetColorSpace(); !space.IsNull())
        if (const std::unique_ptr<GOColorValue> probe = space->CreateDefaultValue())
            mComponents = std::max(probe->GetComponentCount(), 1);
}

GOVChangeRenderSandwichMixingStream::GOVChangeRenderSandwichMixingStream(
    const GOVChangeRenderSandwichMixingStream& other)
    : GInStream(), mMain(other.mMain), mBackdrop(other.mBackdrop),
      mMainColour(other.mMainColour->Clone()), mAlpha(other.mAlpha->Clone()),
      mBackdropColour(other.mBackdropColour->Clone()), mComponents(other.mComponents),
      mPosition(other.mPosition), mAlphaRowsRead(other.mAlphaRowsRead), mAlphaRow(other.mAlphaRow),
      mBackdropRowsRead(other.mBackdropRowsRead), mBackdropRow(other.mBackdropRow) {}

GOVChangeRenderSandwichMixingStream::~GOVChangeRenderSandwichMixingStream() {
    mBackdropColour.reset();
    mAlpha.reset();
    mMainColour.reset();
}

GInStream* GOVChangeRenderSandwichMixingStream::Clone() {
    return new GOVChangeRenderSandwichMixingStream(*this);
}

// The cached rows keep their old bytes, but with the counters at 0 the next Read fetches new ones
// first.
void GOVChangeRenderSandwichMixingStream::Rewind() {
    mMainColour->Rewind();
    mAlpha->Rewind();
    mBackdropColour->Rewind();
    mPosition = 0;
    mAlphaRowsRead = 0;
    mBackdropRowsRead = 0;
}

int32_t GOVChangeRenderSandwichMixingStream::Read(GBuffer& out, int32_t n) {
    using namespace sandwichmixing;
    const int32_t read = mMainColour->Read(out, n);
    if (read <= 0)
        return read;
    const int64_t c = mComponents;
    const int64_t start = mPosition;
    const int64_t end = start + read;
    mPosition = end;
    const int32_t width = std::max(mMain->GetWidth(), 1);
    const int32_t backdropWidth = mBackdrop->GetWidth();
    const int32_t backdropHeight = mBackdrop->GetHeight();
    // Main pixel positions to backdrop pixel positions.
    GMatrix toBackdrop = mMain->GetImageMatrix();
    GMatrix backdropInverse = mBackdrop->GetImageMatrix();
    backdropInverse.Invert();
    toBackdrop.Concat(backdropInverse);
    char* bytes = out.WritableCStr();
    // Covers pixels cut by either end of the buffer. With 3 components, a start of 4 and an end of
    // 10 touch pixels 1 to 3.
    for (int64_t p = start / c; p <= (end - 1) / c; ++p) {
        const int64_t offset = p * c;
        const int64_t y = p / width;
        const int64_t x = p % width;
        // A row split over several calls is fetched once, since the counter has then moved past y.
        if (y == mAlphaRowsRead) {
            ReadRow(*mAlpha, mAlphaRow, width);
            ++mAlphaRowsRead;
        }
        if (x < mAlphaRow.Length() && mAlphaRow.Data()[x] != 0)
            continue;
        // Maps the centre of the pixel with scale and offset only, so the two rasters must not be
        // rotated against each other.
        const int32_t bx =
            Limited((double(x) + 0.5) * toBackdrop.mA + toBackdrop.mE, backdropWidth);
        const int32_t by =
            Limited((double(y) + 0.5) * toBackdrop.mD + toBackdrop.mF, backdropHeight);
        // Reads ahead to the wanted row and keeps just that one, which relies on by never falling
        // as y grows.
        while (by > mBackdropRowsRead - 1 && mBackdropRowsRead < backdropHeight) {
            ReadRow(*mBackdropColour, mBackdropRow, int64_t(backdropWidth) * c);
            ++mBackdropRowsRead;
        }
        // Writes only the components that lie in this buffer: in the example above, pixel 1 gets
        // its second and third.
        for (int64_t j = std::max(start, offset); j < std::min(end, offset + c); ++j) {
            const int64_t from = int64_t(bx) * c + (j - offset);
            if (from < mBackdropRow.Length())
                bytes[j - start] = mBackdropRow.Data()[from];
        }
    }
    return read;
}
