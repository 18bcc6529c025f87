#include "core/text/GBufferUtilities.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GMD5Context.h"
#include "core/text/GUtf16Units.h"

#include <cstring>

namespace {

bool gEmitCR = false;
bool gEmitLF = false;

constexpr uint16_t kCR = 13;
constexpr uint16_t kLF = 10;
constexpr uint16_t kEsc = 27;

void SwapUnitBytes(char* data, int32_t units) {
    for (int32_t i = 0; i < units; ++i) {
        const char first = data[2 * i];
        data[2 * i] = data[2 * i + 1];
        data[2 * i + 1] = first;
    }
}

// Room for every line end doubling, when that still fits a buffer; otherwise the appends grow
// the buffer as far as the text really needs.
void ReserveForLineEnds(GBuffer& out, int32_t length) {
    const int64_t room = gEmitCR && gEmitLF ? 2 * int64_t(length) : int64_t(length);
    if (room < INT32_MAX - 2)
        out.Reserve(static_cast<int32_t>(room));
}

template <typename AppendUnit>
void WriteLineEnd(AppendUnit append) {
    if (gEmitCR)
        append(kCR);
    if (gEmitLF)
        append(kLF);
}

// Shared by the byte and the unit form: read(i) gives unit i, append adds one unit.
template <typename ReadUnit, typename AppendUnit>
void RewriteLineEnds(int32_t count, ReadUnit read, AppendUnit append) {
    for (int32_t i = 0; i < count; ++i) {
        const uint16_t u = read(i);
        if (u == kCR) {
            if (i + 1 < count && read(i + 1) == kLF)
                ++i;
            WriteLineEnd(append);
        } else if (u == kLF) {
            WriteLineEnd(append);
        } else {
            append(u);
        }
    }
}

} // namespace

// --- Splitting and joining -------------------------------------------------------------------

void GBuffer::Split(const GBuffer& separators, GTable<GBuffer>& out, bool keepEmpty) const {
    out.RemoveAll();
    int32_t start = 0;
    for (;;) {
        const int32_t found = FindAnyOf(separators.Data(), separators.Length(), start);
        const int32_t end = found < 0 ? mLength : found;
        if (keepEmpty || end > start)
            out.Append(end > start ? GBuffer(mData + start, end - start) : GBuffer());
        if (found < 0)
            return;
        start = found + 1;
    }
}

template <>
void GTable<GBuffer>::Join(const GBuffer& separator, GBuffer& out) const {
    out.Assign(nullptr, 0);
    const int32_t count = GetCount();
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0)
            out += separator;
        out += (*this)[i];
    }
}

// --- Line ends -------------------------------------------------------------------------------

void SetLineEndStyle(bool emitCR, bool emitLF) {
    gEmitCR = emitCR;
    gEmitLF = emitLF;
}

void GetLineEndStyle(bool& emitCR, bool& emitLF) {
    emitCR = gEmitCR;
    emitLF = gEmitLF;
}

void NormalizeLineEnds(GBuffer& text) {
    const int32_t length = text.Length();
    const char* data = text.Data();
    GBuffer out;
    ReserveForLineEnds(out, length);
    RewriteLineEnds(
        length, [data](int32_t i) { return static_cast<uint16_t>(static_cast<uint8_t>(data[i])); },
        [&out](uint16_t u) { out.AppendByte(static_cast<uint8_t>(u)); });
    text.Swap(out);
}

void NormalizeLineEnds16(GBuffer& utf16) {
    const int32_t count = utf16.Length() / 2;
    const char* data = utf16.Data();
    GBuffer out;
    ReserveForLineEnds(out, 2 * count);
    RewriteLineEnds(
        count, [data](int32_t i) { return GUnitAt(data, i); },
        [&out](uint16_t u) { out.AppendUInt16(u); });
    utf16.Swap(out);
}

// --- UTF-16 helpers --------------------------------------------------------------------------

void GBuffer::StripTrailingNul(bool units) {
    if (units) {
        int32_t count = mLength / 2;
        while (count > 0 && GUnitAt(mData, count - 1) == 0)
            --count;
        mLength = 2 * count;
        return;
    }
    while (mLength > 0 && mData[mLength - 1] == 0)
        --mLength;
}

void GBuffer::SwapBytes16InPlace() {
    if (mLength >= 2)
        SwapUnitBytes(mData, mLength / 2);
}

void GBuffer::SwapBytes16() {
    if (mLength < 2)
        return;
    MakeOwned();
    SwapUnitBytes(mData, mLength / 2);
}

void RemoveLanguageEscape(GBuffer& utf16) {
    const int32_t first = utf16.FindUnit16(kEsc, 0);
    if (first < 0)
        return;
    const int32_t second = utf16.FindUnit16(kEsc, first + 1);
    if (second < 0)
        return;
    utf16.Remove(2 * first, 2 * (second - first + 1));
}

void GBuffer::AssignInUnicode(const void* text, GEncoding* encoding) {
    if (!text || !encoding) {
        Assign(nullptr, 0);
        return;
    }
    GBuffer bytes;
    bytes.AssignBorrowed(text, encoding->TextLength(text));
    encoding->ToUnicode(bytes, GUnicodeEncodingGet(), *this);
}

void GBuffer::ComputeMD5(const GBuffer& bytes, GBuffer& out) {
    GMD5Context context;
    GMD5Init(context);
    if (bytes.Length() > 0)
        GMD5Update(context, bytes.Data(), static_cast<uint32_t>(bytes.Length()));
    unsigned char digest[16];
    GMD5Final(digest, context);
    out.Assign(digest, 16);
}
