#include "graphics/geometry/GMRational.h"

#include <cmath>
#include <limits>

namespace GeoMapper {

namespace {

int32_t SignProduct(const TBigInt& a, const TBigInt& b) {
    return a.sign() * b.sign();
}

bool SameDenominator(const TRational& a, const TRational& b) {
    return a.denominator == b.denominator;
}

// |v| as two 64-bit limbs when it fits in 128 bits.
bool SmallMagnitude(const TBigInt& v, uint64_t out[2]) {
    static_assert(sizeof(boost::multiprecision::limb_type) == 8, "64-bit limbs expected");
    const auto& b = v.backend();
    if (b.size() > 2)
        return false;
    out[0] = b.limbs()[0];
    out[1] = b.size() > 1 ? b.limbs()[1] : 0;
    return true;
}

void Multiply128(const uint64_t a[2], const uint64_t b[2], uint64_t r[4]) {
    using U = unsigned __int128;
    U p00 = U(a[0]) * b[0];
    U p01 = U(a[0]) * b[1];
    U p10 = U(a[1]) * b[0];
    U p11 = U(a[1]) * b[1];
    r[0] = uint64_t(p00);
    U mid = (p00 >> 64) + uint64_t(p01) + uint64_t(p10);
    r[1] = uint64_t(mid);
    U high = (mid >> 64) + (p01 >> 64) + (p10 >> 64) + uint64_t(p11);
    r[2] = uint64_t(high);
    r[3] = uint64_t((high >> 64) + (p11 >> 64));
}

// Compares |a.num| * |b.den| with |b.num| * |a.den| in machine words; false when an operand is
// wider than 128 bits.
bool CompareMagnitudes(const TRational& a, const TRational& b, int32_t& result) {
    uint64_t an[2], ad[2], bn[2], bd[2];
    if (!SmallMagnitude(a.numerator, an) || !SmallMagnitude(a.denominator, ad) ||
        !SmallMagnitude(b.numerator, bn) || !SmallMagnitude(b.denominator, bd))
        return false;
    uint64_t left[4], right[4];
    Multiply128(an, bd, left);
    Multiply128(bn, ad, right);
    for (int i = 3; i >= 0; --i) {
        if (left[i] != right[i]) {
            result = left[i] > right[i] ? 1 : -1;
            return true;
        }
    }
    result = 0;
    return true;
}

} // namespace

bool CompareQuotientsInWords(const TBigInt& a, const TBigInt& b, const TBigInt& c, const TBigInt& d,
                             int32_t& result) {
    const int32_t sa = SignProduct(a, b);
    const int32_t sc = SignProduct(c, d);
    if (sa != sc) {
        result = sa > sc ? 1 : -1;
        return true;
    }
    if (sa == 0) {
        result = 0;
        return true;
    }
    uint64_t am[2], bm[2], cm[2], dm[2];
    if (!SmallMagnitude(a, am) || !SmallMagnitude(b, bm) || !SmallMagnitude(c, cm) ||
        !SmallMagnitude(d, dm))
        return false;
    uint64_t left[4], right[4];
    Multiply128(am, dm, left);
    Multiply128(cm, bm, right);
    for (int i = 3; i >= 0; --i) {
        if (left[i] != right[i]) {
            result = left[i] > right[i] ? sa : -sa;
            return true;
        }
    }
    result = 0;
    return true;
}

namespace {

// |v| as m * 2^e with m of at most 128 bits: the top two limbs, the rest dropped (a relative
// loss below 2^-64 since the top limb is not 0).
unsigned __int128 GMRationalTopBits(const TBigInt& v, int64_t& exponent) {
    using U = unsigned __int128;
    const auto& b = v.backend();
    const size_t n = b.size();
    if (n <= 2) {
        exponent = 0;
        return n > 1 ? (U(b.limbs()[1]) << 64) | b.limbs()[0] : U(b.limbs()[0]);
    }
    exponent = int64_t(n - 2) * 64;
    return (U(b.limbs()[n - 1]) << 64) | b.limbs()[n - 2];
}

} // namespace

namespace {

bool sOneWordQuotients = true;

// Both magnitudes in one word each.
bool GMRationalOneWord(const TBigInt& n, const TBigInt& d) {
    return n.backend().size() == 1 && d.backend().size() == 1;
}

} // namespace

void SetOneWordQuotients(bool on) {
    sOneWordQuotients = on;
}

bool ApproximateQuotient(const TBigInt& n, const TBigInt& d, double& value) {
    static_assert(sizeof(boost::multiprecision::limb_type) == 8, "64-bit limbs expected");
    if (d.is_zero())
        return false;
    if (n.is_zero()) {
        value = 0;
        return true;
    }
    if (sOneWordQuotients && GMRationalOneWord(n, d)) {
        // The steps below for words: each conversion of a word rounds as that of its 128 bits,
        // and the shift is 0.
        const double q = double(n.backend().limbs()[0]) / double(d.backend().limbs()[0]);
        value = (n.sign() < 0) != (d.sign() < 0) ? -q : q;
        return true;
    }
    int64_t en, ed;
    // The conversions from 128 bits round to nearest, the quotient too: three roundings.
    const double num = double(GMRationalTopBits(n, en));
    const double den = double(GMRationalTopBits(d, ed));
    const int64_t shift = en - ed;
    // Far outside the range the filters use: no need to scale without overflow.
    if (shift > 600 || shift < -600)
        return false;
    const double q = std::ldexp(num / den, int(shift));
    value = (n.sign() < 0) != (d.sign() < 0) ? -q : q;
    return true;
}

TRational TRational::Make(const TBigInt& num, const TBigInt& den, bool reduce) {
    if (!reduce)
        return TRational(num, den);
    TBigInt g = boost::multiprecision::gcd(num, den);
    if (g.is_zero() || g == 1)
        return TRational(num, den);
    return TRational(num / g, den / g);
}

TRational TRational::Sum(const TRational& a, const TRational& b) {
    if (SameDenominator(a, b))
        return TRational(a.numerator + b.numerator, a.denominator);
    return TRational(a.numerator * b.denominator + b.numerator * a.denominator,
                     a.denominator * b.denominator);
}

void TRational::Add(const TRational& b) {
    if (&b == this) {
        numerator *= 2;
        return;
    }
    if (SameDenominator(*this, b)) {
        numerator += b.numerator;
        return;
    }
    numerator = numerator * b.denominator + b.numerator * denominator;
    denominator *= b.denominator;
}

TRational TRational::Difference(const TRational& a, const TRational& b) {
    if (SameDenominator(a, b))
        return TRational(a.numerator - b.numerator, a.denominator);
    return TRational(a.numerator * b.denominator - b.numerator * a.denominator,
                     a.denominator * b.denominator);
}

TRational TRational::Product(const TRational& a, const TRational& b) {
    return TRational(a.numerator * b.numerator, a.denominator * b.denominator);
}

TRational TRational::Quotient(const TRational& a, const TRational& b) {
    return TRational(a.numerator * b.denominator, a.denominator * b.numerator);
}

void TRational::Square() {
    numerator *= numerator;
    denominator *= denominator;
}

TRational TRational::AddInt(const TRational& a, int64_t i) {
    return TRational(a.numerator + TBigInt(i) * a.denominator, a.denominator);
}

TRational TRational::SubtractInt(const TRational& a, int64_t i) {
    return TRational(a.numerator - TBigInt(i) * a.denominator, a.denominator);
}

TRational TRational::IntMinus(int64_t i, const TRational& a) {
    return TRational(TBigInt(i) * a.denominator - a.numerator, a.denominator);
}

int32_t TRational::Compare(const TRational& a, const TRational& b) {
    if (!a.denominator.is_zero() && !b.denominator.is_zero()) {
        // The sign rule equals the order of the values here: decide by signs, then by magnitudes
        // in machine words when they are small enough.
        int32_t sa = Sign(a);
        int32_t sb = Sign(b);
        if (sa != sb)
            return sa > sb ? 1 : -1;
        if (sa == 0)
            return 0;
        int32_t m;
        if (CompareMagnitudes(a, b, m))
            return sa * m;
    }
    int32_t c = TBigInt(a.numerator * b.denominator - b.numerator * a.denominator).sign();
    return SignProduct(a.denominator, b.denominator) > 0 ? c : -c;
}

bool TRational::Less(const TRational& a, const TRational& b) {
    return Compare(a, b) < 0;
}

bool TRational::Equal(const TRational& a, const TRational& b) {
    return a.numerator * b.denominator == b.numerator * a.denominator;
}

int32_t TRational::CompareInt(const TRational& a, int64_t i) {
    int32_t c = TBigInt(a.numerator - TBigInt(i) * a.denominator).sign();
    return a.denominator.sign() > 0 ? c : -c;
}

bool TRational::LessInt(const TRational& a, int64_t i) {
    return CompareInt(a, i) < 0;
}

bool TRational::GreaterInt(const TRational& a, int64_t i) {
    return CompareInt(a, i) > 0;
}

bool TRational::EqualInt(const TRational& a, int64_t i) {
    return a.numerator == TBigInt(i) * a.denominator;
}

bool TRational::IsZero(const TRational& a) {
    return a.numerator.is_zero() && !a.denominator.is_zero();
}

int32_t TRational::Sign(const TRational& a) {
    return SignProduct(a.numerator, a.denominator);
}

double TRational::ToDouble(const TRational& a) {
    return ToDouble(a.numerator, a.denominator);
}

double TRational::ToDouble(const TBigInt& num, const TBigInt& den) {
    if (den.is_zero()) {
        if (num.is_zero())
            return std::numeric_limits<double>::quiet_NaN();
        return num.sign() > 0 ? std::numeric_limits<double>::infinity()
                              : -std::numeric_limits<double>::infinity();
    }
    if (num.is_zero())
        return 0.0;
    // Both terms exact in a double: the division's one rounding is the correct rounding of
    // num/den, and the quotient lies far inside the normal range.
    const auto& nb = num.backend();
    const auto& db = den.backend();
    constexpr boost::multiprecision::limb_type kExact = boost::multiprecision::limb_type(1) << 53;
    if (nb.size() == 1 && db.size() == 1 && nb.limbs()[0] < kExact && db.limbs()[0] < kExact) {
        const double q = double(nb.limbs()[0]) / double(db.limbs()[0]);
        return (num.sign() < 0) != (den.sign() < 0) ? -q : q;
    }
    // Scale the quotient to 55 significant bits plus a sticky bit, so that the one rounding of
    // the conversion below is the correct rounding of num/den.
    bool negative = (num.sign() < 0) != (den.sign() < 0);
    TBigInt n = boost::multiprecision::abs(num);
    TBigInt d = boost::multiprecision::abs(den);
    int64_t shift =
        55 - (int64_t(boost::multiprecision::msb(n)) - int64_t(boost::multiprecision::msb(d)));
    if (shift > 0)
        n <<= static_cast<unsigned>(shift);
    else if (shift < 0)
        d <<= static_cast<unsigned>(-shift);
    TBigInt q;
    TBigInt r;
    boost::multiprecision::divide_qr(n, d, q, r);
    uint64_t bits = q.convert_to<uint64_t>();
    if (!r.is_zero())
        bits |= 1;
    // bits has 55 or 56 significant bits and the value is bits * 2^-shift. Keep as many bits as
    // the double has at the value's binary exponent (53, fewer below the normal range) and round
    // the rest by hand, ties to even, so that the scaling below is exact.
    const int width = 64 - __builtin_clzll(bits);
    const int64_t exponent = int64_t(width) - 1 - shift;
    int64_t precision = 53;
    if (exponent < -1022)
        precision = 53 - (-1022 - exponent);
    if (precision < 0) // below half the smallest subnormal
        return negative ? -0.0 : 0.0;
    const int drop = width - int(precision);
    uint64_t kept = bits >> drop;
    const uint64_t rest = bits & ((uint64_t(1) << drop) - 1);
    const uint64_t half = uint64_t(1) << (drop - 1);
    if (rest > half || (rest == half && (kept & 1)))
        ++kept;
    double v = std::ldexp(static_cast<double>(kept), static_cast<int>(drop - shift));
    return negative ? -v : v;
}

TBigInt TRational::Floor(const TRational& a) {
    return Floor(a.numerator, a.denominator);
}

TBigInt TRational::Floor(const TBigInt& num, const TBigInt& den) {
    if (den.is_zero())
        return TBigInt(0);
    return FloorQuotient(num, den);
}

TBigInt TRational::Ceiling(const TRational& a) {
    if (a.denominator.is_zero())
        return TBigInt(0);
    return -FloorQuotient(-a.numerator, a.denominator);
}

TBigInt TRational::Round(const TRational& a) {
    if (a.denominator.is_zero())
        return TBigInt(0);
    // floor((2 num + den) / (2 den)) holds for either sign of den.
    return FloorQuotient(a.numerator * 2 + a.denominator, a.denominator * 2);
}

bool FloorQuotientInWords(const TBigInt& n, const TBigInt& d, TBigInt& quotient) {
    using U = unsigned __int128;
    uint64_t nm[2], dm[2];
    if (d.is_zero() || !SmallMagnitude(n, nm) || !SmallMagnitude(d, dm))
        return false;
    const U a = (U(nm[1]) << 64) | nm[0];
    const U b = (U(dm[1]) << 64) | dm[0];
    U q = a / b;
    // floor(-x) = -ceil(x): a remainder moves a negative quotient one further down.
    const bool negative = (n.sign() < 0) != (d.sign() < 0) && a != 0;
    if (negative && q * b != a)
        ++q;
    quotient = TBigInt(q);
    if (negative)
        quotient = -quotient;
    return true;
}

bool CompareQuotientWithIntInOneWord(const TBigInt& n, const TBigInt& d, int32_t v,
                                     int32_t& result) {
    if (!sOneWordQuotients || d.is_zero() || !GMRationalOneWord(n, d))
        return false;
    // sign(n - v d), turned for a negative d: |n| < 2^64 and |v d| < 2^95, so the difference
    // stays far inside 128 bits.
    using I = __int128;
    const I a = I(n.backend().limbs()[0]);
    const I b = I(d.backend().limbs()[0]);
    const I difference = (n.sign() < 0 ? -a : a) - I(v) * (d.sign() < 0 ? -b : b);
    const int32_t s = difference > 0 ? 1 : (difference < 0 ? -1 : 0);
    result = d.sign() < 0 ? -s : s;
    return true;
}

int32_t FloorQuotientToInt32(const TBigInt& n, const TBigInt& d) {
    if (!sOneWordQuotients || d.is_zero() || !GMRationalOneWord(n, d))
        return ToInt32(FloorQuotient(n, d));
    // FloorQuotientInWords on one word: the magnitudes' quotient, one further down for a
    // negative quotient with a remainder; then ToInt32's clamping.
    const uint64_t a = n.backend().limbs()[0];
    const uint64_t b = d.backend().limbs()[0];
    uint64_t q = a / b;
    const bool negative = (n.sign() < 0) != (d.sign() < 0) && a != 0;
    if (negative && q * b != a)
        ++q;
    constexpr uint64_t kMax = uint64_t(std::numeric_limits<int32_t>::max());
    if (!negative)
        return q > kMax ? std::numeric_limits<int32_t>::max() : int32_t(q);
    return q > kMax + 1 ? std::numeric_limits<int32_t>::min() : int32_t(-int64_t(q));
}

TBigInt FloorQuotient(const TBigInt& n, const TBigInt& d) {
    TBigInt q;
    if (FloorQuotientInWords(n, d, q))
        return q;
    TBigInt r;
    boost::multiprecision::divide_qr(n, d, q, r);
    if (!r.is_zero() && (n.sign() < 0) != (d.sign() < 0))
        --q;
    return q;
}

int32_t ToInt32(const TBigInt& v) {
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return v.convert_to<int32_t>();
}

bool IsMultiple(const TBigInt& y, const TBigInt& w, int32_t r) {
    if (w.is_zero())
        return false;
    TBigInt q;
    TBigInt rem;
    boost::multiprecision::divide_qr(y, w, q, rem);
    return rem == r;
}

} // namespace GeoMapper
