/*
 * Manages a growable run of bytes, of which m_length are in use and m_capacity are allocated.
 * Writing past the capacity goes through Reserve, in steps of 1024 bytes, and may move the memory,
 * so pointers obtained earlier from At do not survive growth. Extend zeroes any gap, which keeps
 * every byte below m_length defined; bytes above it are not. The content can also be packed to a
 * binary stream as a length and raw bytes, or written and read as hex text.
 */
#include "ZQTypes/zq_tdatablock.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_memalloc.h"
#include "ZQTypes/zq_thumanreadablestream.h"

#include <cstring>

namespace {

ZQ_TObject* ZQTDataBlockFactory() {
    return new ZQ_TDataBlock;
}

// Rounds up to a multiple of 1024: 1 and 1024 give 1024, 1025 gives 2048, and 0 stays 0. The
// 64-bit type keeps counts near the 32-bit limit from wrapping.
ZQ_TUInt64 ZQTDataBlockRoundUp(ZQ_TUInt64 count) {
    return (count + 1023) & ~static_cast<ZQ_TUInt64>(1023);
}

} // namespace

ZQ_TDataBlock::ZQ_TDataBlock(const ZQ_TDataBlock& other)
    : ZQ_IInterface(), ZQ_IPackable(), ZQ_IHumanReadable(), ZQ_TObject(other) {
    if (other.m_capacity != 0) {
        m_bytes = static_cast<ZQ_TUInt8*>(ZQ_Malloc(other.m_capacity));
        m_capacity = other.m_capacity;
        m_length = other.m_length;
        // Only the bytes in use are copied; the spare room stays uninitialised until Extend or a
        // write fills it.
        if (m_length != 0) {
            std::memcpy(m_bytes, other.m_bytes, m_length);
        }
    }
}

ZQ_TDataBlock::~ZQ_TDataBlock() {
    ZQ_Free(m_bytes);
}

// Moves the memory without copying it. The other block ends up empty but can be used again.
ZQ_TDataBlock& ZQ_TDataBlock::TakeOver(ZQ_TDataBlock& other) {
    if (this != &other) {
        ZQ_Free(m_bytes);
        m_bytes = other.m_bytes;
        m_length = other.m_length;
        m_capacity = other.m_capacity;
        other.m_bytes = nullptr;
        other.m_length = other.m_capacity = 0;
    }
    return *this;
}

ZQ_TDataBlock& ZQ_TDataBlock::Assign(const ZQ_TDataBlock& other) {
    if (this == &other) {
        return *this;
    }
    // The buffer only ever grows here; a larger one already present is kept for later use.
    if (m_capacity < other.m_capacity) {
        m_bytes = static_cast<ZQ_TUInt8*>(ZQ_Realloc(m_bytes, other.m_capacity));
        m_capacity = other.m_capacity;
    }
    m_length = other.m_length;
    if (m_length != 0) {
        std::memcpy(m_bytes, other.m_bytes, m_length);
    }
    return *this;
}

bool ZQ_TDataBlock::IsEqual(const ZQ_TDataBlock& other) const {
    return m_length == other.m_length &&
           (m_length == 0 || std::memcmp(m_bytes, other.m_bytes, m_length) == 0);
}

// Hands the memory to the caller, who must return it with ZQ_Free. The result is null if nothing
// was allocated.
ZQ_TUInt8* ZQ_TDataBlock::Release() {
    ZQ_TUInt8* bytes = m_bytes;
    m_bytes = nullptr;
    m_length = m_capacity = 0;
    return bytes;
}

void ZQ_TDataBlock::Reserve(ZQ_TUInt64 capacity) {
    // This is the largest multiple of 1024 that fits in 32 bits, so the cast to m_capacity below
    // cannot lose anything.
    if (capacity > 0xFFFFFC00ULL) {
        ZQ_Raise<ZQ_EOutOfMemory>(kZQ_SourceTDataBlock, __LINE__);
    }
    m_bytes = static_cast<ZQ_TUInt8*>(ZQ_Realloc(m_bytes, capacity));
    m_capacity = static_cast<ZQ_TUInt32>(capacity);
}

// The capacity must already cover the new length, as no memory is allocated here. A smaller length
// has no effect.
void ZQ_TDataBlock::Extend(ZQ_TUInt64 length) {
    // The bytes no one wrote between the old and the new length are zero, never stale memory.
    if (length > m_length) {
        std::memset(m_bytes + m_length, 0, length - m_length);
        m_length = static_cast<ZQ_TUInt32>(length);
    }
}

ZQ_TUInt8* ZQ_TDataBlock::At(ZQ_TUInt32 index) {
    if (index >= m_capacity) {
        // Adding 1024 before masking rounds index + 1 up in one step: index 1023 gives 1024, and
        // index 1024 gives 2048.
        Reserve((static_cast<ZQ_TUInt64>(index) + 1024) & ~static_cast<ZQ_TUInt64>(1023));
    }
    Extend(static_cast<ZQ_TUInt64>(index) + 1);
    return m_bytes + index;
}

// The source must lie outside this block, since Reserve may move the bytes and memcpy does not
// allow overlap.
ZQ_TDataBlock& ZQ_TDataBlock::Write(ZQ_TUInt32 position, const void* source, ZQ_TUInt32 count) {
    const ZQ_TUInt64 end = static_cast<ZQ_TUInt64>(position) + count;
    if (m_capacity < end) {
        // Counting from the larger of length and position covers the end of the write, often with
        // room to spare: length 1000, position 900 and count 200 need 1100 bytes and reserve 2048.
        const ZQ_TUInt32 larger = m_length > position ? m_length : position;
        Reserve(ZQTDataBlockRoundUp(static_cast<ZQ_TUInt64>(count) + larger));
    }
    if (count == 0) {
        return *this;
    }
    Extend(position); // only the gap before the position is cleared
    std::memcpy(m_bytes + position, source, count);
    if (m_length < end) {
        m_length = static_cast<ZQ_TUInt32>(end);
    }
    return *this;
}

// An index equal to the length makes At grow the block by exactly one byte.
ZQ_TDataBlock& ZQ_TDataBlock::AppendByte(ZQ_TUInt8 byte) {
    *At(m_length) = byte;
    return *this;
}

// Never lengthens the block, and keeps the memory so that refilling it needs no new allocation.
ZQ_TDataBlock& ZQ_TDataBlock::Truncate(ZQ_TUInt32 length) {
    if (length < m_length) {
        m_length = length;
    }
    return *this;
}

// A null source turns this into a resize. From length 10, a count of 4 keeps the first 4 bytes,
// and a count of 20 keeps all 10 and adds 10 zeros.
ZQ_TDataBlock& ZQ_TDataBlock::SetBytes(const void* source, ZQ_TUInt32 count) {
    if (m_capacity < count) {
        Reserve(ZQTDataBlockRoundUp(count));
    }
    if (source != nullptr && count != 0) {
        std::memcpy(m_bytes, source, count);
        m_length = count;
    } else {
        // Without a source the bytes already in use stay; any beyond them are zero.
        if (count < m_length) {
            m_length = count;
        }
        Extend(count);
    }
    return *this;
}

void ZQ_TDataBlock::Pack(ZQ_IPacking& packer) const {
    // The length goes first because Unpack needs it to make room; an empty block consists of the
    // length alone.
    packer.Pack(m_length);
    if (m_length != 0) {
        packer.PackBytes(m_bytes, m_length);
    }
}

void ZQ_TDataBlock::Unpack(ZQ_IUnpacking& unpacker) {
    // The length is set to its new value only after all bytes have arrived, so an exception on the
    // way leaves an empty block, not a half-filled one.
    m_length = 0;
    ZQ_TUInt32 length = 0;
    unpacker.Unpack(length);
    if (length == 0) {
        return;
    }
    // A length from outside is checked against what the stream can deliver before any room is
    // made for it.
    unpacker.CheckAvailable(static_cast<ZQ_TUInt64>(length) + 5);
    if (m_capacity < length) {
        Reserve(ZQTDataBlockRoundUp(length));
    }
    unpacker.UnpackBytes(m_bytes, length, length);
    m_length = length;
}

ZQ_IPackable* ZQ_TDataBlock::Clone() const {
    return new ZQ_TDataBlock(*this);
}

bool ZQ_TDataBlock::IsEqual(const ZQ_IPackable* other) const {
    // Null, or an object that cannot be cast to this class, compares as unequal.
    const auto* block = other == nullptr
                            ? nullptr
                            : static_cast<const ZQ_TDataBlock*>(other->CastTo("ZQ_TDataBlock"));
    return block != nullptr && IsEqual(*block);
}

// Unlike Clone, this moves the content into the new object and leaves this block empty.
ZQ_IPackable* ZQ_TDataBlock::Duplicate() {
    auto* block = new ZQ_TDataBlock;
    block->TakeOver(*this);
    return block;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TDataBlock, ZQ_TObject, &ZQTDataBlockFactory, nullptr,
                       &ZQ_IPackable::StaticClassInfo, &ZQ_IHumanReadable::StaticClassInfo)

void* ZQ_TDataBlock::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TDataBlock")) {
        return const_cast<ZQ_TDataBlock*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    if (part == nullptr) {
        part = ZQ_IPackable::QueryPart(this, name);
    }
    return part != nullptr ? part : ZQ_IHumanReadable::QueryPart(this, name);
}

// A hex dump: two bytes a group of four digits and a space, a last single byte as two digits,
// eight groups a line.
void ZQ_TDataBlock::WriteBody(ZQ_THumanReadableStream& writer) const {
    static const char digits[] = "0123456789abcdef";
    char group[6];
    for (ZQ_TUInt32 i = 0; i < m_length; i += 2) {
        // Sixteen bytes make eight groups. The test for 0 avoids an empty first line.
        if (i != 0 && i % 16 == 0) {
            writer.Apply(HRNewLine);
        }
        group[0] = digits[m_bytes[i] >> 4];
        group[1] = digits[m_bytes[i] & 15];
        if (i + 1 < m_length) {
            group[2] = digits[m_bytes[i + 1] >> 4];
            group[3] = digits[m_bytes[i + 1] & 15];
            group[4] = ' ';
            group[5] = 0;
        } else {
            // An odd last byte ends the text after two digits, so nothing past m_length is read:
            // 01 ab ff comes out as "01ab ff".
            group[2] = 0;
        }
        writer.WriteText(group);
    }
}

// Replaces the content with hex digits read up to and including the closing brace. White space may
// separate bytes but not the two digits of one byte, so a single digit before the brace is a
// syntax error.
bool ZQ_TDataBlock::ReadBody(ZQ_THumanReadableStream& reader) {
    const auto digit = [&reader](ZQ_TUInt8 c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        reader.RaiseSyntaxError();
        return 0;
    };
    Truncate(0);
    for (;;) {
        reader.SkipWhiteSpace();
        const ZQ_TUInt8 high = reader.Read();
        if (high == '}') {
            return true;
        }
        const int first = digit(high);
        // The first digit is the high half: "4a" gives 4 * 16 + 10 = 74.
        AppendByte(static_cast<ZQ_TUInt8>(first * 16 + digit(reader.Read())));
    }
}
