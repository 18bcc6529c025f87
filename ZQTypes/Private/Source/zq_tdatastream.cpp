#include "ZQTypes/zq_tdatastream.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_memalloc.h"
#include "ZQTypes/zq_tdatablock.h"
#include "ZQTypes/zq_tunknown.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

void ZQ_EnterPackIndex(ZQ_TUInt8 index, ZQ_TClassInfo* record);

namespace {

enum ZQTDataStreamTag : ZQ_TUInt8 {
    kZQTDataStreamNull = 0,
    kZQTDataStreamInt8 = 1,
    kZQTDataStreamInt16 = 2,
    kZQTDataStreamInt32 = 3,
    kZQTDataStreamInt64 = 4,
    kZQTDataStreamUInt8 = 5,
    kZQTDataStreamUInt16 = 6,
    kZQTDataStreamUInt32 = 7,
    kZQTDataStreamUInt64 = 8,
    kZQTDataStreamBool = 9,
    kZQTDataStreamChar = 10,
    kZQTDataStreamFloat = 11,
    kZQTDataStreamDouble = 12,
    kZQTDataStreamByName = 13,
    kZQTDataStreamSection = 14,
    kZQTDataStreamBytes = 15,
    kZQTDataStreamEnd = 255,
};

// The value widths of the tags 1 to 12.
constexpr ZQ_TUInt8 kZQTDataStreamWidths[13] = {0, 1, 2, 4, 8, 1, 2, 4, 8, 1, 1, 4, 8};

[[noreturn]] void ZQTDataStreamWrongType(ZQ_TUInt32 line) {
    ZQ_Raise<ZQ_EWrongPackedType>(kZQ_SourceTDataStream, line);
}
[[noreturn]] void ZQTDataStreamWrongSize(ZQ_TUInt32 line) {
    ZQ_Raise<ZQ_EWrongPacketSize>(kZQ_SourceTDataStream, line);
}

ZQ_TUInt32 ZQTDataStreamBigEndian32(const ZQ_TUInt8* bytes) {
    return (static_cast<ZQ_TUInt32>(bytes[0]) << 24) | (static_cast<ZQ_TUInt32>(bytes[1]) << 16) |
           (static_cast<ZQ_TUInt32>(bytes[2]) << 8) | bytes[3];
}

void ZQTDataStreamPut32(ZQ_TUInt8* bytes, ZQ_TUInt32 value) {
    bytes[0] = static_cast<ZQ_TUInt8>(value >> 24);
    bytes[1] = static_cast<ZQ_TUInt8>(value >> 16);
    bytes[2] = static_cast<ZQ_TUInt8>(value >> 8);
    bytes[3] = static_cast<ZQ_TUInt8>(value);
}

ZQ_TObject* ZQTDataStreamFactory() {
    return new ZQ_TDataStream;
}

// Owns a newly made object until it is handed out, so that none leaks when a read fails.
class ZQTDataStreamNewObject {
public:
    explicit ZQTDataStreamNewObject(ZQ_TObject* object) : m_object(object) {
        if (object == nullptr) {
            ZQ_Raise<ZQ_EIllegalCast>(kZQ_SourceTDataStream, __LINE__);
        }
        try {
            m_packable = static_cast<ZQ_IPackable*>(ZQ_TObject::CastTo(object, "ZQ_IPackable"));
        } catch (...) {
            delete object;
            throw;
        }
    }
    ZQTDataStreamNewObject(const ZQTDataStreamNewObject&) = delete;
    ZQTDataStreamNewObject& operator=(const ZQTDataStreamNewObject&) = delete;
    ~ZQTDataStreamNewObject() { delete m_object; }
    ZQ_IPackable& Packable() { return *m_packable; }
    ZQ_IPackable* Release() {
        m_object = nullptr;
        return m_packable;
    }

private:
    ZQ_TObject* m_object;
    ZQ_IPackable* m_packable = nullptr;
};

// A class name read from the stream, with a terminating zero; short names stay on the stack.
class ZQTDataStreamName {
public:
    explicit ZQTDataStreamName(ZQ_TUInt32 length) : m_length(length) {
        if (length >= sizeof(m_small)) {
            m_large.resize(static_cast<size_t>(length) + 1);
        }
        Data()[length] = 0;
    }
    char* Data() { return m_large.empty() ? m_small : m_large.data(); }
    ZQ_TUInt32 Length() const { return m_length; }

private:
    ZQ_TUInt32 m_length;
    char m_small[128];
    std::vector<char> m_large;
};

} // namespace

// Counts the nesting of objects and sections being read.
class ZQTDataStreamDepth {
public:
    explicit ZQTDataStreamDepth(ZQ_TDataStream& stream) : m_stream(stream) {
        if (stream.m_depth >= ZQ_TDataStream::kMaximumDepth) {
            ZQTDataStreamWrongType(__LINE__);
        }
        ++stream.m_depth;
    }
    ZQTDataStreamDepth(const ZQTDataStreamDepth&) = delete;
    ZQTDataStreamDepth& operator=(const ZQTDataStreamDepth&) = delete;
    ~ZQTDataStreamDepth() { --m_stream.m_depth; }

private:
    ZQ_TDataStream& m_stream;
};

ZQ_TDataStream::ZQ_TDataStream(ZQ_IStream* stream) {
    Attach(stream);
}

ZQ_TDataStream::~ZQ_TDataStream() {
    ZQ_Free(m_pushBackBytes);
}

ZQ_TUInt8 ZQ_TDataStream::RegisterPackIndex(ZQ_TUInt32 index, ZQ_TClassInfo* record) {
    const auto low = static_cast<ZQ_TUInt8>(index & 0xFF);
    ZQ_EnterPackIndex(low, record);
    return low;
}

ZQ_TDataStream& ZQ_TDataStream::Attach(ZQ_IStream* stream) {
    if (stream == static_cast<ZQ_IStream*>(this)) {
        return *this;
    }
    m_bound = stream;
    m_boundIsMemory = stream != nullptr && stream->CastTo("ZQ_TMemoryStream") != nullptr;
    m_pushBackCount = 0;
    m_recordedCount = 0;
    return *this;
}

ZQ_IStream& ZQ_TDataStream::Bound() const {
    if (m_bound == nullptr) {
        ZQ_Raise<ZQ_EStreamIsNotBound>(kZQ_SourceTDataStream, __LINE__);
    }
    return *m_bound;
}

void ZQ_TDataStream::PushBackByte(ZQ_TUInt8 byte) {
    if (m_pushBackCount == m_pushBackCapacity) {
        m_pushBackBytes =
            static_cast<ZQ_TUInt8*>(ZQ_Realloc(m_pushBackBytes, m_pushBackCapacity + 256ULL));
        m_pushBackCapacity += 256;
    }
    m_pushBackBytes[m_pushBackCount++] = byte;
}

ZQ_TDataStream& ZQ_TDataStream::PushBack(const void* bytes, ZQ_TUInt32 count) {
    const ZQ_TUInt64 wanted = static_cast<ZQ_TUInt64>(m_pushBackCount) + count;
    if (wanted > m_pushBackCapacity) {
        const ZQ_TUInt64 capacity = (wanted + 255) & ~static_cast<ZQ_TUInt64>(255);
        if (capacity > 0xFFFFFFFFULL) {
            ZQ_Raise<ZQ_EOutOfMemory>(kZQ_SourceTDataStream, __LINE__);
        }
        m_pushBackBytes = static_cast<ZQ_TUInt8*>(ZQ_Realloc(m_pushBackBytes, capacity));
        m_pushBackCapacity = static_cast<ZQ_TUInt32>(capacity);
    }
    const auto* source = static_cast<const ZQ_TUInt8*>(bytes);
    for (ZQ_TUInt32 i = count; i > 0; --i) {
        m_pushBackBytes[m_pushBackCount++] = source[i - 1];
    }
    if (m_recorder != nullptr) {
        m_recordedCount = m_recordedCount > count ? m_recordedCount - count : 0;
    }
    return *this;
}

ZQ_TDataStream& ZQ_TDataStream::PushBack(ZQ_TUInt8 byte) {
    PushBackByte(byte);
    if (m_recorder != nullptr && m_recordedCount != 0) {
        --m_recordedCount;
    }
    return *this;
}

void ZQ_TDataStream::Record(const void* bytes, ZQ_TUInt32 count) {
    if (m_recorder != nullptr && count != 0) {
        m_recorder->Write(m_recordedCount, bytes, count);
        m_recordedCount += count;
    }
}

// ---- the stream operations, passed to the bound stream ----

bool ZQ_TDataStream::Close() {
    m_pushBackCount = 0;
    m_recordedCount = 0;
    return Bound().Close();
}

bool ZQ_TDataStream::Flush() {
    return Bound().Flush();
}

bool ZQ_TDataStream::IsReadable() const {
    return m_bound != nullptr && m_bound->IsReadable();
}
bool ZQ_TDataStream::IsWritable() const {
    return m_bound != nullptr && m_bound->IsWritable();
}
bool ZQ_TDataStream::IsMarkable() const {
    return m_bound != nullptr && m_bound->IsMarkable();
}
bool ZQ_TDataStream::IsSeekable() const {
    return m_bound != nullptr && m_bound->IsSeekable();
}

ZQ_TUInt32 ZQ_TDataStream::Available() {
    const ZQ_TUInt64 available = static_cast<ZQ_TUInt64>(Bound().Available()) + m_pushBackCount;
    return available > 0xFFFFFFFFULL ? 0xFFFFFFFFU : static_cast<ZQ_TUInt32>(available);
}

ZQ_TUInt32 ZQ_TDataStream::Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) {
    ZQ_IStream& bound = Bound();
    auto* bytes = static_cast<ZQ_TUInt8*>(buffer);
    ZQ_TUInt32 served = 0;
    while (served < maximum && m_pushBackCount > 0) {
        bytes[served++] = m_pushBackBytes[--m_pushBackCount];
    }
    if (served < maximum) {
        served +=
            bound.Read(bytes + served, minimum > served ? minimum - served : 0, maximum - served);
    }
    Record(bytes, served);
    return served;
}

ZQ_IStream& ZQ_TDataStream::Read(void* buffer, ZQ_TUInt32 count) {
    ZQ_IStream& bound = Bound();
    auto* bytes = static_cast<ZQ_TUInt8*>(buffer);
    ZQ_TUInt32 served = 0;
    while (served < count && m_pushBackCount > 0) {
        bytes[served++] = m_pushBackBytes[--m_pushBackCount];
    }
    if (served < count) {
        bound.Read(bytes + served, count - served);
    }
    Record(bytes, count);
    return *this;
}

ZQ_TUInt8 ZQ_TDataStream::Read() {
    ZQ_IStream& bound = Bound();
    const ZQ_TUInt8 byte = m_pushBackCount > 0 ? m_pushBackBytes[--m_pushBackCount] : bound.Read();
    Record(&byte, 1);
    return byte;
}

bool ZQ_TDataStream::Skip(ZQ_TUInt32 count) {
    ZQ_IStream& bound = Bound();
    if (m_recorder != nullptr) {
        // While recording every byte passes through the reads, so that it is recorded.
        ZQ_TUInt8 chunk[256];
        while (count > 0) {
            const ZQ_TUInt32 part = count < sizeof(chunk) ? count : sizeof(chunk);
            Read(chunk, part);
            count -= part;
        }
        return true;
    }
    const ZQ_TUInt32 dropped = count < m_pushBackCount ? count : m_pushBackCount;
    m_pushBackCount -= dropped;
    count -= dropped;
    return count == 0 || bound.Skip(count);
}

ZQ_IStream& ZQ_TDataStream::Write(const void* bytes, ZQ_TUInt32 count) {
    Bound().Write(bytes, count);
    return *this;
}

ZQ_IStream& ZQ_TDataStream::Write(ZQ_TUInt8 byte) {
    Bound().Write(byte);
    return *this;
}

ZQ_IStream& ZQ_TDataStream::SetMark(ZQ_TUInt8 id) {
    Bound().SetMark(id);
    return *this;
}

ZQ_IStream& ZQ_TDataStream::ClearMark(ZQ_TUInt8 id) {
    Bound().ClearMark(id);
    return *this;
}

ZQ_IStream& ZQ_TDataStream::GotoMark(ZQ_TUInt8 id) {
    Bound().GotoMark(id);
    return *this;
}

ZQ_TUInt32 ZQ_TDataStream::Tell() {
    return Bound().Tell();
}

ZQ_TUInt32 ZQ_TDataStream::Seek(ZQ_TUInt32 position) {
    return Bound().Seek(position);
}

void ZQ_TDataStream::CheckAvailable(ZQ_TUInt64 byteCount) {
    ZQ_IStream& bound = Bound();
    if (m_boundIsMemory) {
        if (byteCount > static_cast<ZQ_TUInt64>(bound.Available()) + m_pushBackCount) {
            ZQTDataStreamWrongSize(__LINE__);
        }
    } else if (byteCount > kZQ_MaximumPacketSize) {
        ZQTDataStreamWrongSize(__LINE__);
    }
}

// ---- float and double words ----

ZQ_TUInt32 ZQ_TDataStream::FloatWord(ZQ_TFloat value) {
    if (std::isnan(value)) {
        return 0x7FC00000U;
    }
    const ZQ_TUInt32 sign = std::signbit(value) ? 0x80000000U : 0;
    if (value == 0) {
        return 0;
    }
    if (std::isinf(value)) {
        return sign | 0x7F800000U;
    }
    const double magnitude = std::fabs(static_cast<double>(value));
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    const int e = exponent - 1; // floor(log2 |x|)
    if (e + 127 < 0) {
        return sign;
    }
    const auto scaled = static_cast<ZQ_TUInt64>(std::ldexp(magnitude, 23 - e));
    return sign | (static_cast<ZQ_TUInt32>(e + 127) << 23) |
           static_cast<ZQ_TUInt32>(scaled - (1ULL << 23));
}

ZQ_TFloat ZQ_TDataStream::FloatFromWord(ZQ_TUInt32 word) {
    const ZQ_TUInt32 biased = (word >> 23) & 0xFF;
    const ZQ_TUInt32 fraction = word & 0x7FFFFF;
    const bool negative = (word & 0x80000000U) != 0;
    if (biased == 255) {
        if (fraction != 0) {
            return std::numeric_limits<ZQ_TFloat>::quiet_NaN();
        }
        return negative ? -std::numeric_limits<ZQ_TFloat>::infinity()
                        : std::numeric_limits<ZQ_TFloat>::infinity();
    }
    if (word == 0) {
        return 0.0F;
    }
    // Exponent 0 carries the implicit leading 1 too.
    const double magnitude =
        std::ldexp(static_cast<double>((1U << 23) + fraction), static_cast<int>(biased) - 150);
    return static_cast<ZQ_TFloat>(negative ? -magnitude : magnitude);
}

ZQ_TUInt64 ZQ_TDataStream::DoubleWords(ZQ_TDouble value) {
    if (std::isnan(value)) {
        return 0x7FF8000000000000ULL;
    }
    const ZQ_TUInt64 sign = std::signbit(value) ? 0x8000000000000000ULL : 0;
    if (value == 0) {
        return 0;
    }
    if (std::isinf(value)) {
        return sign | 0x7FF0000000000000ULL;
    }
    const double magnitude = std::fabs(value);
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    const int e = exponent - 1;
    if (e + 1023 < 0) {
        return sign;
    }
    const auto scaled = static_cast<ZQ_TUInt64>(std::ldexp(magnitude, 52 - e));
    return sign | (static_cast<ZQ_TUInt64>(e + 1023) << 52) | (scaled - (1ULL << 52));
}

ZQ_TDouble ZQ_TDataStream::DoubleFromWords(ZQ_TUInt64 words) {
    const auto biased = static_cast<ZQ_TUInt32>((words >> 52) & 0x7FF);
    const ZQ_TUInt64 fraction = words & 0xFFFFFFFFFFFFFULL;
    const bool negative = (words & 0x8000000000000000ULL) != 0;
    if (biased == 2047) {
        if (fraction != 0) {
            return std::numeric_limits<ZQ_TDouble>::quiet_NaN();
        }
        return negative ? -std::numeric_limits<ZQ_TDouble>::infinity()
                        : std::numeric_limits<ZQ_TDouble>::infinity();
    }
    if (words == 0) {
        return 0.0;
    }
    const double magnitude =
        std::ldexp(static_cast<double>((1ULL << 52) + fraction), static_cast<int>(biased) - 1075);
    return negative ? -magnitude : magnitude;
}

// ---- packing ----

void ZQ_TDataStream::WriteScalar(ZQ_TUInt8 tag, ZQ_TUInt64 value, ZQ_TUInt32 width) {
    ZQ_TUInt8 bytes[9];
    bytes[0] = tag;
    for (ZQ_TUInt32 i = 0; i < width; ++i) {
        bytes[width - i] = static_cast<ZQ_TUInt8>(value >> (8 * i));
    }
    Bound().Write(bytes, width + 1);
}

ZQ_IPacking& ZQ_TDataStream::PackObject(const ZQ_IPackable& object) {
    ZQ_IStream& bound = Bound();
    const ZQ_TInt32 index = ZQ_GetPackIndex(object.GetPackClassInfo());
    if (index >= 0) {
        bound.Write(static_cast<ZQ_TUInt8>(index));
        object.Pack(*this);
        return *this;
    }
    const char* name = object.GetPackClassName();
    const size_t length = std::strlen(name);
    ZQ_TUInt8 head[5] = {kZQTDataStreamByName};
    ZQTDataStreamPut32(head + 1, static_cast<ZQ_TUInt32>(length));
    bound.Write(head, 5);
    bound.Write(name, static_cast<ZQ_TUInt32>(length));
    object.Pack(*this);
    bound.Write(static_cast<ZQ_TUInt8>(kZQTDataStreamEnd));
    return *this;
}

ZQ_IPacking& ZQ_TDataStream::Pack(ZQ_TDouble value) {
    WriteScalar(kZQTDataStreamDouble, DoubleWords(value), 8);
    return *this;
}
ZQ_IPacking& ZQ_TDataStream::Pack(ZQ_TFloat value) {
    WriteScalar(kZQTDataStreamFloat, FloatWord(value), 4);
    return *this;
}
ZQ_IPacking& ZQ_TDataStream::Pack(ZQ_TChar value) {
    WriteScalar(kZQTDataStreamChar, static_cast<ZQ_TUInt8>(value), 1);
    return *this;
}
ZQ_IPacking& ZQ_TDataStream::Pack(ZQ_TBool value) {
    WriteScalar(kZQTDataStreamBool, value ? 1 : 0, 1);
    return *this;
}
ZQ_IPacking& ZQ_TDataStream::Pack(ZQ_TUInt64 value) {
    WriteScalar(kZQTDataStreamUInt64, value, 8);
    return *this;
}
ZQ_IPacking& ZQ_TDataStream::Pack(ZQ_TUInt32 value) {
    WriteScalar(kZQTDataStreamUInt32, value, 4);
    return *this;
}
ZQ_IPacking& ZQ_TDataStream::Pack(ZQ_TUInt16 value) {
    WriteScalar(kZQTDataStreamUInt16, value, 2);
    return *this;
}
ZQ_IPacking& ZQ_TDataStream::Pack(ZQ_TUInt8 value) {
    WriteScalar(kZQTDataStreamUInt8, value, 1);
    return *this;
}
ZQ_IPacking& ZQ_TDataStream::Pack(ZQ_TInt64 value) {
    WriteScalar(kZQTDataStreamInt64, static_cast<ZQ_TUInt64>(value), 8);
    return *this;
}
ZQ_IPacking& ZQ_TDataStream::Pack(ZQ_TInt32 value) {
    WriteScalar(kZQTDataStreamInt32, static_cast<ZQ_TUInt32>(value), 4);
    return *this;
}
ZQ_IPacking& ZQ_TDataStream::Pack(ZQ_TInt16 value) {
    WriteScalar(kZQTDataStreamInt16, static_cast<ZQ_TUInt16>(value), 2);
    return *this;
}
ZQ_IPacking& ZQ_TDataStream::Pack(ZQ_TInt8 value) {
    WriteScalar(kZQTDataStreamInt8, static_cast<ZQ_TUInt8>(value), 1);
    return *this;
}

ZQ_IPacking& ZQ_TDataStream::PackBytes(const void* bytes, ZQ_TUInt32 count) {
    ZQ_IStream& bound = Bound();
    ZQ_TUInt8 head[5] = {kZQTDataStreamBytes};
    ZQTDataStreamPut32(head + 1, count);
    bound.Write(head, 5);
    if (count != 0) {
        bound.Write(bytes, count);
    }
    return *this;
}

ZQ_IPacking& ZQ_TDataStream::PackRaw(const void* bytes, ZQ_TUInt32 count) {
    ZQ_IStream& bound = Bound();
    if (count != 0) {
        bound.Write(bytes, count);
    }
    return *this;
}

ZQ_IPacking& ZQ_TDataStream::BeginPackedClass(const char* className) {
    ZQ_IStream& bound = Bound();
    const size_t length = std::strlen(className);
    ZQ_TUInt8 head[5] = {kZQTDataStreamSection};
    ZQTDataStreamPut32(head + 1, static_cast<ZQ_TUInt32>(length));
    bound.Write(head, 5);
    bound.Write(className, static_cast<ZQ_TUInt32>(length));
    return *this;
}

ZQ_IPacking& ZQ_TDataStream::EndPackedClass(const char* /*className*/) {
    Bound().Write(static_cast<ZQ_TUInt8>(kZQTDataStreamEnd));
    return *this;
}

ZQ_IPacking& ZQ_TDataStream::PackNull() {
    Bound().Write(static_cast<ZQ_TUInt8>(kZQTDataStreamNull));
    return *this;
}

// ---- unpacking ----

void ZQ_TDataStream::ReadScalar(ZQ_TUInt8 tag, ZQ_TUInt8* bytes, ZQ_TUInt32 width) {
    Read(bytes, width + 1);
    if (bytes[0] != tag) {
        ZQTDataStreamWrongType(__LINE__);
    }
}

namespace {

ZQ_TUInt64 ZQTDataStreamValue(const ZQ_TUInt8* bytes, ZQ_TUInt32 width) {
    ZQ_TUInt64 value = 0;
    for (ZQ_TUInt32 i = 1; i <= width; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

} // namespace

ZQ_IUnpacking& ZQ_TDataStream::Unpack(ZQ_TDouble& value) {
    ZQ_TUInt8 bytes[9];
    ReadScalar(kZQTDataStreamDouble, bytes, 8);
    value = DoubleFromWords(ZQTDataStreamValue(bytes, 8));
    return *this;
}
ZQ_IUnpacking& ZQ_TDataStream::Unpack(ZQ_TFloat& value) {
    ZQ_TUInt8 bytes[5];
    ReadScalar(kZQTDataStreamFloat, bytes, 4);
    value = FloatFromWord(static_cast<ZQ_TUInt32>(ZQTDataStreamValue(bytes, 4)));
    return *this;
}
ZQ_IUnpacking& ZQ_TDataStream::Unpack(ZQ_TChar& value) {
    ZQ_TUInt8 bytes[2];
    ReadScalar(kZQTDataStreamChar, bytes, 1);
    value = static_cast<ZQ_TChar>(bytes[1]);
    return *this;
}
ZQ_IUnpacking& ZQ_TDataStream::Unpack(ZQ_TBool& value) {
    ZQ_TUInt8 bytes[2];
    ReadScalar(kZQTDataStreamBool, bytes, 1);
    value = bytes[1] != 0;
    return *this;
}
ZQ_IUnpacking& ZQ_TDataStream::Unpack(ZQ_TUInt64& value) {
    ZQ_TUInt8 bytes[9];
    ReadScalar(kZQTDataStreamUInt64, bytes, 8);
    value = ZQTDataStreamValue(bytes, 8);
    return *this;
}
ZQ_IUnpacking& ZQ_TDataStream::Unpack(ZQ_TUInt32& value) {
    ZQ_TUInt8 bytes[5];
    ReadScalar(kZQTDataStreamUInt32, bytes, 4);
    value = static_cast<ZQ_TUInt32>(ZQTDataStreamValue(bytes, 4));
    return *this;
}
ZQ_IUnpacking& ZQ_TDataStream::Unpack(ZQ_TUInt16& value) {
    ZQ_TUInt8 bytes[3];
    ReadScalar(kZQTDataStreamUInt16, bytes, 2);
    value = static_cast<ZQ_TUInt16>(ZQTDataStreamValue(bytes, 2));
    return *this;
}
ZQ_IUnpacking& ZQ_TDataStream::Unpack(ZQ_TUInt8& value) {
    ZQ_TUInt8 bytes[2];
    ReadScalar(kZQTDataStreamUInt8, bytes, 1);
    value = bytes[1];
    return *this;
}
ZQ_IUnpacking& ZQ_TDataStream::Unpack(ZQ_TInt64& value) {
    ZQ_TUInt8 bytes[9];
    ReadScalar(kZQTDataStreamInt64, bytes, 8);
    value = static_cast<ZQ_TInt64>(ZQTDataStreamValue(bytes, 8));
    return *this;
}
ZQ_IUnpacking& ZQ_TDataStream::Unpack(ZQ_TInt32& value) {
    ZQ_TUInt8 bytes[5];
    ReadScalar(kZQTDataStreamInt32, bytes, 4);
    value = static_cast<ZQ_TInt32>(static_cast<ZQ_TUInt32>(ZQTDataStreamValue(bytes, 4)));
    return *this;
}
ZQ_IUnpacking& ZQ_TDataStream::Unpack(ZQ_TInt16& value) {
    ZQ_TUInt8 bytes[3];
    ReadScalar(kZQTDataStreamInt16, bytes, 2);
    value = static_cast<ZQ_TInt16>(static_cast<ZQ_TUInt16>(ZQTDataStreamValue(bytes, 2)));
    return *this;
}
ZQ_IUnpacking& ZQ_TDataStream::Unpack(ZQ_TInt8& value) {
    ZQ_TUInt8 bytes[2];
    ReadScalar(kZQTDataStreamInt8, bytes, 1);
    value = static_cast<ZQ_TInt8>(bytes[1]);
    return *this;
}

ZQ_TUInt32 ZQ_TDataStream::ReadLength() {
    ZQ_TUInt8 bytes[4];
    Read(bytes, 4);
    return ZQTDataStreamBigEndian32(bytes);
}

ZQ_TUInt32 ZQ_TDataStream::UnpackBytes(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) {
    ZQ_TUInt8 head[5];
    Read(head, 5);
    if (head[0] != kZQTDataStreamBytes) {
        ZQTDataStreamWrongType(__LINE__);
    }
    const ZQ_TUInt32 length = ZQTDataStreamBigEndian32(head + 1);
    if (length < minimum || length > maximum) {
        ZQTDataStreamWrongSize(__LINE__);
    }
    CheckAvailable(length);
    if (length != 0) {
        Read(buffer, length);
    }
    return length;
}

ZQ_IUnpacking& ZQ_TDataStream::UnpackRaw(void* buffer, ZQ_TUInt32 count) {
    if (count != 0) {
        Read(buffer, count);
    } else {
        Bound();
    }
    return *this;
}

ZQ_IUnpacking& ZQ_TDataStream::BeginUnpackedClass(const char* className) {
    ZQ_TUInt8 head[5];
    Read(head, 5);
    const size_t length = std::strlen(className);
    if (head[0] != kZQTDataStreamSection || ZQTDataStreamBigEndian32(head + 1) != length) {
        ZQTDataStreamWrongType(__LINE__);
    }
    ZQTDataStreamName name(static_cast<ZQ_TUInt32>(length));
    Read(name.Data(), static_cast<ZQ_TUInt32>(length));
    if (std::memcmp(name.Data(), className, length) != 0) {
        ZQTDataStreamWrongType(__LINE__);
    }
    return *this;
}

ZQ_IUnpacking& ZQ_TDataStream::EndUnpackedClass(const char* /*className*/) {
    if (Read() != kZQTDataStreamEnd) {
        ZQTDataStreamWrongType(__LINE__);
    }
    return *this;
}

ZQ_TUInt8 ZQ_TDataStream::Peek() {
    ZQ_IStream& bound = Bound();
    if (m_pushBackCount == 0) {
        // Read from the bound stream directly: a peeked byte is recorded when it is read.
        PushBackByte(bound.Read());
    }
    return m_pushBackBytes[m_pushBackCount - 1];
}

void ZQ_TDataStream::SkipBytes(ZQ_TUInt64 count) {
    while (count > 0) {
        const ZQ_TUInt32 part =
            count > 0xFFFFFFFFULL ? 0xFFFFFFFFU : static_cast<ZQ_TUInt32>(count);
        if (!Skip(part)) {
            ZQTDataStreamWrongType(__LINE__);
        }
        count -= part;
    }
}

void ZQ_TDataStream::SkipToEnd() {
    while (Peek() != kZQTDataStreamEnd) {
        SkipValue();
    }
    Read();
}

void ZQ_TDataStream::SkipValue() {
    const ZQ_TUInt8 b = Read();
    if (b >= kZQTDataStreamInt8 && b <= kZQTDataStreamDouble) {
        SkipBytes(kZQTDataStreamWidths[b]);
        return;
    }
    if (b == kZQTDataStreamBytes) {
        SkipBytes(ReadLength());
        return;
    }
    if (b == kZQTDataStreamByName || b == kZQTDataStreamSection) {
        ZQTDataStreamDepth depth(*this);
        SkipBytes(ReadLength());
        SkipToEnd();
        return;
    }
    ZQ_TClassInfo* record = ZQ_GetPackClass(b);
    if (record != nullptr) {
        ZQTDataStreamDepth depth(*this);
        ZQTDataStreamNewObject object(record->CreateInstance());
        object.Packable().Unpack(*this);
    }
}

bool ZQ_TDataStream::MatchClass(ZQ_IPackable& target) {
    ZQTDataStreamDepth depth(*this);
    const ZQ_TUInt32 length = ReadLength();
    const char* own = target.GetPackClassName();
    const size_t ownLength = std::strlen(own);
    bool matches = false;
    if (length != ownLength) {
        SkipBytes(length);
    } else {
        ZQTDataStreamName name(length);
        Read(name.Data(), length);
        matches = std::memcmp(name.Data(), own, length) == 0;
    }
    if (matches) {
        target.Unpack(*this);
        if (Read() != kZQTDataStreamEnd) {
            ZQTDataStreamWrongType(__LINE__);
        }
        return true;
    }
    for (;;) {
        const ZQ_TUInt8 next = Peek();
        if (next == kZQTDataStreamEnd) {
            Read();
            return false;
        }
        if (next == kZQTDataStreamSection) {
            Read();
            if (MatchClass(target)) {
                SkipToEnd();
                return true;
            }
        } else {
            SkipValue();
        }
    }
}

ZQ_IUnpacking& ZQ_TDataStream::UnpackObject(ZQ_IPackable& object) {
    ZQTDataStreamDepth depth(*this);
    const ZQ_TUInt8 b = Read();
    if (b == kZQTDataStreamNull) {
        return *this;
    }
    const ZQ_TClassInfo* record = object.GetPackClassInfo();
    if (record != nullptr && ZQ_GetPackClass(b) == record) {
        object.Unpack(*this);
        return *this;
    }
    if (b != kZQTDataStreamByName || !MatchClass(object)) {
        ZQTDataStreamWrongType(__LINE__);
    }
    return *this;
}

ZQ_IPackable* ZQ_TDataStream::UnpackNewObject(bool keepUnknown) {
    ZQTDataStreamDepth depth(*this);
    const ZQ_TUInt8 b = Read();
    if (b == kZQTDataStreamNull) {
        return nullptr;
    }
    if (ZQ_TClassInfo* record = ZQ_GetPackClass(b)) {
        ZQTDataStreamNewObject object(record->CreateInstance());
        object.Packable().Unpack(*this);
        return object.Release();
    }
    if (b != kZQTDataStreamByName && b != kZQTDataStreamSection) {
        ZQTDataStreamWrongType(__LINE__);
    }
    ZQ_TUInt8 lengthBytes[4];
    Read(lengthBytes, 4);
    const ZQ_TUInt32 length = ZQTDataStreamBigEndian32(lengthBytes);
    // A name longer than what is left cannot be read; no room is made for it.
    CheckAvailable(length);
    ZQTDataStreamName name(length);
    Read(name.Data(), length);
    // A class name is text: one with a zero byte would be found, and kept, cut short.
    if (length != 0 && std::memchr(name.Data(), 0, length) != nullptr) {
        ZQTDataStreamWrongType(__LINE__);
    }
    ZQ_TClassInfo* record = ZQ_ClassRegistry::FindClass(name.Data());
    if (record != nullptr && record->factory != nullptr) {
        ZQTDataStreamNewObject object(record->CreateInstance());
        object.Packable().Unpack(*this);
        if (Read() != kZQTDataStreamEnd) {
            ZQTDataStreamWrongType(__LINE__);
        }
        return object.Release();
    }
    if (keepUnknown) {
        return UnpackUnknown(b, lengthBytes, name.Data(), length);
    }
    ZQ_IPackable* result = nullptr;
    try {
        while (Peek() != kZQTDataStreamEnd) {
            if (result == nullptr && Peek() == kZQTDataStreamSection) {
                result = UnpackNewObject(false);
            } else {
                SkipValue();
            }
        }
        Read();
    } catch (...) {
        delete result;
        throw;
    }
    return result;
}

ZQ_IPackable* ZQ_TDataStream::UnpackUnknown(ZQ_TUInt8 first, const ZQ_TUInt8* length,
                                            const char* name, ZQ_TUInt32 nameLength) {
    auto* unknown = new ZQ_TUnknown(name);
    ZQ_TDataBlock* savedRecorder = m_recorder;
    const ZQ_TUInt32 savedCount = m_recordedCount;
    try {
        ZQ_TDataBlock& data = unknown->GetData();
        data.AppendByte(first);
        data.Append(length, 4);
        data.Append(name, nameLength);
        m_recorder = &data;
        m_recordedCount = data.GetLength();
        unknown->SetHeaderLength(data.GetLength());
        // Bytes already pushed back were recorded when first read; they are read again here.
        while (Peek() != kZQTDataStreamEnd) {
            SkipValue();
        }
        unknown->SetBodyLength(m_recordedCount - nameLength - 5);
        Read();
    } catch (...) {
        m_recorder = savedRecorder;
        m_recordedCount = savedCount;
        delete unknown;
        throw;
    }
    m_recorder = savedRecorder;
    if (savedRecorder != nullptr) {
        const ZQ_TDataBlock& data = unknown->GetData();
        const ZQ_TUInt32 header = unknown->GetHeaderLength();
        savedRecorder->Write(savedCount, data.GetData() + header, data.GetLength() - header);
        m_recordedCount = savedCount + (data.GetLength() - header);
    } else {
        m_recordedCount = savedCount;
    }
    return unknown;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TDataStream, ZQ_TObject, &ZQTDataStreamFactory, nullptr,
                       &ZQ_IStream::StaticClassInfo, &ZQ_IPacking::StaticClassInfo,
                       &ZQ_IUnpacking::StaticClassInfo)

void* ZQ_TDataStream::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TDataStream")) {
        return const_cast<ZQ_TDataStream*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    if (part == nullptr) {
        part = ZQ_IStream::QueryPart(this, name);
    }
    if (part == nullptr) {
        part = ZQ_IPacking::QueryPart(this, name);
    }
    return part != nullptr ? part : ZQ_IUnpacking::QueryPart(this, name);
}
