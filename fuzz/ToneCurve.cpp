// Builds tone curves through arbitrary knots, drags and deletes knots, splits segments, turns the
// curve into a sampled function and fits that back into a curve: no crash, no hang, and a
// failed edit leaves the curve as it was.
#include "core/containers/GTable.h"
#include "graphics/functions/GColorCurve.h"
#include "graphics/functions/GCurveFitter.h"
#include "graphics/functions/GSampledFunction.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Decodes the input through one ByteReader, whose position decides what each later byte means. The
// entry point turns bytes into knots, builds a curve, then runs up to 16 edits on it, each chosen
// by an operation byte and a segment byte. SameSegments compares the curve with a copy taken
// before the edit, and Check turns a mismatch into an abort. The edited curve is then sampled and
// fitted.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : mData(data), mSize(size), mOffset(0) {}
    // Past the end this yields 0 without advancing, so decoding can't fail on short input.
    uint8_t Byte() { return mOffset < mSize ? mData[mOffset++] : 0; }
    // Coordinates on a 1/64 grid around [0, 1], so that knots coincide often.
    double Coordinate() { return (int32_t(Byte()) - 64) / 64.0; }
    bool AtEnd() const { return mOffset >= mSize; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mOffset;
};

bool SameSegments(const GTable<GCurveSegment>& a, const GTable<GCurveSegment>& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        const GCurveSegment& s = a[i];
        const GCurveSegment& t = b[i];
        const double x[8] = {s.start.mX,    s.start.mY,    s.end.mX,      s.end.mY,
                             s.control1.mX, s.control1.mY, s.control2.mX, s.control2.mY};
        const double y[8] = {t.start.mX,    t.start.mY,    t.end.mX,      t.end.mY,
                             t.control1.mX, t.control1.mY, t.control2.mX, t.control2.mY};
        for (int32_t k = 0; k < 8; ++k) {
            // NaN differs from itself, so two NaNs count as equal here; an untouched curve holding
            // NaN still matches its copy.
            if (!(x[k] == y[k]) && !(x[k] != x[k] && y[k] != y[k]))
                return false;
        }
    }
    return true;
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096)
        return 0;
    ByteReader in(data, size);
    const int32_t knotCount = 2 + in.Byte() % 12;
    GTable<GPointBase<double>> knots;
    double x = 0;
    for (int32_t i = 0; i < knotCount; ++i) {
        // Mostly increasing in x, as the editor keeps them; some bytes step back.
        const uint8_t step = in.Byte();
        // A step byte of 32 repeats x, 0 moves back by 0.25 and 255 moves on by about 1.74.
        x += (int32_t(step) - 32) / 128.0;
        knots.Append(GPointBase<double>(x, in.Coordinate()));
    }
    GColorCurve curve;
    BuildFunctionSplineCurve(knots, curve);

    // The count is tested again before each round because a removal may empty the curve, and the
    // modulo below would then divide by zero.
    for (int32_t round = 0; round < 16 && !in.AtEnd() && curve.segments.GetCount() > 0; ++round) {
        const uint8_t op = in.Byte();
        const int32_t index = in.Byte() % curve.segments.GetCount();
        const GCurveSegment segment = curve.segments[index];
        // Moves (op % 4 is 0 or 1) take the segment's start, removals (2) its end.
        const GPointBase<double> knot = (op & 2) ? segment.end : segment.start;
        const GTable<GCurveSegment> before = curve.segments;
        if (op % 4 < 2) {
            const GPointBase<double> to(knot.mX + (int32_t(in.Byte()) - 128) / 512.0,
                                        in.Coordinate());
            if (!curve.MoveKnot(knot, to))
                Check(SameSegments(before, curve.segments));
        } else if (op % 4 == 2) {
            if (!curve.RemoveKnot(knot))
                Check(SameSegments(before, curve.segments));
        } else {
            GTable<GCurveSegment> halves;
            // Bytes 0 and 255 ask for a split at the segment's very ends.
            const double at =
                segment.start.mX + (segment.end.mX - segment.start.mX) * (in.Byte() / 255.0);
            if (segment.SplitAtX(at, halves)) {
                curve.segments.RemoveAt(index);
                // The second half goes in first; inserting the first half at the same index pushes
                // it back into order.
                curve.segments.InsertAt(index, halves[1]);
                curve.segments.InsertAt(index, halves[0]);
            }
        }
    }

    GSampledFunction function;
    // The first argument runs from 2 to 257, and is 2 once the input is used up.
    GCurveFitter fitter(2 + in.Byte() % 300, 1e-4);
    if (fitter.MakeSampledFunction(curve, function)) {
        GTable<double> output;
        for (double at : {-1.0, 0.0, 0.25, 0.5, 1.0, 2.0})
            function.Evaluate(GTable<double>{at}, output);
        GColorCurve fitted;
        fitter.FitFunction(function, fitted);
        fitted.IsFunction();
    }
    return 0;
}
