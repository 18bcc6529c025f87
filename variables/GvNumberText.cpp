#include "variables/GvNumberText.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <charconv>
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
