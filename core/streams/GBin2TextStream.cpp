#include "core/streams/GBin2TextStream.h"

#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/streams/GBufferedInStream.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"

#include <cstring>

namespace {

constexpr bool kLittleEndianHost = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
// Characters asked of the source per step; skipping white space asks for fewer, since runs of
// it are short.
constexpr int32_t kChunkChars = 256;
constexpr int32_t kSkipChunkChars = 20;

bool Contains(const uint16_t* units, int32_t count, uint16_t unit) {
    for (int32_t i = 0; i < count; ++i) {
        if (units[i] == unit)
            return true;
    }
    return false;
}

bool GBin2TextStreamStartsWith(const GBuffer& bytes, const uint8_t* prefix, int32_t n) {
    return bytes.Length() >= n && std::memcmp(bytes.Data(), prefix, static_cast<size_t>(n)) == 0;
}

// Text without a byte-order mark is taken in the system's code page; without a platform factory
// (tools and fuzzers that start only the fixed encodings) Windows-1252 stands in for it.
GEncoding* SystemAnsiEncoding() {
    GEncoding* ansi = GetSystemAnsiEncoding();
    return ansi ? ansi : GWinAnsiEncodingGet();
}

} // namespace

GBin2TextStream::GBin2TextStream(GBufferedInStream& source, GEncoding* encoding)
    : GBin2TextStream(&source, false, encoding) {}

GBin2TextStream::GBin2TextStream(GBufferedInStream* source, GEncoding* encoding)
    : GBin2TextStream(source, true, encoding) {}

GBin2TextStream::GBin2TextStream(GBufferedInStream* source, bool owns, GEncoding* encoding)
    : mSource(source), mOwns(owns), mSwap(false), mWide(false), mCharSize(1), mWhitespace(),
      mBlanks(), mLineEnds(), mQuote('"'), mCR('\r'), mLF('\n'), mTab('\t'), mBackslash('\\'),
      mApostrophe('\''), mLetterN('n'), mLetterT('t') {
    try {
        SetUp(encoding);
    } catch (...) {
        if (mOwns)
            delete mSource;
        throw;
    }
}

GBin2TextStream::~GBin2TextStream() {
    if (mOwns)
        delete mSource;
}

// --- Set-up ----------------------------------------------------------------------------------

void GBin2TextStream::SetEncoding(GEncoding* encoding) {
    if (encoding != mEncoding.Get())
        SetUp(encoding);
}

int32_t GBin2TextStream::ReadBytes(int32_t n) {
    const int32_t got = mSource->Read(mChunk, n);
    return got > 0 ? got : 0;
}

void GBin2TextStream::SetUp(GEncoding* encoding) {
    mSwap = false;
    if (!encoding) {
        DetectEncoding();
    } else {
        mEncoding = encoding;
        GBuffer letter;
        encoding->ConvertFrom(GBuffer("A", 1), GAsciiEncodingGet(), letter);
        mWide = letter.Length() == 2;
        mCharSize = mWide ? 2 : 1;
        if (mWide) {
            const int32_t got = ReadBytes(2);
            static const uint8_t kLittle[] = {0xFF, 0xFE};
            static const uint8_t kBig[] = {0xFE, 0xFF};
            if (got == 2 && GBin2TextStreamStartsWith(mChunk, kLittle, 2))
                mSwap = !kLittleEndianHost;
            else if (got == 2 && GBin2TextStreamStartsWith(mChunk, kBig, 2))
                mSwap = kLittleEndianHost;
            else if (got > 0)
                mSource->PushBack(got);
        } else if (encoding == GUtf8EncodingGet()) {
            const int32_t got = ReadBytes(3);
            static const uint8_t kUtf8Mark[] = {0xEF, 0xBB, 0xBF};
            if (!(got == 3 && GBin2TextStreamStartsWith(mChunk, kUtf8Mark, 3)) && got > 0)
                mSource->PushBack(got);
        }
    }

    mQuote = ToUnit('"');
    mCR = ToUnit('\r');
    mLF = ToUnit('\n');
    mTab = ToUnit('\t');
    mBackslash = ToUnit('\\');
    mApostrophe = ToUnit('\'');
    mLetterN = ToUnit('n');
    mLetterT = ToUnit('t');
    MakeSet(" \t\n\r", mWhitespace);
    MakeSet(" \t", mBlanks);
    MakeSet("\n\r", mLineEnds);
}

void GBin2TextStream::DetectEncoding() {
    mWide = false;
    mCharSize = 1;
    const int32_t got = ReadBytes(2);
    if (got == 0) {
        mEncoding = SystemAnsiEncoding();
        return;
    }
    static const uint8_t kLittle[] = {0xFF, 0xFE};
    static const uint8_t kBig[] = {0xFE, 0xFF};
    if (got == 2 && (GBin2TextStreamStartsWith(mChunk, kLittle, 2) || GBin2TextStreamStartsWith(mChunk, kBig, 2))) {
        const bool little = static_cast<uint8_t>(mChunk.Data()[0]) == 0xFF;
        mEncoding = GUnicodeEncodingGet();
        mWide = true;
        mCharSize = 2;
        mSwap = little != kLittleEndianHost;
        return;
    }
    mSource->PushBack(got);
    const int32_t got3 = ReadBytes(3);
    static const uint8_t kUtf8Mark[] = {0xEF, 0xBB, 0xBF};
    if (got3 == 3 && GBin2TextStreamStartsWith(mChunk, kUtf8Mark, 3)) {
        mEncoding = GUtf8EncodingGet();
        return;
    }
    if (got3 > 0)
        mSource->PushBack(got3);
    mEncoding = SystemAnsiEncoding();
}

// The unit of an ASCII character in the encoding; the ASCII value itself when the encoding has
// no single-unit form for it.
uint16_t GBin2TextStream::ToUnit(char ascii) {
    GBuffer converted;
    mEncoding->ConvertFrom(GBuffer(&ascii, 1), GAsciiEncodingGet(), converted);
    if (converted.Length() != mCharSize)
        return static_cast<uint8_t>(ascii);
    if (mCharSize == 1)
        return static_cast<uint8_t>(converted.Data()[0]);
    uint16_t unit;
    std::memcpy(&unit, converted.Data(), 2);
    return unit;
}

void GBin2TextStream::MakeSet(const char* ascii, CharSet& set) {
    set.mCount = 0;
    const int32_t capacity = static_cast<int32_t>(sizeof(set.mUnits) / sizeof(set.mUnits[0]));
    for (; *ascii && set.mCount < capacity; ++ascii)
        set.mUnits[set.mCount++] = ToUnit(*ascii);
}

// --- Characters ------------------------------------------------------------------------------

int32_t GBin2TextStream::ReadChars(int32_t count) {
    const int32_t got = ReadBytes(count * mCharSize);
    if (!mWide)
        return got;
    if (got % 2 != 0) {
        // An odd last byte is no character; it stays in the source.
        mSource->PushBack(1);
        mChunk.SetLength(got - 1);
    }
    if (mSwap && mChunk.Length() > 0) {
        char* data = mChunk.WritableCStr();
        for (int32_t i = 0; i + 1 < mChunk.Length(); i += 2) {
            const char first = data[i];
            data[i] = data[i + 1];
            data[i + 1] = first;
        }
    }
    return got / 2;
}

uint16_t GBin2TextStream::CharAt(int32_t index) const {
    if (!mWide)
        return static_cast<uint8_t>(mChunk.Data()[index]);
    uint16_t unit;
    std::memcpy(&unit, mChunk.Data() + 2 * index, 2);
    return unit;
}

void GBin2TextStream::PushBackChars(int32_t count) {
    if (count > 0)
        mSource->PushBack(count * mCharSize);
}

void GBin2TextStream::CollectChars(int32_t start, int32_t count) {
    if (count <= 0)
        return;
    const int32_t bytes = count * mCharSize;
    if (mCollected.Length() > kMaxTextBytes - bytes)
        throw GSimpleException(GException::kBufferTooLong);
    mCollected.Append(mChunk.Data() + start * mCharSize, bytes);
}

void GBin2TextStream::CollectUnit(uint16_t unit) {
    if (mCollected.Length() > kMaxTextBytes - mCharSize)
        throw GSimpleException(GException::kBufferTooLong);
    if (mWide)
        mCollected.AppendUInt16(unit);
    else
        mCollected.AppendByte(static_cast<uint8_t>(unit));
}

// --- Reading ---------------------------------------------------------------------------------

int32_t GBin2TextStream::SkipWhitespace(bool lineEnds) {
    const CharSet& set = lineEnds ? mWhitespace : mBlanks;
    int32_t skipped = 0;
    for (;;) {
        const int32_t count = ReadChars(kSkipChunkChars);
        if (count == 0)
            return skipped;
        for (int32_t i = 0; i < count; ++i) {
            if (!Contains(set.mUnits, set.mCount, CharAt(i))) {
                PushBackChars(count - i);
                return skipped + i;
            }
        }
        skipped += count;
    }
}

bool GBin2TextStream::ReadUntil(const CharSet& set, GString& out) {
    mCollected.SetLength(0);
    bool any = false;
    for (;;) {
        const int32_t count = ReadChars(kChunkChars);
        if (count == 0)
            break;
        any = true;
        int32_t stop = 0;
        while (stop < count && !Contains(set.mUnits, set.mCount, CharAt(stop)))
            ++stop;
        CollectChars(0, stop);
        if (stop < count) {
            PushBackChars(count - stop);
            break;
        }
    }
    GEncoding* unicode = GUnicodeEncodingGet();
    GBuffer text;
    const GEncodingResult result = mEncoding.Get() == unicode
                                       ? GEncodingResult(kEncodingOk)
                                       : mEncoding->ToUnicode(mCollected, unicode, text);
    if (result & kEncodingFailed)
        out.Clear();
    else if (mEncoding.Get() == unicode)
        out.Assign(mCollected, unicode, false);
    else
        out.Assign(text, unicode, false);
    return any;
}

bool GBin2TextStream::ReadUntilAnyOf(const char* set, GString& out) {
    CharSet units;
    MakeSet(set ? set : "", units);
    return ReadUntil(units, out);
}

bool GBin2TextStream::ReadWord(GString& out) {
    SkipWhitespace(true);
    return ReadUntil(mWhitespace, out);
}

bool GBin2TextStream::ReadTextLine(GString& out) {
    const bool any = ReadUntil(mLineEnds, out);
    if (ReadChars(1) == 0)
        return any;
    const uint16_t end = CharAt(0);
    if (end == mCR) {
        if (ReadChars(1) > 0 && CharAt(0) != mLF)
            PushBackChars(1);
        return true;
    }
    if (end != mLF)
        PushBackChars(1);
    return any;
}

void GBin2TextStream::CollectEscaped(uint16_t unit) {
    if (unit == mQuote || unit == mApostrophe || unit == mBackslash) {
        CollectUnit(unit);
    } else if (unit == mLetterN) {
        // The platform line end.
        CollectUnit(mCR);
        CollectUnit(mLF);
    } else if (unit == mLetterT) {
        CollectUnit(mTab);
    } else {
        CollectUnit(mBackslash);
        CollectUnit(unit);
    }
}

// Collects the characters after an opening quote up to the closing one; false when the data ends
// first.
bool GBin2TextStream::ReadQuotedChars() {
    bool escape = false;
    for (;;) {
        const int32_t count = ReadChars(kChunkChars);
        if (count == 0) {
            if (escape)
                CollectUnit(mBackslash);
            return false;
        }
        int32_t runStart = 0;
        for (int32_t i = 0; i < count; ++i) {
            const uint16_t unit = CharAt(i);
            if (escape) {
                escape = false;
                CollectEscaped(unit);
                runStart = i + 1;
            } else if (unit == mBackslash) {
                CollectChars(runStart, i - runStart);
                escape = true;
                runStart = i + 1;
            } else if (unit == mQuote) {
                CollectChars(runStart, i - runStart);
                PushBackChars(count - i - 1);
                return true;
            }
        }
        CollectChars(runStart, count - runStart);
    }
}

bool GBin2TextStream::ReadQuotedString(GString& out) {
    out.Clear();
    if (ReadChars(1) == 0)
        return false;
    if (CharAt(0) != mQuote) {
        PushBackChars(1);
        return false;
    }
    mCollected.SetLength(0);
    const bool closed = ReadQuotedChars();
    out.Assign(mCollected, mEncoding.Get(), true);
    return closed;
}

// --- Raw bytes -------------------------------------------------------------------------------

int32_t GBin2TextStream::Read(GBuffer& out, int32_t n) {
    return mSource->Read(out, n);
}

int32_t GBin2TextStream::PushBack(int32_t n) {
    return mSource->PushBack(n);
}

void GBin2TextStream::SetMark() {
    mSource->SetMark();
}

int32_t GBin2TextStream::ResetToMark() {
    return mSource->ResetToMark();
}
