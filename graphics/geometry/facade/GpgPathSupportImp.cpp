/*
 * Finds what a path paints by building one compound from it, outlining the stroke from that
 * compound and then using it again as the fill, and joins the bounds of the resulting buffers into
 * one box. A start count decides when this support is installed in the model and when the plain
 * one returns.
 */
#include "graphics/geometry/facade/GpgPathSupportImp.h"

#include "core/containers/GTable.h"
#include "core/geometry/GOPathSegments.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/GOLibraryStartup.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"

#include <cstdint>

namespace {

// Starts not yet matched by a stop; only the steps from 0 to 1 and from 1 to 0 do any work.
int32_t gGpgPathSupportStarts = 0;

bool GpgIsAllZero(const GRectBase<double>& b) {
    return b.mX0 == 0 && b.mY0 == 0 && b.mX1 == 0 && b.mY1 == 0;
}

} // namespace

void GpgPathSupportImp::GetPaintedOutlines(const GOPath& path, GTable<GOPathSegments>& out) {
    GAutoPtr<GpgCompound> fill;
    // Built at first need and then shared, so a path that is both stroked and filled is converted
    // once.
    const auto fillCompound = [&path, &fill]() -> GpgCompound& {
        if (!fill.Get()) {
            GOGraphicsState state;
            if (const GOGraphicsState* base = GOGraphicsState::Default())
                state = *base;
            path.FillGraphicsState(state);
            fill = GpgCompound::CreateFromPathGeometry(path, state);
        }
        return *fill;
    };
    // A width that is no number counts as not 0.
    const double width = path.GetLineWidth();
    const bool hairline = width == 0;
    // The stroke has to be outlined before the fill branch applies the matrix to the shared
    // compound; otherwise the pen would follow geometry already transformed.
    if (path.IsStroked() && !hairline) {
        GAutoPtr<GpgCompound> outline = fillCompound().StrokeOutline(false);
        outline->ApplyMatrix();
        outline->WriteToSegments(out);
    }
    if (!path.IsFilled() && !hairline)
        return;
    GpgCompound& geometry = fillCompound();
    geometry.ApplyMatrix();
    // With a stroke outline already in the table, the fill is written to a second one and
    // appended, which keeps the stroke first.
    if (out.GetCount() > 0) {
        GTable<GOPathSegments> more;
        geometry.WriteToSegments(more);
        for (int32_t i = 0; i < more.GetCount(); ++i)
            out.Append(more[i]);
    } else {
        geometry.WriteToSegments(out);
    }
}

GRectBase<double> GpgPathSupportImp::GetPathBBox(const GOPath& path) {
    GRectBase<double> box;
    GTable<GOPathSegments> outlines;
    GetPaintedOutlines(path, outlines);
    for (int32_t i = 0; i < outlines.GetCount(); ++i) {
        // The outlines are already in the space after the path's matrix, so no further matrix is
        // applied.
        const GRectBase<double> b = GOPathSegments::GetBounds(outlines[i], GMatrix());
        if (GpgIsAllZero(b))
            continue;
        // An all-zero box means nothing was taken yet. Boxes (1,1,3,2), (0,0,0,0) and (2,0,5,1)
        // join to (1,0,5,2).
        if (GpgIsAllZero(box)) {
            box = b;
            continue;
        }
        box.mX0 = b.mX0 < box.mX0 ? b.mX0 : box.mX0;
        box.mY0 = b.mY0 < box.mY0 ? b.mY0 : box.mY0;
        box.mX1 = b.mX1 > box.mX1 ? b.mX1 : box.mX1;
        box.mY1 = b.mY1 > box.mY1 ? b.mY1 : box.mY1;
    }
    return box;
}

bool GpgPathSupportInitialize() {
    if (gGpgPathSupportStarts++ != 0)
        return true;
    try {
        if (!GOLibraryStartup()) {
            // A failed start gives its count back, here and in the handler, so that the next call
            // tries again.
            --gGpgPathSupportStarts;
            return false;
        }
    } catch (...) {
        --gGpgPathSupportStarts;
        throw;
    }
    GOPathSupport::Install(new GpgPathSupportImp);
    return true;
}

void GpgPathSupportTerminate() {
    // A stop without a start is ignored, so the count cannot fall below zero and spoil a later
    // start.
    if (gGpgPathSupportStarts <= 0)
        return;
    if (--gGpgPathSupportStarts != 0)
        return;
    // The model may still run for other starters: its stroked paths keep a hook to ask.
    GOPathSupport::Install(new GOPathSupport);
    GOLibraryShutdown();
}
