#pragma once

// A growable block of bytes: a length, a capacity in multiples of 1024 and one owned buffer.
// Bytes between the old length and a position written or reached beyond it are zero.

#include "ZQTypes/zq_tobject.h"

class ZQ_TDataBlock : public ZQ_TObject,
                      public virtual ZQ_IPackable,
                      public virtual ZQ_IHumanReadable {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    ZQ_TDataBlock() = default;
    ZQ_TDataBlock(const ZQ_TDataBlock& other);
    ZQ_TDataBlock& operator=(const ZQ_TDataBlock& other) { return Assign(other); }
    ~ZQ_TDataBlock() override;

    // Takes the other's buffer, leaving it empty (0, 0, none).
    virtual ZQ_TDataBlock& TakeOver(ZQ_TDataBlock& other);
    // Copies the bytes in use; the capacity never shrinks.
    virtual ZQ_TDataBlock& Assign(const ZQ_TDataBlock& other);
    // Equal lengths and bytes; capacities do not count.
    virtual bool IsEqual(const ZQ_TDataBlock& other) const;
    virtual bool IsDifferent(const ZQ_TDataBlock& other) const { return !IsEqual(other); }
    virtual const ZQ_TUInt8* GetData() const { return m_bytes; }
    virtual ZQ_TUInt8* GetData() { return m_bytes; }
    // Hands the buffer to the caller (freed with ZQ_Free); the block is left empty.
    virtual ZQ_TUInt8* Release();
    // The byte at the index, growing the block to cover it.
    virtual ZQ_TUInt8* At(ZQ_TUInt32 index);
    // The frame of the text form stays callable beside the block's own Write.
    using ZQ_IHumanReadable::Write;
    virtual ZQ_TDataBlock& Write(ZQ_TUInt32 position, const void* source, ZQ_TUInt32 count);
    virtual ZQ_TDataBlock& Append(const void* source, ZQ_TUInt32 count) {
        return Write(m_length, source, count);
    }
    virtual ZQ_TDataBlock& AppendByte(ZQ_TUInt8 byte);
    virtual ZQ_TUInt32 GetLength() const { return m_length; }
    virtual ZQ_TDataBlock& Truncate(ZQ_TUInt32 length);
    // The length becomes count; without a source the bytes are left as they are.
    virtual ZQ_TDataBlock& SetBytes(const void* source, ZQ_TUInt32 count);
    ZQ_TUInt32 GetCapacity() const { return m_capacity; }
    bool operator==(const ZQ_TDataBlock& other) const { return IsEqual(other); }
    bool operator!=(const ZQ_TDataBlock& other) const { return !IsEqual(other); }

    void Pack(ZQ_IPacking& packer) const override;
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override;
    bool IsEqual(const ZQ_IPackable* other) const override;
    ZQ_IPackable* Duplicate() override;
    void WriteBody(ZQ_THumanReadableStream& writer) const override;
    bool ReadBody(ZQ_THumanReadableStream& reader) override;

private:
    void Reserve(ZQ_TUInt64 capacity);
    void Extend(ZQ_TUInt64 length);

    ZQ_TUInt32 m_length = 0;
    ZQ_TUInt32 m_capacity = 0;
    ZQ_TUInt8* m_bytes = nullptr;
};
