// Arbitrary segment buffers into the path-geometry facade: the first 48 bytes (when there are
// as many) are the state's matrix as six little-endian doubles, the rest one packed segment
// buffer (NaN, infinities, stray opcodes and records cut short included). The compound is
// normalised, visited and written back; every call sequence and buffer must be well formed.
#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/elements/GOGraphicsState.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Aborts on a call out of order: subpaths inside the compound, a move first in each.
class OrderCheckingVisitor : public GpgCompound::Visitor {
public:
    void BeginCompound() override { Expect(mState == kOutside, kInCompound); }
    void EndCompound() override { Expect(mState == kInCompound, kOutside); }
    void BeginSubpath() override { Expect(mState == kInCompound, kSubpathStart); }
    void EndSubpath() override { Expect(mState == kInSubpath || mState == kClosed, kInCompound); }
    void MoveTo(double, double) override { Expect(mState == kSubpathStart, kInSubpath); }
    void LineTo(double, double) override { Segment(); }
    void CurveTo(double, double, double, double, double, double) override { Segment(); }
    void CurveToV(double, double, double, double) override { Segment(); }
    void CurveToY(double, double, double, double) override { Segment(); }
    void ClosePath() override { Expect(mState == kInSubpath, kClosed); }

private:
    enum State { kOutside, kInCompound, kSubpathStart, kInSubpath, kClosed };

    void Segment() { Expect(mState == kInSubpath, kInSubpath); }
    void Expect(bool ok, State next) {
        if (!ok)
            std::abort();
        mState = next;
    }

    State mState = kOutside;
};

// One subpath: a moveto or a rectangle first, whole records to the end, nothing after a
// rectangle or a closepath.
void CheckWellFormed(const GOPathSegments& segments) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(segments.Data());
    const int32_t length = segments.Length();
    int32_t at = 0;
    bool ended = false;
    while (at < length) {
        const uint8_t opcode = bytes[at];
        const int32_t record = GOPathSegmentReader::RecordLength(opcode);
        if (record == 0 || at + record > length || ended)
            std::abort();
        if (at == 0 && opcode != GOPathSegmentReader::kMoveTo &&
            opcode != GOPathSegmentReader::kRect)
            std::abort();
        ended = opcode == GOPathSegmentReader::kClosePath;
        at += record;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16)
        return 0;
    GMatrix matrix;
    if (size >= 48) {
        double m[6];
        std::memcpy(m, data, sizeof m);
        matrix = GMatrix(m[0], m[1], m[2], m[3], m[4], m[5]);
        data += 48;
        size -= 48;
    }
    GOPathSegments segments;
    segments.Assign(data, static_cast<int32_t>(size));
    GOGraphicsState state;
    state.SetFillMode(size % 3 == 0 ? 2 : 1);
    state.SetMatrix(matrix);

    GAutoPtr<GpgCompound> compound = GpgCompound::CreateFromSegments(segments, state);
    compound->GetBounds();
    compound->NormalizeScale();
    OrderCheckingVisitor visitor;
    compound->Accept(visitor);
    GTable<GOPathSegments> table;
    compound->WriteToSegments(table);
    for (int32_t i = 0; i < table.GetCount(); ++i)
        CheckWellFormed(table[i]);
    compound->ApplyMatrix();
    compound->WriteToSegments(table);
    for (int32_t i = 0; i < table.GetCount(); ++i)
        CheckWellFormed(table[i]);
    return 0;
}
