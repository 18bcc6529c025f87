#include "graphics/geometry/ADTLinearTransform.h"

#include <cmath>

namespace ADT {

TLinearTransform TLinearTransform::Compose(const TLinearTransform& m, const TLinearTransform& n) {
    TLinearTransform r;
    r.tx = m.tx * n.a + m.ty * n.c + n.tx;
    r.ty = m.tx * n.b + m.ty * n.d + n.ty;
    r.a = m.a * n.a + m.b * n.c;
    r.b = m.a * n.b + m.b * n.d;
    r.c = m.c * n.a + m.d * n.c;
    r.d = m.c * n.b + m.d * n.d;
    return r;
}

TLinearTransform TLinearTransform::Inverted() const {
    const double det = a * d - b * c;
    if (det == 0.0)
        return *this;
    TLinearTransform r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    r.tx = (ty * c - tx * d) / det;
    r.ty = (tx * b - ty * a) / det;
    return r;
}

bool TLinearTransform::IsSingular() const {
    return std::fabs(a * d - b * c) < 1e-10;
}

} // namespace ADT
