#pragma once

// Polynomials on [0, 1] in Bernstein form, each with an absolute error bound carried through
// every operation, and the root finder the curve mathematics reduces its questions to.

#include "graphics/geometry/ADTBezierSegment.h"

#include <cstdint>
#include <vector>

namespace ADT {

class TBernsteinPolynomial {
public:
    static constexpr int32_t kMaxDegree = 12;
    // The parameter resolution of root finding, 2^-44.
    static constexpr double kResolution = 5.684341886080802e-14;

    int32_t Degree = 0;
    double Coefficients[kMaxDegree + 1] = {};
    double ErrorBound = 0.0;

    static TBernsteinPolynomial FromSegmentX(const TBezierSegment& segment);
    static TBernsteinPolynomial FromSegmentY(const TBezierSegment& segment);
    // C(n, k) for n, k in 0..12 (0 for k > n).
    static double Binomial(int32_t n, int32_t k);

    double Evaluate(double t) const;
    // This polynomial's and another's values at the same t, each exactly as Evaluate gives it;
    // the powers of t and 1 - t are made once for both.
    void EvaluateWith(const TBernsteinPolynomial& other, double t, double& value,
                      double& otherValue) const;
    void ScaleBy(double s);
    void AddConstant(double k);
    void SubtractConstant(double k);
    void Add(const TBernsteinPolynomial& other);
    void Subtract(const TBernsteinPolynomial& other);
    static TBernsteinPolynomial Sum(const TBernsteinPolynomial& a, const TBernsteinPolynomial& b);
    // a - b; with test set it is also cancelled against a + b, and *cancelled gets the answer.
    static TBernsteinPolynomial Difference(const TBernsteinPolynomial& a,
                                           const TBernsteinPolynomial& b, bool test,
                                           bool* cancelled = nullptr);
    // Off: Difference with the test raises the lower operand for the difference and again for
    // the sum (the general path the shared raise is checked against, bit for bit).
    static void SetSharedElevation(bool on);
    // Off: Difference and CombineInto copy their operands whole and make the sum a difference is
    // cancelled against as a polynomial of its own (the general path the differences made in
    // place are checked against, bit for bit).
    static void SetDifferencesInPlace(bool on);
    // Off: the binomial coefficients come from Boost's function, made on first use, rather than
    // from the table the compiler makes.
    static void SetBinomialsAtCompileTime(bool on);
    // Off: Multiply takes every pair of degrees through its general loops, rather than a cubic's
    // products with a cubic or a sextic through loops made for those degrees.
    static void SetFixedDegreeProducts(bool on);
    // Off: Evaluate and EvaluateWith take every degree through their general loops, rather than
    // the curve equations' degree 9 (with its derivative) through loops made for it.
    static void SetFixedDegreeValues(bool on);
    // Off: ElevateBy takes every degree through its general loops, rather than a cubic or a
    // sextic raised by three through loops made for them.
    static void SetFixedDegreeRaises(bool on);
    // Off: the root search evaluates a curve equation's degree 9 through Evaluate and
    // EvaluateWith, rather than with its coefficients' products with the binomials made once
    // for the search (the general path the kept products are checked against, bit for bit).
    static void SetRootSearchWeightsKept(bool on);
    // Off: the root search with the kept products evaluates a degree 9 and its derivative one
    // after the other, rather than side by side in the two lanes of one register (the general
    // path the lanes are checked against, bit for bit).
    static void SetRootSearchValuesPaired(bool on);
    // Whether differences in place with their shared raise, the compile-time binomials, the
    // fixed-degree products and raises and the vector products made in place are all on: the
    // paths a curve equation made in one pass repeats (ADT::SetCubicEquationsInOnePass).
    static bool FixedDegreePathsOn();
    // Throws std::length_error beyond degree 12.
    static TBernsteinPolynomial Multiply(const TBernsteinPolynomial& a,
                                         const TBernsteinPolynomial& b);
    void ElevateBy(int32_t k);
    TBernsteinPolynomial Elevated(int32_t k) const;
    TBernsteinPolynomial Derivative() const;
    void SplitLeft(double x);
    void SplitRight(double x);
    double MaxAbsCoefficient() const;
    bool IsWithinErrorBound() const;
    // Recognises a result that is zero up to rounding against a reference of the same degree
    // built from the same operands; true when the polynomial became zero.
    bool CancelAgainst(const TBernsteinPolynomial& reference);
    bool IsZero() const;
    bool IsFinite() const;
};

TBernsteinPolynomial CrossSegments(const TBezierSegment& a, const TBezierSegment& b);
TBernsteinPolynomial DotSegments(const TBezierSegment& a, const TBezierSegment& b);
TBernsteinPolynomial CrossWithVector(const TBezierSegment& a, const TDoublePoint& v, double vErr);
TBernsteinPolynomial DotWithVector(const TBezierSegment& a, const TDoublePoint& v, double vErr);
TBernsteinPolynomial CrossWithVectorChecked(const TBezierSegment& a, const TDoublePoint& v,
                                            double vErr, bool test, bool& parallel);
// Off: CrossWithVectorChecked builds its polynomials from CrossWithVector and DotWithVector (the
// general path the polynomials made in place are checked against, bit for bit).
void SetVectorProductsInPlace(bool on);

// -1 when every coefficient is 0; else the number of sign changes, with the root when it is 1.
int32_t IsolateRoot(const TBernsteinPolynomial& p, double& root);
// Appends the roots of p, whose [0, 1] stands for [a, b], in ascending order.
int32_t SolveOnInterval(const TBernsteinPolynomial& p, double a, double b,
                        std::vector<double>& roots);
// -1 when p is identically zero; else the number of roots appended for [0, 1]. Non-finite
// coefficients have no roots.
int32_t FindRoots(const TBernsteinPolynomial& p, bool includeEnds, std::vector<double>& roots);

} // namespace ADT
