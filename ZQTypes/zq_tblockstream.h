#pragma once

// A stream over a data block in memory, owned or the caller's: reads and writes at a position,
// grows the block when written past its end (the bytes skipped are zero), 256 marks.

#include "ZQTypes/zq_istream.h"
#include "ZQTypes/zq_tobject.h"

class ZQ_TDataBlock;

class ZQ_TBlockStream : public ZQ_TObject, public virtual ZQ_IStream {
    ZQ_DECLARE_CLASS_MEMBERS

public:
    ZQ_TBlockStream() = default;
    // As CopyFrom, but a block the other does not own is shared.
    ZQ_TBlockStream(const ZQ_TBlockStream& other) { *this = other; }
    ZQ_TBlockStream& operator=(const ZQ_TBlockStream& other);
    ~ZQ_TBlockStream() override;

    // Owns a copy of the block; position 0.
    virtual ZQ_TBlockStream& SetBlock(const ZQ_TDataBlock& block);
    // Uses the caller's block without owning it (none leaves the stream without one).
    virtual ZQ_TBlockStream& Attach(ZQ_TDataBlock* block);
    // Owns a copy of the other's block, takes its position and marks.
    virtual ZQ_TBlockStream& CopyFrom(const ZQ_TBlockStream& other);
    // The block; an empty owned one is made when there is none.
    virtual const ZQ_TDataBlock& GetBlock() const;
    virtual ZQ_TDataBlock& GetBlock();
    virtual ZQ_TUInt32 GetLength() const;
    virtual ZQ_TBlockStream& Clear();
    // Truncates or extends (with zero bytes) the block; the position stays within it.
    virtual ZQ_TBlockStream& SetLength(ZQ_TUInt32 length);
    bool OwnsBlock() const { return m_ownsBlock != 0; }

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
    void CopyMarks(const ZQ_TBlockStream& other);

    ZQ_TUInt8 m_ownsBlock = 1;
    mutable ZQ_TDataBlock* m_block = nullptr;
    ZQ_TUInt32 m_position = 0;
    ZQ_TUInt32* m_marks = nullptr;
};
