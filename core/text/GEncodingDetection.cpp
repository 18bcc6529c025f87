// Choosing an encoding for bytes that arrive without one, and for text that must leave as bytes.

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/encodings/GPlatformEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GBufferUtilities.h"
#include "core/text/GString.h"

#include <cstdint>
#include <cstring>

namespace {

bool IsLittleEndianMachine() {
    const uint16_t one = 1;
    uint8_t first;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

// Tried in this order when the caller names no candidates. UTF-8 is left out: only its
// byte-order mark identifies it. Code pages the platform lacks are skipped.
GTable<GEncoding*> DefaultCandidates() {
    GTable<GEncoding*> candidates;
    GEncoding* all[] = {GAsciiEncodingGet(),     GWinAnsiEncodingGet(), GMacRomanEncodingGet(),
                        GetSystemAnsiEncoding(), GPDFDocEncodingGet(),  GetShiftJISEncoding(),
                        GUnicodeEncodingGet()};
    for (GEncoding* encoding : all)
        if (encoding)
            candidates.Append(encoding);
    return candidates;
}

bool HasByteOrderMark16(const uint8_t* p, int32_t n) {
    return n >= 2 && ((p[0] == 0xFE && p[1] == 0xFF) || (p[0] == 0xFF && p[1] == 0xFE));
}

bool HasByteOrderMark8(const uint8_t* p, int32_t n) {
    return n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF;
}

// Text in a single-byte or multi-byte code page has no zero byte before its end.
bool LooksEightBit(const GBuffer& bytes) {
    const int32_t zero = bytes.FindByte(0);
    if (zero < 0)
        return true;
    const uint8_t nul = 0;
    return bytes.FindNotAnyOf(&nul, 1, zero) < 0;
}

// Latin text in UTF-16 has a zero high byte in most units. Zeros only in the byte where the
// other byte order keeps the high half mean the text came in that order.
bool LooksByteSwapped(const GBuffer& units) {
    const auto* p = reinterpret_cast<const uint8_t*>(units.Data());
    const int32_t count = units.Length() / 2;
    bool zeroFirst = false;
    bool zeroSecond = false;
    for (int32_t i = 0; i < count; ++i) {
        zeroFirst = zeroFirst || p[2 * i] == 0;
        zeroSecond = zeroSecond || p[2 * i + 1] == 0;
    }
    return IsLittleEndianMachine() ? zeroFirst && !zeroSecond : zeroSecond && !zeroFirst;
}

bool DecodeWithMark16(const GBuffer& bytes, GString& out) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.Data());
    GBuffer units(bytes.Data() + 2, bytes.Length() - 2);
    const bool markBigEndian = p[0] == 0xFE;
    if (markBigEndian == IsLittleEndianMachine())
        units.SwapBytes16();
    RemoveLanguageEscape(units);
    units.StripTrailingNul(true);
    out.Assign(units, GUnicodeEncodingGet(), true);
    return true;
}

// Marked UTF-8 keeps the U+0000 it holds (only the zeros that end it, a terminator, go): the
// strict decoding flags a zero byte as unmapped, which is no fault of the bytes here.
bool DecodeWithMark8(const GBuffer& bytes, GString& out) {
    GBuffer text(bytes.Data() + 3, bytes.Length() - 3);
    text.StripTrailingNul(false);
    GEncoding* utf8 = GUtf8EncodingGet();
    GBuffer units;
    const GEncodingResult result = utf8->ToUnicode(text, GUnicodeEncodingGet(), units);
    if (result != kEncodingOk && !(result == kEncodingUnmapped && text.FindByte(0) >= 0))
        return false;
    out.Assign(text, utf8, true);
    return true;
}

bool DecodeAs(const GBuffer& bytes, GEncoding* candidate, GString& out) {
    GEncoding* unicode = GUnicodeEncodingGet();
    GBuffer text(bytes);
    if (candidate == unicode) {
        text.StripTrailingNul(true);
        if (text.Length() >= 2 && LooksByteSwapped(text))
            text.SwapBytes16();
    } else {
        text.StripTrailingNul(false);
    }
    GBuffer converted;
    if (candidate->ToUnicode(text, unicode, converted) != kEncodingOk)
        return false;
    out.Assign(text, candidate, true);
    return true;
}

bool HasName(GEncoding* encoding, const char* name) {
    const GBuffer& own = encoding->GetName();
    const size_t length = std::strlen(name);
    return static_cast<size_t>(own.Length()) == length &&
           std::memcmp(own.Data(), name, length) == 0;
}

} // namespace

bool GBuffer::DetectAndDecode(const GBuffer& bytes, GString& out,
                              const GTable<GEncoding*>& candidates) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.Data());
    const int32_t n = bytes.Length();
    if (HasByteOrderMark16(p, n))
        return DecodeWithMark16(bytes, out);
    if (HasByteOrderMark8(p, n) && DecodeWithMark8(bytes, out))
        return true;

    GEncoding* unicode = GUnicodeEncodingGet();
    const bool eightBit = LooksEightBit(bytes);
    GTable<GEncoding*> tried;
    if (candidates.GetCount() == 0) {
        if (eightBit)
            tried = DefaultCandidates();
        else
            tried.Append(unicode);
    } else if (eightBit) {
        tried = candidates;
    } else if (candidates.IndexOf(unicode) >= 0) {
        tried.Append(unicode);
    }

    const int32_t count = tried.GetCount();
    for (int32_t i = 0; i < count; ++i)
        if (tried[i] && DecodeAs(bytes, tried[i], out))
            return true;
    out.Clear();
    return false;
}

bool GBuffer::IsValidInEncoding(const GBuffer& bytes, GEncoding* encoding) {
    if (!encoding)
        return false;
    GBuffer converted;
    if (HasName(encoding, "ASCIIEncoding") || HasName(encoding, "MacRomanEncoding") ||
        HasName(encoding, "PDFDocEncoding") || HasName(encoding, "WinAnsiEncoding") ||
        HasName(encoding, "UTF-8Encoding"))
        return GUnicodeEncodingGet()->ConvertFrom(bytes, encoding, converted) == kEncodingOk;
    if (HasName(encoding, "UnicodeEncoding"))
        return GUtf8EncodingGet()->ConvertFrom(bytes, encoding, converted) == kEncodingOk;
    // The platform's code pages are taken as they are.
    return true;
}

bool GString::EncodeWithFirstFitting(const GString& text, GBuffer& out,
                                     const GTable<GEncoding*>& candidates) {
    const GTable<GEncoding*> tried = candidates.GetCount() > 0 ? candidates : DefaultCandidates();
    const int32_t count = tried.GetCount();
    for (int32_t i = 0; i < count; ++i)
        if (tried[i] && text.EncodeInto(out, tried[i]) == kEncodingOk)
            return true;
    out.Assign(nullptr, 0);
    return false;
}
