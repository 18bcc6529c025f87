#include "core/streams/GMemoryInStream.h"

#include "core/streams/GStreamHelpers.h"
#include "core/text/GBuffer.h"

#include <algorithm>
#include <memory>

// The adopted buffer, shared by a stream and its clones.
struct GMemoryInStream::SharedData {
    GBuffer* mBuffer;
    int32_t mCount;
};

GMemoryInStream::GMemoryInStream(const GBuffer& data)
    : mBorrowed(&data), mShared(nullptr), mPosition(0), mMark(-1) {}

GMemoryInStream::GMemoryInStream(GBuffer* adopted)
    : mBorrowed(nullptr), mShared(nullptr), mPosition(0), mMark(-1) {
    if (adopted) {
        try {
            mShared = new SharedData{adopted, 1};
        } catch (...) {
            delete adopted;
            throw;
        }
    }
}

GMemoryInStream::GMemoryInStream(SharedData* shared, int32_t position, int32_t mark)
    : mBorrowed(nullptr), mShared(shared), mPosition(position), mMark(mark) {}

GMemoryInStream::~GMemoryInStream() {
    if (mShared && --mShared->mCount == 0) {
        delete mShared->mBuffer;
        delete mShared;
    }
}

const GBuffer* GMemoryInStream::Data() const {
    return mBorrowed ? mBorrowed : (mShared ? mShared->mBuffer : nullptr);
}

const GBuffer* GMemoryInStream::GetSharedBytes() const {
    return mShared ? mShared->mBuffer : nullptr;
}

int32_t GMemoryInStream::Remaining() const {
    const GBuffer* data = Data();
    return data ? std::max(data->Length() - mPosition, 0) : 0;
}

GInStream* GMemoryInStream::Clone() {
    if (mShared) {
        ++mShared->mCount;
        return new GMemoryInStream(mShared, mPosition, mMark);
    }
    // A copy of a borrowed buffer may itself borrow the lender's memory; the clone must outlive
    // that memory, so it gets bytes of its own.
    SharedData* shared = nullptr;
    if (mBorrowed) {
        std::unique_ptr<GBuffer> copy(new GBuffer(mBorrowed->Data(), mBorrowed->Length()));
        shared = new SharedData{copy.get(), 1};
        copy.release();
    }
    try {
        return new GMemoryInStream(shared, mPosition, mMark);
    } catch (...) {
        if (shared) {
            delete shared->mBuffer;
            delete shared;
        }
        throw;
    }
}

int32_t GMemoryInStream::Read(GBuffer& out, int32_t n) {
    n = std::min(n, Remaining());
    if (n <= 0) {
        ClearStreamBuffer(out);
        return -1;
    }
    out.Assign(Data()->Data() + mPosition, n);
    mPosition += n;
    return n;
}

int64_t GMemoryInStream::Skip(int64_t n) {
    // Clamped in 64 bits: narrowing first would turn 4 GiB + 5 into 5 and a large count into a
    // negative step.
    if (n <= 0)
        return 0;
    const int32_t step = static_cast<int32_t>(std::min<int64_t>(n, Remaining()));
    mPosition += step;
    return step;
}

void GMemoryInStream::Rewind() {
    mPosition = 0;
    mMark = -1;
}

int32_t GMemoryInStream::PushBack(int32_t n) {
    if (n <= 0)
        return 0;
    const int32_t step = std::min(n, mPosition);
    mPosition -= step;
    return step;
}

void GMemoryInStream::SetMark() {
    mMark = mPosition;
}

int32_t GMemoryInStream::ResetToMark() {
    if (mMark < 0)
        return -1;
    const int32_t back = mPosition - mMark;
    mPosition = mMark;
    mMark = -1;
    return back;
}
