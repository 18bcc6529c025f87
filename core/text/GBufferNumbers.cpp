// Numbers to and from decimal text. Nothing here may depend on the C locale: the application
// sets one for its user interface, and settings files and PDF content must never get decimal
// commas or grouped digits.
#include "core/text/GBuffer.h"

#include "core/text/GAsciiSpace.h"

// Boost's number code checks itself with assertions, and no number may ever abort the program.
#define BOOST_DISABLE_ASSERTS
#include <boost/spirit/include/karma_generate.hpp>
#include <boost/spirit/include/karma_real.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <locale.h>
#include <type_traits>

namespace {

namespace karma = boost::spirit::karma;

constexpr int kMaxZeroPadDigits = 1000;
constexpr int kMaxFixedDecimals = 16;
constexpr int kShortPrecision = 6;
constexpr int kPrecisePrecision = 15;

// Writes the decimal digits of magnitude, at least minDigits of them (none for a zero with
// minDigits 0, as printf's "%.0d" does), with a minus sign in front when asked. Answers the
// number of bytes; out must hold kMaxZeroPadDigits + 21 bytes.
int FormatInteger(uint64_t magnitude, bool negative, int minDigits, char* out) {
    char digits[24];
    int count = 0;
    while (magnitude != 0) {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    int length = 0;
    if (negative)
        out[length++] = '-';
    for (int pad = count; pad < minDigits; ++pad)
        out[length++] = '0';
    while (count > 0)
        out[length++] = digits[--count];
    return length;
}

uint64_t Magnitude(long long value) {
    // Negated in unsigned arithmetic: the magnitude of the most negative value has no signed
    // representation.
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// A double holds at most 309 integer digits.
constexpr int kMaxIntegerDigits = 320;

// The decimal digits of a whole double of at least 2^63: its mantissa times a power of two,
// multiplied out exactly in base-10^9 limbs.
int ExactIntegerDigits(double n, char* out) {
    int binaryExponent = 0;
    const double fraction = std::frexp(n, &binaryExponent);
    uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    int shift = binaryExponent - 53;
    constexpr uint64_t kBase = 1000000000;
    uint64_t limbs[kMaxIntegerDigits / 9 + 2];
    int used = 0;
    for (; mantissa != 0; mantissa /= kBase)
        limbs[used++] = mantissa % kBase;
    while (shift > 0) {
        // Limb times 2^29 plus carry stays below 2^64.
        const int step = shift < 29 ? shift : 29;
        shift -= step;
        uint64_t carry = 0;
        for (int i = 0; i < used; ++i) {
            const uint64_t value = (limbs[i] << step) + carry;
            limbs[i] = value % kBase;
            carry = value / kBase;
        }
        for (; carry != 0; carry /= kBase)
            limbs[used++] = carry % kBase;
    }
    int length = std::snprintf(out, kMaxIntegerDigits, "%llu",
                               static_cast<unsigned long long>(limbs[used - 1]));
    for (int i = used - 2; i >= 0; --i)
        length += std::snprintf(out + length, static_cast<size_t>(kMaxIntegerDigits - length),
                                "%09llu", static_cast<unsigned long long>(limbs[i]));
    return length;
}

// The real-number layouts, produced by the Karma real generator. The generator's own
// scientific normalisation differs for values below 1 (it may split the rounding into a
// fraction of a digit), so the exponent is found here and the generator always runs in fixed
// layout on the scaled value.
class GRealFormat : public karma::real_policies<double> {
public:
    GRealFormat(unsigned precision, bool scientific)
        : mPrecision(precision), mScientific(scientific) {}

    static int floatfield(double) { return fmtflags::fixed; }
    unsigned precision(double) const { return mPrecision; }

    template <typename Inserter, typename OutputIterator, typename Policies>
    static bool call(OutputIterator& sink, double n, const Policies& p) {
        const double magnitude = std::fabs(n);
        if (!p.mScientific || magnitude == 0 || (magnitude >= 1e-3 && magnitude < 1e5))
            return Inserter::call_n(sink, n, p);
        const double d = std::log10(magnitude);
        long exponent;
        if (d > 0) {
            exponent = static_cast<long>(d);
            n /= Pow10(exponent);
        } else {
            const long e =
                static_cast<long>(-d) + (static_cast<double>(static_cast<long>(-d)) != -d);
            // 10^e itself would overflow for the smallest subnormals.
            if (e > 308)
                n = n * Pow10(308) * Pow10(e - 308);
            else
                n *= Pow10(e);
            exponent = -e;
        }
        return Inserter::call_n(sink, n, p) &&
               real_policies<double>::exponent<boost::spirit::unused_type,
                                               boost::spirit::unused_type>(sink, exponent);
    }

    // Below 2^63 from a 64-bit integer, beyond that every digit of the double's exact value.
    // (The generator's own path for large values divides by powers of ten that run past its
    // table for values from 1e308 on, and its divisions lose the low digits.)
    template <typename OutputIterator>
    static bool integer_part(OutputIterator& sink, double n, bool sign, bool /*forceSign*/) {
        if (sign && !karma::char_inserter<>::call(sink, '-'))
            return false;
        if (n < 9223372036854775808.0)
            return karma::int_inserter<10>::call(sink, static_cast<unsigned long long>(n));
        char digits[kMaxIntegerDigits];
        const int count = ExactIntegerDigits(n, digits);
        for (int i = 0; i < count; ++i)
            if (!karma::char_inserter<>::call(sink, digits[i]))
                return false;
        return true;
    }

    // The generator's own trailing-zero removal divides doubles digit by digit; the rounded
    // fraction is an integer below 10^16, so fraction_part does it in integer arithmetic.
    static bool trailing_zeros(double) { return true; }

    // Counted exactly: the generator's estimate of the digit count by log10 misses a leading
    // zero for some 16-digit fractions.
    template <typename OutputIterator>
    static bool fraction_part(OutputIterator& sink, double n, unsigned /*digits*/,
                              unsigned precision) {
        if (precision == 0)
            return true;
        auto value = static_cast<unsigned long long>(n);
        if (value == 0)
            return karma::char_inserter<>::call(sink, '0');
        unsigned digits = precision;
        while (value % 10 == 0) {
            value /= 10;
            --digits;
        }
        unsigned count = 1;
        for (unsigned long long rest = value / 10; rest != 0; rest /= 10)
            ++count;
        for (; count < digits; ++count)
            if (!karma::char_inserter<>::call(sink, '0'))
                return false;
        return karma::int_inserter<10>::call(sink, value);
    }

private:
    static double Pow10(long exponent) {
        return boost::spirit::traits::pow10<double>(static_cast<unsigned>(exponent));
    }

    unsigned mPrecision;
    bool mScientific;
};

constexpr int kPrintfTextSize = 1024;

// The longest text: 309 integer digits, sign, point, 16 decimals and an exponent.
constexpr int kRealTextSize = 400;

void FormatReal(GBuffer& out, double value, unsigned precision, bool scientific) {
    char text[kRealTextSize];
    char* end = text;
    const karma::real_generator<double, GRealFormat> generator(GRealFormat(precision, scientific));
    if (!karma::generate(end, generator, value))
        end = text;
    out.Assign(text, static_cast<int32_t>(end - text));
}

// A width or precision; one beyond the result buffer could only be truncated, and the C library
// would first allocate room for all of it.
bool SkipFieldNumber(const char*& p) {
    int value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value >= kPrintfTextSize)
            return false;
    }
    return true;
}

// The caller's printf format must be exactly one conversion of a double (flags, and width and
// precision below the buffer size, no '*') among literal text and "%%"; anything else would make
// snprintf read arguments that were never passed or allocate without bound.
bool IsSingleRealFormat(const char* format) {
    int conversions = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0')
            ++p;
        if (!SkipFieldNumber(p))
            return false;
        if (*p == '.') {
            ++p;
            if (!SkipFieldNumber(p))
                return false;
        }
        if (*p == 'l')
            ++p;
        switch (*p) {
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            ++conversions;
            break;
        default:
            return false;
        }
    }
    return conversions == 1;
}

// The "C" locale for the duration of one formatted print, whatever the thread's locale is.
class GCLocaleScope {
public:
    GCLocaleScope() : mPrevious(uselocale(CLocale())) {}
    ~GCLocaleScope() { uselocale(mPrevious); }
    GCLocaleScope(const GCLocaleScope&) = delete;
    GCLocaleScope& operator=(const GCLocaleScope&) = delete;

private:
    static locale_t CLocale() {
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
        return cLocale ? cLocale : LC_GLOBAL_LOCALE;
    }

    locale_t mPrevious;
};

template <typename T>
T ParseWrapping(const char* p, const char* end) {
    while (p < end && IsAsciiSpace(static_cast<uint8_t>(*p)))
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    // Unsigned, so that overflow wraps instead of being undefined.
    using U = std::make_unsigned_t<T>;
    U value = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p)
        value = static_cast<U>(value * 10u + static_cast<U>(*p - '0'));
    if (negative)
        value = static_cast<U>(0u - value);
    return static_cast<T>(value);
}

// The white space of the C library's isspace in the "C" locale, which atol skips.
bool IsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

GBuffer::GBuffer(int value) : GBuffer() {
    SetInt(value);
}

GBuffer::GBuffer(unsigned value) : GBuffer() {
    char text[24];
    Assign(text, FormatInteger(value, false, 1, text));
}

GBuffer::GBuffer(long long value) : GBuffer() {
    char text[24];
    Assign(text, FormatInteger(Magnitude(value), value < 0, 1, text));
}

GBuffer::GBuffer(unsigned long long value) : GBuffer() {
    char text[24];
    Assign(text, FormatInteger(value, false, 1, text));
}

GBuffer::GBuffer(double value) : GBuffer() {
    SetDouble(value);
}

GBuffer::GBuffer(double value, const GBuffer& format) : GBuffer() {
    const char* formatText = format.CStr();
    if (!IsSingleRealFormat(formatText))
        return;
    char text[kPrintfTextSize];
    int n;
    {
        GCLocaleScope scope;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        n = std::snprintf(text, sizeof text, formatText, value);
#pragma GCC diagnostic pop
    }
    if (n < 0)
        return;
    if (n >= static_cast<int>(sizeof text))
        n = static_cast<int>(sizeof text) - 1;
    bool hasPoint = false;
    for (int i = 0; i < n; ++i) {
        if (text[i] == 'e' || text[i] == 'E') {
            hasPoint = false;
            break;
        }
        if (text[i] == '.')
            hasPoint = true;
    }
    if (hasPoint) {
        while (n > 0 && text[n - 1] == '0')
            --n;
        if (n > 0 && text[n - 1] == '.')
            --n;
    }
    Assign(text, n);
}

void GBuffer::SetInt(int value) {
    char text[24];
    Assign(text, FormatInteger(Magnitude(value), value < 0, 1, text));
}

void GBuffer::SetIntZeroPadded(int value, int digits) {
    // printf treats a negative precision as none, which means one digit.
    if (digits < 0)
        digits = 1;
    if (digits > kMaxZeroPadDigits)
        digits = kMaxZeroPadDigits;
    char text[kMaxZeroPadDigits + 24];
    Assign(text, FormatInteger(Magnitude(value), value < 0, digits, text));
}

void GBuffer::SetDouble(double value) {
    FormatReal(*this, value, kShortPrecision, false);
}

void GBuffer::SetDoublePrecise(double value) {
    FormatReal(*this, value, kPrecisePrecision, true);
}

void GBuffer::SetDoubleFixed(double value, int decimals) {
    if (decimals < 0 || decimals > kMaxFixedDecimals)
        decimals = kMaxFixedDecimals;
    FormatReal(*this, value, static_cast<unsigned>(decimals), false);
}

int32_t GBuffer::ToInt() const {
    // Read as the terminated text is: up to the first zero byte.
    const char* p = mData;
    const char* end = mData + mLength;
    while (p < end && IsCSpace(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    // The magnitude saturates just beyond the 32-bit range, so long digit runs cannot overflow.
    constexpr int64_t kLimit = int64_t(INT32_MAX) + 1;
    int64_t value = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > kLimit)
            value = kLimit;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        value = INT32_MAX;
    return static_cast<int32_t>(value);
}

int64_t GBuffer::ToInt64() const {
    return ParseWrapping<int64_t>(mData, mData + mLength);
}

int32_t GBuffer::ToInt32() const {
    return ParseWrapping<int32_t>(mData, mData + mLength);
}

namespace {

// The power of ten of the text's first significant digit, plus one: positive for numbers of at
// least 1, zero or below for smaller ones. Only the sign matters to the caller, so the exponent
// saturates.
int64_t DecimalOrder(const char* p, const char* end) {
    int64_t integerDigits = 0;
    int64_t leadingFractionZeros = 0;
    bool significant = false;
    bool point = false;
    for (; p < end; ++p) {
        if (*p == '.') {
            point = true;
        } else if (*p >= '0' && *p <= '9') {
            if (*p != '0')
                significant = true;
            if (significant && !point)
                ++integerDigits;
            else if (!significant && point)
                ++leadingFractionZeros;
        } else {
            break;
        }
    }
    int64_t exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = false;
        if (p < end && (*p == '+' || *p == '-'))
            negative = *p++ == '-';
        for (; p < end && *p >= '0' && *p <= '9'; ++p) {
            if (exponent < 1000000000)
                exponent = exponent * 10 + (*p - '0');
        }
        if (negative)
            exponent = -exponent;
    }
    return exponent + (integerDigits > 0 ? integerDigits : -leadingFractionZeros);
}

} // namespace

double GBuffer::ToDouble() const {
    const char* p = mData;
    const char* const end = mData + mLength;
    // from_chars takes a minus sign but no plus sign: the sign is read here, and a second one
    // makes no number.
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    if (p < end && (*p == '+' || *p == '-'))
        return 0;
    double value = 0;
    const std::from_chars_result result =
        std::from_chars(p, end, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument)
        return 0;
    // Out of range leaves the value alone: the text's magnitude tells overflow from underflow.
    if (result.ec == std::errc::result_out_of_range)
        value = DecimalOrder(p, result.ptr) > 0 ? HUGE_VAL : 0.0;
    return negative ? -value : value;
}
