/*
 * Turns CFF DICT operands into numbers and back. DecodeCFFNumber picks the form from the first
 * byte and hands byte 30 to DecodeCFFReal; the single and pair readers build on it, demanding that
 * the input is used up and setting their outputs only once the whole read has succeeded. In the
 * other direction the Append functions choose a form and grow a buffer, while the Put functions
 * overwrite bytes the caller already has, at a fixed width, so a placeholder can be filled in
 * later.
 */
#include "fonts/formats/GFCFFOperands.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Ten digits fill the 32-bit mantissa; digits after that only move the decimal scale.
constexpr uint32_t kMantissaLimit = 429496728;
// Far beyond the double range either way: the exponent stops growing there, so hostile digit
// runs cost one step each and the scale is applied once.
constexpr int32_t kExponentLimit = 100000;

// Digits 0 to 9 stand for themselves, so the codes start at 10. A negative exponent has its own
// code, which leaves kMinus valid solely in front of the mantissa.
enum Nibble : uint32_t {
    kPoint = 0xA,
    kExponent = 0xB,
    kNegativeExponent = 0xC,
    kReserved = 0xD,
    kMinus = 0xE,
    kEnd = 0xF,
};

const uint8_t* Begin(const GBuffer& bytes) {
    return reinterpret_cast<const uint8_t*>(bytes.Data());
}

const uint8_t* End(const GBuffer& bytes) {
    return Begin(bytes) + bytes.Length();
}

// The range is tested after truncation and before the cast, because casting an out-of-range double
// is undefined: 2147483647.5 passes as 2147483647, 2147483648.0 fails. The negated condition also
// turns away NaN.
bool ToInteger(double value, int32_t& out) {
    const double truncated = std::trunc(value);
    if (!(truncated >= -2147483648.0 && truncated <= 2147483647.0))
        return false;
    out = static_cast<int32_t>(truncated);
    return true;
}

// Gives mantissa * 10^scale. The mantissa has at most ten digits, so scales beyond 400 either way
// are certain to underflow or overflow. Mantissa 25 with scale -1 becomes the text 25e-1 and reads
// as 2.5.
double Scaled(uint32_t mantissa, int64_t scale) {
    if (mantissa == 0 || scale < -400)
        return 0;
    if (scale > 400)
        return std::numeric_limits<double>::infinity();
    // Read back as decimal text, which rounds once to the nearest double; multiplying by a power
    // of ten rounds twice once the power is no longer exact.
    char text[40];
    char* at = std::to_chars(text, text + 16, mantissa).ptr;
    *at++ = 'e';
    at = std::to_chars(at, text + sizeof(text), scale).ptr;
    double value = 0;
    const std::from_chars_result read = std::from_chars(text, at, value);
    // from_chars leaves value unset and gives the same error for overflow and underflow; the sign
    // of the scale tells them apart.
    if (read.ec == std::errc::result_out_of_range)
        return scale > 0 ? std::numeric_limits<double>::infinity() : 0;
    return value;
}

} // namespace

int32_t DecodeCFFNumber(const uint8_t* p, const uint8_t* end, double& out) {
    if (!p || p >= end)
        return -1;
    const int64_t available = end - p;
    const uint32_t b0 = p[0];
    if (b0 >= 32 && b0 <= 246) {
        out = int32_t(b0) - 139;
        return 1;
    }
    // Bytes 247 and 0 give 108; bytes 254 and 255 give -(3 * 256 + 255 + 108) = -1131. Smaller
    // magnitudes belong to the one-byte form.
    if (b0 >= 247 && b0 <= 254) {
        if (available < 2)
            return -1;
        const int32_t magnitude = (int32_t(b0) - (b0 <= 250 ? 247 : 251)) * 256 + p[1] + 108;
        out = b0 <= 250 ? magnitude : -magnitude;
        return 2;
    }
    if (b0 == 28) {
        if (available < 3)
            return -1;
        // The cast through int16_t restores the sign: bytes 0xFF 0x38 form 65336 and become -200.
        out = int16_t(uint16_t((p[1] << 8) | p[2]));
        return 3;
    }
    if (b0 == 29) {
        if (available < 5)
            return -1;
        out = int32_t(ReadBigEndian(p + 1, 4));
        return 5;
    }
    if (b0 == 30)
        return DecodeCFFReal(p, end, out);
    return -1;
}

// Walks the nibbles, high half first, collecting the digits as a whole mantissa and the decimal
// point as a scale. Bytes 30, 0x1A, 0x5F give mantissa 15 and scale -1, so 1.5 with 3 bytes used.
// Input that stops before an end nibble gives -1 and leaves out untouched.
int32_t DecodeCFFReal(const uint8_t* p, const uint8_t* end, double& out) {
    if (!p || p >= end || *p != 30)
        return -1;
    const uint8_t* at = p + 1;
    bool negative = false;
    bool fraction = false;
    bool inExponent = false;
    bool negativeExponent = false;
    bool first = true;
    uint32_t mantissa = 0;
    int64_t scale = 0;
    int64_t exponent = 0;
    for (; at < end; ++at) {
        for (const uint32_t nibble : {uint32_t(*at >> 4), uint32_t(*at & 0x0F)}) {
            const bool wasFirst = first;
            first = false;
            if (nibble <= 9) {
                if (inExponent) {
                    if (exponent < kExponentLimit)
                        exponent = exponent * 10 + nibble;
                } else if (mantissa <= kMantissaLimit) {
                    mantissa = mantissa * 10 + nibble;
                    if (fraction)
                        --scale;
                } else if (!fraction) {
                    // A whole digit that no longer fits still multiplies by ten. A fraction digit
                    // that no longer fits changes nothing, so no branch takes it.
                    ++scale;
                }
                continue;
            }
            if (nibble == kEnd) {
                // The exponent joins the scale left by the fraction digits: 1.5 with exponent 3
                // has scale -1 + 3 = 2, hence 15e2 = 1500.
                if (inExponent)
                    scale += negativeExponent ? -exponent : exponent;
                const double value = Scaled(mantissa, scale);
                out = negative ? -value : value;
                return int32_t(at - p + 1);
            }
            if (nibble == kMinus && wasFirst) {
                negative = true;
                continue;
            }
            if (nibble == kPoint && !fraction && !inExponent) {
                fraction = true;
                continue;
            }
            if ((nibble == kExponent || nibble == kNegativeExponent) && !inExponent) {
                inExponent = true;
                negativeExponent = nibble == kNegativeExponent;
                continue;
            }
            // Reached by the reserved code, a minus that is not first, a repeated point or
            // exponent, and a point inside the exponent.
            return -1;
        }
    }
    return -1;
}

bool ReadCFFReal(const uint8_t* p, const uint8_t* end, double& out) {
    double value;
    const int32_t used = DecodeCFFNumber(p, end, value);
    if (used < 0 || p + used != end)
        return false;
    out = value;
    return true;
}

bool ReadCFFReal(const GBuffer& bytes, double& out) {
    return ReadCFFReal(Begin(bytes), End(bytes), out);
}

bool ReadCFFInteger(const uint8_t* p, const uint8_t* end, int32_t& out) {
    double value;
    int32_t integer;
    if (!ReadCFFReal(p, end, value) || !ToInteger(value, integer))
        return false;
    out = integer;
    return true;
}

bool ReadCFFInteger(const GBuffer& bytes, int32_t& out) {
    return ReadCFFInteger(Begin(bytes), End(bytes), out);
}

bool ReadCFFIntegerPair(const uint8_t* p, const uint8_t* end, int32_t& first, int32_t& second) {
    double a;
    const int32_t used = DecodeCFFNumber(p, end, a);
    if (used < 0)
        return false;
    double b;
    int32_t x;
    int32_t y;
    // The second number must fill all the bytes the first one left, and both must fit before
    // either output is written.
    if (!ReadCFFReal(p + used, end, b) || !ToInteger(a, x) || !ToInteger(b, y))
        return false;
    first = x;
    second = y;
    return true;
}

bool ReadCFFIntegerPair(const GBuffer& bytes, int32_t& first, int32_t& second) {
    return ReadCFFIntegerPair(Begin(bytes), End(bytes), first, second);
}

int32_t ReadCFFIntegers(const GBuffer& bytes, GTable<int>& out) {
    const uint8_t* at = Begin(bytes);
    const uint8_t* end = End(bytes);
    while (at < end) {
        double value;
        int32_t integer;
        const int32_t used = DecodeCFFNumber(at, end, value);
        // A number that decodes but exceeds 32 bits stops the loop before at advances, so its
        // bytes count as left over.
        if (used < 0 || !ToInteger(value, integer))
            break;
        out.Append(integer);
        at += used;
    }
    return int32_t(end - at);
}

void AppendCFFInteger(GBuffer& buffer, int32_t value) {
    uint8_t bytes[5];
    int32_t width = 5;
    // Narrowest first matters: width 2 has no form for -107 to 107, so the second test relies on
    // this one having taken those values.
    if (value >= -107 && value <= 107)
        width = 1;
    else if (value >= -1131 && value <= 1131)
        width = 2;
    else if (value >= -32768 && value <= 32767)
        width = 3;
    PutCFFInteger(bytes, value, width);
    buffer.Append(bytes, width);
}

bool PutCFFInteger(uint8_t* place, int32_t value, int32_t width) {
    switch (width) {
    case 1:
        if (value < -107 || value > 107)
            return false;
        place[0] = uint8_t(value + 139);
        return true;
    case 2: {
        const bool positive = value >= 108 && value <= 1131;
        if (!positive && !(value <= -108 && value >= -1131))
            return false;
        // 1000 gives magnitude 892 = 3 * 256 + 124 and is stored as 250, 124.
        const int32_t magnitude = positive ? value - 108 : -value - 108;
        place[0] = uint8_t((positive ? 247 : 251) + (magnitude >> 8));
        place[1] = uint8_t(magnitude & 0xFF);
        return true;
    }
    case 3:
        if (value < -32768 || value > 32767)
            return false;
        place[0] = 28;
        // Cut to 16 unsigned bits first: a negative value widened straight to 64 bits would fail
        // the size test in PutBigEndian. -1 goes in as 0xFFFF.
        return PutBigEndian(place + 1, uint16_t(int16_t(value)), 2);
    case 5:
        place[0] = 29;
        return PutBigEndian(place + 1, uint32_t(value), 4);
    default:
        return false;
    }
}

bool AppendCFFReal(GBuffer& buffer, double value) {
    if (!std::isfinite(value))
        return false;
    // The bounds keep the int32_t cast defined. Negative zero passes too and is written as plain
    // 0.
    if (value >= -2147483648.0 && value <= 2147483647.0 && value == std::trunc(value)) {
        AppendCFFInteger(buffer, int32_t(value));
        return true;
    }
    // The shortest text that reads back as the same double; a fixed number of decimals would
    // change values such as 1/2048 in a FontMatrix.
    char text[64];
    const std::to_chars_result result = std::to_chars(text, text + sizeof(text), value);
    if (result.ec != std::errc())
        return false;
    uint8_t nibbles[80];
    int32_t count = 0;
    // The text 1e-05 becomes the nibbles 1, C, 0, 5, F plus a padding F, so bytes 0x1C 0x05 0xFF.
    // The exponent's minus is absorbed into its code, and its plus is skipped because no nibble
    // stands for it.
    for (const char* c = text; c < result.ptr; ++c) {
        if (*c >= '0' && *c <= '9') {
            nibbles[count++] = uint8_t(*c - '0');
        } else if (*c == '.') {
            nibbles[count++] = kPoint;
        } else if (*c == 'e' || *c == 'E') {
            if (c + 1 < result.ptr && c[1] == '-') {
                nibbles[count++] = kNegativeExponent;
                ++c;
            } else {
                nibbles[count++] = kExponent;
                if (c + 1 < result.ptr && c[1] == '+')
                    ++c;
            }
        } else if (*c == '-' && c == text) {
            nibbles[count++] = kMinus;
        } else {
            return false;
        }
    }
    nibbles[count++] = kEnd;
    if (count % 2)
        nibbles[count++] = kEnd;
    // Appending starts only after the whole text has been converted, so a refused value leaves no
    // partial operand behind.
    buffer.AppendByte(30);
    for (int32_t i = 0; i < count; i += 2)
        buffer.AppendByte(uint8_t((nibbles[i] << 4) | nibbles[i + 1]));
    return true;
}

bool AppendBigEndian(GBuffer& buffer, uint64_t value, int32_t n) {
    uint8_t bytes[8];
    if (n < 1 || n > 8 || !PutBigEndian(bytes, value, n))
        return false;
    buffer.Append(bytes, n);
    return true;
}

bool PutBigEndian(uint8_t* place, uint64_t value, int32_t n) {
    if (n < 1 || n > 8)
        return false;
    // Shifting by 64 would be undefined, so n = 8 skips the test; any value fits there. With n =
    // 1, 256 leaves 1 after the shift and is refused.
    if (n <= 7 && value >> (8 * n))
        return false;
    for (int32_t i = n - 1; i >= 0; --i) {
        place[i] = uint8_t(value & 0xFF);
        value >>= 8;
    }
    return true;
}

// Takes no end pointer: the caller must already know that n bytes are readable, as DecodeCFFNumber
// does.
uint32_t ReadBigEndian(const uint8_t* p, int32_t n) {
    if (n < 1 || n > 4)
        return 0;
    uint32_t value = 0;
    for (int32_t i = 0; i < n; ++i)
        value = (value << 8) | p[i];
    return value;
}
