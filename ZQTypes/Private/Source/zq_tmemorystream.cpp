/*
 * Implements a byte stream over one memory block, with a single position shared by reading,
 * writing and Seek. The block may belong to the stream or to a caller, and m_ownsBuffer decides
 * whether Release frees it. Room for writing comes from Grow, which reserves bytes from the
 * position on, sets the size to their end and may replace the block, so pointers from GetPointer
 * and GetPointerForWrite hold only until then.
 */
#include "ZQTypes/zq_tmemorystream.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_memalloc.h"

#include <cstring>

namespace {

[[noreturn]] void ZQTMemoryStreamEnd(ZQ_TUInt32 line) {
    ZQ_Raise<ZQ_EStreamEndReached>(kZQ_SourceTMemoryStream, line);
}

ZQ_TObject* ZQTMemoryStreamFactory() {
    return new ZQ_TMemoryStream;
}

} // namespace

ZQ_TMemoryStream::ZQ_TMemoryStream(void* buffer, ZQ_TUInt32 capacity, ZQ_TUInt32 size,
                                   ZQ_TMemoryStreamGrowHandler growHandler) {
    Attach(buffer, capacity, size, growHandler);
}

ZQ_TMemoryStream::~ZQ_TMemoryStream() {
    Release();
}

// Leaves size, capacity, position and the ownership flag as they are, so a caller that goes on
// using the stream has to set them afterwards, as Attach and Clear do.
void ZQ_TMemoryStream::Release() {
    if (m_ownsBuffer != 0) {
        ZQ_Free(m_buffer);
    }
    ZQ_Free(m_marks);
    m_buffer = nullptr;
    m_marks = nullptr;
}

ZQ_TMemoryStream& ZQ_TMemoryStream::CopyFrom(const ZQ_TMemoryStream& other) {
    if (this == &other) {
        return *this;
    }
    // The whole capacity is copied, not just the size, and the old buffer is released only once
    // the copies exist. The result owns its buffer even if the other stream only borrowed one.
    auto* buffer =
        static_cast<ZQ_TUInt8*>(other.m_capacity == 0 ? nullptr : ZQ_Malloc(other.m_capacity));
    ZQ_TUInt32* marks = nullptr;
    if (other.m_marks != nullptr) {
        marks = static_cast<ZQ_TUInt32*>(ZQ_Malloc(256 * sizeof(ZQ_TUInt32)));
        std::memcpy(marks, other.m_marks, 256 * sizeof(ZQ_TUInt32));
    }
    if (buffer != nullptr) {
        std::memcpy(buffer, other.m_buffer, other.m_capacity);
    }
    Release();
    m_buffer = buffer;
    m_marks = marks;
    m_position = other.m_position;
    m_size = other.m_size;
    m_capacity = other.m_capacity;
    m_ownsBuffer = 1;
    m_isGrowable = 0;
    m_growHandler = nullptr;
    return *this;
}

ZQ_TMemoryStream& ZQ_TMemoryStream::AssignFrom(const ZQ_TMemoryStream& other) {
    if (this == &other) {
        return *this;
    }
    // An owned buffer is copied, as two owners would free it twice; a borrowed one is shared, so
    // both streams then work on the same bytes. CopyFrom resets the growth settings, hence they
    // are set again after both branches.
    if (other.m_ownsBuffer != 0) {
        CopyFrom(other);
    } else {
        ZQ_TUInt32* marks = nullptr;
        if (other.m_marks != nullptr) {
            marks = static_cast<ZQ_TUInt32*>(ZQ_Malloc(256 * sizeof(ZQ_TUInt32)));
            std::memcpy(marks, other.m_marks, 256 * sizeof(ZQ_TUInt32));
        }
        Release();
        m_buffer = other.m_buffer;
        m_marks = marks;
        m_position = other.m_position;
        m_size = other.m_size;
        m_capacity = other.m_capacity;
    }
    m_ownsBuffer = other.m_ownsBuffer;
    m_isGrowable = other.m_isGrowable;
    m_growHandler = other.m_growHandler;
    return *this;
}

ZQ_TMemoryStream& ZQ_TMemoryStream::Attach(void* buffer, ZQ_TUInt32 capacity, ZQ_TUInt32 size,
                                           ZQ_TMemoryStreamGrowHandler growHandler) {
    Release();
    m_buffer = static_cast<ZQ_TUInt8*>(buffer);
    m_capacity = buffer == nullptr ? 0 : capacity;
    // A size above the capacity is cut: 100 with a capacity of 64 gives 64, and a null buffer
    // gives 0.
    m_size = size < m_capacity ? size : m_capacity;
    m_position = 0;
    m_ownsBuffer = 0;
    m_isGrowable = 0;
    m_growHandler = growHandler;
    return *this;
}

const ZQ_TUInt8* ZQ_TMemoryStream::GetPointer(ZQ_TUInt32 index) const {
    if (index >= m_size) {
        ZQTMemoryStreamEnd(__LINE__);
    }
    return m_buffer + index;
}

ZQ_TUInt8* ZQ_TMemoryStream::GetPointerForWrite(ZQ_TUInt32 index) {
    if (index >= m_size) {
        const ZQ_TUInt32 position = m_position;
        if (index < position) {
            // The position lies beyond the data: the size becomes index + 1 from there.
            m_position = index;
            Grow(1);
            m_position = position;
        } else {
            // Grow counts from the position, so index 9 at position 4 asks for 6 bytes and the
            // size becomes 10.
            Grow(index - position + 1);
        }
    }
    return m_buffer + index;
}

ZQ_TMemoryStream& ZQ_TMemoryStream::Clear() {
    Release();
    // Marked as owned although the buffer is null, so the next Grow takes the reallocating branch
    // and the stream can grow from nothing.
    m_ownsBuffer = 1;
    m_isGrowable = 0;
    m_position = m_size = m_capacity = 0;
    m_growHandler = nullptr;
    return *this;
}

ZQ_TMemoryStream& ZQ_TMemoryStream::SetSize(ZQ_TUInt32 size) {
    if (m_capacity < size) {
        const ZQ_TUInt32 position = m_position;
        // A position past the requested size would make the subtraction below wrap around, so
        // growth is then counted from 0.
        if (size < position) {
            m_position = 0;
        }
        Grow(size - m_position);
        m_position = position;
    }
    m_size = size;
    if (m_position > size) {
        m_position = size;
    }
    return *this;
}

ZQ_TMemoryStream& ZQ_TMemoryStream::SetGrowable(bool growable) {
    m_isGrowable = growable ? 1 : 0;
    return *this;
}

ZQ_TMemoryStream& ZQ_TMemoryStream::Grow(ZQ_TUInt32 count) {
    // Added in 64 bits, so that a sum past the 32-bit range is seen instead of wrapping.
    const ZQ_TUInt64 end = static_cast<ZQ_TUInt64>(m_position) + count;
    if (end > 0xFFFFFFFFULL) {
        ZQ_Raise<ZQ_EOutOfMemory>(kZQ_SourceTMemoryStream, __LINE__);
    }
    if (end > m_capacity) {
        // Doubles the needed end and rounds up to a multiple of 1024: an end of 600 gives 1200,
        // then 2048. When that no longer fits in 32 bits, as at 0x80000000, exactly end bytes are
        // requested.
        ZQ_TUInt64 wanted = (2 * end + 1023) & ~static_cast<ZQ_TUInt64>(1023);
        if (wanted > 0xFFFFFFFFULL) {
            wanted = end;
        }
        auto capacity = static_cast<ZQ_TUInt32>(wanted);
        ZQ_TUInt8* buffer = nullptr;
        if (m_ownsBuffer != 0) {
            buffer = static_cast<ZQ_TUInt8*>(ZQ_Realloc(m_buffer, capacity));
        } else if (m_isGrowable != 0) {
            // The borrowed block is left to its owner and not freed; from here on the stream owns
            // its copy.
            buffer = static_cast<ZQ_TUInt8*>(ZQ_Malloc(capacity));
            if (m_size != 0) {
                std::memcpy(buffer, m_buffer, m_size);
            }
            m_ownsBuffer = 1;
        } else if (m_growHandler != nullptr) {
            const ZQ_TUInt32 old = m_capacity;
            // m_capacity holds the wanted value during the call and is read again after it, so the
            // handler can settle on another that still reaches end. Nothing is copied here, so the
            // handler's block must already hold the data.
            m_capacity = capacity;
            buffer = static_cast<ZQ_TUInt8*>(m_growHandler(*this, m_capacity));
            if (buffer == nullptr || m_capacity < end) {
                m_capacity = old;
                ZQ_Raise<ZQ_EOutOfMemory>(kZQ_SourceTMemoryStream, __LINE__);
            }
            capacity = m_capacity;
        } else {
            ZQTMemoryStreamEnd(__LINE__);
        }
        m_buffer = buffer;
        m_capacity = capacity;
    }
    // Bytes between the data's end and a position sought beyond it are zero.
    if (m_position > m_size) {
        std::memset(m_buffer + m_size, 0, m_position - m_size);
    }
    m_size = static_cast<ZQ_TUInt32>(end);
    return *this;
}

ZQ_TUInt32 ZQ_TMemoryStream::Available() {
    return m_position >= m_size ? 0 : m_size - m_position;
}

ZQ_TUInt32 ZQ_TMemoryStream::Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) {
    const ZQ_TUInt32 available = Available();
    if (available < minimum) {
        ZQTMemoryStreamEnd(__LINE__);
    }
    // With 10 bytes left, a minimum of 4 and a maximum of 16, this reads 10; a minimum of 11 has
    // already raised, with the position unmoved.
    const ZQ_TUInt32 count = maximum < available ? maximum : available;
    if (count != 0) {
        std::memcpy(buffer, m_buffer + m_position, count);
    }
    m_position += count;
    return count;
}

ZQ_IStream& ZQ_TMemoryStream::Read(void* buffer, ZQ_TUInt32 count) {
    if (Available() < count) {
        ZQTMemoryStreamEnd(__LINE__);
    }
    if (count != 0) {
        std::memcpy(buffer, m_buffer + m_position, count);
    }
    m_position += count;
    return *this;
}

ZQ_TUInt8 ZQ_TMemoryStream::Read() {
    if (m_position >= m_size) {
        ZQTMemoryStreamEnd(__LINE__);
    }
    return m_buffer[m_position++];
}

bool ZQ_TMemoryStream::Skip(ZQ_TUInt32 count) {
    // Too few bytes give false here, not an exception, and the position stays.
    if (Available() < count) {
        return false;
    }
    m_position += count;
    return true;
}

ZQ_IStream& ZQ_TMemoryStream::Write(const void* bytes, ZQ_TUInt32 count) {
    Grow(count);
    if (count != 0) {
        std::memcpy(m_buffer + m_position, bytes, count);
    }
    m_position += count;
    return *this;
}

ZQ_IStream& ZQ_TMemoryStream::Write(ZQ_TUInt8 byte) {
    Grow(1);
    m_buffer[m_position++] = byte;
    return *this;
}

ZQ_IStream& ZQ_TMemoryStream::SetMark(ZQ_TUInt8 id) {
    if (m_marks == nullptr) {
        // The table starts zeroed, so an id not set yet leads GotoMark to position 0, as a cleared
        // one does.
        m_marks = static_cast<ZQ_TUInt32*>(ZQ_Calloc(256, sizeof(ZQ_TUInt32)));
    }
    m_marks[id] = m_position;
    return *this;
}

ZQ_IStream& ZQ_TMemoryStream::ClearMark(ZQ_TUInt8 id) {
    if (m_marks == nullptr) {
        ZQ_Raise<ZQ_EIllegalStreamMark>(kZQ_SourceTMemoryStream, __LINE__);
    }
    m_marks[id] = 0;
    return *this;
}

ZQ_IStream& ZQ_TMemoryStream::GotoMark(ZQ_TUInt8 id) {
    if (m_marks == nullptr) {
        ZQ_Raise<ZQ_EIllegalStreamMark>(kZQ_SourceTMemoryStream, __LINE__);
    }
    Seek(m_marks[id]);
    return *this;
}

ZQ_TUInt32 ZQ_TMemoryStream::Seek(ZQ_TUInt32 position) {
    const ZQ_TUInt32 previous = m_position;
    // The position may go past the size: reads then find no data, and a write fills the gap with
    // zeros.
    m_position = position;
    return previous;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TMemoryStream, ZQ_TObject, &ZQTMemoryStreamFactory, nullptr,
                       &ZQ_IStream::StaticClassInfo)

void* ZQ_TMemoryStream::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TMemoryStream")) {
        return const_cast<ZQ_TMemoryStream*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IStream::QueryPart(this, name);
}
