#include "ZQTypes/zq_tsequenceinputstream.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"

namespace {

ZQ_TObject* ZQTSequenceInputStreamFactory() {
    return new ZQ_TSequenceInputStream;
}

[[noreturn]] void ZQTSequenceInputStreamEnd(ZQ_TUInt32 line) {
    ZQ_Raise<ZQ_EStreamEndReached>(kZQ_SourceTSequenceInputStream, line);
}

} // namespace

ZQ_TSequenceInputStream& ZQ_TSequenceInputStream::SetStreams(const Streams& streams) {
    if (&streams != &m_streams) {
        m_streams = streams;
    }
    m_current = 0;
    return *this;
}

ZQ_TSequenceInputStream& ZQ_TSequenceInputStream::operator=(const ZQ_TSequenceInputStream& other) {
    if (this != &other) {
        m_streams = other.m_streams;
        m_current = 0;
    }
    return *this;
}

void ZQ_TSequenceInputStream::MoveOn() {
    if (m_current >= m_streams.size()) {
        ZQTSequenceInputStreamEnd(__LINE__);
    }
    ++m_current;
}

ZQ_TUInt32 ZQ_TSequenceInputStream::Available() {
    ZQ_TUInt64 sum = 0;
    for (size_t i = m_current; i < m_streams.size(); ++i) {
        const std::shared_ptr<ZQ_IStream> stream = m_streams[i];
        sum += stream->Available();
    }
    return sum > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<ZQ_TUInt32>(sum);
}

ZQ_TUInt32 ZQ_TSequenceInputStream::Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) {
    if (minimum == 0 && maximum == 0) {
        return 0;
    }
    auto* out = static_cast<ZQ_TUInt8*>(buffer);
    ZQ_TUInt32 count = 0;
    while (count < minimum) {
        if (m_current >= m_streams.size()) {
            ZQTSequenceInputStreamEnd(__LINE__);
        }
        const std::shared_ptr<ZQ_IStream> stream = m_streams[m_current];
        const ZQ_TUInt32 available = stream->Available();
        if (available == 0) {
            MoveOn();
            continue;
        }
        const ZQ_TUInt32 take = available < maximum - count ? available : maximum - count;
        stream->Read(out + count, take);
        count += take;
    }
    return count;
}

ZQ_IStream& ZQ_TSequenceInputStream::Read(void* buffer, ZQ_TUInt32 count) {
    Read(buffer, count, count);
    return *this;
}

ZQ_TUInt8 ZQ_TSequenceInputStream::Read() {
    if (m_current >= m_streams.size()) {
        ZQTSequenceInputStreamEnd(__LINE__);
    }
    if (m_streams[m_current]->Available() == 0) {
        MoveOn();
        if (m_current >= m_streams.size()) {
            ZQTSequenceInputStreamEnd(__LINE__);
        }
    }
    const std::shared_ptr<ZQ_IStream> stream = m_streams[m_current];
    return stream->Read();
}

bool ZQ_TSequenceInputStream::Skip(ZQ_TUInt32 count) {
    if (count == 0) {
        return true;
    }
    if (Available() < count) {
        return false;
    }
    ZQ_TUInt32 rest = count;
    while (rest != 0) {
        if (m_current >= m_streams.size()) {
            ZQTSequenceInputStreamEnd(__LINE__);
        }
        const std::shared_ptr<ZQ_IStream> stream = m_streams[m_current];
        const ZQ_TUInt32 available = stream->Available();
        if (available == 0) {
            MoveOn();
            continue;
        }
        const ZQ_TUInt32 take = available < rest ? available : rest;
        stream->Skip(take);
        rest -= take;
    }
    return true;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TSequenceInputStream, ZQ_TObject, &ZQTSequenceInputStreamFactory, nullptr,
                       &ZQ_IStream::StaticClassInfo)

void* ZQ_TSequenceInputStream::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TSequenceInputStream")) {
        return const_cast<ZQ_TSequenceInputStream*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IStream::QueryPart(this, name);
}
