#include "core/text/GNumberFormat.h"

#include "core/text/GBuffer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

const char kDigitPairs[] = "00010203040506070809"
                           "10111213141516171819"
                           "20212223242526272829"
                           "30313233343536373839"
                           "40414243444546474849"
                           "50515253545556575859"
                           "60616263646566676869"
                           "70717273747576777879"
                           "80818283848586878889"
                           "90919293949596979899";

inline char* PutPair(char* p, unsigned n) {
    p[0] = kDigitPairs[2 * n];
    p[1] = kDigitPairs[2 * n + 1];
    return p + 2;
}

// Writes n without leading zeros.
char* PutUnsigned(char* p, uint64_t n) {
    char digits[20];
    int count = 0;
    while (n >= 100) {
        const unsigned pair = static_cast<unsigned>(n % 100);
        n /= 100;
        digits[19 - count] = kDigitPairs[2 * pair + 1];
        digits[18 - count] = kDigitPairs[2 * pair];
        count += 2;
    }
    if (n >= 10) {
        digits[19 - count] = kDigitPairs[2 * n + 1];
        digits[18 - count] = kDigitPairs[2 * n];
        count += 2;
    } else {
        digits[19 - count] = static_cast<char>('0' + n);
        ++count;
    }
    std::memcpy(p, digits + 20 - count, static_cast<size_t>(count));
    return p + count;
}

// Drops the zeros after the decimal point, then the point itself when nothing follows it.
char* TrimFraction(char* begin, char* end) {
    if (!std::memchr(begin, '.', static_cast<size_t>(end - begin)))
        return end;
    while (end[-1] == '0')
        --end;
    if (end[-1] == '.')
        --end;
    return end;
}

// Magnitudes beyond the digit pairs' range: fixed notation with five decimals, correctly
// rounded from the binary value and without the C library's locale.
char* FormatLarge(char* p, char* limit, double x) {
    const double clamped = x > 1e50 ? 1e50 : (x < -1e50 ? -1e50 : x);
    const std::to_chars_result r = std::to_chars(p, limit, clamped, std::chars_format::fixed, 5);
    return TrimFraction(p, r.ptr);
}

// Below 0.1 the digits are taken in groups of six after "0.0" until one group is non-zero, and
// that group is completed to six significant digits by truncation.
char* FormatSmall(char* p, double x) {
    char* const start = p;
    if (x < 0)
        *p++ = '-';
    char* const digitsStart = p;
    std::memcpy(p, "0.0", 3);
    p += 3;
    static const double kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000};
    double scaled = std::fabs(x) * 1e7;
    for (int group = 0; group < 3; ++group) {
        const unsigned digits = static_cast<unsigned>(scaled);
        const double rest = scaled - digits;
        const int significant = FormatSixDigits(digits, p);
        p += 6;
        if (significant > 0) {
            const int more = 6 - significant;
            if (more > 0) {
                const unsigned limit = static_cast<unsigned>(kPowersOfTen[more]) - 1;
                unsigned tail = static_cast<unsigned>(rest * kPowersOfTen[more]);
                if (tail > limit)
                    tail = limit;
                char six[6];
                FormatSixDigits(tail, six);
                std::memcpy(p, six + 6 - more, static_cast<size_t>(more));
                p += more;
            }
            return TrimFraction(digitsStart, p);
        }
        scaled = rest * 1e6;
    }
    // Nothing significant within eighteen places: only rounding noise was left.
    *start = '0';
    return start + 1;
}

// The common range: rounded to five decimals and written through the digit pairs.
char* FormatCommon(char* p, double x) {
    const uint64_t scaled = static_cast<uint64_t>(std::fabs(x) * 100000.0 + 0.5);
    if (scaled == 0) {
        *p = '0';
        return p + 1;
    }
    if (x < 0)
        *p++ = '-';
    p = PutUnsigned(p, scaled / 100000);
    unsigned fraction = static_cast<unsigned>(scaled % 100000);
    if (fraction == 0)
        return p;
    *p++ = '.';
    *p++ = static_cast<char>('0' + fraction / 10000);
    fraction %= 10000;
    p = PutPair(p, fraction / 100);
    p = PutPair(p, fraction % 100);
    while (p[-1] == '0')
        --p;
    return p;
}

GBuffer RomanNumeral(unsigned n, bool upper) {
    struct Step {
        unsigned value;
        const char* lower;
        const char* upper;
    };
    static const Step kSteps[] = {
        {1000, "m", "M"}, {900, "cm", "CM"}, {500, "d", "D"},  {400, "cd", "CD"}, {100, "c", "C"},
        {90, "xc", "XC"}, {50, "l", "L"},    {40, "xl", "XL"}, {10, "x", "X"},    {9, "ix", "IX"},
        {5, "v", "V"},    {4, "iv", "IV"},   {1, "i", "I"},
    };
    GBuffer text;
    if (n >= 1000)
        text.Reserve(static_cast<int32_t>(n / 1000 + 16));
    for (const Step& step : kSteps) {
        const char* letters = upper ? step.upper : step.lower;
        const int32_t length = letters[1] ? 2 : 1;
        for (; n >= step.value; n -= step.value)
            text.Append(letters, length);
    }
    return text;
}

inline bool GNumberFormatIsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

int FormatSixDigits(unsigned n, char out[6]) {
    n %= 1000000;
    PutPair(out, n / 10000);
    PutPair(out + 2, n / 100 % 100);
    PutPair(out + 4, n % 100);
    if (n >= 100000)
        return 6;
    if (n >= 10000)
        return 5;
    if (n >= 1000)
        return 4;
    if (n >= 100)
        return 3;
    if (n >= 10)
        return 2;
    return n > 0 ? 1 : 0;
}

void FormatPDFNumber(double x, GBuffer& out, bool trailingSpace) {
    // Sign, 51 integer digits of 1e50, point, five decimals and the space.
    char text[72];
    char* end;
    const double magnitude = std::fabs(x);
    if (x == 0 || std::isnan(x)) {
        text[0] = '0';
        end = text + 1;
    } else if (magnitude > 9999.99999) {
        end = FormatLarge(text, text + sizeof(text) - 1, x);
    } else if (magnitude > 1e-16 && magnitude < 0.1) {
        end = FormatSmall(text, x);
    } else {
        end = FormatCommon(text, x);
    }
    if (trailingSpace)
        *end++ = ' ';
    out.Assign(text, static_cast<int32_t>(end - text));
}

void FormatPDFNumberPrecise(double x, GBuffer& out, bool trailingSpace) {
    // Sign, 51 integer digits of 1e50, or "0." and the 60 zeros and 17 digits of the smallest
    // magnitude written; the space.
    char text[96];
    char* end = text;
    const double magnitude = std::fabs(x);
    if (x == 0 || std::isnan(x) || magnitude < 1e-60) {
        *end++ = '0';
    } else {
        // The shortest fixed text that reads back as this very value.
        const double clamped = x > 1e50 ? 1e50 : (x < -1e50 ? -1e50 : x);
        const std::to_chars_result r =
            std::to_chars(text, text + sizeof(text) - 1, clamped, std::chars_format::fixed);
        end = r.ptr;
    }
    if (trailingSpace)
        *end++ = ' ';
    out.Assign(text, static_cast<int32_t>(end - text));
}

bool IsRealNumberText(const GBuffer& text) {
    const char* p = text.Data();
    const char* const end = p + text.Length();
    if (p == end)
        return false;
    if (*p == '+' || *p == '-')
        ++p;
    int mantissaDigits = 0;
    for (; p != end && GNumberFormatIsDigit(*p); ++p)
        ++mantissaDigits;
    if (p != end && *p == '.') {
        for (++p; p != end && GNumberFormatIsDigit(*p); ++p)
            ++mantissaDigits;
    }
    if (mantissaDigits == 0)
        return false;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != end && (*p == '+' || *p == '-'))
            ++p;
        const char* const exponent = p;
        while (p != end && GNumberFormatIsDigit(*p))
            ++p;
        if (p == exponent)
            return false;
    }
    return p == end;
}

GBuffer RomanNumeralLower(unsigned n) {
    return RomanNumeral(n, false);
}

GBuffer RomanNumeralUpper(unsigned n) {
    return RomanNumeral(n, true);
}
