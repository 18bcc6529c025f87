/*
 * Presents an in-memory data block as a stream with one position shared by reads and writes, plus
 * a table of 256 marks that remember positions. The block is either owned, and deleted with the
 * stream, or borrowed through Attach; m_ownsBlock tells which, and Release must run before another
 * block is stored. Reads stop at the block's length and raise ZQ_EStreamEndReached when too little
 * is left, while writes create the block on first use and grow it. To read back what was just
 * written, seek back first.
 */
#include "ZQTypes/zq_tblockstream.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_memalloc.h"
#include "ZQTypes/zq_tdatablock.h"

#include <cstring>

namespace {

ZQ_TObject* ZQTBlockStreamFactory() {
    return new ZQ_TBlockStream;
}

[[noreturn]] void ZQTBlockStreamEnd(ZQ_TUInt32 line) {
    ZQ_Raise<ZQ_EStreamEndReached>(kZQ_SourceTBlockStream, line);
}

} // namespace

ZQ_TBlockStream::~ZQ_TBlockStream() {
    Release();
}

// Leaves the flag at "owned", so a block stored afterwards is deleted with the stream unless the
// caller clears the flag. The position is not reset here; callers set it themselves.
void ZQ_TBlockStream::Release() {
    if (m_ownsBlock != 0) {
        delete m_block;
    }
    m_block = nullptr;
    m_ownsBlock = 1;
    ZQ_Free(m_marks);
    m_marks = nullptr;
}

// Expects m_marks to be null, as it is after Release; an older table would be leaked. The 256
// entries cover every value of an 8-bit id.
void ZQ_TBlockStream::CopyMarks(const ZQ_TBlockStream& other) {
    if (other.m_marks != nullptr) {
        m_marks = static_cast<ZQ_TUInt32*>(ZQ_Malloc(256 * sizeof(ZQ_TUInt32)));
        std::memcpy(m_marks, other.m_marks, 256 * sizeof(ZQ_TUInt32));
    }
}

ZQ_TBlockStream& ZQ_TBlockStream::SetBlock(const ZQ_TDataBlock& block) {
    // Copying before Release keeps this correct when the argument is the stream's own block, and
    // leaves the stream unchanged if the copy throws.
    auto* copy = new ZQ_TDataBlock(block);
    Release();
    m_block = copy;
    m_position = 0;
    return *this;
}

ZQ_TBlockStream& ZQ_TBlockStream::Attach(ZQ_TDataBlock* block) {
    Release();
    m_block = block;
    // A null block counts as owned, so that one created later by GetBlock is deleted by this
    // stream.
    m_ownsBlock = block != nullptr ? 0 : 1;
    m_position = 0;
    return *this;
}

ZQ_TBlockStream& ZQ_TBlockStream::CopyFrom(const ZQ_TBlockStream& other) {
    if (this == &other) {
        return *this;
    }
    ZQ_TDataBlock* copy = other.m_block != nullptr ? new ZQ_TDataBlock(*other.m_block) : nullptr;
    Release();
    m_block = copy;
    m_position = other.m_position;
    CopyMarks(other);
    return *this;
}

// An owned block is copied, but a borrowed one is shared: both streams then work on the same bytes
// with separate positions and marks, and the block must outlive both.
ZQ_TBlockStream& ZQ_TBlockStream::operator=(const ZQ_TBlockStream& other) {
    if (this == &other) {
        return *this;
    }
    if (other.m_block == nullptr || other.m_ownsBlock != 0) {
        return CopyFrom(other);
    }
    Release();
    m_block = other.m_block;
    m_ownsBlock = 0;
    m_position = other.m_position;
    CopyMarks(other);
    return *this;
}

const ZQ_TDataBlock& ZQ_TBlockStream::GetBlock() const {
    if (m_block == nullptr) {
        // The flag needs no change here, because Release and Attach leave it at "owned" whenever
        // there is no block.
        m_block = new ZQ_TDataBlock;
    }
    return *m_block;
}

ZQ_TDataBlock& ZQ_TBlockStream::GetBlock() {
    if (m_block == nullptr) {
        m_block = new ZQ_TDataBlock;
        m_ownsBlock = 1;
    }
    return *m_block;
}

ZQ_TUInt32 ZQ_TBlockStream::GetLength() const {
    return m_block != nullptr ? m_block->GetLength() : 0;
}

ZQ_TBlockStream& ZQ_TBlockStream::Clear() {
    if (m_block != nullptr) {
        // The block object itself stays, and a borrowed block is emptied for its owner too.
        m_block->Truncate(0);
    }
    ZQ_Free(m_marks);
    m_marks = nullptr;
    m_position = 0;
    return *this;
}

ZQ_TBlockStream& ZQ_TBlockStream::SetLength(ZQ_TUInt32 length) {
    if (m_block != nullptr) {
        if (length < m_block->GetLength()) {
            m_block->Truncate(length);
        } else if (length > m_block->GetLength()) {
            // Touching the last index grows the block to exactly this length: going from 10 to 20
            // touches index 19, and bytes 10 to 19 become zero.
            m_block->At(length - 1);
        }
    }
    ZQ_Free(m_marks);
    m_marks = nullptr;
    if (m_position > length) {
        m_position = length;
    }
    return *this;
}

ZQ_TUInt32 ZQ_TBlockStream::Available() {
    const ZQ_TUInt32 length = GetLength();
    // Seek may leave the position past the end; the test then gives 0 where the unsigned
    // subtraction would wrap to a huge count.
    return m_position < length ? length - m_position : 0;
}

// Delivers whatever is there, up to the maximum. With 8 bytes left, a minimum of 4 and a maximum
// of 16 return 8; a minimum of 9 raises before the position moves.
ZQ_TUInt32 ZQ_TBlockStream::Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) {
    const ZQ_TUInt32 available = Available();
    if (m_block == nullptr || available < minimum) {
        ZQTBlockStreamEnd(__LINE__);
    }
    const ZQ_TUInt32 count = available < maximum ? available : maximum;
    if (count != 0) {
        std::memcpy(buffer, m_block->GetData() + m_position, count);
    }
    m_position += count;
    return count;
}

ZQ_IStream& ZQ_TBlockStream::Read(void* buffer, ZQ_TUInt32 count) {
    if (m_block == nullptr || Available() < count) {
        ZQTBlockStreamEnd(__LINE__);
    }
    if (count != 0) {
        std::memcpy(buffer, m_block->GetData() + m_position, count);
    }
    m_position += count;
    return *this;
}

ZQ_TUInt8 ZQ_TBlockStream::Read() {
    if (m_block == nullptr || m_position >= m_block->GetLength()) {
        ZQTBlockStreamEnd(__LINE__);
    }
    return m_block->GetData()[m_position++];
}

bool ZQ_TBlockStream::Skip(ZQ_TUInt32 count) {
    if (m_block == nullptr || Available() < count) {
        return false;
    }
    m_position += count;
    return true;
}

ZQ_IStream& ZQ_TBlockStream::Write(const void* bytes, ZQ_TUInt32 count) {
    // An empty write returns before GetBlock, so it does not create a block.
    if (count == 0) {
        return *this;
    }
    ZQ_TDataBlock& block = GetBlock();
    // The bytes between the old end and the position are zero (the block zeroes what it grows).
    block.Write(m_position, bytes, count);
    m_position += count;
    return *this;
}

ZQ_IStream& ZQ_TBlockStream::Write(ZQ_TUInt8 byte) {
    *GetBlock().At(m_position) = byte;
    ++m_position;
    return *this;
}

ZQ_IStream& ZQ_TBlockStream::SetMark(ZQ_TUInt8 id) {
    if (m_marks == nullptr) {
        // Zeroed memory means that an id never set, or cleared again, stands for the start of the
        // stream once the table exists.
        m_marks = static_cast<ZQ_TUInt32*>(ZQ_Calloc(256, sizeof(ZQ_TUInt32)));
    }
    m_marks[id] = m_position;
    return *this;
}

ZQ_IStream& ZQ_TBlockStream::ClearMark(ZQ_TUInt8 id) {
    if (m_marks == nullptr) {
        ZQ_Raise<ZQ_EIllegalStreamMark>(kZQ_SourceTBlockStream, __LINE__);
    }
    m_marks[id] = 0;
    return *this;
}

ZQ_IStream& ZQ_TBlockStream::GotoMark(ZQ_TUInt8 id) {
    if (m_marks == nullptr) {
        ZQ_Raise<ZQ_EIllegalStreamMark>(kZQ_SourceTBlockStream, __LINE__);
    }
    Seek(m_marks[id]);
    return *this;
}

// The position is not checked against the length. Past the end, reading even one byte raises, and
// a write fills the gap with zeros.
ZQ_TUInt32 ZQ_TBlockStream::Seek(ZQ_TUInt32 position) {
    const ZQ_TUInt32 previous = m_position;
    m_position = position;
    return previous;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TBlockStream, ZQ_TObject, &ZQTBlockStreamFactory, nullptr,
                       &ZQ_IStream::StaticClassInfo)

void* ZQ_TBlockStream::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TBlockStream")) {
        return const_cast<ZQ_TBlockStream*>(this);
    }
    // The base class is asked before the stream interface, and the first part found wins.
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IStream::QueryPart(this, name);
}
