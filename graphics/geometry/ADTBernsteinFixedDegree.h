#pragma once

// Pascal's triangle and the products and raises of Bernstein coefficients whose degrees are known
// at compile time, on bare coefficients: the polynomial operations' fixed-degree loops and the
// curve equations made in one pass take the same terms from here.

#include "graphics/geometry/ADTBernsteinPolynomial.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace ADT {

struct TBinomialTable {
    double value[TBernsteinPolynomial::kMaxDegree + 1][TBernsteinPolynomial::kMaxDegree + 1] = {};
};

// Pascal's triangle, made by the compiler: integers below 2^53, so every sum is exact and every
// entry the integer Boost's binomial function rounds to. A constant table needs no guard on each
// read.
constexpr TBinomialTable PascalTable() {
    TBinomialTable t;
    for (int32_t n = 0; n <= TBernsteinPolynomial::kMaxDegree; ++n) {
        t.value[n][0] = 1.0;
        for (int32_t k = 1; k <= n; ++k)
            t.value[n][k] = t.value[n - 1][k - 1] + (k < n ? t.value[n - 1][k] : 0.0);
    }
    return t;
}

inline constexpr TBinomialTable kPascalTable = PascalTable();

// The greatest magnitude of the N + 1 coefficients c, as MaxAbsCoefficient takes it.
template <int32_t N>
double FixedMaxAbs(const double* c) {
    double m = 0.0;
    for (int32_t i = 0; i <= N; ++i)
        m = std::max(m, std::fabs(c[i]));
    return m;
}

// The product of a (degree M, bound ea) and b (degree N, bound eb) summed into r, which holds
// zeros: the same terms summed in the same order as Multiply's general loops, unrolled, the
// binomials constants (a factor or divisor 1 drops out exactly); returns the product's bound.
template <int32_t M, int32_t N>
double FixedProductInto(const double* a, double ea, const double* b, double eb, double* r) {
    static_assert(M + N <= TBernsteinPolynomial::kMaxDegree, "product beyond degree 12");
    const auto& binomial = kPascalTable.value;
#pragma GCC unroll 13
    for (int32_t i = 0; i <= M; ++i)
#pragma GCC unroll 13
        for (int32_t j = 0; j <= N; ++j)
            r[i + j] += a[i] * b[j] * binomial[M][i] * binomial[N][j] / binomial[M + N][i + j];
    return FixedMaxAbs<M>(a) * eb + FixedMaxAbs<N>(b) * ea + ea * eb;
}

// Two doubles in one register. Each lane's product, quotient and sum is the one rounding of the
// same scalar operation, so work done two terms at a time gives the scalar terms bit for bit.
typedef double TDoublePair __attribute__((vector_size(16)));
typedef int64_t TMaskPair __attribute__((vector_size(16)));

inline TDoublePair LoadPair(const double* p) {
    TDoublePair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void StorePair(double* p, const TDoublePair& v) {
    std::memcpy(p, &v, sizeof v);
}

// FixedProductInto with the terms of one a[i] against two neighbouring b[j] made in one pair:
// r[i + j] and r[i + j + 1] each take their one term of that i, and every r[k] still takes its
// terms in the order of i, so each sum is the scalar loop's.
template <int32_t M, int32_t N>
double FixedProductPairsInto(const double* a, double ea, const double* b, double eb, double* r) {
    static_assert(M + N <= TBernsteinPolynomial::kMaxDegree, "product beyond degree 12");
    const auto& binomial = kPascalTable.value;
#pragma GCC unroll 13
    for (int32_t i = 0; i <= M; ++i) {
        const TDoublePair ai = {a[i], a[i]};
        const TDoublePair cm = {binomial[M][i], binomial[M][i]};
#pragma GCC unroll 13
        for (int32_t j = 0; j + 1 <= N; j += 2) {
            const TDoublePair cn = {binomial[N][j], binomial[N][j + 1]};
            const TDoublePair ck = {binomial[M + N][i + j], binomial[M + N][i + j + 1]};
            const TDoublePair term = ai * LoadPair(b + j) * cm * cn / ck;
            StorePair(r + i + j, LoadPair(r + i + j) + term);
        }
        if (N % 2 == 0)
            r[i + N] += a[i] * b[N] * binomial[M][i] * binomial[N][N] / binomial[M + N][i + N];
    }
    return FixedMaxAbs<M>(a) * eb + FixedMaxAbs<N>(b) * ea + ea * eb;
}

// c of degree N raised by K into raised[0..N + K]: the same sums in the same order as ElevateBy's
// general loops, unrolled, each pair of binomials one constant (their product is an integer well
// below 2^53, so exact either way).
template <int32_t N, int32_t K>
void FixedRaiseInto(const double* c, double* raised) {
    static_assert(N + K <= TBernsteinPolynomial::kMaxDegree, "raised beyond degree 12");
    const auto& binomial = kPascalTable.value;
    raised[0] = c[0];
    raised[N + K] = c[N];
#pragma GCC unroll 13
    for (int32_t i = 1; i < N + K; ++i) {
        double sum = 0.0;
        // The general loop's range of j, as a fixed count of terms from its first.
        const int32_t first = i > K ? i - K : 0;
        const int32_t terms = (i < N ? i : N) - first + 1;
#pragma GCC unroll 13
        for (int32_t t = 0; t < terms; ++t)
            sum += binomial[N][first + t] * binomial[K][i - first - t] * c[first + t];
        raised[i] = sum / binomial[N + K][i];
    }
}

} // namespace ADT
