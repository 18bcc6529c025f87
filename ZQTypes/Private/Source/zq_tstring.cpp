/*
 * Holds text as 16-bit units with a length and a closing 0 unit, and converts it from and to
 * UTF-8, streams, a packed form and a quoted form. Constructors decode or copy the input, and
 * changes go through Reserve and AppendUnits or write the units directly. The UTF-8 and wide
 * copies are built on request and cached; m_stale holds a bit for each, and code that changes the
 * units must set these bits, or GetUTF8 and GetWide hand out old text. A string that was moved
 * from has no buffer, so readers use GetUnits or are bound by the length, which is then 0.
 */
#include "ZQTypes/zq_tstring.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_memalloc.h"
#include "ZQTypes/zq_thumanreadablestream.h"

#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>

namespace {

// Target for writes through AtRef with an index out of range. It is shared by all strings and set
// back to 0 each time it is handed out.
ZQ_TUniChar zqTStringZeroUnit = 0;
// Stands in for the buffer of a string that has none, so that GetUnits does not return null.
const ZQ_TUniChar zqTStringNoUnits[1] = {0};

[[noreturn]] void ZQTStringRaiseIllegalUTF8() {
    ZQ_Raise<ZQ_EIllegalUTF8Character>(kZQ_SourceTString, kZQ_LineIllegalUTF8);
}

// A null end means the text is closed by a 0 byte. That byte fails the 0x80 test, so a sequence
// cut short by it is refused before anything beyond it is read.
bool ZQTStringIsContinuation(const char* p, const char* end) {
    return (end == nullptr || p < end) && (static_cast<unsigned char>(*p) & 0xC0) == 0x80;
}

// The length of the valid sequence at p (1..4), or 0 when the bytes there are no UTF-8.
int ZQTStringSequenceLength(const char* p, const char* end) {
    // Read without a look at end, so the caller must make sure that p lies before it.
    const unsigned char b0 = static_cast<unsigned char>(*p);
    int length = 0;
    if (b0 < 0x80) {
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        if (!ZQTStringIsContinuation(p + i, end)) {
            return 0;
        }
    }
    return length;
}

// Counts up to the first 0 unit, and no further than count unless count is negative. A null
// pointer counts as empty text.
ZQ_TUInt32 ZQTStringUnitLength(const ZQ_TUniChar* units, ZQ_TInt64 count) {
    ZQ_TUInt32 n = 0;
    if (units != nullptr) {
        while ((count < 0 || n < count) && units[n] != 0) {
            ++n;
        }
    }
    return n;
}

// A buffer for a temporary copy in Pack and Unpack: on the stack up to 1008 bytes.
class ZQTStringScratch {
public:
    // A request of 1008 bytes, or 504 units, still fits the local array; 505 units go to the heap.
    // Sizes beyond 32 bits raise, as does a failed allocation, with the line the caller passes in.
    ZQTStringScratch(ZQ_TUInt64 bytes, ZQ_TUInt32 line) {
        if (bytes > sizeof(m_local)) {
            m_heap =
                bytes > 0xFFFFFFFFULL ? nullptr : static_cast<unsigned char*>(std::malloc(bytes));
            if (m_heap == nullptr) {
                ZQ_Raise<ZQ_EOutOfMemory>(kZQ_SourceTString, line);
            }
        }
    }
    ~ZQTStringScratch() { std::free(m_heap); }
    ZQTStringScratch(const ZQTStringScratch&) = delete;
    ZQTStringScratch& operator=(const ZQTStringScratch&) = delete;
    unsigned char* Get() { return m_heap != nullptr ? m_heap : m_local; }

private:
    unsigned char m_local[1008];
    unsigned char* m_heap = nullptr;
};

// Both arrays must hold count units. Case is folded unit by unit, so the lengths can be compared
// beforehand and no folding changes them.
bool ZQTStringUnitsEqual(const ZQ_TUniChar* a, const ZQ_TUniChar* b, ZQ_TUInt32 count,
                         bool ignoreCase) {
    for (ZQ_TUInt32 i = 0; i < count; ++i) {
        if (ignoreCase ? ZQ_ToUpper(a[i]) != ZQ_ToUpper(b[i]) : a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// Widens with the sign: 'A' stays 0x41, but the byte 0xE9 becomes 0xFFE9 and not 0x00E9. A single
// char is therefore not decoded as UTF-8, and one above ASCII lands in 0xFF80 to 0xFFFF.
ZQ_TUniChar ZQTStringCharUnit(char c) {
    return static_cast<ZQ_TUniChar>(static_cast<ZQ_TInt16>(static_cast<ZQ_TInt8>(c)));
}

} // namespace

// ---- UTF-8 ----

ZQ_TUInt32 ZQ_UTF16Length(const char* text, ZQ_TInt64 byteLimit) {
    // Counts without raising on bad bytes: one that starts no sequence counts as one unit and is
    // stepped over alone. A four-byte sequence counts two, for its surrogate pair. A negative
    // byteLimit means up to the 0 byte.
    if (text == nullptr) {
        return 0;
    }
    const char* end = byteLimit < 0 ? nullptr : text + byteLimit;
    ZQ_TUInt64 units = 0;
    for (const char* p = text; (end == nullptr || p < end) && *p != 0;) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            ++units;
            ++p;
            continue;
        }
        const int length = ZQTStringSequenceLength(p, end);
        units += length == 4 ? 2 : 1;
        p += length == 0 ? 1 : length;
    }
    if (units > 0xFFFFFFF0ULL) {
        ZQ_Raise<ZQ_EOutOfMemory>(kZQ_SourceTString, kZQ_LineIllegalUTF8);
    }
    return static_cast<ZQ_TUInt32>(units);
}

// Decodes one sequence, moves the caller's pointer behind it and returns the units stored, 1 or 2,
// so units needs room for two. On bytes that do not decode it raises with the pointer unmoved. E2
// 82 AC, for example, gives 0x2000 + 0x80 + 0x2C = 0x20AC.
ZQ_TUInt32 ZQ_DecodeUTF8(const char** text, const char* end, ZQ_TUniChar* units) {
    const char* p = *text;
    const int length = ZQTStringSequenceLength(p, end);
    const auto b = [p](int i) { return static_cast<ZQ_TUInt32>(static_cast<unsigned char>(p[i])); };
    switch (length) {
    case 1:
        units[0] = static_cast<ZQ_TUniChar>(b(0));
        break;
    case 2:
        units[0] = static_cast<ZQ_TUniChar>(((b(0) & 0x1F) << 6) | (b(1) & 0x3F));
        break;
    case 3:
        units[0] =
            static_cast<ZQ_TUniChar>(((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F));
        break;
    case 4: {
        const ZQ_TUInt32 c =
            ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        // The value less 0x10000 is split into two halves of 10 bits. F0 9F 98 80 gives c =
        // 0x1F600 and e = 0xF600, hence the units 0xD83D and 0xDE00.
        const ZQ_TUInt32 e = c - 0x10000;
        units[0] = static_cast<ZQ_TUniChar>(0xD800 | ((e >> 10) & 0x3FF));
        units[1] = static_cast<ZQ_TUniChar>(0xDC00 | (e & 0x3FF));
        *text = p + 4;
        return 2;
    }
    default:
        ZQTStringRaiseIllegalUTF8();
    }
    *text = p + length;
    return 1;
}

// The result leaves out the closing 0 byte, so buffers need one more. It must agree with what
// ZQ_EncodeUTF8 writes, as the buffers are sized by it. Counting ends at the first 0 unit, even
// one inside the string.
ZQ_TUInt64 ZQ_UTF8Length(const ZQ_TUniChar* units) {
    ZQ_TUInt64 bytes = 0;
    for (const ZQ_TUniChar* u = units; u != nullptr && *u != 0; ++u) {
        if (*u < 0x80) {
            bytes += 1;
        } else if (*u < 0x800) {
            bytes += 2;
        } else if (*u >= 0xD800 && *u <= 0xDBFF && u[1] >= 0xDC00 && u[1] <= 0xDFFF) {
            bytes += 4;
            ++u;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

// Writes one character without a closing 0 and returns the units used up, with the bytes written
// in byteCount. The output needs room for four bytes, and units[1] must be readable when units[0]
// is a high surrogate.
ZQ_TUInt32 ZQ_EncodeUTF8(const ZQ_TUniChar* units, char* bytes, ZQ_TUInt32* byteCount) {
    const ZQ_TUInt32 u = units[0];
    auto* out = reinterpret_cast<unsigned char*>(bytes);
    if (u < 0x80) {
        out[0] = static_cast<unsigned char>(u);
        *byteCount = 1;
        return 1;
    }
    if (u < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (u >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (u & 0x3F));
        *byteCount = 2;
        return 1;
    }
    if (u >= 0xD800 && u <= 0xDBFF && units[1] >= 0xDC00 && units[1] <= 0xDFFF) {
        // Reverses the split in ZQ_DecodeUTF8: 0xD83D and 0xDE00 give 0xF400 + 0x200 + 0x10000 =
        // 0x1F600, written as F0 9F 98 80.
        const ZQ_TUInt32 c = 0x10000 + (((u & 0x3FF) << 10) | (units[1] & 0x3FFU));
        out[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
        out[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        out[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        *byteCount = 4;
        return 2;
    }
    // Lone surrogates too take the three-byte form, as ZQ_UTF8Length counts them.
    out[0] = static_cast<unsigned char>(0xE0 | (u >> 12));
    out[1] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | (u & 0x3F));
    *byteCount = 3;
    return 1;
}

namespace {

// The output must hold ZQ_UTF8Length of the same units plus one byte. Null units give just the
// closing 0.
void ZQTStringEncodeAll(const ZQ_TUniChar* units, char* out) {
    while (units != nullptr && *units != 0) {
        if (*units < 0x80) {
            *out++ = static_cast<char>(*units++);
            continue;
        }
        ZQ_TUInt32 written = 0;
        units += ZQ_EncodeUTF8(units, out, &written);
        out += written;
    }
    *out = 0;
}

} // namespace

bool ZQ_IsBlankUnit(ZQ_TUniChar unit) {
    return ZQ_IsSpace(unit);
}

// ---- storage ----

ZQ_TUInt32 ZQ_TString::Capacity(ZQ_TUInt32 units) {
    const ZQ_TUInt64 n = units;
    // Rounds up to a step of 16 units, or of 64 above 2048, and the result exceeds n in both
    // cases, which leaves room for the closing unit. So 0 and 15 give 16, 16 gives 32, and 2049
    // gives 2112.
    const ZQ_TUInt64 capacity = n <= 2048 ? (n + 16) & ~15ULL : (n + 64) & ~63ULL;
    if (capacity > 0x7FFFFFFFULL) {
        ZQ_Raise<ZQ_EOutOfMemory>(kZQ_SourceTString, 0);
    }
    return static_cast<ZQ_TUInt32>(capacity);
}

// The buffer grows but does not shrink. When it is large enough already, the call returns with
// text and length untouched, even with keep false, so callers that replace the text must set the
// length themselves. Marking the cached copies stale is left to them as well.
void ZQ_TString::Reserve(ZQ_TUInt32 units, bool keep) {
    const ZQ_TUInt32 capacity = Capacity(units);
    if (m_capacity >= capacity && m_units != nullptr) {
        return;
    }
    auto* buffer = static_cast<ZQ_TUniChar*>(ZQ_Malloc(sizeof(ZQ_TUniChar) * ZQ_TUInt64(capacity)));
    if (keep && m_units != nullptr) {
        // The extra unit is the closing 0.
        std::memcpy(buffer, m_units, sizeof(ZQ_TUniChar) * (m_length + 1ULL));
    } else {
        buffer[0] = 0;
        if (!keep) {
            m_length = 0;
        }
    }
    // Freed after the copy, and after the new block has been obtained: should the allocation
    // throw, the string still has its old text.
    ZQ_Free(m_units);
    m_units = buffer;
    m_capacity = capacity;
}

void ZQ_TString::AppendUnits(const ZQ_TUniChar* units, ZQ_TUInt32 count) {
    // Added in 64 bits, so that two large 32-bit lengths cannot wrap to a small total.
    const ZQ_TUInt64 total = ZQ_TUInt64(m_length) + count;
    if (total > 0x7FFFFF00ULL) {
        ZQ_Raise<ZQ_EOutOfMemory>(kZQ_SourceTString, 0);
    }
    // The source may be this string's own buffer, which Reserve can replace.
    if (units == m_units && m_units != nullptr &&
        Capacity(static_cast<ZQ_TUInt32>(total)) > m_capacity) {
        // The copy has a buffer of its own, so the nested call does not come back into this
        // branch.
        ZQ_TString copy(*this);
        AppendUnits(copy.m_units, count);
        return;
    }
    Reserve(static_cast<ZQ_TUInt32>(total), true);
    if (count != 0) {
        std::memmove(m_units + m_length, units, sizeof(ZQ_TUniChar) * count);
    }
    m_length = static_cast<ZQ_TUInt32>(total);
    m_units[m_length] = 0;
    // Sets the bits of both cached copies; their memory stays until the next GetUTF8 or GetWide
    // resizes it.
    m_stale = 255;
}

// Leaves the same state as a move does, with no buffer and length 0, so a second call, such as
// from the destructor, frees nothing twice.
void ZQ_TString::Release() {
    ZQ_Free(m_units);
    ZQ_Free(m_utf8);
    ZQ_Free(m_wide);
    m_units = nullptr;
    m_utf8 = nullptr;
    m_wide = nullptr;
    m_length = 0;
    m_capacity = 0;
    m_stale = 255;
}

ZQ_TString::ZQ_TString() {
    Reserve(0, false);
}

ZQ_TString ZQ_TString::WithCapacity(ZQ_TUInt32 units) {
    ZQ_TString s;
    s.Reserve(units, false);
    return s;
}

ZQ_TString::ZQ_TString(const ZQ_TString& other)
    : ZQ_IInterface(), ZQ_IPackable(), ZQ_IHashable(), ZQ_IPrintable(), ZQ_IScanable(),
      ZQ_IHumanReadable(), ZQ_TObject(other) {
    Reserve(other.m_length, false);
    AppendUnits(other.GetUnits(), other.m_length);
}

// Takes over the buffer and both cached copies without allocating. The source is left without a
// buffer but stays usable: it reads as empty and gets a new buffer when text is added.
ZQ_TString::ZQ_TString(ZQ_TString&& other) noexcept
    : m_length(other.m_length), m_capacity(other.m_capacity), m_units(other.m_units),
      m_utf8(other.m_utf8), m_wide(other.m_wide), m_stale(other.m_stale) {
    other.m_units = nullptr;
    other.m_utf8 = nullptr;
    other.m_wide = nullptr;
    other.m_length = 0;
    other.m_capacity = 0;
    other.m_stale = 255;
}

namespace {

// The units valid UTF-8 text decodes to, counted from its lead bytes; for other text at least as
// many as decoding stores before it meets the bytes that raise.
ZQ_TUInt32 ZQTStringUnitBound(const char* text, ZQ_TInt64 byteCount) {
    ZQ_TUInt64 units = 0;
    if (text != nullptr) {
        // The bytes up to the first 0 byte, then one branch-free pass over them.
        size_t length = 0;
        if (byteCount < 0) {
            length = std::strlen(text);
        } else {
            const void* zero = std::memchr(text, 0, static_cast<size_t>(byteCount));
            length = zero == nullptr ? static_cast<size_t>(byteCount)
                                     : static_cast<size_t>(static_cast<const char*>(zero) - text);
        }
        const auto* p = reinterpret_cast<const unsigned char*>(text);
        for (size_t i = 0; i < length; ++i) {
            // Every byte but a continuation byte counts one, and a four-byte lead counts one more
            // for its surrogate pair: E2 82 AC gives 1, F0 9F 98 80 gives 2.
            units += static_cast<ZQ_TUInt32>((p[i] & 0xC0) != 0x80) +
                     static_cast<ZQ_TUInt32>((p[i] & 0xF8) == 0xF0);
        }
    }
    if (units > 0xFFFFFFF0ULL) {
        ZQ_Raise<ZQ_EOutOfMemory>(kZQ_SourceTString, kZQ_LineIllegalUTF8);
    }
    return static_cast<ZQ_TUInt32>(units);
}

} // namespace

// Works in two passes: the first finds how many units are needed, so the buffer is allocated once,
// the second decodes into it. A negative byteCount reads up to the 0 byte; with a count given, an
// earlier 0 byte still ends the text. Null text gives an empty string.
ZQ_TString::ZQ_TString(const char* text, ZQ_TInt64 byteCount) {
    const ZQ_TUInt32 count = ZQTStringUnitBound(text, byteCount);
    Reserve(count, false);
    if (text != nullptr) {
        const char* end = byteCount < 0 ? nullptr : text + byteCount;
        const char* p = text;
        ZQ_TUInt32 n = 0;
        try {
            // Every sequence that decodes starts with a lead byte the bound counted, so the
            // units never outgrow it; bytes that do not decode raise on the way.
            while ((end == nullptr || p < end) && *p != 0) {
                if (static_cast<unsigned char>(*p) < 0x80) {
                    m_units[n++] = static_cast<ZQ_TUniChar>(*p++);
                    continue;
                }
                ZQ_TUniChar units[2];
                const ZQ_TUInt32 got = ZQ_DecodeUTF8(&p, end, units);
                if (n + got > count) {
                    ZQTStringRaiseIllegalUTF8();
                }
                m_units[n++] = units[0];
                if (got == 2) {
                    m_units[n++] = units[1];
                }
            }
        } catch (...) {
            // A failed constructor leaves nothing behind.
            Release();
            throw;
        }
        m_length = n;
    }
    m_units[m_length] = 0;
}

// The units are taken as they are, lone surrogates included; a 0 unit before count ends the text.
ZQ_TString::ZQ_TString(const ZQ_TUniChar* units, ZQ_TInt64 count) {
    const ZQ_TUInt32 n = ZQTStringUnitLength(units, count);
    Reserve(n, false);
    AppendUnits(units, n);
}

ZQ_TString::~ZQ_TString() {
    Release();
}

ZQ_TString& ZQ_TString::operator=(const ZQ_TString& other) {
    if (this == &other) {
        return *this;
    }
    // A buffer that is large enough is used again, in which case Reserve leaves the old length in
    // place; the next line replaces it.
    Reserve(other.m_length, false);
    m_length = other.m_length;
    std::memcpy(m_units, other.GetUnits(), sizeof(ZQ_TUniChar) * m_length);
    m_units[m_length] = 0;
    m_stale = 255;
    return *this;
}

ZQ_TString& ZQ_TString::operator=(ZQ_TString&& other) noexcept {
    // Without this test Release would free the very buffer that is to be taken over.
    if (this == &other) {
        return *this;
    }
    Release();
    m_length = other.m_length;
    m_capacity = other.m_capacity;
    m_units = other.m_units;
    m_utf8 = other.m_utf8;
    m_wide = other.m_wide;
    m_stale = other.m_stale;
    other.m_units = nullptr;
    other.m_utf8 = nullptr;
    other.m_wide = nullptr;
    other.m_length = 0;
    other.m_capacity = 0;
    other.m_stale = 255;
    return *this;
}

ZQ_TString& ZQ_TString::operator=(const char* text) {
    // The temporary is complete before this string changes. Text that points into this string's
    // own UTF-8 copy therefore works, and illegal UTF-8 raises with the old text intact.
    return *this = ZQ_TString(text);
}
ZQ_TString& ZQ_TString::operator=(const ZQ_TUniChar* units) {
    return *this = ZQ_TString(units);
}

ZQ_TString& ZQ_TString::operator=(ZQ_TUniChar unit) {
    // Even the smallest buffer from Capacity has 16 units, so this branch serves a string without
    // a buffer. The length is set to 1 even for a 0 unit.
    if (m_units == nullptr || m_capacity < 16) {
        ZQ_Free(m_units);
        m_units = nullptr;
        m_capacity = 0;
        m_length = 0;
        Reserve(0, false);
    }
    m_units[0] = unit;
    m_units[1] = 0;
    m_length = 1;
    m_stale = 255;
    return *this;
}

ZQ_TString& ZQ_TString::operator=(char c) {
    return *this = ZQTStringCharUnit(c);
}

ZQ_TString ZQ_TString::operator+(const ZQ_TString& other) const {
    // Both lengths are below 0x80000000, so the 32-bit sum does not wrap; a sum that is too large
    // raises in Capacity.
    ZQ_TString result = WithCapacity(m_length + other.m_length);
    result.AppendUnits(GetUnits(), m_length);
    result.AppendUnits(other.GetUnits(), other.m_length);
    return result;
}

ZQ_TString ZQ_TString::operator+(const char* text) const {
    return *this + ZQ_TString(text);
}
ZQ_TString ZQ_TString::operator+(const ZQ_TUniChar* units) const {
    return *this + ZQ_TString(units);
}

ZQ_TString ZQ_TString::operator+(ZQ_TUniChar unit) const {
    ZQ_TString result = WithCapacity(m_length + 1);
    result.AppendUnits(GetUnits(), m_length);
    result.AppendUnits(&unit, 1);
    return result;
}

ZQ_TString ZQ_TString::operator+(char c) const {
    return *this + ZQTStringCharUnit(c);
}

ZQ_TString& ZQ_TString::operator+=(const ZQ_TString& other) {
    // The length is passed by value, so adding a string to itself doubles the old text;
    // AppendUnits deals with the shared buffer.
    AppendUnits(other.GetUnits(), other.m_length);
    return *this;
}

ZQ_TString& ZQ_TString::operator+=(const char* text) {
    return *this += ZQ_TString(text);
}
ZQ_TString& ZQ_TString::operator+=(const ZQ_TUniChar* units) {
    return *this += ZQ_TString(units);
}

ZQ_TString& ZQ_TString::operator+=(ZQ_TUniChar unit) {
    AppendUnits(&unit, 1);
    return *this;
}

ZQ_TString& ZQ_TString::operator+=(char c) {
    return *this += ZQTStringCharUnit(c);
}

// Compares by length and units, so 0 units inside the text count, unlike in the UTF-8 form, which
// ends at the first.
bool ZQ_TString::operator==(const ZQ_TString& other) const {
    return m_length == other.m_length &&
           ZQTStringUnitsEqual(GetUnits(), other.GetUnits(), m_length, false);
}

bool ZQ_TString::operator==(const char* text) const {
    return *this == ZQ_TString(text);
}
bool ZQ_TString::operator==(const ZQ_TUniChar* units) const {
    return *this == ZQ_TString(units);
}

// In the four comparisons with UTF-8 text, null ranks as an empty string: nothing is below it, and
// everything is at or above it.
bool ZQ_TString::operator<(const char* text) const {
    return text != nullptr && *this < ZQ_TString(text);
}
bool ZQ_TString::operator<=(const char* text) const {
    return text == nullptr ? IsEmpty() : *this <= ZQ_TString(text);
}
bool ZQ_TString::operator>(const char* text) const {
    return text == nullptr ? !IsEmpty() : *this > ZQ_TString(text);
}
bool ZQ_TString::operator>=(const char* text) const {
    return text == nullptr || *this >= ZQ_TString(text);
}

// ---- conversions ----

const ZQ_TUniChar* ZQ_TString::GetUnits() const {
    return m_units != nullptr ? m_units : zqTStringNoUnits;
}

// The pointer belongs to the string. It holds until the string is destroyed, assigned by move, or
// changed and then asked again, as the rebuild may move the block.
const char* ZQ_TString::GetUTF8() const {
    if ((m_stale & 1) != 0 || m_utf8 == nullptr) {
        const ZQ_TUInt64 bytes = ZQ_UTF8Length(GetUnits());
        m_utf8 = static_cast<char*>(ZQ_Realloc(m_utf8, bytes + 1));
        ZQTStringEncodeAll(GetUnits(), m_utf8);
        m_stale &= static_cast<ZQ_TUInt8>(~1U);
    }
    return m_utf8;
}

// A separate copy of the units, 0 units inside the text included. Later changes to the string do
// not show in it until the next call.
const ZQ_TUniChar* ZQ_TString::GetWide() const {
    if ((m_stale & 2) != 0 || m_wide == nullptr) {
        m_wide =
            static_cast<ZQ_TUniChar*>(ZQ_Realloc(m_wide, sizeof(ZQ_TUniChar) * (m_length + 1ULL)));
        std::memcpy(m_wide, GetUnits(), sizeof(ZQ_TUniChar) * m_length);
        m_wide[m_length] = 0;
        m_stale &= static_cast<ZQ_TUInt8>(~2U);
    }
    return m_wide;
}

// Encodes afresh on each call and leaves the cached copy and m_stale alone.
const char* ZQ_TString::GetTempUTF8() const {
    auto* bytes = static_cast<char*>(ZQ_TempAlloc(ZQ_UTF8Length(GetUnits()) + 1));
    ZQTStringEncodeAll(GetUnits(), bytes);
    return bytes;
}

const ZQ_TUniChar* ZQ_TString::GetTempUTF16() const {
    auto* units = static_cast<ZQ_TUniChar*>(ZQ_TempAlloc(sizeof(ZQ_TUniChar) * (m_length + 1ULL)));
    std::memcpy(units, GetUnits(), sizeof(ZQ_TUniChar) * m_length);
    units[m_length] = 0;
    return units;
}

// The block comes from ZQ_Malloc and belongs to the caller, who has to release it with ZQ_Free.
char* ZQ_TString::NewUTF8() const {
    auto* bytes = static_cast<char*>(ZQ_Malloc(ZQ_UTF8Length(GetUnits()) + 1));
    ZQTStringEncodeAll(GetUnits(), bytes);
    return bytes;
}

const char* ZQ_TString::UnitToTempUTF8(ZQ_TUniChar unit) {
    // Four bytes are enough: the second unit is 0, so a surrogate finds no partner and takes three
    // bytes like other high units, plus the closing 0.
    auto* bytes = static_cast<char*>(ZQ_TempAlloc(4));
    ZQ_TUniChar units[2] = {unit, 0};
    ZQ_TUInt32 written = 0;
    ZQ_EncodeUTF8(units, bytes, &written);
    bytes[written] = 0;
    return bytes;
}

const ZQ_TString& ZQ_TString::Empty() {
    static const ZQ_TString empty;
    return empty;
}

ZQ_TUniChar ZQ_TString::At(ZQ_TInt32 index) const {
    // Negative indexes count from the end: with length 5, -1 gives 4 and -5 gives 0, while -6
    // gives -1 and so the result 0. The sum is made in 64 bits because the length is unsigned.
    const ZQ_TInt64 i = index < 0 ? ZQ_TInt64(index) + m_length : index;
    return i >= 0 && i < m_length ? m_units[i] : 0;
}

ZQ_TUniChar* ZQ_TString::AtRef(ZQ_TInt32 index) {
    const ZQ_TInt64 i = index < 0 ? ZQ_TInt64(index) + m_length : index;
    if (i >= 0 && i < m_length) {
        // The copies are marked stale when the pointer is handed out, not when it is written
        // through. Write before the next GetUTF8 or GetWide, and drop the pointer once the string
        // may have got a new buffer.
        m_stale = 255;
        return m_units + i;
    }
    zqTStringZeroUnit = 0;
    return &zqTStringZeroUnit;
}

// Shortens but does not lengthen: a length at or above the current one changes nothing. The buffer
// is kept for later text.
ZQ_TString& ZQ_TString::Truncate(ZQ_TUInt32 length) {
    if (length < m_length) {
        m_length = length;
        m_units[length] = 0;
        m_stale = 255;
    }
    return *this;
}

bool ZQ_TString::EqualsIgnoreCase(const ZQ_TString& other) const {
    return m_length == other.m_length &&
           ZQTStringUnitsEqual(GetUnits(), other.GetUnits(), m_length, true);
}

// Orders by unit value, not by code point, so surrogates sort below 0xE000. When one text begins
// with the other, the shorter is the lesser: "ab" against "abc" gives -1.
ZQ_TInt32 ZQ_TString::Compare(const ZQ_TString& other, bool ignoreCase) const {
    const ZQ_TUInt32 common = m_length < other.m_length ? m_length : other.m_length;
    const ZQ_TUniChar* a = GetUnits();
    const ZQ_TUniChar* b = other.GetUnits();
    for (ZQ_TUInt32 i = 0; i < common; ++i) {
        const ZQ_TUniChar x = ignoreCase ? ZQ_ToUpper(a[i]) : a[i];
        const ZQ_TUniChar y = ignoreCase ? ZQ_ToUpper(b[i]) : b[i];
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (m_length == other.m_length) {
        return 0;
    }
    return m_length < other.m_length ? -1 : 1;
}

// ---- interfaces ----

ZQ_TUInt32 ZQ_TString::Hash(ZQ_TUInt32 seed) const {
    ZQ_TUInt32 h = 0;
    // A shift by 32 or more is undefined for a 32-bit value, hence the remainder.
    const ZQ_TUInt32 shift = seed % 32;
    for (ZQ_TUInt32 i = 0; i < m_length; ++i) {
        // Wraps at 32 bits by design of the unsigned type. With seed 0, "ab" gives 97 * 65521 + 98
        // = 6355635. Equal strings hash alike only under seeds that give the same shift.
        h = ((h * 65521U) << shift) + m_units[i];
    }
    return h;
}

// Writes the number of units, then a block with the high byte of each first, whatever the
// machine's own order: 0x20AC goes out as 20 AC. Unpack relies on exactly this layout.
void ZQ_TString::Pack(ZQ_IPacking& packer) const {
    packer.Pack(static_cast<ZQ_TUInt32>(m_length));
    ZQTStringScratch scratch(2ULL * m_length, kZQ_LinePackBuffer);
    unsigned char* bytes = scratch.Get();
    for (ZQ_TUInt32 i = 0; i < m_length; ++i) {
        bytes[2 * i] = static_cast<unsigned char>(m_units[i] >> 8);
        bytes[2 * i + 1] = static_cast<unsigned char>(m_units[i] & 0xFF);
    }
    packer.PackBytes(bytes, 2 * m_length);
}

void ZQ_TString::Unpack(ZQ_IUnpacking& unpacker) {
    ZQ_TUInt32 count = 0;
    unpacker.Unpack(count);
    // A count whose block cannot be described by a 32-bit byte size is no string.
    if (count > 0x7FFFFFF0U) {
        ZQ_Raise<ZQ_EWrongPacketSize>(kZQ_SourceTString, kZQ_LineUnpackBuffer);
    }
    // The block's head and 2n bytes must still be there before room is made for them.
    unpacker.CheckAvailable(2ULL * count + 5);
    // The same test as in Reserve, so the call below is certain to allocate.
    if (m_capacity < Capacity(count) || m_units == nullptr) {
        // A new buffer: the string is empty until the block has been read, and the block is
        // read straight into it, so a count from outside costs its units once, not twice.
        Reserve(count, false);
        // Set before the read, because the old text is already gone if UnpackBytes throws.
        m_stale = 255;
        unpacker.UnpackBytes(m_units, 2 * count, 2 * count);
        auto* bytes = reinterpret_cast<unsigned char*>(m_units);
        for (ZQ_TUInt32 i = 0; i < count; ++i) {
            // Converts in place: both bytes of a unit are read before that unit is stored, and the
            // bytes of later units are not touched.
            m_units[i] = static_cast<ZQ_TUniChar>((bytes[2 * i] << 8) | bytes[2 * i + 1]);
        }
    } else {
        // The old text stays until the block has been read whole.
        ZQTStringScratch scratch(2ULL * count, kZQ_LineUnpackBuffer);
        unsigned char* bytes = scratch.Get();
        unpacker.UnpackBytes(bytes, 2 * count, 2 * count);
        for (ZQ_TUInt32 i = 0; i < count; ++i) {
            m_units[i] = static_cast<ZQ_TUniChar>((bytes[2 * i] << 8) | bytes[2 * i + 1]);
        }
    }
    m_units[count] = 0;
    m_length = count;
    m_stale = 255;
}

ZQ_IPackable* ZQ_TString::Clone() const {
    return new ZQ_TString(*this);
}

bool ZQ_TString::IsEqual(const ZQ_IPackable* other) const {
    // The answer to CastTo comes as an untyped pointer, so the type in the cast must match the
    // name asked for. A null answer counts as unequal.
    const auto* string =
        other == nullptr ? nullptr : static_cast<const ZQ_TString*>(other->CastTo("ZQ_TString"));
    return string != nullptr && *this == *string;
}

// Unlike Clone, this moves the text into the new object and leaves this string empty. The caller
// gets the new object.
ZQ_IPackable* ZQ_TString::Duplicate() {
    return new ZQ_TString(std::move(*this));
}

std::ostream& ZQ_TString::Print(std::ostream& out) const {
    return out << GetUTF8();
}

void ZQ_TString::Scan(std::istream& in) {
    ReadLine(in, ZQ_TString("\n"));
}

// Returns the index of the delimiter that ended the line, or -1 at a 0 byte or the end of input.
// The delimiter is consumed but not stored. The bytes are decoded together at the end, so illegal
// UTF-8 raises after the line has been consumed, with the old text kept.
ZQ_TInt32 ZQ_TString::ReadLine(std::istream& in, const ZQ_TString& delimiters) {
    std::string bytes;
    ZQ_TInt32 result = -1;
    for (;;) {
        const int c = in.get();
        if (c == std::char_traits<char>::eof() || c == 0) {
            break;
        }
        // Tested byte by byte before decoding: a byte of a longer sequence is widened to 0xFF80 or
        // above, so it is not mistaken for an ASCII delimiter.
        const ZQ_TInt32 index = delimiters.Find(ZQTStringCharUnit(static_cast<char>(c)), 0, false);
        if (index >= 0 && static_cast<ZQ_TUInt32>(index) < delimiters.GetLength()) {
            result = index;
            break;
        }
        bytes.push_back(static_cast<char>(c));
    }
    *this = ZQ_TString(bytes.data(), static_cast<ZQ_TInt64>(bytes.size()));
    return result;
}

// Differs from ReadLine in keeping the delimiter at the end of the text and in decoding each
// character as it comes. Returns true after a delimiter or a 0 byte, false at the end of the file.
// When it raises, the characters read so far remain.
bool ZQ_TString::ReadFrom(std::FILE* file, const ZQ_TString& delimiters) {
    Truncate(0);
    for (;;) {
        char bytes[4];
        int c = std::fgetc(file);
        if (c == EOF) {
            return false;
        }
        if (c == 0) {
            return true;
        }
        bytes[0] = static_cast<char>(c);
        const auto lead = static_cast<unsigned char>(c);
        // The lead byte tells how many bytes to fetch. One that can start no sequence is taken
        // alone, and ZQ_DecodeUTF8 raises on it.
        const int wanted = lead < 0x80             ? 1
                           : (lead & 0xE0) == 0xC0 ? 2
                           : (lead & 0xF0) == 0xE0 ? 3
                           : (lead & 0xF8) == 0xF0 ? 4
                                                   : 1;
        int got = 1;
        bool ended = false;
        while (got < wanted) {
            c = std::fgetc(file);
            if (c == EOF || c == 0) {
                ended = c == EOF;
                break;
            }
            bytes[got++] = static_cast<char>(c);
            // A byte that does not continue the sequence stops the fetching; being part of the
            // buffer, it makes the decoding below raise.
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                break;
            }
        }
        const char* p = bytes;
        ZQ_TUniChar units[2];
        const ZQ_TUInt32 n = ZQ_DecodeUTF8(&p, bytes + got, units);
        if (p != bytes + got) {
            ZQTStringRaiseIllegalUTF8();
        }
        AppendUnits(units, n);
        if (ended) {
            return false;
        }
        // For a character of two units, the first is the one looked up.
        const ZQ_TInt32 index = delimiters.Find(units[0], 0, false);
        if (index >= 0 && static_cast<ZQ_TUInt32>(index) < delimiters.GetLength()) {
            return true;
        }
    }
}

// ---- class record ----

namespace {

bool ZQTStringInitialize() {
    ZQ_TDataStream::RegisterPackIndex(65, ZQ_TString::StaticClassInfo());
    return true;
}

ZQ_TObject* ZQTStringFactory() {
    return new ZQ_TString;
}

} // namespace

ZQ_DEFINE_CLASS_RECORD(ZQ_TString, ZQ_TObject, &ZQTStringFactory, &ZQTStringInitialize,
                       &ZQ_IHashable::StaticClassInfo, &ZQ_IPrintable::StaticClassInfo,
                       &ZQ_IScanable::StaticClassInfo, &ZQ_IHumanReadable::StaticClassInfo)

void* ZQ_TString::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TString")) {
        return const_cast<ZQ_TString*>(this);
    }
    // The base class is asked first, then the interfaces in turn; the first answer that is not
    // null is returned, and null means that no part bears the name.
    void* part = ZQ_TObject::QueryInterface(name);
    if (part == nullptr) {
        part = ZQ_IHashable::QueryPart(this, name);
    }
    if (part == nullptr) {
        part = ZQ_IPrintable::QueryPart(this, name);
    }
    if (part == nullptr) {
        part = ZQ_IScanable::QueryPart(this, name);
    }
    if (part == nullptr) {
        part = ZQ_IHumanReadable::QueryPart(this, name);
    }
    return part;
}

// The quoted form: printable ASCII as it is, the usual control characters as their escapes,
// every other byte of the UTF-8 form as a backslash and three octal digits.
void ZQ_TString::WriteBody(ZQ_THumanReadableStream& writer) const {
    const char* text = GetUTF8();
    std::string out;
    out.reserve(std::strlen(text) + 2);
    out += '"';
    for (const char* p = text; *p != 0; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        switch (byte) {
        case 8:
            out += "\\b";
            break;
        case 9:
            out += "\\t";
            break;
        case 10:
            out += "\\n";
            break;
        case 13:
            out += "\\r";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            if (byte >= 32 && byte <= 126) {
                out += static_cast<char>(byte);
            } else {
                char escape[8];
                // Three digits each time, so that a digit following in the text is not read as
                // part of the escape: byte 1 before a '2' gives \0012. The bytes C3 A9 become
                // \303\251.
                std::snprintf(escape, sizeof(escape), "\\%03o", byte);
                out += escape;
            }
        }
    }
    out += '"';
    static_cast<ZQ_IStream&>(writer).Write(out.data(), static_cast<ZQ_TUInt32>(out.size()));
}

bool ZQ_TString::ReadBody(ZQ_THumanReadableStream& reader) {
    reader.SkipWhiteSpace();
    reader.Expect('"');
    // Collects raw bytes and decodes them after the closing quote, because one character may be
    // spread over several octal escapes.
    std::string bytes;
    for (;;) {
        ZQ_TUInt8 byte = reader.Read();
        if (byte == '"') {
            break;
        }
        if (byte != '\\') {
            bytes += static_cast<char>(byte);
            continue;
        }
        byte = reader.Read();
        if (byte >= '0' && byte <= '7') {
            unsigned value = byte - '0';
            // Takes up to two more octal digits: 3, 0, 3 gives 3, then 24, then 195, the byte C3.
            // Another byte is pushed back and read as ordinary text.
            for (int i = 0; i < 2; ++i) {
                const ZQ_TUInt8 digit = reader.Read();
                if (digit < '0' || digit > '7') {
                    reader.PushBack(digit);
                    break;
                }
                value = value * 8 + (digit - '0');
            }
            // Three digits can reach 511, so the value is cut to one byte: \777 gives 255.
            bytes += static_cast<char>(value & 0xFF);
        } else if (byte == 'b') {
            bytes += '\b';
        } else if (byte == 'n') {
            bytes += '\n';
        } else if (byte == 'r') {
            bytes += '\r';
        } else if (byte == 't') {
            bytes += '\t';
        } else if (byte == 'u') {
            // Up to four hexadecimal digits; the first other byte is read again as text.
            ZQ_TUniChar unit = 0;
            for (int i = 0; i < 4; ++i) {
                const ZQ_TUInt8 digit = reader.Read();
                int value = -1;
                if (digit >= '0' && digit <= '9') {
                    value = digit - '0';
                } else if (digit >= 'a' && digit <= 'f') {
                    value = digit - 'a' + 10;
                } else if (digit >= 'A' && digit <= 'F') {
                    value = digit - 'A' + 10;
                }
                if (value < 0) {
                    reader.PushBack(digit);
                    break;
                }
                unit = static_cast<ZQ_TUniChar>(unit * 16 + value);
            }
            // Encoded as UTF-8 to fit the other collected bytes; 20AC becomes E2 82 AC. The halves
            // of a surrogate pair are written as three bytes each, and decoding gives the same two
            // units back.
            if (unit < 0x80) {
                bytes += static_cast<char>(unit);
            } else if (unit < 0x800) {
                bytes += static_cast<char>(0xC0 | (unit >> 6));
                bytes += static_cast<char>(0x80 | (unit & 0x3F));
            } else {
                bytes += static_cast<char>(0xE0 | (unit >> 12));
                bytes += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
                bytes += static_cast<char>(0x80 | (unit & 0x3F));
            }
        } else {
            // Covers the escaped quote and backslash; an unknown escape yields its letter without
            // the backslash.
            bytes += static_cast<char>(byte);
        }
    }
    *this = ZQ_TString(bytes.data(), static_cast<ZQ_TInt64>(bytes.size()));
    return true;
}
