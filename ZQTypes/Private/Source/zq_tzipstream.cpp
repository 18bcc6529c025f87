#include "ZQTypes/zq_tzipstream.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_memalloc.h"

#include <zlib.h>

#include <cstring>

namespace {

ZQ_TObject* ZQTZipStreamFactory() {
    return new ZQ_TZipStream;
}

ZQ_TUInt32 ZQTZipStreamAtLeast(ZQ_TUInt32 size) {
    return size < ZQ_TZipStream::kMinimumBufferSize ? ZQ_TZipStream::kMinimumBufferSize : size;
}

[[noreturn]] void ZQTZipStreamEndOfFile(ZQ_TUInt32 line) {
    ZQ_Raise<ZQ_EStreamEndReached>(ZQ_TString("End of file"), kZQ_SourceTZipStream, line);
}

// inflate's failures as the foundation's exceptions, with zlib's own text.
[[noreturn]] void ZQTZipStreamRaise(int result, const z_stream& inflater) {
    const ZQ_TString message(inflater.msg != nullptr ? inflater.msg : "");
    switch (result) {
    case Z_DATA_ERROR:
        ZQ_Raise<ZQ_EZipDataIntegrityError>(message, kZQ_SourceTZipStream, __LINE__);
    case Z_NEED_DICT:
        ZQ_Raise<ZQ_EZipNeedsPresetDictionary>(message, kZQ_SourceTZipStream, __LINE__);
    case Z_MEM_ERROR:
        ZQ_Raise<ZQ_EZipMemoryError>(message, kZQ_SourceTZipStream, __LINE__);
    default:
        ZQ_Raise<ZQ_EZipIOError>(message, kZQ_SourceTZipStream, __LINE__);
    }
}

ZQ_TUInt8* ZQTZipStreamCopy(const ZQ_TUInt8* source, ZQ_TUInt32 size) {
    if (source == nullptr) {
        return nullptr;
    }
    auto* copy = static_cast<ZQ_TUInt8*>(ZQ_Malloc(size));
    std::memcpy(copy, source, size);
    return copy;
}

} // namespace

ZQ_TZipStream::ZQ_TZipStream(ZQ_IStream* stream, ZQ_TUInt32 readBufferSize,
                             ZQ_TUInt32 writeBufferSize)
    : m_readBufferSize(ZQTZipStreamAtLeast(readBufferSize)),
      m_writeBufferSize(ZQTZipStreamAtLeast(writeBufferSize)) {
    Attach(stream);
}

ZQ_TZipStream::~ZQ_TZipStream() {
    if (m_stream != nullptr) {
        // A destructor cannot report: what the bound stream raises here is dropped.
        try {
            Compress(true);
            m_stream->Flush();
        } catch (...) {
        }
    }
    FreeBuffers();
    if (m_inflater != nullptr) {
        inflateEnd(m_inflater);
        delete m_inflater;
    }
    if (m_deflater != nullptr) {
        deflateEnd(m_deflater);
        delete m_deflater;
    }
}

void ZQ_TZipStream::FreeBuffers() {
    ZQ_Free(m_compressedInput);
    ZQ_Free(m_decompressed);
    ZQ_Free(m_compressedOutput);
    ZQ_Free(m_pending);
    m_compressedInput = m_decompressed = m_compressedOutput = m_pending = nullptr;
}

void ZQ_TZipStream::ResetZlib() {
    if (m_inflater != nullptr) {
        inflateReset(m_inflater);
        m_inflater->avail_in = 0;
    }
    m_inflateEnded = false;
    if (m_deflater != nullptr) {
        deflateReset(m_deflater);
    }
    m_deflating = false;
}

ZQ_TZipStream& ZQ_TZipStream::operator=(const ZQ_TZipStream& other) {
    if (this == &other) {
        return *this;
    }
    if (m_stream != nullptr) {
        Finish();
        ResetZlib();
    }
    FreeBuffers();
    m_stream = other.m_stream;
    m_readBufferSize = other.m_readBufferSize;
    m_writeBufferSize = other.m_writeBufferSize;
    m_compressedInput = ZQTZipStreamCopy(other.m_compressedInput, m_readBufferSize);
    m_decompressed = ZQTZipStreamCopy(other.m_decompressed, m_readBufferSize);
    m_compressedOutput = ZQTZipStreamCopy(other.m_compressedOutput, m_writeBufferSize);
    m_pending = ZQTZipStreamCopy(other.m_pending, m_writeBufferSize);
    m_decompressedCount = other.m_decompressedCount;
    m_pendingCount = other.m_pendingCount;
    m_readPosition = other.m_readPosition;
    m_writePosition = other.m_writePosition;
    m_inflateLimit = other.m_inflateLimit;
    m_inflated = other.m_inflated;
    m_inflateEnded = false;
    return *this;
}

ZQ_TZipStream& ZQ_TZipStream::Attach(ZQ_IStream* stream) {
    if (m_stream != nullptr) {
        Finish();
        ResetZlib();
    }
    m_stream = stream;
    m_decompressedCount = m_pendingCount = m_readPosition = m_writePosition = 0;
    m_inflated = 0;
    return *this;
}

ZQ_TZipStream& ZQ_TZipStream::SetInflateLimit(ZQ_TUInt64 limit) {
    m_inflateLimit = limit;
    return *this;
}

ZQ_IStream& ZQ_TZipStream::Bound() const {
    if (m_stream == nullptr) {
        ZQ_Raise<ZQ_EStreamIsNotBound>(kZQ_SourceTZipStream, __LINE__);
    }
    return *m_stream;
}

bool ZQ_TZipStream::Finish() {
    ZQ_IStream& stream = Bound();
    Compress(true);
    return stream.Flush();
}

void ZQ_TZipStream::Compress(bool finish) {
    ZQ_IStream& stream = Bound();
    if (m_pendingCount == 0 && (!finish || !m_deflating)) {
        return;
    }
    if (m_deflater == nullptr) {
        auto* deflater = new z_stream();
        deflateInit2_(deflater, -1, 8, 31, 8, 0, ZLIB_VERSION, static_cast<int>(sizeof(z_stream)));
        m_deflater = deflater;
    }
    if (m_compressedOutput == nullptr) {
        m_compressedOutput = static_cast<ZQ_TUInt8*>(ZQ_Malloc(m_writeBufferSize));
    }
    m_deflater->next_in = m_pending;
    m_deflater->avail_in = m_pendingCount;
    m_deflating = true;
    do {
        m_deflater->next_out = m_compressedOutput;
        m_deflater->avail_out = m_writeBufferSize;
        deflate(m_deflater, finish ? Z_FINISH : Z_NO_FLUSH);
        stream.Write(m_compressedOutput, m_writeBufferSize - m_deflater->avail_out);
    } while (m_deflater->avail_out == 0);
    m_pendingCount = m_writePosition = 0;
    if (finish) {
        // The member is complete: what is written next starts a new one.
        deflateReset(m_deflater);
        m_deflating = false;
    }
}

void ZQ_TZipStream::Decompress() {
    m_readPosition = 0;
    m_decompressedCount = 0;
    if (m_decompressed == nullptr) {
        m_decompressed = static_cast<ZQ_TUInt8*>(ZQ_Malloc(m_readBufferSize));
    }
    m_decompressedCount = Inflate(m_decompressed, m_readBufferSize);
}

ZQ_TUInt32 ZQ_TZipStream::Inflate(ZQ_TUInt8* out, ZQ_TUInt32 room) {
    ZQ_IStream& stream = Bound();
    if (m_inflater == nullptr) {
        auto* inflater = new z_stream();
        inflateInit2_(inflater, 47, ZLIB_VERSION, static_cast<int>(sizeof(z_stream)));
        m_inflater = inflater;
    }
    if (m_compressedInput == nullptr) {
        m_compressedInput = static_cast<ZQ_TUInt8*>(ZQ_Malloc(m_readBufferSize));
    }
    if (m_inflateEnded) {
        // Bytes after the compressed stream are left to the bound stream's next reader.
        ZQTZipStreamEndOfFile(__LINE__);
    }
    for (;;) {
        if (m_inflater->avail_in == 0) {
            const ZQ_TUInt32 count = stream.Read(m_compressedInput, 1, m_readBufferSize);
            if (count == 0) {
                ZQTZipStreamEndOfFile(__LINE__);
            }
            m_inflater->next_in = m_compressedInput;
            m_inflater->avail_in = count;
        }
        m_inflater->next_out = out;
        m_inflater->avail_out = room;
        const int result = inflate(m_inflater, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) {
            ZQTZipStreamRaise(result, *m_inflater);
        }
        const ZQ_TUInt32 produced = room - m_inflater->avail_out;
        m_inflateEnded = result == Z_STREAM_END;
        m_inflated += produced;
        if (m_inflateLimit != 0 && m_inflated > m_inflateLimit) {
            ZQ_Raise<ZQ_EZipIOError>(ZQ_TString("inflated data exceeds the limit"),
                                     kZQ_SourceTZipStream, __LINE__);
        }
        if (produced != 0) {
            return produced;
        }
        // Input consumed without output (a header that came alone): read on while the
        // compressed stream goes on; after its end nothing more comes.
        if (result == Z_STREAM_END || m_inflater->avail_in != 0) {
            ZQTZipStreamEndOfFile(__LINE__);
        }
    }
}

bool ZQ_TZipStream::Close() {
    ZQ_IStream& stream = Bound();
    Compress(true);
    return stream.Flush() && stream.Close();
}

bool ZQ_TZipStream::Flush() {
    ZQ_IStream& stream = Bound();
    Compress(false);
    return stream.Flush();
}

bool ZQ_TZipStream::IsReadable() const {
    return m_stream != nullptr && m_stream->IsReadable();
}

bool ZQ_TZipStream::IsWritable() const {
    return m_stream != nullptr && m_stream->IsWritable();
}

ZQ_TUInt32 ZQ_TZipStream::Available() {
    Bound();
    ZQ_RaiseStreamIsNotSeekable(__LINE__);
}

ZQ_TUInt32 ZQ_TZipStream::Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) {
    Bound();
    if (minimum == 0) {
        return 0;
    }
    auto* out = static_cast<ZQ_TUInt8*>(buffer);
    ZQ_TUInt32 delivered = 0;
    for (;;) {
        ZQ_TUInt32 take = m_decompressedCount - m_readPosition;
        if (take > maximum - delivered) {
            take = maximum - delivered;
        }
        if (take != 0) {
            std::memcpy(out + delivered, m_decompressed + m_readPosition, take);
        }
        m_readPosition += take;
        delivered += take;
        if (delivered >= minimum) {
            return delivered;
        }
        Decompress();
    }
}

ZQ_IStream& ZQ_TZipStream::Read(void* buffer, ZQ_TUInt32 count) {
    Bound();
    auto* out = static_cast<ZQ_TUInt8*>(buffer);
    while (count != 0) {
        const ZQ_TUInt32 waiting = m_decompressedCount - m_readPosition;
        if (waiting >= count) {
            std::memcpy(out, m_decompressed + m_readPosition, count);
            m_readPosition += count;
            break;
        }
        if (waiting != 0) {
            std::memcpy(out, m_decompressed + m_readPosition, waiting);
        }
        out += waiting;
        count -= waiting;
        m_readPosition += waiting;
        // A large rest is inflated straight into the caller's buffer, without a copy.
        while (count >= m_readBufferSize) {
            m_readPosition = m_decompressedCount = 0;
            const ZQ_TUInt32 produced = Inflate(out, count);
            out += produced;
            count -= produced;
        }
        if (count != 0) {
            Decompress();
        }
    }
    return *this;
}

ZQ_TUInt8 ZQ_TZipStream::Read() {
    Bound();
    if (m_readPosition >= m_decompressedCount) {
        Decompress();
    }
    return m_decompressed[m_readPosition++];
}

bool ZQ_TZipStream::Skip(ZQ_TUInt32 count) {
    Bound();
    if (m_decompressedCount - m_readPosition < count) {
        return false;
    }
    m_readPosition += count;
    return true;
}

ZQ_IStream& ZQ_TZipStream::Write(const void* bytes, ZQ_TUInt32 count) {
    Bound();
    if (m_pending == nullptr) {
        m_pending = static_cast<ZQ_TUInt8*>(ZQ_Malloc(m_writeBufferSize));
    }
    const auto* in = static_cast<const ZQ_TUInt8*>(bytes);
    while (count != 0) {
        const ZQ_TUInt32 room = m_writeBufferSize - m_writePosition;
        if (count <= room) {
            std::memcpy(m_pending + m_writePosition, in, count);
            m_writePosition += count;
            if (m_pendingCount < m_writePosition) {
                m_pendingCount = m_writePosition;
            }
            break;
        }
        std::memcpy(m_pending + m_writePosition, in, room);
        m_writePosition = m_pendingCount = m_writeBufferSize;
        in += room;
        count -= room;
        Flush();
    }
    return *this;
}

ZQ_IStream& ZQ_TZipStream::Write(ZQ_TUInt8 byte) {
    Bound();
    if (m_pending == nullptr) {
        m_pending = static_cast<ZQ_TUInt8*>(ZQ_Malloc(m_writeBufferSize));
    }
    if (m_writePosition >= m_writeBufferSize) {
        Flush();
    }
    m_pending[m_writePosition++] = byte;
    if (m_pendingCount < m_writePosition) {
        m_pendingCount = m_writePosition;
    }
    return *this;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TZipStream, ZQ_TObject, &ZQTZipStreamFactory, nullptr,
                       &ZQ_IStream::StaticClassInfo)

void* ZQ_TZipStream::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TZipStream")) {
        return const_cast<ZQ_TZipStream*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IStream::QueryPart(this, name);
}
