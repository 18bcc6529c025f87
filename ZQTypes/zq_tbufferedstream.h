#pragma once

// A read buffer and a write buffer of 4096 bytes in front of another stream (not owned), so that
// small reads and writes reach it in large pieces. Marks are positions restored by seeking.

#include "ZQTypes/zq_istream.h"
#include "ZQTypes/zq_tobject.h"

class ZQ_TBufferedStream : public ZQ_TObject, public virtual ZQ_IStream {
    ZQ_DECLARE_CLASS_MEMBERS

public:
    static constexpr ZQ_TUInt32 kBufferSize = 4096;

    ZQ_TBufferedStream() = default;
    ZQ_TBufferedStream(const ZQ_TBufferedStream&) = delete;
    ZQ_TBufferedStream& operator=(const ZQ_TBufferedStream& other) { return Assign(other); }
    // Flushes what is written to the stream below.
    ~ZQ_TBufferedStream() override;

    virtual ZQ_TBufferedStream& Assign(const ZQ_TBufferedStream& other);
    // Flushes the old stream, then buffers the new one from its position.
    virtual ZQ_TBufferedStream& Bind(ZQ_IStream* stream);

    bool Close() override;
    bool Flush() override;
    bool IsReadable() const override;
    bool IsWritable() const override;
    bool IsMarkable() const override;
    bool IsSeekable() const override;
    ZQ_TUInt32 Available() override;
    ZQ_TUInt32 Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) override;
    ZQ_IStream& Read(void* buffer, ZQ_TUInt32 count) override;
    ZQ_TUInt8 Read() override;
    bool Skip(ZQ_TUInt32 count) override;
    ZQ_IStream& Write(const void* bytes, ZQ_TUInt32 count) override;
    ZQ_IStream& Write(ZQ_TUInt8 byte) override;
    ZQ_IStream& SetMark(ZQ_TUInt8 id) override;
    ZQ_IStream& ClearMark(ZQ_TUInt8 id) override;
    ZQ_IStream& GotoMark(ZQ_TUInt8 id) override;
    ZQ_TUInt32 Tell() override;
    ZQ_TUInt32 Seek(ZQ_TUInt32 position) override;

private:
    ZQ_IStream& Below() const;
    void Refill();
    void CheckMarkable() const;
    void CheckSeekable() const;
    void FreeAll();

    ZQ_IStream* m_stream = nullptr;
    ZQ_TUInt8* m_readBuffer = nullptr;
    ZQ_TUInt8* m_writeBuffer = nullptr;
    ZQ_TUInt32 m_readSize = kBufferSize;
    ZQ_TUInt32 m_writeSize = kBufferSize;
    ZQ_TUInt32 m_readFill = 0;
    ZQ_TUInt32 m_writeCount = 0;
    ZQ_TUInt32 m_readPosition = 0;
    ZQ_TUInt32 m_writePosition = 0;
    ZQ_TUInt32 m_readBase = 0;
    ZQ_TUInt32 m_writeBase = 0;
    ZQ_TUInt32* m_marks = nullptr;
};
