#include "core/streams/GBufferedInStreamDecorator.h"

#include "core/streams/GStreamHelpers.h"

#include <algorithm>
#include <memory>

GBufferedInStreamDecorator::GBufferedInStreamDecorator(GInStream& source, int32_t chunkSize)
    : mChunkSize(std::max(chunkSize, 1)), mSource(&source), mOwnsSource(false), mInPrevious(false),
      mCursor(0), mMarkCount(-1) {}

GBufferedInStreamDecorator::GBufferedInStreamDecorator(GInStream* source, int32_t chunkSize)
    : mChunkSize(std::max(chunkSize, 1)), mSource(source), mOwnsSource(true), mInPrevious(false),
      mCursor(0), mMarkCount(-1) {}

GBufferedInStreamDecorator::~GBufferedInStreamDecorator() {
    if (mOwnsSource)
        delete mSource;
}

GInStream* GBufferedInStreamDecorator::Clone() {
    std::unique_ptr<GInStream> source(mSource->Clone());
    if (!source)
        return nullptr;
    std::unique_ptr<GBufferedInStreamDecorator> clone(
        new GBufferedInStreamDecorator(source.release(), mChunkSize));
    clone->mCurrent = mCurrent;
    clone->mPrevious = mPrevious;
    clone->mInPrevious = mInPrevious;
    clone->mCursor = mCursor;
    clone->mMarkCount = mMarkCount;
    return clone.release();
}

bool GBufferedInStreamDecorator::NextChunk() {
    if (mInPrevious) {
        mInPrevious = false;
        mCurrent.Swap(mPrevious);
        mCursor = 0;
        return true;
    }
    if (mSource->Read(mSpare, mChunkSize) <= 0)
        return false;
    // current -> previous, spare -> current, old previous -> spare.
    mPrevious.Swap(mCurrent);
    mCurrent.Swap(mSpare);
    ClearStreamBuffer(mSpare);
    mCursor = 0;
    return true;
}

int32_t GBufferedInStreamDecorator::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    if (n <= 0)
        return -1;
    // Room for what is at hand, not for the whole request: a huge count from a file must not
    // allocate before the data is there.
    const int64_t atHand = int64_t(mCurrent.Length() - mCursor) + mChunkSize;
    out.Reserve(static_cast<int32_t>(std::min<int64_t>(n, atHand)));
    int32_t delivered = 0;
    // A read over more than one chunk boundary keeps every chunk it passed as the previous one,
    // so that the whole read can still be pushed back (a text reader pushes back what it read
    // beyond the end of a word or line, however small the chunks are).
    GBuffer passed;
    int32_t boundaries = 0;
    for (;;) {
        const int32_t take = std::min(n - delivered, mCurrent.Length() - mCursor);
        if (take > 0) {
            out.Append(mCurrent.Data() + mCursor, take);
            mCursor += take;
            delivered += take;
        }
        if (delivered >= n)
            break;
        const int32_t kept = passed.Length();
        if (boundaries == 1)
            passed.Append(mPrevious.Data(), mPrevious.Length());
        if (boundaries >= 1)
            passed.Append(mCurrent.Data(), mCurrent.Length());
        if (!NextChunk()) {
            passed.SetLength(kept);
            break;
        }
        ++boundaries;
    }
    if (boundaries >= 2)
        mPrevious.Swap(passed);
    if (mMarkCount >= 0)
        mMarkCount =
            static_cast<int32_t>(std::min<int64_t>(int64_t(mMarkCount) + delivered, INT32_MAX));
    return delivered > 0 ? delivered : -1;
}

int32_t GBufferedInStreamDecorator::PushBack(int32_t n) {
    if (n <= 0)
        return 0;
    int32_t total = std::min(n, mCursor);
    mCursor -= total;
    if (total < n && !mInPrevious && !mPrevious.IsEmpty()) {
        mCurrent.Swap(mPrevious);
        mInPrevious = true;
        const int32_t step = std::min(mCurrent.Length(), n - total);
        mCursor = mCurrent.Length() - step;
        total += step;
    }
    if (mMarkCount >= 0) {
        mMarkCount -= total;
        if (mMarkCount < 0)
            mMarkCount = -1;
    }
    return total;
}

void GBufferedInStreamDecorator::SetMark() {
    mMarkCount = 0;
}

int32_t GBufferedInStreamDecorator::ResetToMark() {
    const int32_t count = mMarkCount;
    const int32_t result = count <= 0 ? count : PushBack(count);
    mMarkCount = -1;
    return result;
}

void GBufferedInStreamDecorator::Rewind() {
    mSource->Rewind();
    mMarkCount = -1;
    ClearStreamBuffer(mCurrent);
    ClearStreamBuffer(mPrevious);
    ClearStreamBuffer(mSpare);
    mInPrevious = false;
    mCursor = 0;
}
