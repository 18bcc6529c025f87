// Root finding on Bernstein polynomials from arbitrary doubles (NaN, infinities, huge, denormal):
// it must end, and every root it reports lies in [0, 1] in ascending order.
#include "graphics/geometry/ADTBernsteinPolynomial.h"

#include "fuzz/GeometryFuzzSupport.h"

#include <cmath>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GeometryFuzz::TByteSource in(data, size);
    ADT::TBernsteinPolynomial p;
    const uint8_t control = in.Byte();
    p.Degree = control % (ADT::TBernsteinPolynomial::kMaxDegree + 1);
    const bool includeEnds = (control & 0x80) != 0;
    for (int32_t i = 0; i <= p.Degree; ++i)
        p.Coefficients[i] = in.Double();
    std::vector<double> roots;
    const int32_t count = ADT::FindRoots(p, includeEnds, roots);
    GeometryFuzz::Check(count >= -1);
    GeometryFuzz::Check(count == -1 ? roots.empty() : roots.size() == size_t(count));
    for (size_t i = 0; i < roots.size(); ++i) {
        GeometryFuzz::Check(roots[i] >= 0.0 && roots[i] <= 1.0);
        GeometryFuzz::Check(i == 0 || roots[i - 1] <= roots[i]);
    }
    return 0;
}
