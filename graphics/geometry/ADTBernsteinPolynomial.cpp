#include "graphics/geometry/ADTBernsteinPolynomial.h"

#include "graphics/geometry/ADTBernsteinFixedDegree.h"

#include <boost/math/special_functions/binomial.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ADT {

namespace {

constexpr int32_t kMax = TBernsteinPolynomial::kMaxDegree;
constexpr double kEps = TBernsteinPolynomial::kResolution;
// The safeguarded Newton iteration halves or shrinks its bracket every pass; this only stops a
// pathological (non-finite) evaluation from spinning.
constexpr int32_t kMaxIterations = 400;

// The coefficients as Boost's binomial function gives them (the reference the compiler's table is
// checked against).
const TBinomialTable& BoostTable() {
    static const TBinomialTable table = [] {
        TBinomialTable t;
        for (unsigned n = 0; n <= unsigned(kMax); ++n)
            for (unsigned k = 0; k <= n; ++k)
                t.value[n][k] = boost::math::binomial_coefficient<double>(n, k);
        return t;
    }();
    return table;
}

bool sBinomialsAtCompileTime = true;

const TBinomialTable& Table() {
    return sBinomialsAtCompileTime ? kPascalTable : BoostTable();
}

int32_t SignOf(double v) {
    return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

bool sDifferencesInPlace = true;

void CombineInto(TBernsteinPolynomial& target, const TBernsteinPolynomial& other, double factor) {
    if (sDifferencesInPlace && other.Degree >= target.Degree) {
        // No raised copy of the other operand is needed, nor made.
        if (other.Degree > target.Degree)
            target.ElevateBy(other.Degree - target.Degree);
        for (int32_t i = 0; i <= target.Degree; ++i)
            target.Coefficients[i] += factor * other.Coefficients[i];
        target.ErrorBound += other.ErrorBound;
        return;
    }
    const TBernsteinPolynomial* source = &other;
    TBernsteinPolynomial raised;
    if (other.Degree < target.Degree) {
        raised = other.Elevated(target.Degree - other.Degree);
        source = &raised;
    } else if (other.Degree > target.Degree) {
        target.ElevateBy(other.Degree - target.Degree);
    }
    for (int32_t i = 0; i <= target.Degree; ++i)
        target.Coefficients[i] += factor * source->Coefficients[i];
    target.ErrorBound += other.ErrorBound;
}

// De Casteljau at x: the left part's coefficients are the first of every level, the right
// part's the last. A value is recomputed only when its inputs differ, so equal neighbours keep
// their exact value.
void Subdivide(const TBernsteinPolynomial& p, double x, double* left, double* right) {
    const int32_t n = p.Degree;
    double b[kMax + 1];
    std::copy(p.Coefficients, p.Coefficients + n + 1, b);
    left[0] = b[0];
    right[n] = b[n];
    for (int32_t r = 1; r <= n; ++r) {
        for (int32_t i = 0; i <= n - r; ++i)
            if (b[i] != b[i + 1])
                b[i] = (1.0 - x) * b[i] + x * b[i + 1];
        left[r] = b[0];
        right[n - r] = b[n - r];
    }
}

TBernsteinPolynomial Component(const TBezierSegment& s, bool x) {
    TBernsteinPolynomial p;
    p.Degree = std::clamp(s.Degree, 0, 3);
    for (int32_t i = 0; i <= p.Degree; ++i)
        p.Coefficients[i] = x ? s.ControlPoints[i].x : s.ControlPoints[i].y;
    p.ErrorBound = s.Tolerance;
    return p;
}

// A coordinate polynomial times a vector component with its own error.
TBernsteinPolynomial TimesComponent(TBernsteinPolynomial p, double v, double vErr) {
    const double e = p.ErrorBound;
    const double maxAbs = p.MaxAbsCoefficient();
    for (int32_t i = 0; i <= p.Degree; ++i)
        p.Coefficients[i] *= v;
    p.ErrorBound = maxAbs * vErr + std::fabs(v) * e + e * vErr;
    return p;
}

// Where the subdivided halves meet: 0 when the midpoint value is not 0, else the multiplicity.
int32_t SplitAtHalf(const TBernsteinPolynomial& p, TBernsteinPolynomial& left,
                    TBernsteinPolynomial& right) {
    const int32_t n = p.Degree;
    left = p;
    right = p;
    left.SplitLeft(0.5);
    right.SplitRight(0.5);
    if (left.Coefficients[n] != right.Coefficients[0]) {
        const double mean = 0.5 * (left.Coefficients[n] + right.Coefficients[0]);
        left.Coefficients[n] = mean;
        right.Coefficients[0] = mean;
    }
    if (left.Coefficients[n] != 0.0)
        return 0;
    int32_t leftRun = 0;
    int32_t leftSign = 0;
    for (int32_t i = n; i >= 0; --i) {
        if (left.Coefficients[i] != 0.0) {
            leftSign = SignOf(left.Coefficients[i]);
            break;
        }
        ++leftRun;
    }
    int32_t rightRun = 0;
    int32_t rightSign = 0;
    for (int32_t i = 0; i <= n; ++i) {
        if (right.Coefficients[i] != 0.0) {
            rightSign = SignOf(right.Coefficients[i]);
            break;
        }
        ++rightRun;
    }
    int32_t multiplicity = std::min(leftRun, rightRun);
    const bool wantOdd = leftSign != 0 && rightSign != 0 && leftSign != rightSign;
    if ((multiplicity % 2 == 1) != wantOdd)
        ++multiplicity;
    return multiplicity;
}

} // namespace

double TBernsteinPolynomial::Binomial(int32_t n, int32_t k) {
    if (n < 0 || n > kMax || k < 0 || k > kMax)
        return 0.0;
    return Table().value[n][k];
}

TBernsteinPolynomial TBernsteinPolynomial::FromSegmentX(const TBezierSegment& segment) {
    return Component(segment, true);
}

TBernsteinPolynomial TBernsteinPolynomial::FromSegmentY(const TBezierSegment& segment) {
    return Component(segment, false);
}

namespace {

bool sFixedDegreeValues = true;

// Coefficient i of a degree-N polynomial times its binomial; with `Kept` the coefficients are
// those products already, made once beforehand. The terms multiply left to right, so
// (c C) t^i (1 - t)^(n - i) is the same term, bit for bit, whichever made c C.
template <int32_t N, bool Kept>
[[gnu::always_inline]] inline double TimesBinomial(const double* coefficients, int32_t i) {
    return Kept ? coefficients[i] : coefficients[i] * kPascalTable.value[N][i];
}

// Evaluate's sum for a polynomial of degree N known here (t inside the ends' margins): the same
// products in the same order, unrolled, the binomials constants.
template <int32_t N, bool Kept = false>
double EvaluateFixed(const double* coefficients, double t) {
    double oneMinus[N + 1];
    const double s = 1.0 - t;
    oneMinus[N] = 1.0;
#pragma GCC unroll 13
    for (int32_t i = N - 1; i >= 0; --i)
        oneMinus[i] = oneMinus[i + 1] * s;
    double sum = 0.0;
    double tPower = 1.0;
#pragma GCC unroll 13
    for (int32_t i = 0; i <= N; ++i) {
        sum += TimesBinomial<N, Kept>(coefficients, i) * tPower * oneMinus[i];
        tPower *= t;
    }
    return sum;
}

// EvaluateWith's two sums for degrees N and N - 1 (a polynomial and its derivative).
template <int32_t N, bool Kept = false>
void EvaluateWithFixed(const double* coefficients, const double* derivative, double t,
                       double& value, double& derivativeValue) {
    double sPower[N + 1];
    double tPower[N + 1];
    const double s = 1.0 - t;
    sPower[0] = 1.0;
    tPower[0] = 1.0;
#pragma GCC unroll 13
    for (int32_t i = 1; i <= N; ++i) {
        sPower[i] = sPower[i - 1] * s;
        tPower[i] = tPower[i - 1] * t;
    }
    double a = 0.0;
#pragma GCC unroll 13
    for (int32_t i = 0; i <= N; ++i)
        a += TimesBinomial<N, Kept>(coefficients, i) * tPower[i] * sPower[N - i];
    double b = 0.0;
#pragma GCC unroll 13
    for (int32_t i = 0; i <= N - 1; ++i)
        b += TimesBinomial<N - 1, Kept>(derivative, i) * tPower[i] * sPower[N - 1 - i];
    value = a;
    derivativeValue = b;
}

bool sRootSearchWeightsKept = true;
bool sRootSearchValuesPaired = true;

// EvaluateWithFixed<9, true> with the polynomial's and its derivative's sums in the two lanes of
// one pair: the powers of 1 - t and of t in the lanes of one chain of products, and in each
// lane the same terms summed in the same order. The value's last term, which the derivative
// has not, is added to its lane alone; (c t^9) (1 - t)^0 is c t^9 times 1, exactly.
void EvaluateWithPaired(const TDoublePair* weights, double lastWeight, double t, double& value,
                        double& derivativeValue) {
    const TDoublePair step = {1.0 - t, t};
    TDoublePair power[10];
    power[0] = TDoublePair{1.0, 1.0};
#pragma GCC unroll 9
    for (int32_t i = 1; i <= 9; ++i)
        power[i] = power[i - 1] * step;
    TDoublePair sum = {0.0, 0.0};
#pragma GCC unroll 9
    for (int32_t i = 0; i <= 8; ++i) {
        const TDoublePair tPower = {power[i][1], power[i][1]};
        const TDoublePair sPower = {power[9 - i][0], power[8 - i][0]};
        sum += weights[i] * tPower * sPower;
    }
    value = sum[0] + lastWeight * power[9][1];
    derivativeValue = sum[1];
}

// The values a root search asks of a polynomial and its derivative, as Evaluate and
// EvaluateWith give them. A curve equation's degree 9 has its coefficients' products with the
// binomials made once for the whole search, which evaluates one polynomial about ten times.
class TRootSearchValues {
public:
    TRootSearchValues(const TBernsteinPolynomial& p, const TBernsteinPolynomial& derivative)
        : P_(p), Derivative_(derivative),
          Weighted_(sRootSearchWeightsKept && sFixedDegreeValues && sBinomialsAtCompileTime &&
                    p.Degree == 9 && derivative.Degree == 8) {
        if (!Weighted_)
            return;
        for (int32_t i = 0; i <= 9; ++i)
            Weights_[i] = p.Coefficients[i] * kPascalTable.value[9][i];
        for (int32_t i = 0; i <= 8; ++i)
            DerivativeWeights_[i] = derivative.Coefficients[i] * kPascalTable.value[8][i];
        for (int32_t i = 0; i <= 8; ++i)
            PairedWeights_[i] = TDoublePair{Weights_[i], DerivativeWeights_[i]};
    }

    double Value(double t) const {
        if (!Weighted_)
            return P_.Evaluate(t);
        if (std::fabs(t) < kEps)
            return P_.Coefficients[0];
        if (std::fabs(1.0 - t) < kEps)
            return P_.Coefficients[9];
        return EvaluateFixed<9, true>(Weights_, t);
    }

    void Both(double t, double& value, double& slope) const {
        if (!Weighted_ || std::fabs(t) < kEps || std::fabs(1.0 - t) < kEps) {
            P_.EvaluateWith(Derivative_, t, value, slope);
            return;
        }
        if (sRootSearchValuesPaired) {
            EvaluateWithPaired(PairedWeights_, Weights_[9], t, value, slope);
            return;
        }
        EvaluateWithFixed<9, true>(Weights_, DerivativeWeights_, t, value, slope);
    }

private:
    const TBernsteinPolynomial& P_;
    const TBernsteinPolynomial& Derivative_;
    const bool Weighted_;
    double Weights_[10];
    double DerivativeWeights_[9];
    TDoublePair PairedWeights_[9];
};

} // namespace

void TBernsteinPolynomial::SetRootSearchWeightsKept(bool on) {
    sRootSearchWeightsKept = on;
}

void TBernsteinPolynomial::SetRootSearchValuesPaired(bool on) {
    sRootSearchValuesPaired = on;
}

void TBernsteinPolynomial::SetFixedDegreeValues(bool on) {
    sFixedDegreeValues = on;
}

double TBernsteinPolynomial::Evaluate(double t) const {
    const int32_t n = Degree;
    if (n == 0 || std::fabs(t) < kEps)
        return Coefficients[0];
    if (std::fabs(1.0 - t) < kEps)
        return Coefficients[n];
    if (n == 9 && sFixedDegreeValues && sBinomialsAtCompileTime)
        return EvaluateFixed<9>(Coefficients, t);
    double oneMinus[kMax + 1];
    const double s = 1.0 - t;
    oneMinus[n] = 1.0;
    for (int32_t i = n - 1; i >= 0; --i)
        oneMinus[i] = oneMinus[i + 1] * s;
    double sum = 0.0;
    double tPower = 1.0;
    // The table is read directly in the loops: these run in every root search.
    const double* binomial = Table().value[n];
    for (int32_t i = 0; i <= n; ++i) {
        sum += Coefficients[i] * binomial[i] * tPower * oneMinus[i];
        tPower *= t;
    }
    return sum;
}

void TBernsteinPolynomial::EvaluateWith(const TBernsteinPolynomial& other, double t, double& value,
                                        double& otherValue) const {
    const int32_t n = Degree, m = other.Degree;
    if (n <= 0 || m <= 0 || n > kMax || m > kMax || std::fabs(t) < kEps ||
        std::fabs(1.0 - t) < kEps) {
        value = Evaluate(t);
        otherValue = other.Evaluate(t);
        return;
    }
    if (n == 9 && m == 8 && sFixedDegreeValues && sBinomialsAtCompileTime) {
        EvaluateWithFixed<9>(Coefficients, other.Coefficients, t, value, otherValue);
        return;
    }
    // Evaluate's factors: (1 - t)^(n - i) as its products from the top down, which are the
    // powers of 1 - t made upwards, and t^i; the sums run term by term in the same order.
    const int32_t k = std::max(n, m);
    double sPower[kMax + 1];
    double tPower[kMax + 1];
    const double s = 1.0 - t;
    sPower[0] = 1.0;
    tPower[0] = 1.0;
    for (int32_t i = 1; i <= k; ++i) {
        sPower[i] = sPower[i - 1] * s;
        tPower[i] = tPower[i - 1] * t;
    }
    const TBinomialTable& table = Table();
    const double* bn = table.value[n];
    const double* bm = table.value[m];
    double a = 0.0;
    for (int32_t i = 0; i <= n; ++i)
        a += Coefficients[i] * bn[i] * tPower[i] * sPower[n - i];
    double b = 0.0;
    for (int32_t i = 0; i <= m; ++i)
        b += other.Coefficients[i] * bm[i] * tPower[i] * sPower[m - i];
    value = a;
    otherValue = b;
}

void TBernsteinPolynomial::ScaleBy(double s) {
    for (int32_t i = 0; i <= Degree; ++i)
        Coefficients[i] *= s;
    ErrorBound *= std::fabs(s);
}

void TBernsteinPolynomial::AddConstant(double k) {
    for (int32_t i = 0; i <= Degree; ++i)
        Coefficients[i] += k;
}

void TBernsteinPolynomial::SubtractConstant(double k) {
    for (int32_t i = 0; i <= Degree; ++i)
        Coefficients[i] -= k;
}

void TBernsteinPolynomial::Add(const TBernsteinPolynomial& other) {
    CombineInto(*this, other, 1.0);
}

void TBernsteinPolynomial::Subtract(const TBernsteinPolynomial& other) {
    CombineInto(*this, other, -1.0);
}

TBernsteinPolynomial TBernsteinPolynomial::Sum(const TBernsteinPolynomial& a,
                                               const TBernsteinPolynomial& b) {
    TBernsteinPolynomial r = a;
    r.Add(b);
    return r;
}

namespace {

bool sSharedElevation = true;

// CancelAgainst, the reference given as its coefficients and degree.
bool CancelAgainstCoefficients(TBernsteinPolynomial& p, const double* reference, int32_t degree) {
    const int32_t n = std::min(p.Degree, degree);
    for (int32_t i = 0; i <= n; ++i)
        if (std::fabs(p.Coefficients[i]) < 1e-6 * std::fabs(reference[i]))
            p.Coefficients[i] = 0.0;
    for (int32_t i = 0; i <= p.Degree; ++i)
        if (!(std::fabs(p.Coefficients[i]) <= 0.001 * std::fabs(reference[i])))
            return false;
    p.Degree = 0;
    std::fill(p.Coefficients, p.Coefficients + TBernsteinPolynomial::kMaxDegree + 1, 0.0);
    return true;
}

// r, holding the first operand, becomes r - b, b of r's degree, and with test set is cancelled
// against the sum of the two: the coefficients and bounds CombineInto makes for the difference
// and for the sum, the sum kept as bare coefficients rather than a polynomial copied whole.
bool SubtractAndCancel(TBernsteinPolynomial& r, const TBernsteinPolynomial& b, bool test) {
    const int32_t n = r.Degree;
    double sum[kMax + 1];
    for (int32_t i = 0; i <= n; ++i) {
        const double x = r.Coefficients[i];
        sum[i] = x;
        sum[i] += 1.0 * b.Coefficients[i];
        r.Coefficients[i] = x;
        r.Coefficients[i] += -1.0 * b.Coefficients[i];
    }
    r.ErrorBound += b.ErrorBound;
    return test && CancelAgainstCoefficients(r, sum, n);
}

} // namespace

void TBernsteinPolynomial::SetSharedElevation(bool on) {
    sSharedElevation = on;
}

void TBernsteinPolynomial::SetDifferencesInPlace(bool on) {
    sDifferencesInPlace = on;
}

void TBernsteinPolynomial::SetBinomialsAtCompileTime(bool on) {
    sBinomialsAtCompileTime = on;
}

TBernsteinPolynomial TBernsteinPolynomial::Difference(const TBernsteinPolynomial& a,
                                                      const TBernsteinPolynomial& b, bool test,
                                                      bool* cancelled) {
    if (sDifferencesInPlace && (a.Degree == b.Degree || (test && sSharedElevation))) {
        // The lower operand raised (once, for the difference and the sum alike), straight into
        // the result when it is the first.
        const int32_t degree = std::max(a.Degree, b.Degree);
        TBernsteinPolynomial r = a.Degree < degree ? a.Elevated(degree - a.Degree) : a;
        bool answer = false;
        if (b.Degree < degree)
            answer = SubtractAndCancel(r, b.Elevated(degree - b.Degree), test);
        else
            answer = SubtractAndCancel(r, b, test);
        if (cancelled != nullptr)
            *cancelled = answer;
        return r;
    }
    if (test && sSharedElevation && a.Degree != b.Degree) {
        // The difference and the sum it is cancelled against raise the lower operand alike:
        // raised once, both take it at the common degree, the same coefficients CombineInto
        // would make for each (ElevateBy leaves the error bound as it is).
        const int32_t degree = std::max(a.Degree, b.Degree);
        const TBernsteinPolynomial& low = a.Degree < b.Degree ? a : b;
        const TBernsteinPolynomial raised = low.Elevated(degree - low.Degree);
        const TBernsteinPolynomial& a2 = a.Degree < b.Degree ? raised : a;
        const TBernsteinPolynomial& b2 = a.Degree < b.Degree ? b : raised;
        TBernsteinPolynomial r = a2;
        r.Subtract(b2);
        TBernsteinPolynomial sum = a2;
        sum.Add(b2);
        const bool answer = r.CancelAgainst(sum);
        if (cancelled != nullptr)
            *cancelled = answer;
        return r;
    }
    TBernsteinPolynomial r = a;
    r.Subtract(b);
    bool answer = false;
    if (test)
        answer = r.CancelAgainst(Sum(a, b));
    if (cancelled != nullptr)
        *cancelled = answer;
    return r;
}

namespace {

bool sFixedDegreeProducts = true;

// Multiply for operands of degrees M and N known here, as the curve equations' products of cubic
// terms have them (FixedProductInto).
template <int32_t M, int32_t N>
TBernsteinPolynomial MultiplyFixed(const TBernsteinPolynomial& a, const TBernsteinPolynomial& b) {
    TBernsteinPolynomial r;
    r.Degree = M + N;
    r.ErrorBound = FixedProductInto<M, N>(a.Coefficients, a.ErrorBound, b.Coefficients,
                                          b.ErrorBound, r.Coefficients);
    return r;
}

} // namespace

void TBernsteinPolynomial::SetFixedDegreeProducts(bool on) {
    sFixedDegreeProducts = on;
}

TBernsteinPolynomial TBernsteinPolynomial::Multiply(const TBernsteinPolynomial& a,
                                                    const TBernsteinPolynomial& b) {
    const int32_t m = a.Degree;
    const int32_t n = b.Degree;
    if (sFixedDegreeProducts && sBinomialsAtCompileTime && m == 3) {
        if (n == 3)
            return MultiplyFixed<3, 3>(a, b);
        if (n == 6)
            return MultiplyFixed<3, 6>(a, b);
    }
    if (m + n > kMax)
        throw std::length_error("Bernstein polynomial product beyond degree 12");
    TBernsteinPolynomial r;
    r.Degree = m + n;
    const auto& binomial = Table().value;
    for (int32_t i = 0; i <= m; ++i)
        for (int32_t j = 0; j <= n; ++j)
            r.Coefficients[i + j] += a.Coefficients[i] * b.Coefficients[j] * binomial[m][i] *
                                     binomial[n][j] / binomial[m + n][i + j];
    r.ErrorBound = a.MaxAbsCoefficient() * b.ErrorBound + b.MaxAbsCoefficient() * a.ErrorBound +
                   a.ErrorBound * b.ErrorBound;
    return r;
}

namespace {

bool sFixedDegreeRaises = true;

// ElevateBy from degree N by K known here, as the curve equations raise cubics and sextics by
// three (FixedRaiseInto).
template <int32_t N, int32_t K>
void ElevateFixed(double* coefficients) {
    double raised[kMax + 1] = {};
    FixedRaiseInto<N, K>(coefficients, raised);
    std::copy(raised, raised + kMax + 1, coefficients);
}

} // namespace

void TBernsteinPolynomial::SetFixedDegreeRaises(bool on) {
    sFixedDegreeRaises = on;
}

void TBernsteinPolynomial::ElevateBy(int32_t k) {
    if (k <= 0)
        return;
    const int32_t n = Degree;
    if (k == 3 && (n == 3 || n == 6) && sFixedDegreeRaises && sBinomialsAtCompileTime) {
        if (n == 3)
            ElevateFixed<3, 3>(Coefficients);
        else
            ElevateFixed<6, 3>(Coefficients);
        Degree = n + k;
        return;
    }
    if (n + k > kMax)
        throw std::length_error("Bernstein polynomial raised beyond degree 12");
    double raised[kMax + 1] = {};
    raised[0] = Coefficients[0];
    raised[n + k] = Coefficients[n];
    const auto& binomial = Table().value;
    for (int32_t i = 1; i < n + k; ++i) {
        double sum = 0.0;
        for (int32_t j = std::max(0, i - k); j <= std::min(n, i); ++j)
            sum += binomial[n][j] * binomial[k][i - j] * Coefficients[j];
        raised[i] = sum / binomial[n + k][i];
    }
    std::copy(raised, raised + kMax + 1, Coefficients);
    Degree = n + k;
}

TBernsteinPolynomial TBernsteinPolynomial::Elevated(int32_t k) const {
    TBernsteinPolynomial r = *this;
    r.ElevateBy(k);
    return r;
}

TBernsteinPolynomial TBernsteinPolynomial::Derivative() const {
    TBernsteinPolynomial d;
    if (Degree <= 0)
        return d;
    d.Degree = Degree - 1;
    for (int32_t i = 0; i < Degree; ++i)
        d.Coefficients[i] = Degree * (Coefficients[i + 1] - Coefficients[i]);
    d.ErrorBound = 0.001 * ErrorBound;
    return d;
}

void TBernsteinPolynomial::SplitLeft(double x) {
    double left[kMax + 1];
    double right[kMax + 1];
    Subdivide(*this, x, left, right);
    std::copy(left, left + Degree + 1, Coefficients);
}

void TBernsteinPolynomial::SplitRight(double x) {
    double left[kMax + 1];
    double right[kMax + 1];
    Subdivide(*this, x, left, right);
    std::copy(right, right + Degree + 1, Coefficients);
}

double TBernsteinPolynomial::MaxAbsCoefficient() const {
    double m = 0.0;
    for (int32_t i = 0; i <= Degree; ++i)
        m = std::max(m, std::fabs(Coefficients[i]));
    return m;
}

bool TBernsteinPolynomial::IsWithinErrorBound() const {
    for (int32_t i = 0; i <= Degree; ++i)
        if (!(std::fabs(Coefficients[i]) <= ErrorBound))
            return false;
    return true;
}

bool TBernsteinPolynomial::CancelAgainst(const TBernsteinPolynomial& reference) {
    return CancelAgainstCoefficients(*this, reference.Coefficients, reference.Degree);
}

bool TBernsteinPolynomial::IsZero() const {
    for (int32_t i = 0; i <= Degree; ++i)
        if (Coefficients[i] != 0.0)
            return false;
    return true;
}

bool TBernsteinPolynomial::IsFinite() const {
    if (Degree < 0 || Degree > kMax)
        return false;
    for (int32_t i = 0; i <= Degree; ++i)
        if (!std::isfinite(Coefficients[i]))
            return false;
    return true;
}

TBernsteinPolynomial CrossSegments(const TBezierSegment& a, const TBezierSegment& b) {
    using P = TBernsteinPolynomial;
    P r = P::Multiply(P::FromSegmentX(a), P::FromSegmentY(b));
    r.Subtract(P::Multiply(P::FromSegmentY(a), P::FromSegmentX(b)));
    return r;
}

TBernsteinPolynomial DotSegments(const TBezierSegment& a, const TBezierSegment& b) {
    using P = TBernsteinPolynomial;
    return P::Sum(P::Multiply(P::FromSegmentX(a), P::FromSegmentX(b)),
                  P::Multiply(P::FromSegmentY(a), P::FromSegmentY(b)));
}

TBernsteinPolynomial CrossWithVector(const TBezierSegment& a, const TDoublePoint& v, double vErr) {
    using P = TBernsteinPolynomial;
    P r = TimesComponent(P::FromSegmentX(a), v.y, vErr);
    r.Subtract(TimesComponent(P::FromSegmentY(a), v.x, vErr));
    return r;
}

TBernsteinPolynomial DotWithVector(const TBezierSegment& a, const TDoublePoint& v, double vErr) {
    using P = TBernsteinPolynomial;
    return P::Sum(TimesComponent(P::FromSegmentX(a), v.x, vErr),
                  TimesComponent(P::FromSegmentY(a), v.y, vErr));
}

namespace {

bool sVectorProductsInPlace = true;

// CrossWithVectorChecked's polynomials made in place: the coordinates' products with v's
// components, the error bounds and the sums in the order TimesComponent and CombineInto take them
// (x v.y, then y v.x subtracted; x v.x, then y v.y added), without the component and product
// polynomials each copied whole.
TBernsteinPolynomial CrossWithVectorInPlace(const TBezierSegment& a, const TDoublePoint& v,
                                            double vErr, bool test, bool& parallel) {
    const int32_t n = std::clamp(a.Degree, 0, 3);
    const double e = a.Tolerance;
    double maxX = 0.0, maxY = 0.0;
    for (int32_t i = 0; i <= n; ++i) {
        maxX = std::max(maxX, std::fabs(a.ControlPoints[i].x));
        maxY = std::max(maxY, std::fabs(a.ControlPoints[i].y));
    }
    TBernsteinPolynomial r;
    r.Degree = n;
    for (int32_t i = 0; i <= n; ++i) {
        const double xv = a.ControlPoints[i].x * v.y;
        const double yv = a.ControlPoints[i].y * v.x;
        r.Coefficients[i] = xv;
        r.Coefficients[i] += -1.0 * yv;
    }
    r.ErrorBound = maxX * vErr + std::fabs(v.y) * e + e * vErr;
    r.ErrorBound += maxY * vErr + std::fabs(v.x) * e + e * vErr;
    parallel = false;
    if (test) {
        TBernsteinPolynomial dot;
        dot.Degree = n;
        for (int32_t i = 0; i <= n; ++i) {
            const double xv = a.ControlPoints[i].x * v.x;
            const double yv = a.ControlPoints[i].y * v.y;
            dot.Coefficients[i] = xv;
            dot.Coefficients[i] += 1.0 * yv;
        }
        parallel = r.CancelAgainst(dot);
    }
    return r;
}

} // namespace

void SetVectorProductsInPlace(bool on) {
    sVectorProductsInPlace = on;
}

bool TBernsteinPolynomial::FixedDegreePathsOn() {
    return sDifferencesInPlace && sSharedElevation && sBinomialsAtCompileTime &&
           sFixedDegreeProducts && sFixedDegreeRaises && sVectorProductsInPlace;
}

TBernsteinPolynomial CrossWithVectorChecked(const TBezierSegment& a, const TDoublePoint& v,
                                            double vErr, bool test, bool& parallel) {
    if (sVectorProductsInPlace)
        return CrossWithVectorInPlace(a, v, vErr, test, parallel);
    TBernsteinPolynomial r = CrossWithVector(a, v, vErr);
    parallel = false;
    if (test)
        parallel = r.CancelAgainst(DotWithVector(a, v, vErr));
    return r;
}

// Flattened: the evaluations of its Newton steps and bisections are most of every root search.
__attribute__((flatten)) int32_t IsolateRoot(const TBernsteinPolynomial& p, double& root) {
    const int32_t n = p.Degree;
    int32_t s0 = 0;
    int32_t current = 0;
    int32_t d = -1;
    int32_t e = -1;
    int32_t changes = 0;
    for (int32_t i = 0; i <= n; ++i) {
        const int32_t s = SignOf(p.Coefficients[i]);
        if (s == 0)
            continue;
        if (s0 == 0) {
            s0 = current = s;
            d = i;
            continue;
        }
        if (s != current) {
            ++changes;
            current = s;
            e = i;
        } else if (changes == 0) {
            d = i;
        }
    }
    if (s0 == 0)
        return -1;
    if (changes != 1)
        return changes;

    const double cd = p.Coefficients[d];
    const double ce = p.Coefficients[e];
    double o = std::fabs(ce - cd) < 1e-30 ? (d + (e - d) / 2.0) / n
                                          : double(d) / n - (double(e - d) / n) * cd / (ce - cd);
    const TBernsteinPolynomial derivative = p.Derivative();
    const TRootSearchValues values(p, derivative);
    // t and slope are always the polynomial's and its derivative's values at o: both are
    // evaluated once per place, together.
    double t = 0.0, slope = 0.0;
    values.Both(o, t, slope);
    if (t == 0.0) {
        root = o;
        return 1;
    }
    double low = 0.0;
    double high = 1.0;
    double w = 0.0;
    bool newton = std::fabs(slope) > std::fabs(t);
    bool last = false;
    for (int32_t pass = 0; high - low > kEps && !last && pass < kMaxIterations; ++pass) {
        if (newton) {
            w = -t / slope;
            if (low < o + w && o + w < high) {
                o = o + w;
            } else {
                newton = false;
                o = (high + low) / 2.0;
            }
        } else {
            o = (high + low) / 2.0;
        }
        values.Both(o, t, slope);
        if (t == 0.0) {
            root = o;
            return 1;
        }
        if (SignOf(t) == s0) {
            low = o;
            if (newton && w > 0.0) {
                if (o + w < high && SignOf(values.Value(o + w)) == -s0) {
                    high = o + w;
                } else if (w < kEps && SignOf(values.Value(o + kEps)) == -s0) {
                    high = std::min(high, o + kEps);
                    last = true;
                }
            }
        } else {
            high = o;
            if (newton && w < 0.0) {
                if (o + w > low && SignOf(values.Value(o + w)) == s0) {
                    low = o + w;
                } else if (-w < kEps && SignOf(values.Value(o - kEps)) == s0) {
                    low = std::max(low, o - kEps);
                    last = true;
                }
            }
        }
        newton = std::fabs(slope) * (high - low) > std::fabs(t);
    }
    if (newton) {
        const double step = o - t / slope;
        if (step >= low && step <= high) {
            root = step;
            return 1;
        }
    }
    root = (high + low) / 2.0;
    return 1;
}

__attribute__((flatten)) int32_t SolveOnInterval(const TBernsteinPolynomial& p, double a, double b,
                                                 std::vector<double>& roots) {
    double r = 0.0;
    const int32_t k = IsolateRoot(p, r);
    if (k == 1) {
        roots.push_back((1.0 - r) * a + r * b);
        return 1;
    }
    if (k <= 0)
        return k;
    const double m = (a + b) / 2.0;
    if (!(b - a >= kEps)) {
        roots.insert(roots.end(), size_t(k), m);
        return k;
    }
    TBernsteinPolynomial left;
    TBernsteinPolynomial right;
    const int32_t atMiddle = SplitAtHalf(p, left, right);
    int32_t count = std::max(0, SolveOnInterval(left, a, m, roots));
    roots.insert(roots.end(), size_t(atMiddle), m);
    count += atMiddle;
    count += std::max(0, SolveOnInterval(right, m, b, roots));
    return count;
}

int32_t FindRoots(const TBernsteinPolynomial& p, bool includeEnds, std::vector<double>& roots) {
    if (!p.IsFinite())
        return 0;
    if (p.IsZero())
        return -1;
    const size_t before = roots.size();
    if (includeEnds && p.Coefficients[0] == 0.0)
        roots.push_back(0.0);
    SolveOnInterval(p, 0.0, 1.0, roots);
    if (includeEnds && p.Coefficients[p.Degree] == 0.0)
        roots.push_back(1.0);
    return int32_t(roots.size() - before);
}

} // namespace ADT
