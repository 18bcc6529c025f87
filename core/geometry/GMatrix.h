#pragma once

#include <cstdint>

class GString;

// A 2-D affine matrix (a b c d e f) in the row-vector convention: (x, y) maps to
// (a*x + c*y + e, b*x + d*y + f).
class GMatrix {
public:
    enum : int32_t {
        kTranslation = 1, // e = f = value
        kScale = 2,       // a = d = value
        kRotation = 3,    // by value degrees
    };

    GMatrix() : mA(1), mB(0), mC(0), mD(1), mE(0), mF(0) {}
    GMatrix(double a, double b, double c, double d, double e, double f)
        : mA(a), mB(b), mC(c), mD(d), mE(e), mF(f) {}
    // Any other kind gives the identity.
    GMatrix(int32_t kind, double value);

    // this := this x other: points are mapped by this matrix first, then by other.
    void Concat(const GMatrix& other);
    // this := other x this: other is applied first.
    void PreConcat(const GMatrix& other);
    // A singular matrix inverts to the identity.
    void Invert();
    void Inverted(GMatrix& out) const;
    void GetScale(double& sx, double& sy) const;

    // Entry by entry under the process-wide comparison tolerance.
    bool IsNearlyEqual(const GMatrix& other) const;
    bool IsNotNearlyEqual(const GMatrix& other) const { return !IsNearlyEqual(other); }
    // Axis-parallel rectangles stay axis-parallel: a and d, or else b and c, are nearly 0 under
    // the process-wide comparison tolerance (quarter turns, flips, scalings, any translation).
    bool PreservesAxes() const;
    // "a b c d e f", each "%.15g", in ASCII.
    void ToString(GString& out) const;

    double mA;
    double mB;
    double mC;
    double mD;
    double mE;
    double mF;
};
