// Drives settings, dash arrays, pen matrices and contour calls decoded from bytes (NaN,
// infinities and huge values included) into the offset engine over a checking engine. Any input
// must pass without a crash, a hang or undefined behaviour, every contour that comes out must be
// well formed, and a refused setting must end in an exception.
#include "graphics/geometry/OffsetEngine.h"
#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/geometry/OffsetPen.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Reads the input front to back without owning it. `at` never passes `size`, so the unsigned `size
// - at` in Take cannot wrap.
struct OffsetFuzzReader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool More() const { return at < size; }
    template <class T>
    T Take() {
        // Starts at zero, which is what a short read returns. With 3 bytes left, a double comes
        // back as 0.0.
        T value{};
        if (size - at >= sizeof(T)) {
            std::memcpy(&value, data + at, sizeof(T));
            at += sizeof(T);
        } else {
            // Drops the leftover bytes so that More() turns false and the call loop in
            // OffsetFuzzDrive ends.
            at = size;
        }
        return value;
    }
    // Mostly small coordinates, sometimes a raw double (NaN, infinities, huge values).
    double Coordinate() {
        const uint8_t kind = Take<uint8_t>();
        // Kinds 0, 8, 16 and so on take the next eight bytes as they are; the others give -2048 to
        // 2047.9375 in steps of 1/16.
        if (kind % 8 == 0)
            return Take<double>();
        return Take<int16_t>() / 16.0;
    }
};

// Aborts on a contour that does not start with MoveTo and end with CloseContour or EndContour.
class OffsetFuzzChecker : public ADT::TDoubleContourEngine {
public:
    using ADT::TDoubleContourEngine::CurveTo;
    using ADT::TDoubleContourEngine::LineTo;
    using ADT::TDoubleContourEngine::MoveTo;
    using ADT::TDoubleContourEngine::SetTangent;
    // True between a MoveTo and the call that ends its contour; each override tests or changes it.
    bool Open = false;
    void MoveTo(double, double) override {
        if (Open)
            std::abort();
        Open = true;
    }
    void LineTo(double, double) override { Expect(); }
    void CurveTo(double, double, double, double, double, double) override { Expect(); }
    // Tangents may go into the engine, but one reaching the output aborts the run.
    void SetTangent(double, double) override { std::abort(); }
    void CloseContour() override { End(); }
    void EndContour() override { End(); }

private:
    void Expect() const {
        if (!Open)
            std::abort();
    }
    // Needs an open contour, so ending the same one twice aborts too.
    void End() {
        Expect();
        Open = false;
    }
};

void OffsetFuzzDrive(OffsetFuzzReader& in) {
    OffsetFuzzChecker out;
    Offset::TEngine engine(out, true);
    engine.AllowCurves(in.Take<uint8_t>() % 2);
    engine.SetDistance(in.Take<uint8_t>() / 16.0);
    // The added 0.001 keeps the tolerance above zero even for a zero byte; the largest is about
    // 7.97.
    engine.SetTolerance(0.001 + in.Take<uint8_t>() / 32.0);
    const int32_t sides[3] = {0, 3, 4};
    engine.SetSides(sides[in.Take<uint8_t>() % 3]);
    engine.SetLoopCleanup(in.Take<uint8_t>() % 2);
    engine.SetCap(in.Take<uint8_t>() % 4);
    // The second argument runs from -32 to 31.75, so negative values are tried as well.
    engine.SetJoin(in.Take<uint8_t>() % 5, in.Take<int8_t>() / 4.0);
    const uint8_t extras = in.Take<uint8_t>();
    if (extras & 1) {
        Offset::TPenMatrixRecord pen;
        pen.Flag = 1;
        pen.Tx = in.Coordinate();
        pen.Ty = in.Coordinate();
        pen.A = in.Coordinate();
        pen.B = in.Coordinate();
        pen.C = in.Coordinate();
        pen.D = in.Coordinate();
        engine.SetPenMatrix(pen);
    }
    if (extras & 2) {
        // Zero to five entries, so the empty array is covered too.
        std::vector<double> dashes(in.Take<uint8_t>() % 6);
        for (double& d : dashes)
            d = in.Coordinate();
        engine.SetDashArray(dashes);
        engine.SetDashPhase(in.Coordinate());
        engine.SetDashTolerance(in.Take<uint8_t>() / 64.0);
    }
    // Tracks the contour on the input side, so drawing and ending calls are made only after a
    // MoveTo.
    bool started = false;
    // At most 64 operations, counting those skipped because no contour is started.
    for (int32_t calls = 0; in.More() && calls < 64; ++calls) {
        switch (in.Take<uint8_t>() % 6) {
        case 0:
            if (started)
                engine.EndContour();
            engine.MoveTo(in.Coordinate(), in.Coordinate());
            started = true;
            break;
        case 1:
            // When skipped, no coordinates are read, so the next byte is the next operation.
            if (started)
                engine.LineTo(in.Coordinate(), in.Coordinate());
            break;
        case 2:
            if (started) {
                // Declarators are evaluated in order, so the bytes fill a to f in sequence.
                const double a = in.Coordinate(), b = in.Coordinate(), c = in.Coordinate();
                const double d = in.Coordinate(), e = in.Coordinate(), f = in.Coordinate();
                engine.CurveTo(a, b, c, d, e, f);
            }
            break;
        case 3:
            if (started)
                engine.SetTangent(in.Coordinate(), in.Coordinate());
            break;
        case 4:
            if (started)
                engine.CloseContour();
            started = false;
            break;
        default:
            if (started)
                engine.EndContour();
            started = false;
            break;
        }
    }
    // Ends a contour that the input or the call limit left unfinished, before the final check on
    // the output.
    if (started)
        engine.EndContour();
    if (out.Open)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OffsetFuzzReader in{data, size};
    // A refusal abandons the rest of the input; exceptions of other types escape and count as a
    // failure.
    try {
        OffsetFuzzDrive(in);
    } catch (const std::invalid_argument&) {
    } catch (const std::length_error&) {
    }
    return 0;
}
