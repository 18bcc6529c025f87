#pragma once

#include "core/streams/GBufferedInStream.h"

#include <cstdint>

class GBuffer;

// An input stream over the bytes of a GBuffer, either borrowed (the creator keeps the buffer
// alive and unchanged while the stream reads it) or adopted (shared between the stream and its
// clones and deleted with the last of them). The sharing count is not atomic: a stream and its
// clones stay on one thread.
class GMemoryInStream : public GBufferedInStream {
public:
    // Borrows the buffer.
    explicit GMemoryInStream(const GBuffer& data);
    // A temporary would be gone before the first read.
    explicit GMemoryInStream(const GBuffer&& data) = delete;
    // Adopts a heap-allocated buffer. Null gives a stream without data, which reads as empty.
    explicit GMemoryInStream(GBuffer* adopted);
    ~GMemoryInStream() override;

    GInStream* Clone() override;
    int32_t Read(GBuffer& out, int32_t n) override;
    int64_t Skip(int64_t n) override;
    void Rewind() override;
    int32_t PushBack(int32_t n) override;
    void SetMark() override;
    int32_t ResetToMark() override;
    // The adopted buffer, unchanged and alive while the stream or a clone of it is; null for a
    // stream that borrows its buffer or has none.
    const GBuffer* GetSharedBytes() const;

private:
    struct SharedData;

    GMemoryInStream(SharedData* shared, int32_t position, int32_t mark);
    const GBuffer* Data() const;
    int32_t Remaining() const;

    const GBuffer* mBorrowed;
    SharedData* mShared;
    int32_t mPosition;
    int32_t mMark;
};
