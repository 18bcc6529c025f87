#pragma once

// Big integers and rationals of the overlap map's exact arithmetic. A rational is never reduced
// behind the caller's back: the predicates only compare signs of cross products, and a gcd per
// operation would cost more than the larger operands it saves.

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>

namespace GeoMapper {

// Crossing points carry about 94-bit X, Y and 63-bit W and the predicates multiply two to four of
// them, so 256 bits of inline storage keep almost every exact evaluation off the heap; larger
// values still grow without limit.
using TBigInt = boost::multiprecision::number<
    boost::multiprecision::cpp_int_backend<256, 0, boost::multiprecision::signed_magnitude,
                                           boost::multiprecision::unchecked,
                                           std::allocator<boost::multiprecision::limb_type>>,
    boost::multiprecision::et_off>;

// numerator / denominator, never reduced implicitly; the denominator may be negative. A zero
// denominator stands for the inverse slope of a horizontal segment and is only ever compared:
// the comparisons then follow the same sign rule as for a negative one.
struct TRational {
    TBigInt numerator{0};
    TBigInt denominator{1};

    TRational() = default;
    TRational(TBigInt n, TBigInt d) : numerator(std::move(n)), denominator(std::move(d)) {}

    static TRational Make(const TBigInt& num, const TBigInt& den, bool reduce);

    static TRational Sum(const TRational& a, const TRational& b);
    void Add(const TRational& b);
    static TRational Difference(const TRational& a, const TRational& b);
    static TRational Product(const TRational& a, const TRational& b);
    static TRational Quotient(const TRational& a, const TRational& b);
    void Square();
    static TRational AddInt(const TRational& a, int64_t i);
    static TRational SubtractInt(const TRational& a, int64_t i);
    static TRational IntMinus(int64_t i, const TRational& a);

    static int32_t Compare(const TRational& a, const TRational& b);
    static bool Less(const TRational& a, const TRational& b);
    static bool Equal(const TRational& a, const TRational& b);
    static int32_t CompareInt(const TRational& a, int64_t i);
    static bool LessInt(const TRational& a, int64_t i);
    static bool GreaterInt(const TRational& a, int64_t i);
    static bool EqualInt(const TRational& a, int64_t i);
    static bool IsZero(const TRational& a);
    static int32_t Sign(const TRational& a);

    // The double nearest to num/den (ties to even); infinities for huge values and den = 0.
    static double ToDouble(const TRational& a);
    // The same for num / den, without making the rational.
    static double ToDouble(const TBigInt& num, const TBigInt& den);
    // 0 when den = 0.
    static TBigInt Floor(const TRational& a);
    static TBigInt Floor(const TBigInt& num, const TBigInt& den);
    static TBigInt Ceiling(const TRational& a);
    // floor(num/den + 1/2): halves go to the greater integer.
    static TBigInt Round(const TRational& a);
};

// sign(a/b - c/d) for non-zero b and d, in machine words: false (result untouched) when an
// operand is wider than 128 bits.
bool CompareQuotientsInWords(const TBigInt& a, const TBigInt& b, const TBigInt& c, const TBigInt& d,
                             int32_t& result);

// n / d within a relative error of 3 * 2^-53 + 2^-62 (each operand keeps its top 128 bits and
// rounds once to a double, the quotient once more), for the floating-point filters of the
// predicates: false when d is 0 or the quotient lies far outside 2^-600 ... 2^600.
bool ApproximateQuotient(const TBigInt& n, const TBigInt& d, double& value);

// The value when it fits in 32 bits, else the nearer of INT32_MIN and INT32_MAX.
int32_t ToInt32(const TBigInt& v);
// floor(n / d) for either sign of d; d must not be 0.
TBigInt FloorQuotient(const TBigInt& n, const TBigInt& d);
// floor(n / d) in machine words: false (quotient untouched) when d is 0 or an operand is wider
// than 128 bits. FloorQuotient takes it first.
bool FloorQuotientInWords(const TBigInt& n, const TBigInt& d, TBigInt& quotient);
// ToInt32(FloorQuotient(n, d)); d must not be 0. Operands of one word each are divided as
// machine words without a big quotient.
int32_t FloorQuotientToInt32(const TBigInt& n, const TBigInt& d);
// The sign of n / d - v for n and d of one word each (d not 0); false otherwise, and for any
// operands while the one-word quotients are off.
bool CompareQuotientWithIntInOneWord(const TBigInt& n, const TBigInt& d, int32_t v,
                                     int32_t& result);
// Off: FloorQuotientToInt32, ApproximateQuotient and CompareQuotientWithIntInOneWord take
// operands of one word each through their general steps (the general path the one-word ones are
// checked against).
void SetOneWordQuotients(bool on);
// Whether y - w * trunc(y / w) equals r (the remainder takes the sign of y).
bool IsMultiple(const TBigInt& y, const TBigInt& w, int32_t r);

} // namespace GeoMapper
