/*
 * Collects small reads and writes into two separate buffers in front of another stream, which it
 * uses but never deletes. Each side keeps a base, the offset in the stream below where its buffer
 * starts, and a position inside the buffer. Reads drain the read buffer and call Refill when it
 * runs dry; writes gather until there is no more room, and Flush then hands them down. Bind must
 * supply a stream before any transfer, or ZQ_EStreamIsNotBound is raised. Seek brings both sides
 * back to one common offset.
 */
#include "ZQTypes/zq_tbufferedstream.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_memalloc.h"

#include <cstring>

namespace {

ZQ_TObject* ZQTBufferedStreamFactory() {
    return new ZQ_TBufferedStream;
}

ZQ_TUInt8* ZQTBufferedStreamCopy(const void* source, ZQ_TUInt32 size) {
    // Buffers are allocated on first use, so a missing one stays missing in the copy and is
    // created when needed.
    if (source == nullptr) {
        return nullptr;
    }
    auto* copy = static_cast<ZQ_TUInt8*>(ZQ_Malloc(size));
    std::memcpy(copy, source, size);
    return copy;
}

} // namespace

ZQ_TBufferedStream::~ZQ_TBufferedStream() {
    // The stream below must still exist at this point, because pending bytes are written to it.
    // Without a bound stream Flush would raise.
    if (m_stream != nullptr) {
        // A destructor cannot report a failure of the stream below.
        try {
            Flush();
        } catch (...) {
        }
    }
    FreeAll();
}

void ZQ_TBufferedStream::FreeAll() {
    ZQ_Free(m_readBuffer);
    ZQ_Free(m_writeBuffer);
    ZQ_Free(m_marks);
    m_readBuffer = m_writeBuffer = nullptr;
    m_marks = nullptr;
}

ZQ_TBufferedStream& ZQ_TBufferedStream::Assign(const ZQ_TBufferedStream& other) {
    if (this == &other) {
        return *this;
    }
    if (m_stream != nullptr) {
        // Pending bytes belong to the stream bound so far, so they must leave before m_stream is
        // replaced.
        Flush();
    }
    FreeAll();
    m_stream = other.m_stream;
    // The sizes have to be taken over before the buffers, as they tell how many bytes to copy.
    m_readSize = other.m_readSize;
    m_writeSize = other.m_writeSize;
    m_readBuffer = ZQTBufferedStreamCopy(other.m_readBuffer, m_readSize);
    m_writeBuffer = ZQTBufferedStreamCopy(other.m_writeBuffer, m_writeSize);
    m_marks = reinterpret_cast<ZQ_TUInt32*>(
        ZQTBufferedStreamCopy(other.m_marks, 256 * sizeof(ZQ_TUInt32)));
    m_readFill = other.m_readFill;
    m_writeCount = other.m_writeCount;
    m_readPosition = other.m_readPosition;
    m_writePosition = other.m_writePosition;
    m_readBase = other.m_readBase;
    m_writeBase = other.m_writeBase;
    return *this;
}

ZQ_TBufferedStream& ZQ_TBufferedStream::Bind(ZQ_IStream* stream) {
    if (m_stream != nullptr) {
        Flush();
    }
    m_stream = stream;
    m_readFill = m_writeCount = m_readPosition = m_writePosition = 0;
    // Offsets count from where the new stream stands now, or from 0 if it cannot seek. Buffers
    // already allocated are kept and reused.
    m_readBase = m_writeBase = stream != nullptr && stream->IsSeekable() ? stream->Tell() : 0;
    return *this;
}

ZQ_IStream& ZQ_TBufferedStream::Below() const {
    if (m_stream == nullptr) {
        ZQ_Raise<ZQ_EStreamIsNotBound>(kZQ_SourceTBufferedStream, __LINE__);
    }
    return *m_stream;
}

void ZQ_TBufferedStream::CheckMarkable() const {
    Below();
    if (!IsMarkable()) {
        ZQ_Raise<ZQ_EStreamIsNotMarkable>(kZQ_SourceTBufferedStream, __LINE__);
    }
}

void ZQ_TBufferedStream::CheckSeekable() const {
    Below();
    if (!IsSeekable()) {
        ZQ_Raise<ZQ_EStreamIsNotSeekable>(kZQ_SourceTBufferedStream, __LINE__);
    }
}

// Call this only when all buffered bytes are consumed, because it discards the buffer. The base
// moves on by the old fill: base 0 with a fill of 512 becomes 512.
void ZQ_TBufferedStream::Refill() {
    ZQ_IStream& below = Below();
    m_readBase += m_readFill;
    if (m_readBuffer == nullptr) {
        m_readBuffer = static_cast<ZQ_TUInt8*>(ZQ_Malloc(m_readSize));
    }
    m_readPosition = 0;
    // Emptied before the read, so that if the stream below raises, no stale bytes are delivered
    // and a second attempt does not advance the base again.
    m_readFill = 0;
    // Asking for at least one byte leaves it to the stream below to report its end; a short but
    // non-empty read is fine.
    m_readFill = below.Read(m_readBuffer, 1, m_readSize);
}

bool ZQ_TBufferedStream::Flush() {
    ZQ_IStream& below = Below();
    if (m_writeCount != 0) {
        // The counters are reset only after this succeeds, so the bytes stay pending if the stream
        // below raises.
        below.Write(m_writeBuffer, m_writeCount);
        if (below.IsSeekable()) {
            below.Seek(m_writeBase + m_writePosition);
        }
        // With a base of 100 and 20 bytes pending, the new base is 120, the same offset the seek
        // above uses.
        m_writeBase += m_writePosition;
        m_writePosition = m_writeCount = 0;
    }
    return below.Flush();
}

bool ZQ_TBufferedStream::Close() {
    ZQ_IStream& below = Below();
    const bool flushed = Flush();
    // Close comes first in the expression, so the stream below is closed even when the flush
    // reported false.
    return below.Close() && flushed;
}

bool ZQ_TBufferedStream::IsReadable() const {
    return m_stream != nullptr && m_stream->IsReadable();
}

bool ZQ_TBufferedStream::IsWritable() const {
    return m_stream != nullptr && m_stream->IsWritable();
}

bool ZQ_TBufferedStream::IsMarkable() const {
    return m_stream != nullptr && m_stream->IsSeekable();
}

bool ZQ_TBufferedStream::IsSeekable() const {
    return m_stream != nullptr && m_stream->IsSeekable();
}

ZQ_TUInt32 ZQ_TBufferedStream::Available() {
    // Bytes already fetched but not yet read are counted in; pending writes are not.
    return Below().Available() + (m_readFill - m_readPosition);
}

// Returns as soon as the minimum is met, without refilling just to reach the maximum. With 3 bytes
// buffered, a minimum of 5 and a maximum of 10, the 3 are copied and the buffer refilled; if 4
// arrive, the result is 7, and if 20 arrive, 7 of them are taken and the result is 10.
ZQ_TUInt32 ZQ_TBufferedStream::Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) {
    Below();
    if (minimum == 0) {
        return 0;
    }
    auto* out = static_cast<ZQ_TUInt8*>(buffer);
    ZQ_TUInt32 delivered = 0;
    for (;;) {
        const ZQ_TUInt32 waiting = m_readFill - m_readPosition;
        if (waiting >= maximum - delivered) {
            std::memcpy(out + delivered, m_readBuffer + m_readPosition, maximum - delivered);
            m_readPosition += maximum - delivered;
            return maximum;
        }
        if (waiting != 0) {
            std::memcpy(out + delivered, m_readBuffer + m_readPosition, waiting);
        }
        // Marks the buffer as used up, which Refill relies on.
        m_readPosition = m_readFill;
        delivered += waiting;
        if (delivered >= minimum) {
            return delivered;
        }
        Refill();
    }
}

ZQ_IStream& ZQ_TBufferedStream::Read(void* buffer, ZQ_TUInt32 count) {
    // With equal minimum and maximum, the call either delivers the full count or ends in an
    // exception from Refill.
    Read(buffer, count, count);
    return *this;
}

ZQ_TUInt8 ZQ_TBufferedStream::Read() {
    Below();
    if (m_readPosition >= m_readFill) {
        Refill();
    }
    return m_readBuffer[m_readPosition++];
}

bool ZQ_TBufferedStream::Skip(ZQ_TUInt32 count) {
    ZQ_IStream& below = Below();
    const ZQ_TUInt32 waiting = m_readFill - m_readPosition;
    if (count <= waiting) {
        m_readPosition += count;
        return true;
    }
    const ZQ_TUInt32 rest = count - waiting;
    const bool skipped = below.Skip(rest);
    // Example: base 0, fill 10, position 4 and a count of 20 leave 14 to skip below, so the base
    // becomes 24, which is the old offset 4 plus 20.
    m_readBase += m_readFill + rest;
    m_readFill = m_readPosition = 0;
    return skipped;
}

ZQ_IStream& ZQ_TBufferedStream::Write(ZQ_TUInt8 byte) {
    Below();
    if (m_writeBuffer == nullptr) {
        m_writeBuffer = static_cast<ZQ_TUInt8*>(ZQ_Malloc(m_writeSize));
    }
    // A full buffer is flushed only when the next byte arrives, so a buffer filled exactly stays
    // pending until then.
    if (m_writePosition >= m_writeSize) {
        Flush();
    }
    m_writeBuffer[m_writePosition++] = byte;
    if (m_writeCount < m_writePosition) {
        m_writeCount = m_writePosition;
    }
    return *this;
}

ZQ_IStream& ZQ_TBufferedStream::Write(const void* bytes, ZQ_TUInt32 count) {
    Below();
    if (m_writeBuffer == nullptr) {
        m_writeBuffer = static_cast<ZQ_TUInt8*>(ZQ_Malloc(m_writeSize));
    }
    const auto* in = static_cast<const ZQ_TUInt8*>(bytes);
    // Fills the buffer to the brim and flushes until the rest fits. With a size of 8, 5 bytes
    // pending and 12 to write, 3 go out with the first flush, 8 with the second, and 1 stays
    // buffered.
    while (count > m_writeSize - m_writePosition) {
        const ZQ_TUInt32 room = m_writeSize - m_writePosition;
        std::memcpy(m_writeBuffer + m_writePosition, in, room);
        m_writePosition = m_writeCount = m_writeSize;
        in += room;
        count -= room;
        Flush();
    }
    if (count != 0) {
        std::memcpy(m_writeBuffer + m_writePosition, in, count);
    }
    m_writePosition += count;
    if (m_writeCount < m_writePosition) {
        m_writeCount = m_writePosition;
    }
    return *this;
}

ZQ_IStream& ZQ_TBufferedStream::SetMark(ZQ_TUInt8 id) {
    CheckMarkable();
    if (m_marks == nullptr) {
        m_marks = static_cast<ZQ_TUInt32*>(ZQ_Calloc(256, sizeof(ZQ_TUInt32)));
    }
    m_marks[id] = Tell();
    return *this;
}

ZQ_IStream& ZQ_TBufferedStream::ClearMark(ZQ_TUInt8 id) {
    CheckMarkable();
    // Clearing without a table does nothing, whereas GotoMark raises in that case.
    if (m_marks != nullptr) {
        m_marks[id] = 0;
    }
    return *this;
}

ZQ_IStream& ZQ_TBufferedStream::GotoMark(ZQ_TUInt8 id) {
    CheckMarkable();
    if (m_marks == nullptr) {
        ZQ_Raise<ZQ_EIllegalStreamMark>(kZQ_SourceTBufferedStream, __LINE__);
    }
    Seek(m_marks[id]);
    return *this;
}

ZQ_TUInt32 ZQ_TBufferedStream::Tell() {
    CheckSeekable();
    if (m_readBase != 0 || m_readPosition != 0) {
        return m_readBase + m_readPosition;
    }
    return m_writeBase + m_writePosition;
}

ZQ_TUInt32 ZQ_TBufferedStream::Seek(ZQ_TUInt32 position) {
    CheckSeekable();
    const ZQ_TUInt32 previous = Tell();
    // Pending bytes must go down before the stream below moves, or they would land at the new
    // position.
    Flush();
    m_stream->Seek(position);
    m_readBase = m_writeBase = position;
    // Drops what was read ahead, since it belongs to the old offset. The buffers themselves stay
    // allocated.
    m_readFill = m_writeCount = m_readPosition = m_writePosition = 0;
    return previous;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TBufferedStream, ZQ_TObject, &ZQTBufferedStreamFactory, nullptr,
                       &ZQ_IStream::StaticClassInfo)

void* ZQ_TBufferedStream::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TBufferedStream")) {
        return const_cast<ZQ_TBufferedStream*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IStream::QueryPart(this, name);
}
