/*
 * Passes colour rows through while giving each fully transparent pixel the colour of a directly
 * adjacent non-transparent one, if there is any. Colour and alpha are read in step, one row of
 * each at a time, into a window of three rows. The middle row is altered once the rows above and
 * below it are present, and rows leave from the front. Bytes that do not fit the caller's request
 * wait in a pending buffer, which goes out before anything from the window.
 */
#include "visitors/fontsimages/GOVChangeRasteriseSelection_ImageBleedStream.h"

#include "core/streams/GException.h"
#include "core/streams/GStreamHelpers.h"

#include <algorithm>
#include <limits>

namespace {
namespace imagebleed {

const int32_t kWindowRows = 3;

// The bytes of one row of the colour data; beyond what a buffer holds it raises.
int32_t RowLengthOf(int32_t width, int32_t components) {
    // The product is formed in 64 bits because it can exceed 32: 50000 pixels of 50000 components
    // would be 2500000000.
    const int64_t length = int64_t(std::max(width, 0)) * int64_t(std::max(components, 0));
    if (length > int64_t(std::numeric_limits<int32_t>::max()) - 16)
        throw GSimpleException(GException::kBufferTooLong);
    return int32_t(length);
}

// A row kept in the window must not borrow the source's block, which the next read may reuse.
void OwnBytes(GBuffer& bytes) {
    if (!bytes.IsOwned() && !bytes.IsEmpty())
        bytes = GBuffer(bytes.Data(), bytes.Length());
}

// Positions outside the row or beyond short alpha data count as transparent, so without alpha no
// pixel becomes a source.
bool IsOpaqueAt(const GBuffer& alpha, int64_t pixel) {
    return pixel >= 0 && pixel < alpha.Length() && alpha.Data()[pixel] != 0;
}

} // namespace imagebleed
} // namespace

GOVChangeRasteriseSelection_ImageBleedStream::GOVChangeRasteriseSelection_ImageBleedStream(
    GInStream* colour, GInStream* alpha, int32_t width, int32_t components)
    : mColour(colour), mAlpha(alpha), mWidth(std::max(width, 0)),
      mComponents(std::max(components, 0)), mRowLength(imagebleed::RowLengthOf(width, components)) {
    ResetWindow();
}

GOVChangeRasteriseSelection_ImageBleedStream::~GOVChangeRasteriseSelection_ImageBleedStream() =
    default;

GInStream* GOVChangeRasteriseSelection_ImageBleedStream::Clone() {
    auto* copy =
        new GOVChangeRasteriseSelection_ImageBleedStream(mColour, mAlpha, mWidth, mComponents);
    // Rows already taken from the sources exist only here, so the copy needs them to continue at
    // the same byte.
    copy->mPending = mPending;
    copy->mWindow = mWindow;
    return copy;
}

void GOVChangeRasteriseSelection_ImageBleedStream::Rewind() {
    if (mColour != nullptr)
        mColour->Rewind();
    if (mAlpha != nullptr)
        mAlpha->Rewind();
    mPending = GBuffer();
    ResetWindow();
}

// Three empty rows let the first real row reach the middle with an empty row above it; emitting
// them adds no bytes.
void GOVChangeRasteriseSelection_ImageBleedStream::ResetWindow() {
    mWindow = GTable<Row>();
    for (int32_t i = 0; i < imagebleed::kWindowRows; ++i)
        mWindow.Append(Row());
}

int32_t GOVChangeRasteriseSelection_ImageBleedStream::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    if (n <= 0)
        return -1;
    if (!mPending.IsEmpty()) {
        const int32_t taken = std::min(n, mPending.Length());
        out.Append(mPending.Data(), taken);
        mPending.Remove(0, taken);
    }
    while (out.Length() < n) {
        // After a partly emitted row the window holds fewer than three rows, so the next call
        // refills it before emitting again.
        if (mWindow.GetCount() == imagebleed::kWindowRows && !EmitFrontRow(out, n))
            break;
        ReadRow();
        if (!mWindow[mWindow.GetCount() - 1].mColour.IsEmpty())
            continue;
        // The end of the colour data: the rows left go out in order.
        while (mWindow.GetCount() > 0 && EmitFrontRow(out, n)) {
        }
        break;
    }
    return out.Length() > 0 ? out.Length() : -1;
}

// Returns false once the output is full. With 12-byte rows and n = 20, the second row gives 8
// bytes and leaves 4 pending.
bool GOVChangeRasteriseSelection_ImageBleedStream::EmitFrontRow(GBuffer& out, int32_t n) {
    if (mWindow.GetCount() == 0)
        return false;
    const GBuffer& colour = mWindow[0].mColour;
    const int32_t fits = std::min(colour.Length(), n - out.Length());
    out.Append(colour.Data(), fits);
    const bool whole = fits == colour.Length();
    if (!whole)
        mPending.Append(colour.Data() + fits, colour.Length() - fits);
    mWindow.RemoveAt(0);
    return whole;
}

// An empty colour row marks the end for Read, whereas missing alpha merely makes the row
// transparent.
void GOVChangeRasteriseSelection_ImageBleedStream::ReadRow() {
    Row row;
    if (mColour != nullptr && mRowLength > 0 && mColour->Read(row.mColour, mRowLength) <= 0)
        row.mColour = GBuffer();
    if (mAlpha != nullptr && mWidth > 0 && mAlpha->Read(row.mAlpha, mWidth) <= 0)
        row.mAlpha = GBuffer();
    imagebleed::OwnBytes(row.mColour);
    imagebleed::OwnBytes(row.mAlpha);
    mWindow.Append(row);
    Bleed();
}

// Neighbours are tried in the order left, right, above, below. Alpha stays unchanged, so a filled
// pixel never serves as a source and colour spreads by one pixel only.
void GOVChangeRasteriseSelection_ImageBleedStream::Bleed() {
    if (mWindow.GetCount() != imagebleed::kWindowRows || mWindow[1].mColour.IsEmpty() ||
        mComponents == 0)
        return;
    const Row& above = mWindow[0];
    Row& middle = mWindow[1];
    const Row& below = mWindow[2];
    char* colour = middle.mColour.WritableCStr();
    // Only whole pixels count: 10 bytes at 3 components give 3.
    const int64_t pixels = std::min<int64_t>(mWidth, middle.mColour.Length() / mComponents);
    for (int64_t i = 0; i < pixels; ++i) {
        if (i < middle.mAlpha.Length() && middle.mAlpha.Data()[i] != 0)
            continue;
        const GBuffer* source = nullptr;
        int64_t at = 0;
        if (imagebleed::IsOpaqueAt(middle.mAlpha, i - 1)) {
            source = &middle.mColour;
            at = i - 1;
        } else if (i + 1 < mWidth && imagebleed::IsOpaqueAt(middle.mAlpha, i + 1)) {
            source = &middle.mColour;
            at = i + 1;
        } else if (imagebleed::IsOpaqueAt(above.mAlpha, i)) {
            source = &above.mColour;
            at = i;
        } else if (imagebleed::IsOpaqueAt(below.mAlpha, i)) {
            source = &below.mColour;
            at = i;
        }
        // A neighbour whose colour bytes are short (a truncated last row) gives nothing.
        if (source == nullptr || (at + 1) * mComponents > source->Length())
            continue;
        const char* from = source == &middle.mColour ? colour : source->Data();
        std::copy(from + at * mComponents, from + (at + 1) * mComponents, colour + i * mComponents);
    }
}
