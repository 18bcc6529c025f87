// Parameter inversion on arbitrary power bases and points: no crash, no hang.
#include "graphics/geometry/ADTSegmentIntersection.h"

#include "fuzz/GeometryFuzzSupport.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GeometryFuzz::TByteSource in(data, size);
    ADT::TPowerBasis basis;
    for (ADT::TDoublePoint& a : basis.A)
        a = {in.Double(), in.Double()};
    const ADT::TDoublePoint q{in.Double(), in.Double()};
    const double tolerance = in.Double();
    const double t = ADT::InvertParameter(basis, q, tolerance);
    // A non-finite operand is no point on the curve.
    bool finite = std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(tolerance);
    for (const ADT::TDoublePoint& a : basis.A)
        finite = finite && std::isfinite(a.x) && std::isfinite(a.y);
    GeometryFuzz::Check(finite || t == -1.0);
    return 0;
}
