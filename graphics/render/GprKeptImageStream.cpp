/*
 * Serves shared bytes through a read position of its own, which Read and Skip move no further than
 * the end and Rewind sets back to the start.
 */
#include "graphics/render/GprKeptImageStream.h"

#include "core/streams/GStreamHelpers.h"
#include "core/text/GBuffer.h"

#include <algorithm>
#include <utility>

GprKeptImageStream::GprKeptImageStream(std::shared_ptr<const std::vector<uint8_t>> bytes)
    : mBytes(std::move(bytes)), mPosition(0) {}

GprKeptImageStream::~GprKeptImageStream() = default;

GInStream* GprKeptImageStream::Clone() {
    auto* clone = new GprKeptImageStream(mBytes);
    clone->mPosition = mPosition;
    return clone;
}

int64_t GprKeptImageStream::Remaining() const {
    return mBytes ? int64_t(mBytes->size()) - mPosition : 0;
}

int32_t GprKeptImageStream::Read(GBuffer& out, int32_t n) {
    // With 10 bytes left, asking for 16 gives 10 and the next call -1. A count of zero or less
    // also gives -1 and a cleared buffer.
    const int32_t count = int32_t(std::min<int64_t>(n, Remaining()));
    if (count <= 0) {
        ClearStreamBuffer(out);
        return -1;
    }
    out.Assign(reinterpret_cast<const char*>(mBytes->data()) + mPosition, count);
    mPosition += count;
    return count;
}

int64_t GprKeptImageStream::Skip(int64_t n) {
    if (n <= 0)
        return 0;
    const int64_t step = std::min(n, Remaining());
    mPosition += step;
    return step;
}

void GprKeptImageStream::Rewind() {
    mPosition = 0;
}
