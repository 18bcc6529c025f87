/*
 * Lets standard C++ streams be used through the ZQ_IStream interface, without any buffering of its
 * own. It holds plain pointers to streams owned elsewhere, and a mode for the permitted direction;
 * the three setters change mode and pointers together, and the rest of the code relies on their
 * agreement. Transfers go through Input or Output, which raise if nothing is bound or the
 * direction is not available. Failed transfers are turned into exceptions, but the error flags of
 * the standard stream are not cleared here.
 */
#include "ZQTypes/zq_tcxxstream.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"

#include <iostream>

namespace {

ZQ_TObject* ZQTCxxStreamFactory() {
    return new ZQ_TCxxStream;
}

template <class E>
[[noreturn]] void ZQTCxxStreamRaise(ZQ_TUInt32 line) {
    ZQ_Raise<E>(kZQ_SourceTCxxStream, line);
}

} // namespace

// Only the address is kept, so the output stream must outlive this object.
ZQ_TCxxStream::ZQ_TCxxStream(std::ostream& output) {
    SetOutput(output);
}

ZQ_TCxxStream::~ZQ_TCxxStream() {
    m_mode = kNone;
    m_input = nullptr;
    m_output = nullptr;
}

// Both objects then use the same standard streams, and so also share their read and write
// positions.
ZQ_TCxxStream& ZQ_TCxxStream::operator=(const ZQ_TCxxStream& other) {
    if (this != &other) {
        m_mode = other.m_mode;
        m_input = other.m_input;
        m_output = other.m_output;
    }
    return *this;
}

ZQ_TCxxStream& ZQ_TCxxStream::SetOutput(std::ostream& output) {
    m_mode = kOutput;
    m_input = nullptr;
    m_output = &output;
    return *this;
}

ZQ_TCxxStream& ZQ_TCxxStream::SetInput(std::istream& input) {
    m_mode = kInput;
    m_input = &input;
    m_output = nullptr;
    return *this;
}

ZQ_TCxxStream& ZQ_TCxxStream::SetInputOutput(std::iostream& stream) {
    m_mode = kInputOutput;
    m_input = &stream;
    m_output = &stream;
    return *this;
}

void ZQ_TCxxStream::CheckBound() const {
    if (m_input == nullptr && m_output == nullptr) {
        ZQTCxxStreamRaise<ZQ_EStreamIsNotBound>(__LINE__);
    }
}

std::istream& ZQ_TCxxStream::Input() const {
    // Checked first, so that an unbound stream is reported as not bound and not as merely
    // unreadable.
    CheckBound();
    if (m_input == nullptr) {
        ZQTCxxStreamRaise<ZQ_EStreamIsNotReadable>(__LINE__);
    }
    return *m_input;
}

std::ostream& ZQ_TCxxStream::Output() const {
    CheckBound();
    if (m_output == nullptr) {
        ZQTCxxStreamRaise<ZQ_EStreamIsNotWritable>(__LINE__);
    }
    return *m_output;
}

bool ZQ_TCxxStream::Close() {
    // The standard stream stays open, because it belongs to whoever supplied it.
    return Flush();
}

bool ZQ_TCxxStream::Flush() {
    CheckBound();
    // Output would raise for an input-only stream; flushing one does nothing and succeeds.
    if (m_mode != kInput) {
        Output().flush();
    }
    return true;
}

bool ZQ_TCxxStream::IsReadable() const {
    CheckBound();
    return m_mode != kOutput;
}

bool ZQ_TCxxStream::IsWritable() const {
    CheckBound();
    return m_mode != kInput;
}

ZQ_TUInt32 ZQ_TCxxStream::Available() {
    CheckBound();
    if (m_mode == kOutput) {
        return 0;
    }
    // A standard stream does not tell how many bytes remain, so 1 means only that no error or end
    // has been met yet. The next read may still find nothing.
    return Input().good() ? 1 : 0;
}

ZQ_TUInt32 ZQ_TCxxStream::Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) {
    std::istream& in = Input();
    in.read(static_cast<char*>(buffer), maximum);
    // With 40 bytes left, a minimum of 1 and a maximum of 100, this gives 40. The short read also
    // sets the stream's end and fail flags, so Available returns 0 afterwards.
    const auto count = static_cast<ZQ_TUInt32>(in.gcount());
    if (count < minimum) {
        ZQTCxxStreamRaise<ZQ_EStreamIOError>(__LINE__);
    }
    return count;
}

ZQ_IStream& ZQ_TCxxStream::Read(void* buffer, ZQ_TUInt32 count) {
    std::istream& in = Input();
    in.read(static_cast<char*>(buffer), count);
    if (static_cast<ZQ_TUInt32>(in.gcount()) != count) {
        // A short read raises the I/O error even at the end of the data; only the single-byte Read
        // raises ZQ_EStreamEndReached.
        ZQTCxxStreamRaise<ZQ_EStreamIOError>(__LINE__);
    }
    return *this;
}

ZQ_TUInt8 ZQ_TCxxStream::Read() {
    std::istream& in = Input();
    // The wider result of get must be compared before the cast: byte 0xFF arrives as 255 and stays
    // distinct from the end marker.
    const auto c = in.get();
    if (c == std::char_traits<char>::eof()) {
        ZQTCxxStreamRaise<ZQ_EStreamEndReached>(__LINE__);
    }
    return static_cast<ZQ_TUInt8>(c);
}

bool ZQ_TCxxStream::Skip(ZQ_TUInt32 count) {
    CheckBound();
    if (m_mode != kInput) {
        std::ostream& out = Output();
        // Skipping is a relative seek, so a stream that cannot seek, such as a pipe, raises here;
        // the method never returns false.
        out.seekp(count, std::ios::cur);
        if (!out.good()) {
            ZQTCxxStreamRaise<ZQ_EStreamIOError>(__LINE__);
        }
    }
    if (m_mode != kOutput) {
        std::istream& in = Input();
        in.seekg(count, std::ios::cur);
        if (!in.good()) {
            ZQTCxxStreamRaise<ZQ_EStreamIOError>(__LINE__);
        }
    }
    return true;
}

ZQ_IStream& ZQ_TCxxStream::Write(const void* bytes, ZQ_TUInt32 count) {
    std::ostream& out = Output();
    out.write(static_cast<const char*>(bytes), count);
    // A standard stream may buffer, so a device error can also show up later, at a flush.
    if (!out.good()) {
        ZQTCxxStreamRaise<ZQ_EStreamIOError>(__LINE__);
    }
    return *this;
}

ZQ_IStream& ZQ_TCxxStream::Write(ZQ_TUInt8 byte) {
    std::ostream& out = Output();
    out.put(static_cast<char>(byte));
    if (!out.good()) {
        ZQTCxxStreamRaise<ZQ_EStreamIOError>(__LINE__);
    }
    return *this;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TCxxStream, ZQ_TObject, &ZQTCxxStreamFactory, nullptr,
                       &ZQ_IStream::StaticClassInfo)

void* ZQ_TCxxStream::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TCxxStream")) {
        // The method is const, yet the pointer it hands out allows changes to the stream.
        return const_cast<ZQ_TCxxStream*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IStream::QueryPart(this, name);
}
