// Builds path geometry from arbitrary bytes: the first 48 bytes (when there are as many) are a
// matrix of six little-endian doubles, the rest packed path segments. The geometry is split
// into sub-paths, measured in every space and edited; stray opcodes and records cut short must
// end the reading, never run past the bytes.
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/memory/GSharedObject.h"
#include "model/GOContextStack.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The input's matrix and segments feed three holders in turn: a bare geometry, a path, and a clip
// path made from that path. The bare geometry is measured, edited and measured again, so that the
// edited sub-paths are read too. No result is compared with an expected value; the calls only have
// to finish.
constexpr size_t kMatrixBytes = 6 * sizeof(double);

class FuzzGeometry : public GOPathBase {
public:
    FuzzGeometry(const GOPathSegments& segments, const GMatrix& matrix)
        : GOPathBase(segments, matrix), mMatrix(matrix) {}
    GMatrix GetMatrix() const override { return mMatrix; }
    bool IsSelected() const override { return false; }
    GOContentObject* GetOwnerElement() override { return nullptr; }
    const GOContentObject* GetOwnerElement() const override { return nullptr; }
    int32_t GetFillRule() const override { return 1; }

private:
    GMatrix mMatrix;
};

// The box and point are overwritten by the calls and not read here. The sub-path count is asked
// again on each pass.
void MeasureGeometry(GOPathBase& geometry) {
    GRectBase<double> box;
    for (int32_t space = 0; space < 4; ++space)
        geometry.GetBBox(box, space);
    geometry.CountSegments();
    GPointBase<double> point;
    for (int32_t i = 0; i < geometry.GetSubPathCount(); ++i) {
        GOSubPath* subPath = geometry.GetSubPath(i);
        subPath->GetBBox(box, 0);
        subPath->IsClosed();
        subPath->GetLastPoint(point);
        subPath->GetFirstPoint(point);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16)
        return 0;
    static const bool initialised = [] {
        GOContextStack::Initialise();
        return true;
    }();
    (void)initialised;
    GMatrix matrix;
    size_t offset = 0;
    if (size >= kMatrixBytes) {
        double m[6];
        // Copied because the input bytes need not be aligned for doubles. Any bit pattern gets
        // through, NaN and infinity included.
        std::memcpy(m, data, kMatrixBytes);
        matrix = GMatrix(m[0], m[1], m[2], m[3], m[4], m[5]);
        offset = kMatrixBytes;
    }
    GOPathSegments segments;
    // With 50 bytes, 2 are left for segments; with 47, all are segments and the matrix keeps its
    // default.
    segments.Assign(data + offset, static_cast<int32_t>(size - offset));

    FuzzGeometry geometry(segments, matrix);
    MeasureGeometry(geometry);
    const int32_t count = geometry.GetSubPathCount();
    // Both indexes lie just outside the valid range. A removed sub-path belongs to the caller,
    // hence the delete, which does nothing on null.
    delete geometry.RemoveSubPathAt(-1);
    delete geometry.RemoveSubPathAt(count);
    // With 5 sub-paths, index 2 moves to the front.
    if (GOSubPath* middle = geometry.RemoveSubPathAt(count / 2))
        geometry.InsertSubPath(0, middle);
    // The count from before the edits still serves, since the removed sub-path was put back.
    if (count > 0)
        geometry.ReplaceSubPath(count - 1, new GOSubPath(*geometry.GetSubPath(0)));
    geometry.AppendSegments(segments);
    geometry.DeleteSubPathAt(1);
    MeasureGeometry(geometry);

    GOPath path(GOGraphicsState(), segments, matrix);
    path.SetPaintFill(2);
    path.SetMatrix(matrix);
    MeasureGeometry(path);
    const GSharedObject<GOClipPath> clip(new GOClipPath(path));
    clip->SetMatrix(matrix);
    MeasureGeometry(*clip);
    return 0;
}
