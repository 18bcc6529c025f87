/*
 * Computes the matrix for viewing a page and the area that a set of content objects can visibly
 * cover. For the area, both public overloads pass their objects one at a time to a shared helper,
 * which cuts each element's box to its clip and widens a running union. A separate flag records
 * whether the union has begun, since the zero rectangle also stands for no result.
 */
#include "model/content/GOPageGeometry.h"

#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/resources/GOClipTree.h"

#include <algorithm>
#include <cmath>

namespace {

// Compares within a tolerance, for clip boxes that come out of computation; the exact test below
// is for the finished element box.
bool VisibleBoundsNearlyZero(const GRectBase<double>& r) {
    return GComparisonTolerance::IsNearlyEqual(r.mX0, 0) &&
           GComparisonTolerance::IsNearlyEqual(r.mY0, 0) &&
           GComparisonTolerance::IsNearlyEqual(r.mX1, 0) &&
           GComparisonTolerance::IsNearlyEqual(r.mY1, 0);
}

bool VisibleBoundsZero(const GRectBase<double>& r) {
    return r.mX0 == 0 && r.mY0 == 0 && r.mX1 == 0 && r.mY1 == 0;
}

// Unbounded edges, and the values no box should have, leave a box out of the union.
bool VisibleBoundsFinite(const GRectBase<double>& r) {
    // NaN fails this test as well as infinity, so neither can reach the min and max of the union.
    return std::isfinite(r.mX0) && std::isfinite(r.mY0) && std::isfinite(r.mX1) &&
           std::isfinite(r.mY1);
}

// The element's box cut to its clip; the all-zero box when the clip leaves nothing of it.
GRectBase<double> VisibleBoxOf(GOElement& element) {
    GRectBase<double> box;
    element.GetBBox(box, 0);
    GOClippingObject* clip = element.GetClipState();
    if (clip == nullptr)
        return box;
    GRectBase<double> clipBox;
    clip->GetBBox(clipBox, 0);
    // A group whose members meet nowhere answers nothing: its tree's outer bound stands in.
    if (VisibleBoundsNearlyZero(clipBox))
        clipBox = GetClipTreeBBox(clip, 0);
    // With no usable bound from the clip or its tree, the element's box is returned uncut.
    if (VisibleBoundsNearlyZero(clipBox))
        return box;
    box.mX0 = std::max(box.mX0, clipBox.mX0);
    box.mY0 = std::max(box.mY0, clipBox.mY0);
    box.mX1 = std::min(box.mX1, clipBox.mX1);
    box.mY1 = std::min(box.mY1, clipBox.mY1);
    // Only crossed edges mean nothing is left: x from 0 to 50 cut by 60 to 80 gives 60 to 50, so
    // the zero box is returned. Edges that merely touch give a box of zero width, which is kept.
    if (box.mX0 > box.mX1 || box.mY0 > box.mY1)
        return GRectBase<double>();
    return box;
}

void AddVisibleBounds(GOContentObject* object, GRectBase<double>& bounds, bool& any) {
    if (object == nullptr || !object->GetKindSet().Intersects(GOObjectKindSet(GOElement::kKind)))
        return;
    GOElement* element = dynamic_cast<GOElement*>(object);
    if (element == nullptr)
        return;
    const GRectBase<double> box = VisibleBoxOf(*element);
    // A zero box let through here would stretch the union to the origin.
    if (VisibleBoundsZero(box) || !VisibleBoundsFinite(box))
        return;
    // The first box replaces the bounds instead of joining them, as the initial rectangle would
    // otherwise pull the origin in.
    if (!any) {
        bounds = box;
        any = true;
        return;
    }
    bounds.mX0 = std::min(bounds.mX0, box.mX0);
    bounds.mY0 = std::min(bounds.mY0, box.mY0);
    bounds.mX1 = std::max(bounds.mX1, box.mX1);
    bounds.mY1 = std::max(bounds.mY1, box.mY1);
}

} // namespace

GMatrix GetPageViewMatrix(const GOPage& page) {
    return GetPageViewMatrix(page, page.GetRotate(), page.GetUserUnit());
}

GMatrix GetPageViewMatrix(const GOPage& page, int32_t rotation, double scale) {
    GMatrix matrix;
    // Reduced first, so that every quarter turn, 450 as much as 90, is exact.
    const int32_t turn = rotation % 360;
    if (turn != 0) {
        matrix = GMatrix(GMatrix::kRotation, -static_cast<double>(turn));
        const GRectBase<double> media = page.GetBox(GOPage::kMediaBox, false, 0);
        GRectBase<double> turned = media;
        turned.Transform(matrix);
        // Turning about the origin moves the page away from its place. A media box of 0 0 612 792
        // turned clockwise by 90 degrees spans 0 to 792 across and -612 to 0 up, so mF grows by
        // 612.
        matrix.mE += media.mX0 - turned.mX0;
        matrix.mF += media.mY0 - turned.mY0;
    }
    // Scaling comes after the shift and includes mE and mF, so the page's corner scales too: at
    // scale 2 a corner at (10, 20) lands on (20, 40).
    if (scale != 1) {
        matrix.mA *= scale;
        matrix.mB *= scale;
        matrix.mC *= scale;
        matrix.mD *= scale;
        matrix.mE *= scale;
        matrix.mF *= scale;
    }
    return matrix;
}

GRectBase<double> GetVisibleBounds(const GTable<GOContentObject*>& objects) {
    GRectBase<double> bounds;
    bool any = false;
    for (int32_t i = 0; i < objects.GetCount(); ++i)
        AddVisibleBounds(objects[i], bounds, any);
    return bounds;
}

GRectBase<double> GetVisibleBounds(const GOContent& content) {
    GRectBase<double> bounds;
    bool any = false;
    for (int32_t i = 0; i < content.GetCount(); ++i)
        AddVisibleBounds(content.GetAt(i), bounds, any);
    return bounds;
}
