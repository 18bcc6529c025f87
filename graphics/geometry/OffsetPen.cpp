/*
 * Settles a pen transform once and then applies it to vectors. SetPenMatrix fixes the matrix, its
 * inverse and the pen mode together, and the mapping methods only read that state, so it has to
 * run before them whenever the pen changes. NormalOf builds on MapDirection and leaves its result
 * in pen space; MapNormal is a separate step.
 */
#include "graphics/geometry/OffsetPen.h"

#include <cmath>

namespace Offset {

using ADT::TDoublePoint;

void TPen::SetPenMatrix(const TPenMatrixRecord& record) {
    PenMode_ = Elliptic;
    if (!record.Flag) {
        HasMatrix_ = false;
        HasInverse_ = false;
        return;
    }
    TPenMatrixRecord m = record;
    // Negating the first column makes the determinant positive and leaves the ellipse unchanged as
    // a set of points, so a mirroring matrix does not swap left and right: A = -1, D = 1 with B =
    // C = 0 becomes the identity.
    if (m.A * m.D - m.B * m.C < 0) {
        m.A = -m.A;
        m.B = -m.B;
    }
    Matrix_ = m;
    HasMatrix_ = true;
    const double det = m.A * m.D - m.B * m.C;
    if (std::fabs(det) < 1e-10) {
        const TDoublePoint u1{m.Tx + m.A, m.Ty + m.B};
        const TDoublePoint u2{m.Tx + m.C, m.Ty + m.D};
        const double l1 = u1.x * u1.x + u1.y * u1.y;
        const double l2 = u2.x * u2.x + u2.y * u2.y;
        const TDoublePoint u = l1 > l2 ? u1 : u2;
        FlatDirection_ = TDoublePoint{-u.y, u.x};
        const double f2 = FlatDirection_.x * FlatDirection_.x + FlatDirection_.y * FlatDirection_.y;
        PenMode_ = f2 >= 1e-60 ? FlatWithDirection : FlatWithoutDirection;
    }
    // Avoids dividing by zero. MapDirection reads Inverse_ only in Elliptic mode, and a zero
    // determinant has already chosen a flat mode above.
    if (det == 0) {
        Inverse_ = m;
    } else {
        Inverse_.Flag = 1;
        Inverse_.A = m.D / det;
        Inverse_.B = -m.B / det;
        Inverse_.C = -m.C / det;
        Inverse_.D = m.A / det;
        Inverse_.Tx = (m.C * m.Ty - m.D * m.Tx) / det;
        Inverse_.Ty = (m.B * m.Tx - m.A * m.Ty) / det;
    }
    HasInverse_ = true;
}

TDoublePoint TPen::MapDirection(const TDoublePoint& d) const {
    if (!HasMatrix_)
        return d;
    if (PenMode_ == Elliptic) {
        const TPenMatrixRecord& i = Inverse_;
        return TDoublePoint{i.A * d.x + i.C * d.y, i.B * d.x + i.D * d.y};
    }
    if (PenMode_ == FlatWithDirection) {
        const TDoublePoint f = FlatDirection_;
        double s;
        if (f.x != 0 && f.y != 0)
            s = (f.x * d.x + f.y * d.y) / (f.x * f.x + f.y * f.y);
        else if (f.x != 0)
            s = d.x / f.x;
        else if (f.y != 0)
            s = d.y / f.y;
        else
            return d;
        // Only the sign of s matters: f = (0, 2) and d = (3, -1) give s = -0.5 and the result (0,
        // -2).
        if (s < 0)
            return TDoublePoint{-f.x, -f.y};
        if (s > 0)
            return f;
        return d;
    }
    return d;
}

TDoublePoint TPen::MapNormal(const TDoublePoint& n) const {
    if (!HasMatrix_)
        return n;
    return TDoublePoint{Matrix_.A * n.x + Matrix_.C * n.y, Matrix_.B * n.x + Matrix_.D * n.y};
}

bool TPen::NormalOf(const TDoublePoint& d, TDoublePoint& n) const {
    const TDoublePoint v = MapDirection(d);
    const double length = std::hypot(v.x, v.y);
    // The negated comparison also rejects a NaN length.
    if (!(length >= 1e-30))
        return false;
    n = TDoublePoint{-v.y * Distance_ / length, v.x * Distance_ / length};
    return true;
}

} // namespace Offset
