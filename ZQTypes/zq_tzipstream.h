#pragma once

// Compression over another foundation byte stream (not owned): what is written leaves as one
// gzip member, what is read may be a gzip or a zlib stream. zlib does the work; buffers are made
// on first use and kept, and every Attach starts a new compressed stream on each side.

#include "ZQTypes/zq_istream.h"
#include "ZQTypes/zq_tobject.h"

struct z_stream_s;

class ZQ_TZipStream : public ZQ_TObject, public virtual ZQ_IStream {
    ZQ_DECLARE_CLASS_MEMBERS

public:
    static constexpr ZQ_TUInt32 kMinimumBufferSize = 512;

    ZQ_TZipStream() = default;
    // Buffer sizes below 512 are raised to 512.
    ZQ_TZipStream(ZQ_IStream* stream, ZQ_TUInt32 readBufferSize, ZQ_TUInt32 writeBufferSize);
    ZQ_TZipStream(const ZQ_TZipStream&) = delete;
    // Finishes what was written to the bound stream and flushes it.
    ~ZQ_TZipStream() override;

    // Finishes this one's streams, then takes the other's bound stream, buffer sizes, buffered
    // bytes and counters; the zlib streams are not copied.
    virtual ZQ_TZipStream& operator=(const ZQ_TZipStream& other);
    // Finishes what was written to the old stream, then reads and writes the new one afresh.
    virtual ZQ_TZipStream& Attach(ZQ_IStream* stream);
    // Ends the gzip member (compresses what is pending, writes the trailer) and flushes.
    virtual bool Finish();
    // At most that many bytes are inflated from each compressed stream read; past it a read
    // raises ZQ_EZipIOError "inflated data exceeds the limit". 0, the default, sets no limit.
    virtual ZQ_TZipStream& SetInflateLimit(ZQ_TUInt64 limit);
    ZQ_TUInt64 GetInflateLimit() const { return m_inflateLimit; }
    ZQ_TUInt32 GetReadBufferSize() const { return m_readBufferSize; }
    ZQ_TUInt32 GetWriteBufferSize() const { return m_writeBufferSize; }

    bool Close() override;
    bool Flush() override;
    bool IsReadable() const override;
    bool IsWritable() const override;
    bool IsMarkable() const override { return false; }
    bool IsSeekable() const override { return false; }
    // Not supported: ZQ_EStreamIsNotSeekable.
    ZQ_TUInt32 Available() override;
    ZQ_TUInt32 Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) override;
    ZQ_IStream& Read(void* buffer, ZQ_TUInt32 count) override;
    ZQ_TUInt8 Read() override;
    // Passes over decompressed bytes already waiting only; false (nothing skipped) when fewer.
    bool Skip(ZQ_TUInt32 count) override;
    ZQ_IStream& Write(const void* bytes, ZQ_TUInt32 count) override;
    ZQ_IStream& Write(ZQ_TUInt8 byte) override;

private:
    ZQ_IStream& Bound() const;
    void Compress(bool finish);
    void Decompress();
    // Inflates into the room given; answers the bytes made (at least 1) or raises.
    ZQ_TUInt32 Inflate(ZQ_TUInt8* out, ZQ_TUInt32 room);
    void ResetZlib();
    void FreeBuffers();

    ZQ_IStream* m_stream = nullptr;
    ZQ_TUInt8* m_compressedInput = nullptr;
    ZQ_TUInt8* m_decompressed = nullptr;
    ZQ_TUInt8* m_compressedOutput = nullptr;
    ZQ_TUInt8* m_pending = nullptr;
    ZQ_TUInt32 m_readBufferSize = kMinimumBufferSize;
    ZQ_TUInt32 m_writeBufferSize = kMinimumBufferSize;
    ZQ_TUInt32 m_decompressedCount = 0;
    ZQ_TUInt32 m_pendingCount = 0;
    ZQ_TUInt32 m_readPosition = 0;
    ZQ_TUInt32 m_writePosition = 0;
    z_stream_s* m_inflater = nullptr;
    z_stream_s* m_deflater = nullptr;
    // The deflater holds input of a gzip member not yet finished.
    bool m_deflating = false;
    // The compressed stream read has ended: nothing more is read from the bound stream.
    bool m_inflateEnded = false;
    ZQ_TUInt64 m_inflateLimit = 0;
    ZQ_TUInt64 m_inflated = 0;
};
