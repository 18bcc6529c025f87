#include "pdf/filters/GLZWDecode.h"

#include "core/streams/GException.h"
#include "core/streams/GStreamHelpers.h"

#include <cstring>

namespace {

constexpr int32_t kGLZWDecodeChunkSize = 2048;
constexpr int kEmptyReadRetries = 16;
constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kFirstFreeCode = 258;

} // namespace

GLZWDecode::GLZWDecode(GInStream& source, int earlyChange)
    : GLZWDecode(&source, false, earlyChange) {}

GLZWDecode::GLZWDecode(GInStream* source, int earlyChange)
    : GLZWDecode(source, source != nullptr, earlyChange) {}

GLZWDecode::GLZWDecode(GInStream* source, bool owns, int earlyChange)
    : GFilterStream(source, owns), mEarlyChange(earlyChange != 0 ? 1 : 0), mState(new State()) {
    Reset();
}

GLZWDecode::~GLZWDecode() {
    delete mState;
}

GInStream* GLZWDecode::Clone() {
    GInStream* source = mSource->Clone();
    if (!source)
        return nullptr;
    auto* copy = new GLZWDecode(source, true, mEarlyChange);
    *copy->mState = *mState;
    copy->mChunk = mChunk;
    return copy;
}

void GLZWDecode::Rewind() {
    mSource->Rewind();
    ClearStreamBuffer(mChunk);
    Reset();
}

void GLZWDecode::Reset() {
    State& s = *mState;
    s.chunkPosition = 0;
    s.pendingStart = 0;
    s.pendingCount = 0;
    s.started = false;
    s.ended = false;
    s.expectFirst = true;
    s.previousCode = 0;
    s.nextCode = 0;
    s.bits = 0;
    s.bitCount = 0;
    s.decodedTotal = 0;
    RestartTable();
}

void GLZWDecode::RestartTable() {
    State& s = *mState;
    s.width = 9;
    s.threshold = 512 - mEarlyChange;
    s.nextCode = kFirstFreeCode;
    s.expectFirst = true;
}

int GLZWDecode::NextByte() {
    State& s = *mState;
    if (s.chunkPosition >= mChunk.Length()) {
        s.chunkPosition = 0;
        // A source may deliver nothing without having ended; only below 0 is the end. The retries
        // are bounded so that a source that keeps answering 0 cannot hang the decoder.
        int32_t got = mSource->Read(mChunk, kGLZWDecodeChunkSize);
        for (int retry = 0; got == 0 && retry < kEmptyReadRetries; ++retry)
            got = mSource->Read(mChunk, kGLZWDecodeChunkSize);
        if (got <= 0) {
            ClearStreamBuffer(mChunk);
            return -1;
        }
    }
    return static_cast<uint8_t>(mChunk.Data()[s.chunkPosition++]);
}

int GLZWDecode::ReadCode() {
    State& s = *mState;
    while (s.bitCount < s.width) {
        const int byte = NextByte();
        if (byte < 0)
            return -1;
        s.bits = (s.bits << 8) | static_cast<uint32_t>(byte);
        s.bitCount += 8;
    }
    s.bitCount -= s.width;
    return static_cast<int>((s.bits >> s.bitCount) & ((1u << s.width) - 1));
}

bool GLZWDecode::Start() {
    State& s = *mState;
    s.started = true;
    const int first = NextByte();
    if (first < 0)
        return false;
    const int second = NextByte();
    if (second < 0)
        throw GSimpleException(kInvalidDataToDecode);
    s.bits = (static_cast<uint32_t>(first) << 8) | static_cast<uint32_t>(second);
    s.bitCount = 16;
    for (int code = 0; code < 256; ++code)
        s.table[code] = Entry{-1, static_cast<uint8_t>(code), static_cast<uint8_t>(code), 1};
    RestartTable();
    return true;
}

int32_t GLZWDecode::WriteString(int code, uint8_t* dest) const {
    const Entry* table = mState->table;
    const int32_t length = table[code].length;
    for (int32_t i = length - 1; i >= 0; --i) {
        dest[i] = table[code].lastByte;
        code = table[code].prefix;
    }
    return length;
}

int32_t GLZWDecode::DecodeCode(uint8_t* dest) {
    State& s = *mState;
    for (;;) {
        const int code = ReadCode();
        if (code < 0 || code == kEndCode) {
            s.ended = true;
            return 0;
        }
        if (code == kClearCode) {
            RestartTable();
            continue;
        }
        if (s.expectFirst) {
            if (code > kEndCode)
                throw GSimpleException(kInvalidDataToDecode);
            s.expectFirst = false;
            s.previousCode = code;
            dest[0] = static_cast<uint8_t>(code);
            return 1;
        }
        // A full table takes every code and learns nothing more.
        if (s.nextCode < kTableSize) {
            if (code > s.nextCode)
                throw GSimpleException(kInvalidDataToDecode);
            const Entry& previous = s.table[s.previousCode];
            // The code the encoder has just made starts with the previous string's first byte.
            const uint8_t appended =
                code == s.nextCode ? previous.firstByte : s.table[code].firstByte;
            s.table[s.nextCode] =
                Entry{static_cast<int16_t>(s.previousCode), appended, previous.firstByte,
                      static_cast<uint16_t>(previous.length + 1)};
            ++s.nextCode;
            if (s.nextCode == s.threshold && s.threshold != kTableSize - mEarlyChange) {
                ++s.width;
                s.threshold = 2 * s.threshold + mEarlyChange;
            }
        }
        s.previousCode = code;
        return WriteString(code, dest);
    }
}

int32_t GLZWDecode::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    State& s = *mState;
    if (n <= 0 || (s.ended && s.pendingCount == 0))
        return -1;
    if (!s.started && !Start()) {
        s.ended = true;
        return -1;
    }
    // The output grows with what is decoded, not with what was asked for.
    int32_t capacity = n < 65536 ? n : 65536;
    out.SetLength(capacity);
    auto* base = reinterpret_cast<uint8_t*>(out.WritableCStr());
    int32_t length = s.pendingCount < n ? s.pendingCount : n;
    std::memcpy(base, s.pending + s.pendingStart, static_cast<size_t>(length));
    s.pendingStart += length;
    s.pendingCount -= length;
    while (length < n && !s.ended) {
        const int32_t room = n - length;
        if (room >= kTableSize) {
            if (capacity - length < kTableSize) {
                const int64_t grown = 2 * int64_t(capacity);
                capacity = grown < n ? static_cast<int32_t>(grown) : n;
                out.SetLength(capacity);
                base = reinterpret_cast<uint8_t*>(out.WritableCStr());
            }
            length += DecodeCode(base + length);
        } else {
            // Near the end of the request a string may not fit: the rest waits for the next Read.
            const int32_t count = DecodeCode(s.pending);
            const int32_t take = count < room ? count : room;
            if (capacity < n) {
                capacity = n;
                out.SetLength(capacity);
                base = reinterpret_cast<uint8_t*>(out.WritableCStr());
            }
            std::memcpy(base + length, s.pending, static_cast<size_t>(take));
            length += take;
            s.pendingStart = take;
            s.pendingCount = count - take;
        }
    }
    out.SetLength(length);
    s.decodedTotal += length;
    CheckDecodedTotal(s.decodedTotal);
    return length > 0 ? length : -1;
}
