#pragma once

// A stream over one block of memory: its own buffer that grows on demand, or a caller's buffer
// with an optional handler that supplies a larger one. Reads, writes, 256 marks and seeking.

#include "ZQTypes/zq_istream.h"
#include "ZQTypes/zq_tobject.h"

class ZQ_TMemoryStream;

// Given the stream and its capacity (already set to the wanted one, which the handler may
// raise), answers a buffer of at least that capacity holding the old data, or none.
using ZQ_TMemoryStreamGrowHandler = void* (*)(ZQ_TMemoryStream& stream, ZQ_TUInt32& capacity);

class ZQ_TMemoryStream : public ZQ_TObject, public virtual ZQ_IStream {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    ZQ_TMemoryStream() = default;
    ZQ_TMemoryStream(void* buffer, ZQ_TUInt32 capacity, ZQ_TUInt32 size,
                     ZQ_TMemoryStreamGrowHandler growHandler);
    ZQ_TMemoryStream(const ZQ_TMemoryStream&) = delete;
    ZQ_TMemoryStream& operator=(const ZQ_TMemoryStream&) = delete;
    ~ZQ_TMemoryStream() override;

    // An independent copy owning its buffer, not growable, without handler.
    virtual ZQ_TMemoryStream& CopyFrom(const ZQ_TMemoryStream& other);
    // A copy keeping the other's mode: a caller's buffer is shared, an owned one copied.
    virtual ZQ_TMemoryStream& AssignFrom(const ZQ_TMemoryStream& other);
    // Works over the caller's buffer from position 0, without marks.
    virtual ZQ_TMemoryStream& Attach(void* buffer, ZQ_TUInt32 capacity, ZQ_TUInt32 size,
                                     ZQ_TMemoryStreamGrowHandler growHandler);
    virtual const ZQ_TUInt8* GetBuffer() const { return m_buffer; }
    virtual ZQ_TUInt8* GetBuffer() { return m_buffer; }
    // ZQ_EStreamEndReached for an index at or past the size.
    virtual const ZQ_TUInt8* GetPointer(ZQ_TUInt32 index) const;
    // Grows the data to cover the index first.
    virtual ZQ_TUInt8* GetPointerForWrite(ZQ_TUInt32 index);
    virtual ZQ_TUInt32 GetSize() const { return m_size; }
    // Back to the empty owned state.
    virtual ZQ_TMemoryStream& Clear();
    virtual ZQ_TMemoryStream& SetSize(ZQ_TUInt32 size);
    virtual bool IsGrowable() const { return m_isGrowable != 0; }
    virtual ZQ_TMemoryStream& SetGrowable(bool growable);
    // Room for count bytes at the position; the size becomes position + count.
    virtual ZQ_TMemoryStream& Grow(ZQ_TUInt32 count);
    ZQ_TUInt32 GetCapacity() const { return m_capacity; }

    bool Close() override { return true; }
    bool Flush() override { return true; }
    bool IsReadable() const override { return true; }
    bool IsWritable() const override { return true; }
    bool IsMarkable() const override { return true; }
    bool IsSeekable() const override { return true; }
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
    ZQ_TUInt32 Tell() override { return m_position; }
    ZQ_TUInt32 Seek(ZQ_TUInt32 position) override;

private:
    void Release();

    ZQ_TUInt8 m_ownsBuffer = 1;
    ZQ_TUInt8 m_isGrowable = 0;
    ZQ_TUInt32 m_position = 0;
    ZQ_TUInt32 m_size = 0;
    ZQ_TUInt32 m_capacity = 0;
    ZQ_TUInt8* m_buffer = nullptr;
    ZQ_TUInt32* m_marks = nullptr;
    ZQ_TMemoryStreamGrowHandler m_growHandler = nullptr;
};
