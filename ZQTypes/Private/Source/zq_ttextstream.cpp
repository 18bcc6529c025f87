/*
 * Reads and writes UTF-8 text over a bound ZQ_IStream, which the destructor neither closes nor
 * frees. Reads first drain a last-in-first-out push-back buffer and then go to the bound stream,
 * which lets the token and line readers look one character ahead and give it back. Newlines are
 * counted as bytes pass through and uncounted when they are pushed back. Writing, seeking, going
 * to a mark and closing drop the pushed-back bytes. A stream must be attached before bytes are
 * moved, because Bound raises ZQ_EStreamIsNotBound otherwise.
 */
#include "ZQTypes/zq_ttextstream.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_memalloc.h"

#include <cstring>

namespace {

ZQ_TObject* ZQTTextStreamFactory() {
    return new ZQ_TTextStream;
}

// Continuation bytes have the form 10xxxxxx; GetChar tests for them before it joins bytes into one
// character.
bool ZQTTextStreamIsContinuation(ZQ_TUInt8 byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

} // namespace

ZQ_TTextStream::ZQ_TTextStream(ZQ_IStream* stream) {
    Attach(stream);
}

ZQ_TTextStream::~ZQ_TTextStream() {
    ZQ_Free(m_pushBackBuffer);
}

ZQ_TTextStream& ZQ_TTextStream::Attach(ZQ_IStream* stream) {
    // Binding the stream to itself would make the forwarding calls recurse without end, so the
    // present binding is kept. A null stream is accepted and unbinds.
    if (stream != nullptr && stream == static_cast<ZQ_IStream*>(this)) {
        return *this;
    }
    m_stream = stream;
    // The line count and the unread bytes belong to the previous stream and must not carry over
    // into the new one.
    m_lineNumber = 0;
    m_pushBackCount = 0;
    return *this;
}

ZQ_IStream& ZQ_TTextStream::Bound() const {
    if (m_stream == nullptr) {
        ZQ_Raise<ZQ_EStreamIsNotBound>(kZQ_SourceTTextStream, __LINE__);
    }
    return *m_stream;
}

void ZQ_TTextStream::CountLines(const void* bytes, ZQ_TUInt32 count) {
    const auto* begin = static_cast<const ZQ_TUInt8*>(bytes);
    const ZQ_TUInt8* end = begin + count;
    // Jumps from newline to newline: for "a\nb\n" it finds two and stops with p equal to end. A
    // count of 0 never enters the loop.
    for (const ZQ_TUInt8* p = begin; p != end;) {
        p = static_cast<const ZQ_TUInt8*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (p == nullptr) {
            break;
        }
        ++m_lineNumber;
        ++p;
    }
}

// The buffer is a stack, so the byte pushed last is read first. It starts at 16 bytes and doubles
// when full: the 17th pending byte grows it to 32.
ZQ_TTextStream& ZQ_TTextStream::PushBack(ZQ_TUInt8 byte) {
    if (m_pushBackCount == m_pushBackCapacity) {
        const ZQ_TUInt32 capacity = m_pushBackCapacity == 0 ? 16 : m_pushBackCapacity * 2;
        m_pushBackBuffer = static_cast<ZQ_TUInt8*>(ZQ_Realloc(m_pushBackBuffer, capacity));
        m_pushBackCapacity = capacity;
    }
    m_pushBackBuffer[m_pushBackCount++] = byte;
    // Undoes the count made when the newline was read, so that reading it again does not count it
    // twice. After a reset, such as a Seek, the count stays at 0.
    if (byte == '\n' && m_lineNumber != 0) {
        --m_lineNumber;
    }
    return *this;
}

ZQ_TTextStream& ZQ_TTextStream::PushBack(const void* bytes, ZQ_TUInt32 count) {
    const auto* data = static_cast<const ZQ_TUInt8*>(bytes);
    // Runs backwards because of the stack order: "abc" is pushed as c, b, a, and the next reads
    // give a, b, c.
    for (ZQ_TUInt32 i = count; i > 0; --i) {
        PushBack(data[i - 1]);
    }
    return *this;
}

// Encodes the character again as one to three bytes, enough for values up to 0xFFFF. 0x20AC takes
// the last branch and becomes E2 82 AC.
ZQ_TTextStream& ZQ_TTextStream::PushBackChar(ZQ_TUniChar character) {
    ZQ_TUInt8 bytes[3];
    ZQ_TUInt32 count = 0;
    if (character < 0x80) {
        bytes[count++] = static_cast<ZQ_TUInt8>(character);
    } else if (character < 0x800) {
        bytes[count++] = static_cast<ZQ_TUInt8>(0xC0 | (character >> 6));
        bytes[count++] = static_cast<ZQ_TUInt8>(0x80 | (character & 0x3F));
    } else {
        bytes[count++] = static_cast<ZQ_TUInt8>(0xE0 | (character >> 12));
        bytes[count++] = static_cast<ZQ_TUInt8>(0x80 | ((character >> 6) & 0x3F));
        bytes[count++] = static_cast<ZQ_TUInt8>(0x80 | (character & 0x3F));
    }
    return PushBack(bytes, count);
}

// Joins one to three bytes: C3 A9 gives (3 << 6) | 0x29 = 0xE9. When the bytes form no such
// sequence, the first is returned as a character of its own and the others go back, so E2 41 gives
// 0xE2 and then 'A'.
ZQ_TTextStream& ZQ_TTextStream::GetChar(ZQ_TUniChar& character) {
    const ZQ_TUInt8 b1 = Read();
    if (b1 < 0x80) {
        character = b1;
        return *this;
    }
    const ZQ_TUInt8 b2 = Read();
    if (b1 >= 0xC0 && b1 <= 0xDF && ZQTTextStreamIsContinuation(b2)) {
        character = static_cast<ZQ_TUniChar>(((b1 & 0x1F) << 6) | (b2 & 0x3F));
        return *this;
    }
    if (b1 >= 0xE0 && b1 <= 0xEF && ZQTTextStreamIsContinuation(b2)) {
        const ZQ_TUInt8 b3 = Read();
        if (ZQTTextStreamIsContinuation(b3)) {
            character =
                static_cast<ZQ_TUniChar>(((b1 & 0x0F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F));
            return *this;
        }
        // b3 has to go back before b2, so that b2 is the next byte read.
        PushBack(b3);
    }
    PushBack(b2);
    character = b1;
    return *this;
}

ZQ_TUniChar ZQ_TTextStream::GetChar() {
    ZQ_TUniChar character = 0;
    GetChar(character);
    return character;
}

ZQ_TTextStream& ZQ_TTextStream::WriteText(const char* text) {
    Write(text, static_cast<ZQ_TUInt32>(std::strlen(text)));
    return *this;
}

// Collects characters in the set, or outside it for kUntil, and leaves the stopping character
// unread. With kWhile and the digits, "  42px" skips the blanks, collects "42" and pushes back the
// p.
ZQ_TString ZQ_TTextStream::ReadToken(ZQ_TUInt32 maximum, const ZQ_TString& set, TokenMode mode) {
    ZQ_TString lowered;
    if (mode == TokenMode::kWhileNoCase) {
        for (ZQ_TUInt32 i = 0; i < set.GetLength(); ++i) {
            lowered += ZQ_ToLower(set.At(static_cast<ZQ_TInt32>(i)));
        }
    }
    const ZQ_TString& members = mode == TokenMode::kWhileNoCase ? lowered : set;
    ZQ_TString token;
    for (;;) {
        ZQ_TUniChar character = 0;
        try {
            GetChar(character);
        } catch (const ZQ_EStreamEndReached&) {
            // The end of the stream completes a token already begun; with nothing collected, the
            // exception goes on to the caller.
            if (token.IsEmpty()) {
                throw;
            }
            return token;
        }
        // A zero character ends a token and is consumed with it; before the token it is skipped.
        if (character == 0) {
            if (!token.IsEmpty()) {
                return token;
            }
            continue;
        }
        const ZQ_TUniChar probe =
            mode == TokenMode::kWhileNoCase ? ZQ_ToLower(character) : character;
        const bool inSet = members.Find(probe, 0, false) >= 0;
        // One comparison serves both senses: kUntil collects when inSet is false, the other modes
        // when it is true.
        if (inSet == (mode != TokenMode::kUntil)) {
            token += character;
            // The limit is tested after the append, so a maximum of 0 still yields one character.
            if (token.GetLength() >= maximum) {
                return token;
            }
            continue;
        }
        // White space that would stop the token is passed over until the token has begun. Another
        // stopping character at the start gives an empty token.
        if (token.IsEmpty() && ZQ_IsSpace(character)) {
            continue;
        }
        PushBackChar(character);
        return token;
    }
}

ZQ_TString ZQ_TTextStream::ReadUntil(ZQ_TUInt32 maximum, const ZQ_TString& set) {
    return ReadToken(maximum, set, TokenMode::kUntil);
}

ZQ_TString ZQ_TTextStream::ReadWhile(ZQ_TUInt32 maximum, const ZQ_TString& set) {
    return ReadToken(maximum, set, TokenMode::kWhile);
}

ZQ_TString ZQ_TTextStream::ReadWhileNoCase(ZQ_TUInt32 maximum, const ZQ_TString& set) {
    return ReadToken(maximum, set, TokenMode::kWhileNoCase);
}

// Ends a line at "\n", "\r", "\r\n" or a zero character, consumes the ending and leaves it out of
// the result. A line cut off by maximum leaves its ending in the stream.
ZQ_TString ZQ_TTextStream::ReadLine(ZQ_TUInt32 maximum) {
    ZQ_TString line;
    bool anything = false;
    try {
        for (;;) {
            const ZQ_TUniChar character = GetChar();
            anything = true;
            if (character == 0 || character == '\n') {
                return line;
            }
            if (character == '\r') {
                ZQ_TUniChar next = 0;
                try {
                    GetChar(next);
                } catch (const ZQ_EStreamEndReached&) {
                    return line;
                }
                // A lone "\r" is a full ending, so the character after it belongs to the next line
                // and goes back.
                if (next != '\n') {
                    PushBackChar(next);
                }
                return line;
            }
            line += character;
            if (line.GetLength() >= maximum) {
                return line;
            }
        }
    } catch (const ZQ_EStreamEndReached&) {
        // Text without a final newline is still returned as a line; the exception reaches the
        // caller only when nothing at all was read.
        if (!anything) {
            throw;
        }
        return line;
    }
}

bool ZQ_TTextStream::Close() {
    ZQ_IStream& stream = Bound();
    m_pushBackCount = 0;
    return stream.Close();
}

bool ZQ_TTextStream::Flush() {
    return Bound().Flush();
}

bool ZQ_TTextStream::IsReadable() const {
    // The capability queries answer false for an unbound stream instead of raising.
    return m_stream != nullptr && m_stream->IsReadable();
}

bool ZQ_TTextStream::IsWritable() const {
    return m_stream != nullptr && m_stream->IsWritable();
}

bool ZQ_TTextStream::IsMarkable() const {
    return m_stream != nullptr && m_stream->IsMarkable();
}

bool ZQ_TTextStream::IsSeekable() const {
    return m_stream != nullptr && m_stream->IsSeekable();
}

ZQ_TUInt32 ZQ_TTextStream::Available() {
    return Bound().Available() + m_pushBackCount;
}

ZQ_TUInt32 ZQ_TTextStream::Read(void* buffer, ZQ_TUInt32 minimum, ZQ_TUInt32 maximum) {
    ZQ_IStream& stream = Bound();
    auto* out = static_cast<ZQ_TUInt8*>(buffer);
    ZQ_TUInt32 delivered = 0;
    while (delivered < maximum && m_pushBackCount != 0) {
        out[delivered++] = m_pushBackBuffer[--m_pushBackCount];
    }
    if (delivered < maximum) {
        // Pushed-back bytes count towards the minimum: with 3 delivered and a minimum of 5, the
        // stream has to supply 2 more.
        const ZQ_TUInt32 stillMinimum = minimum > delivered ? minimum - delivered : 0;
        delivered += stream.Read(out + delivered, stillMinimum, maximum - delivered);
    }
    // Covers the pushed-back bytes too, because PushBack took their newlines off the count.
    CountLines(out, delivered);
    return delivered;
}

ZQ_IStream& ZQ_TTextStream::Read(void* buffer, ZQ_TUInt32 count) {
    ZQ_IStream& stream = Bound();
    auto* out = static_cast<ZQ_TUInt8*>(buffer);
    ZQ_TUInt32 delivered = 0;
    while (delivered < count && m_pushBackCount != 0) {
        out[delivered++] = m_pushBackBuffer[--m_pushBackCount];
    }
    if (delivered < count) {
        stream.Read(out + delivered, count - delivered);
    }
    CountLines(out, count);
    return *this;
}

ZQ_TUInt8 ZQ_TTextStream::Read() {
    ZQ_IStream& stream = Bound();
    const ZQ_TUInt8 byte =
        m_pushBackCount != 0 ? m_pushBackBuffer[--m_pushBackCount] : stream.Read();
    if (byte == '\n') {
        ++m_lineNumber;
    }
    return byte;
}

bool ZQ_TTextStream::Skip(ZQ_TUInt32 count) {
    // Raises for an unbound stream even when count is 0 and the loop does not run.
    Bound();
    for (ZQ_TUInt32 i = 0; i < count; ++i) {
        Read();
    }
    return true;
}

ZQ_IStream& ZQ_TTextStream::Write(const void* bytes, ZQ_TUInt32 count) {
    ZQ_IStream& stream = Bound();
    // The pushed-back bytes were a look ahead at the old read position, so they are dropped before
    // output.
    m_pushBackCount = 0;
    CountLines(bytes, count);
    stream.Write(bytes, count);
    return *this;
}

ZQ_IStream& ZQ_TTextStream::Write(ZQ_TUInt8 byte) {
    ZQ_IStream& stream = Bound();
    m_pushBackCount = 0;
    stream.Write(byte);
    if (byte == '\n') {
        ++m_lineNumber;
    }
    return *this;
}

ZQ_IStream& ZQ_TTextStream::SetMark(ZQ_TUInt8 id) {
    Bound().SetMark(id);
    return *this;
}

ZQ_IStream& ZQ_TTextStream::ClearMark(ZQ_TUInt8 id) {
    Bound().ClearMark(id);
    return *this;
}

ZQ_IStream& ZQ_TTextStream::GotoMark(ZQ_TUInt8 id) {
    ZQ_IStream& stream = Bound();
    m_pushBackCount = 0;
    stream.GotoMark(id);
    // No line number is kept with a mark, so counting starts again from 0.
    m_lineNumber = 0;
    return *this;
}

ZQ_TUInt32 ZQ_TTextStream::Tell() {
    return Bound().Tell();
}

ZQ_TUInt32 ZQ_TTextStream::Seek(ZQ_TUInt32 position) {
    ZQ_IStream& stream = Bound();
    m_lineNumber = 0;
    m_pushBackCount = 0;
    return stream.Seek(position);
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TTextStream, ZQ_TObject, &ZQTTextStreamFactory, nullptr,
                       &ZQ_IStream::StaticClassInfo)

void* ZQ_TTextStream::QueryInterface(const char* name) const {
    // A null name asks for the class record instead of a part of the object.
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TTextStream")) {
        return const_cast<ZQ_TTextStream*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    return part != nullptr ? part : ZQ_IStream::QueryPart(this, name);
}
