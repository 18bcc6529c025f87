#include "variables/GvNumberText.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool IsNumberText(const GBuffer& bytes) {
    const char* p = bytes.Data();
    const char* const end = p + bytes.Length();
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    int32_t digits = 0;
    while (p < end && IsDigit(*p)) {
        ++p;
        ++digits;
    }
    if (p < end && *p == '.') {
        ++p;
        while (p < end && IsDigit(*p)) {
            ++p;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end && (*p == '+' || *p == '-'))
            ++p;
        const char* const exponent = p;
        while (p < end && IsDigit(*p))
            ++p;
        if (p == exponent)
            return false;
    }
    return p == end;
}

namespace {

// The decimal exponent of the first significant digit of a decimal text (sign, digits, point,
// digits, exponent), for telling an overflow from an underflow.
int64_t SignificantExponent(const char* p, const char* end) {
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    int64_t position = 0; // digits before the point, counted while no significant digit was met
    bool significant = false;
    int64_t leadingFractionZeros = 0;
    bool point = false;
    for (; p < end; ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        if (!IsDigit(*p))
            break;
        if (!significant && *p != '0') {
            significant = true;
            if (!point)
                position = 0;
        }
        if (significant && !point)
            ++position;
        if (!significant && point)
            ++leadingFractionZeros;
    }
    int64_t exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = false;
        if (p < end && (*p == '+' || *p == '-'))
            negative = *p++ == '-';
        for (; p < end && IsDigit(*p); ++p) {
            if (exponent < 1000000000)
                exponent = exponent * 10 + (*p - '0');
        }
        if (negative)
            exponent = -exponent;
    }
    return exponent + (position > 0 ? position : -leadingFractionZeros);
}

} // namespace

double LeadingNumberValue(const GBuffer& bytes) {
    const char* p = bytes.Data();
    const char* const end = p + bytes.Length();
    const char* start = p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // from_chars takes no plus sign (read here) and reads "nan", which is no number here.
    if (p < end && (*p == 'n' || *p == 'N'))
        return 0;
    double value = 0;
    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) {
        if (end - p >= 3 && (p[0] == 'i' || p[0] == 'I') && (p[1] == 'n' || p[1] == 'N') &&
            (p[2] == 'f' || p[2] == 'F'))
            return negative ? -HUGE_VAL : HUGE_VAL;
        return 0;
    }
    if (result.ec == std::errc::result_out_of_range) {
        value = SignificantExponent(start, end) > 0 ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
}

double LeadingNumberValue(const GString& text) {
    return LeadingNumberValue(text.Encode(GUtf8EncodingGet()));
}

bool IsNumberText(const GString& text) {
    // A text with characters beyond ASCII is no number; its UTF-8 form says so as well.
    return IsNumberText(text.Encode(GUtf8EncodingGet()));
}

bool ParseExactInteger(const GBuffer& bytes, int64_t& value) {
    const char* p = bytes.Data();
    const char* const end = p + bytes.Length();
    if (p < end && *p == '+')
        ++p;
    if (p == end || (*p == '-' && p + 1 == end))
        return false;
    int64_t parsed = 0;
    const auto result = std::from_chars(p, end, parsed);
    if (result.ec != std::errc() || result.ptr != end)
        return false;
    value = parsed;
    return true;
}

GString ShortestRealText(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    const int32_t length = result.ec == std::errc() ? int32_t(result.ptr - text) : 0;
    return GString(text, length, GAsciiEncodingGet(), true);
}

GString TrimmedText(const GString& text) {
    GString trimmed(text);
    trimmed.TrimLeft();
    trimmed.TrimRight();
    return trimmed;
}
