// Reads arbitrary bytes into an editable sub-path and edits it at indices taken from the bytes:
// the first 16 bytes (when there are as many) steer the edits, the rest are packed path
// segments. Stray opcodes and records cut short must end the reading; indices outside the node
// table, NaN and huge coordinates must neither crash nor read outside the tables, and after every
// edit the segments must read back into the same node table.
#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GQuad.h"
#include "model/content/GOSubPathEditable.h"
#include "model/elements/GOSubPath.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

constexpr size_t kSteeringBytes = 16;

// Equal, or both NaN: which NaN an addition yields depends on the order of its operands.
bool SameCoordinate(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The node table must be what the segments read back into.
void CheckTableMatchesSegments(const GOSubPathEditable& editable) {
    const GOSubPathEditable reread{GOSubPath(editable.GetSegments())};
    if (reread.GetNodeCount() != editable.GetNodeCount())
        std::abort();
    for (int32_t i = 0; i < editable.GetNodeCount(); ++i) {
        const GOPathNode& a = editable.GetNode(i);
        const GOPathNode& b = reread.GetNode(i);
        if (a.GetKind() != b.GetKind() || a.IsClosing() != b.IsClosing() ||
            !SameCoordinate(a.Point().mX, b.Point().mX) ||
            !SameCoordinate(a.Point().mY, b.Point().mY))
            std::abort();
    }
}

// An index near the table, often outside it.
int32_t FuzzIndex(uint8_t byte, int32_t count) {
    return int32_t(byte % uint32_t(count + 3)) - 1;
}

double FuzzParameter(uint8_t byte) {
    if (byte == 255)
        return std::numeric_limits<double>::quiet_NaN();
    if (byte == 254)
        return 1e300;
    return byte / 128.0 - 0.5;
}

GTable<int32_t> FuzzList(const uint8_t* bytes, int32_t n, int32_t count) {
    GTable<int32_t> list;
    for (int32_t k = 0; k < n; ++k)
        list.Append(FuzzIndex(bytes[k], count));
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kSteeringBytes || size > 1 << 16)
        return 0;
    const uint8_t* steer = data;
    GOPathSegments segments;
    static_cast<GBuffer&>(segments).Append(data + kSteeringBytes, int32_t(size - kSteeringBytes));
    GOSubPathEditable editable{GOSubPath(segments)};
    CheckTableMatchesSegments(editable);

    const uint8_t order = steer[15];
    for (int32_t step = 0; step < 8; ++step) {
        const int32_t count = editable.GetNodeCount();
        switch ((order >> (step % 4 * 2) ^ steer[step]) % 8) {
        case 0:
            editable.Reverse();
            break;
        case 1:
            editable.SplitSegment(FuzzIndex(steer[8], count), FuzzParameter(steer[9]));
            break;
        case 2:
            editable.DeleteNodes(FuzzList(steer + 10, 2, count));
            break;
        case 3:
            editable.SmoothNodes(FuzzList(steer + 11, 3, count));
            break;
        case 4:
            editable.Open();
            break;
        case 5:
            editable.ConvertToCurves(FuzzList(steer + 12, 2, count));
            break;
        case 6:
            editable.ConvertToLines(FuzzList(steer + 13, 2, count));
            break;
        default: {
            GTable<int32_t> found;
            editable.FindNodesInQuad(GQuad(GPointBase<double>(-1, -1), GPointBase<double>(1e6, 0),
                                           GPointBase<double>(1e6, 1e6),
                                           GPointBase<double>(0, 1e6)),
                                     found);
            editable.TransformNodes(found, GMatrix(0, 1, -1, 0, FuzzParameter(steer[14]), 0));
            break;
        }
        }
        CheckTableMatchesSegments(editable);
    }
    GOSubPath plain(segments);
    plain.Reverse();
    plain.Simplify();
    return 0;
}
