// Segment intersection on arbitrary control points (NaN, infinities, huge, denormal): it must
// end, never report the internal -10, keep its lists parallel, and give parameters in [0, 1].
#include "graphics/geometry/ADTSegmentIntersection.h"

#include "fuzz/GeometryFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GeometryFuzz::TByteSource in(data, size);
    ADT::TBezierSegment segments[2];
    for (ADT::TBezierSegment& s : segments) {
        s.Degree = 1 + in.Byte() % 3;
        for (int32_t i = 0; i <= s.Degree; ++i)
            s.ControlPoints[i] = {in.Double(), in.Double()};
        const uint8_t tolerance = in.Byte();
        if (tolerance != 0)
            s.Tolerance = tolerance < 128 ? 0.01 : in.Double();
    }
    ADT::TIntersections out;
    const int32_t code = ADT::IntersectBezierSegments(segments[0], segments[1], out);
    GeometryFuzz::Check(code >= -1);
    GeometryFuzz::Check(out.ParametersA.size() == out.Points.size());
    GeometryFuzz::Check(out.ParametersB.size() == out.Points.size());
    GeometryFuzz::Check(code == -1 ? out.Points.size() == 2 : out.Points.size() == size_t(code));
    for (size_t i = 0; i < out.Points.size(); ++i) {
        GeometryFuzz::Check(out.ParametersA[i] >= 0.0 && out.ParametersA[i] <= 1.0);
        GeometryFuzz::Check(out.ParametersB[i] >= 0.0 && out.ParametersB[i] <= 1.0);
    }
    return 0;
}
