#include "core/streams/GText2BinStream.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"

#include <cstring>

namespace {

constexpr bool kGText2BinStreamLittleEndianHost = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

GBuffer FromAscii(GEncoding* encoding, const char* text) {
    GBuffer out;
    encoding->ConvertFrom(GBuffer(text), GAsciiEncodingGet(), out);
    return out;
}

// Appends the escaped UTF-16 units of text to out (machine order).
void AppendEscaped(const GBuffer& utf16, GBuffer& out) {
    const int32_t count = utf16.Length() / 2;
    const char* data = utf16.Data();
    for (int32_t i = 0; i < count; ++i) {
        uint16_t unit;
        std::memcpy(&unit, data + 2 * i, 2);
        switch (unit) {
        case '\t':
            out.AppendUInt16('\\');
            out.AppendUInt16('t');
            break;
        case '\n':
        case '\r': {
            // A pair of different line-end characters is one line break.
            out.AppendUInt16('\\');
            out.AppendUInt16('n');
            if (i + 1 < count) {
                uint16_t next;
                std::memcpy(&next, data + 2 * (i + 1), 2);
                if ((next == '\n' || next == '\r') && next != unit)
                    ++i;
            }
            break;
        }
        case '"':
        case '\\':
            out.AppendUInt16('\\');
            out.AppendUInt16(unit);
            break;
        default:
            out.AppendUInt16(unit);
            break;
        }
    }
}

} // namespace

GText2BinStream::GText2BinStream(GOutStream& target, GEncoding* encoding)
    : GText2BinStream(&target, false, encoding) {}

GText2BinStream::GText2BinStream(GOutStream* target, GEncoding* encoding)
    : GText2BinStream(target, true, encoding) {}

GText2BinStream::GText2BinStream(GOutStream* target, bool owns, GEncoding* encoding)
    : mTarget(target), mOwns(owns), mWriteCR(true), mWriteLF(true) {
    try {
        SetEncoding(encoding, true);
    } catch (...) {
        if (mOwns)
            delete mTarget;
        throw;
    }
}

GText2BinStream::~GText2BinStream() {
    if (mOwns)
        delete mTarget;
}

void GText2BinStream::SetEncoding(GEncoding* encoding, bool writeByteOrderMark) {
    mEncoding = encoding;
    if (writeByteOrderMark && encoding->GetName() == GUnicodeEncodingGet()->GetName()) {
        static const uint8_t kLittle[] = {0xFF, 0xFE};
        static const uint8_t kBig[] = {0xFE, 0xFF};
        mTarget->Write(GBuffer(kGText2BinStreamLittleEndianHost ? kLittle : kBig, 2));
    }
    mCR = FromAscii(encoding, "\r");
    mLF = FromAscii(encoding, "\n");
    mQuote = FromAscii(encoding, "\"");
}

void GText2BinStream::WriteConverted(const GBuffer& bytes, GEncoding* source) {
    if (source == mEncoding.Get()) {
        mTarget->Write(bytes);
        return;
    }
    mEncoding->ConvertFrom(bytes, source, mScratch);
    mTarget->Write(mScratch);
}

void GText2BinStream::WriteString(const GString& text) {
    text.EncodeInto(mScratch, mEncoding.Get());
    mTarget->Write(mScratch);
}

void GText2BinStream::WriteChars(const char* text) {
    WriteConverted(GBuffer(text ? text : ""), GAsciiEncodingGet());
}

void GText2BinStream::WriteLineEnd() {
    if (mWriteCR)
        mTarget->Write(mCR);
    if (mWriteLF)
        mTarget->Write(mLF);
}

void GText2BinStream::WriteQuotedString(const GString& text) {
    GEncoding* unicode = GUnicodeEncodingGet();
    GBuffer utf16;
    text.EncodeInto(utf16, unicode);
    GBuffer quoted;
    quoted.Reserve(utf16.Length() + utf16.Length() / 8 + 4);
    quoted.AppendUInt16('"');
    AppendEscaped(utf16, quoted);
    quoted.AppendUInt16('"');
    WriteConverted(quoted, unicode);
}

int32_t GText2BinStream::Write(const GBuffer& bytes) {
    return mTarget->Write(bytes);
}

void GText2BinStream::Flush() {
    mTarget->Flush();
}
