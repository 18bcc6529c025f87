// The cubic and quadratic solvers on arbitrary doubles: no crash, and only finite roots.
#include "graphics/geometry/ADTSegmentIntersection.h"

#include "fuzz/GeometryFuzzSupport.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GeometryFuzz::TByteSource in(data, size);
    const double k0 = in.Double(), k1 = in.Double(), k2 = in.Double(), k3 = in.Double();
    double roots[3];
    const int32_t cubic = ADT::SolveCubic(k0, k1, k2, k3, roots);
    GeometryFuzz::Check(cubic >= 0 && cubic <= 3);
    for (int32_t i = 0; i < cubic; ++i)
        GeometryFuzz::Check(std::isfinite(roots[i]));
    const int32_t quadratic = ADT::SolveQuadratic(k0, k1, k2, roots);
    GeometryFuzz::Check(quadratic >= 0 && quadratic <= 2);
    for (int32_t i = 0; i < quadratic; ++i)
        GeometryFuzz::Check(std::isfinite(roots[i]));
    return 0;
}
