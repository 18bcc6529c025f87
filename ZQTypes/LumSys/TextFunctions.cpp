/*
 * Converts between UTF-8 and UTF-16 and offers C-style work on NUL-terminated UTF-16 text. There
 * are two families of conversion. DecodeUtf8 and EncodeUtf8 fill caller buffers and treat each
 * 16-bit unit on its own, so a surrogate pair travels as two three-byte sequences. The functions
 * for system bytes work on whole strings, join pairs into four-byte sequences and report text that
 * has no exact counterpart. Letter case is folded for A to Z alone.
 */
#include "ZQTypes/LumSys/TextFunctions.h"

#include <vector>

namespace LumSys {

namespace {

bool IsContinuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// Leaves an empty string in a buffer that has room, so that no half-decoded text remains after a
// failure.
long FailDecode(char16_t* out, std::size_t outSize) {
    if (outSize > 0)
        out[0] = 0;
    return -1;
}

char16_t LowerUnit(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Picks the shortest form for the code: U+00E9 becomes C3 A9. Surrogate halves are not refused
// here but come out as three bytes; callers that care must check first.
void AppendUtf8(char32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Pairs become one code point; a lone half is answered as it is and reported through lone.
std::string WideToUtf8(const std::u16string& text, bool& lone, bool& hasNul) {
    std::string out;
    // Three bytes per unit is the most needed, as a pair makes four bytes out of two units.
    out.reserve(text.size() * 3);
    lone = false;
    hasNul = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (unit == 0)
            hasNul = true;
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of i keeps the
            // low half from being seen again as a lone one.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            lone = true;
        }
        AppendUtf8(unit, out);
    }
    return out;
}

} // namespace

// Takes sequences of one to three bytes; a lead of 0xF0 or above fails, as does a stray
// continuation byte. Encoded surrogate halves pass, so what EncodeUtf8 wrote for a pair reads back
// as the same two units. Answers the number of units without the terminator, or -1.
long DecodeUtf8(const char* text, char16_t* out, std::size_t outSize) {
    if (!text || !out)
        return FailDecode(out, outSize);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t written = 0;
    std::size_t i = 0;
    while (bytes[i] != 0) {
        const unsigned char lead = bytes[i];
        char16_t unit = 0;
        if (lead < 0x80) {
            unit = lead;
            i += 1;
        } else if (lead >= 0xC0 && lead <= 0xDF) {
            // A terminator is no continuation byte, so text that ends after its lead fails here
            // too.
            if (!IsContinuation(bytes[i + 1]))
                return FailDecode(out, outSize);
            unit = static_cast<char16_t>(((lead & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
            i += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            // The second byte is checked first, so a terminator there is never read past.
            if (!IsContinuation(bytes[i + 1]) || !IsContinuation(bytes[i + 2]))
                return FailDecode(out, outSize);
            unit = static_cast<char16_t>(((lead & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) |
                                         (bytes[i + 2] & 0x3F));
            i += 3;
        } else {
            return FailDecode(out, outSize);
        }
        // Keeps room for this unit and the terminator.
        if (written + 2 > outSize)
            return FailDecode(out, outSize);
        out[written++] = unit;
    }
    // Matters just for empty text with a zero size, as the check in the loop has already kept a
    // place for the terminator.
    if (written + 1 > outSize)
        return FailDecode(out, outSize);
    out[written] = 0;
    return static_cast<long>(written);
}

// A null text is encoded as an empty one. When the room runs out, the whole characters that fitted
// stay in the buffer, terminated, and the answer is -1; DecodeUtf8 empties its buffer instead.
long EncodeUtf8(const char16_t* text, char* out, std::size_t outSize) {
    if (!out || outSize == 0)
        return -1;
    std::size_t written = 0;
    for (std::size_t i = 0; text && text[i] != 0; ++i) {
        const char16_t unit = text[i];
        // A unit takes at most three bytes because halves of a pair are not joined here.
        const std::size_t need = unit < 0x80 ? 1 : (unit < 0x800 ? 2 : 3);
        if (written + need + 1 > outSize) {
            out[written] = 0;
            return -1;
        }
        std::string bytes;
        AppendUtf8(unit, bytes);
        for (char byte : bytes)
            out[written++] = byte;
    }
    out[written] = 0;
    return static_cast<long>(written);
}

// Answers 0 for equal, 1 when a comes first and 2 when b does, so the result is not a signed
// order. Flag bit 1 ignores the case of A to Z; bits 2 and 4 are refused with -1.
int CompareWide(const char16_t* a, const char16_t* b, unsigned flags) {
    if (flags & 6u)
        return -1;
    const bool blind = (flags & 1u) != 0;
    for (std::size_t i = 0;; ++i) {
        char16_t x = a[i];
        char16_t y = b[i];
        if (blind) {
            x = LowerUnit(x);
            y = LowerUnit(y);
        }
        if (x != y)
            return x < y ? 1 : 2;
        if (x == 0)
            return 0;
    }
}

// Unlike CompareWide, this answers a signed difference: negative when a comes first. Equal text
// within the first n units gives 0, and so does n = 0.
int CompareWideN(const char16_t* a, const char16_t* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return static_cast<int>(a[i]) - static_cast<int>(b[i]);
        if (a[i] == 0)
            return 0;
    }
    return 0;
}

const char16_t* FindWideChar(const char16_t* text, char16_t c, std::size_t n) {
    // The terminator ends the search before it is compared, so looking for 0 gives null.
    for (std::size_t i = 0; i < n && text[i] != 0; ++i) {
        if (text[i] == c)
            return text + i;
    }
    return nullptr;
}

std::size_t WideLength(const char16_t* text) {
    std::size_t length = 0;
    while (text[length] != 0)
        ++length;
    return length;
}

// No size is taken: out must have room for the text and its terminator. Answers the length copied.
std::size_t CopyWide(char16_t* out, const char16_t* text) {
    std::size_t i = 0;
    for (; text[i] != 0; ++i)
        out[i] = text[i];
    out[i] = 0;
    return i;
}

// Answers the joined length. out must already be terminated and have room for both texts.
std::size_t AppendWide(char16_t* out, const char16_t* text) {
    const std::size_t start = WideLength(out);
    return start + CopyWide(out + start, text);
}

std::size_t CopyWideBounded(char16_t* out, const char16_t* text, std::size_t outSize) {
    if (outSize == 0)
        return 0;
    std::size_t i = 0;
    // Stops one short to leave a place for the terminator: "abcd" with a size of 4 becomes "abc"
    // and answers 3. A cut is not reported.
    for (; i + 1 < outSize && text[i] != 0; ++i)
        out[i] = text[i];
    out[i] = 0;
    return i;
}

std::size_t LowerWide(char16_t* text) {
    std::size_t i = 0;
    for (; text[i] != 0; ++i)
        text[i] = LowerUnit(text[i]);
    return i;
}

std::u16string LowerCopy(const std::u16string& text) {
    std::u16string lower = text;
    for (char16_t& unit : lower)
        unit = LowerUnit(unit);
    return lower;
}

std::u16string Utf8ToWideString(const std::string& text) {
    // No sequence gives more units than it has bytes, so one unit per byte and a terminator are
    // enough.
    std::vector<char16_t> buffer(text.size() + 1);
    const long count = DecodeUtf8(text.c_str(), buffer.data(), buffer.size());
    // Text that cannot be decoded and empty text both give an empty string. A NUL inside the text
    // ends it there.
    if (count <= 0)
        return std::u16string();
    return std::u16string(buffer.data(), static_cast<std::size_t>(count));
}

bool SystemBytesFromWide(const std::u16string& text, std::string& out) {
    bool lone = false;
    bool hasNul = false;
    // out receives the converted bytes even when the answer is false.
    out = WideToUtf8(text, lone, hasNul);
    return !lone && !hasNul;
}

// Keeps going where SystemBytesFromWide answers false: a lone half becomes its three-byte form and
// a NUL stays in the result.
std::string Utf8FromWideLenient(const std::u16string& text) {
    bool lone = false;
    bool hasNul = false;
    return WideToUtf8(text, lone, hasNul);
}

// Strict decoding by size, not by terminator, so a NUL byte is converted like other ASCII. On
// false, out may hold the part converted before the bad sequence.
bool WideFromSystemBytes(const std::string& bytes, std::u16string& out) {
    out.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = p[i];
        std::size_t extra = 0;
        char32_t code = 0;
        // The smallest code that needs a sequence of this length. E0 80 80 decodes to 0, below
        // 0x800, and is refused as too long a form.
        char32_t least = 0;
        if (lead < 0x80) {
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            code = lead & 0x1F;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            code = lead & 0x0F;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            code = lead & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        // i is below size, so the subtraction cannot wrap. A three-byte lead with 2 bytes left has
        // 2 <= 2 and fails before its missing byte is read.
        if (size - i <= extra)
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if (!IsContinuation(p[i + k]))
                return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // The upper bound is still needed after the lead check: F4 90 80 80 gives 0x110000.
        if (code < least || code > 0x10FFFF || IsHighSurrogate(code) || IsLowSurrogate(code))
            return false;
        if (code >= 0x10000) {
            // 0x1F600 becomes 0xF600; its upper bits, 0x3D, give D83D and its low ten, 0x200, give
            // DE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += extra + 1;
    }
    return true;
}

} // namespace LumSys
