/*
 * Finds strips of filled squares among collected paths. FindPatchGroups filters the paths, lets
 * PatchGroupList merge neighbours into groups, then discards groups by their path count. The
 * filter measures squares through each entry's matrix, while grouping compares the boxes in the
 * paths' own coordinates; that works because groups join only under nearly equal matrices.
 */
#include "visitors/fontsimages/GOVPatchGroups.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GOPathSegments.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"

#include <limits>

namespace {

// How far apart two groups may be and still touch.
constexpr double kPatchTouchDistance = 2.0;

// A single rectangle, or a move, exactly three lines and a close, with nothing after.
bool PatchGroupsIsBoxOutline(const GOPathSegments& segments) {
    GOPathSegmentReader reader(segments);
    uint8_t opcodes[6];
    int32_t count = 0;
    while (reader.Next()) {
        // A sixth segment ends the scan, so at most five opcodes are stored and longer outlines
        // are refused.
        if (count == 5)
            return false;
        opcodes[count++] = reader.GetOpcode();
    }
    using R = GOPathSegmentReader;
    if (count == 1)
        return opcodes[0] == R::kRect;
    return count == 5 && opcodes[0] == R::kMoveTo && opcodes[1] == R::kLineTo &&
           opcodes[2] == R::kLineTo && opcodes[3] == R::kLineTo && opcodes[4] == R::kClosePath;
}

bool PatchGroupsIsEmptyBox(const GRectBase<double>& box) {
    return box.mX0 == 0 && box.mY0 == 0 && box.mX1 == 0 && box.mY1 == 0;
}

bool PatchGroupsJoin(const GOVPatchGroup& n, const GOVPatchGroup& g) {
    if (!n.matrix.IsNearlyEqual(g.matrix))
        return false;
    // One pair of edges must agree exactly; the touch distance below eases only the position test.
    const bool sameX = n.box.mX0 == g.box.mX0 && n.box.mX1 == g.box.mX1;
    const bool sameY = n.box.mY0 == g.box.mY0 && n.box.mY1 == g.box.mY1;
    if (!sameX && !sameY)
        return false;
    // With equal y-ranges, x-ranges 0 to 10 and 12 to 22 still join, since 12 <= 10 + 2; a second
    // box starting at 12.5 would not.
    return n.box.mX0 <= g.box.mX1 + kPatchTouchDistance &&
           n.box.mX1 >= g.box.mX0 - kPatchTouchDistance &&
           n.box.mY0 <= g.box.mY1 + kPatchTouchDistance &&
           n.box.mY1 >= g.box.mY0 - kPatchTouchDistance;
}

// The path sets are united, so a path present in both groups counts once when FindPatchGroups
// checks the size. The matrix of n stands for both, as they were found nearly equal.
GOVPatchGroup PatchGroupsCombine(const GOVPatchGroup& n, const GOVPatchGroup& g) {
    GOVPatchGroup combined;
    combined.matrix = n.matrix;
    combined.paths = n.paths;
    for (int32_t slot = 0; slot < g.paths.SlotCount(); ++slot)
        if (g.paths.IsUsed(slot))
            combined.paths.Add(g.paths.KeyAt(slot));
    // An all-zero box means "no box yet". Uniting with it would stretch the result to the origin,
    // so the other group's box is taken alone.
    if (PatchGroupsIsEmptyBox(n.box)) {
        combined.box = g.box;
    } else {
        combined.box = n.box;
        if (!PatchGroupsIsEmptyBox(g.box))
            combined.box.Unite(g.box);
    }
    return combined;
}

} // namespace

void CollectSquarePatches(const GTable<GOVCollectedPath>& paths, double minSide, double maxSide,
                          GTable<GOVCollectedPath>& out) {
    for (int32_t i = 0; i < paths.GetCount(); ++i) {
        GOPath* path = paths[i].path;
        if (!path || !path->IsFilled() || path->IsStroked())
            continue;
        GRectBase<double> box;
        path->GetBBox(box, 0);
        box.Transform(paths[i].matrix);
        // An unbounded box gets infinite sides, so any finite maxSide turns it away.
        const double width =
            box.IsInfinite() ? std::numeric_limits<double>::infinity() : box.Width();
        const double height =
            box.IsInfinite() ? std::numeric_limits<double>::infinity() : box.Height();
        if (!GComparisonTolerance::IsNearlyEqual(width, height) || width > maxSide ||
            width < minSide)
            continue;
        if (path->GetSubPathCount() != 1)
            continue;
        const GOSubPath* subPath = path->GetSubPath(0);
        if (!subPath || !PatchGroupsIsBoxOutline(subPath->GetSegments()))
            continue;
        out.Append(paths[i]);
    }
}

void PatchGroupList::AddPatches(const GTable<GOVCollectedPath>& candidates) {
    for (int32_t i = 0; i < candidates.GetCount(); ++i) {
        GOVPatchGroup group;
        group.matrix = candidates[i].matrix;
        group.paths.Add(candidates[i].path);
        // The box stays untransformed, so the 2-unit touch distance is in path coordinates. The
        // path is used without a null test: candidates must carry one, as those from
        // CollectSquarePatches do.
        candidates[i].path->GetBBox(group.box, 0);
        Merge(group);
    }
}

void PatchGroupList::Merge(const GOVPatchGroup& group) {
    GTable<GOVPatchGroup> combined;
    // Walking backwards keeps the remaining indices valid when an entry is removed.
    for (int32_t i = mGroups.GetCount() - 1; i >= 0; --i) {
        if (!PatchGroupsJoin(group, mGroups[i]))
            continue;
        combined.Append(PatchGroupsCombine(group, mGroups[i]));
        RemoveAt(i);
    }
    if (combined.GetCount() == 0) {
        mGroups.Append(group);
        return;
    }
    // A combination can join groups that the single square did not, so each goes through Merge
    // again. With 0 to 10 and 20 to 30 in a row, adding 10 to 20 yields 10 to 30 and 0 to 20; the
    // first is appended, and the second then joins it as 0 to 30. A square at the corner of a row
    // and a column can end up in both groups.
    for (int32_t i = 0; i < combined.GetCount(); ++i)
        Merge(combined[i]);
}

void PatchGroupList::RemoveAt(int32_t index) {
    if (index >= 0 && index < mGroups.GetCount())
        mGroups.RemoveAt(index);
}

void FindPatchGroups(const GTable<GOVCollectedPath>& paths, double minSide, double maxSide,
                     int32_t minCount, int32_t maxCount, PatchGroupList& groups) {
    GTable<GOVCollectedPath> candidates;
    CollectSquarePatches(paths, minSide, maxSide, candidates);
    groups.AddPatches(candidates);
    // Groups that were in the list before the call are filtered too.
    for (int32_t i = groups.GetCount() - 1; i >= 0; --i) {
        const int32_t count = groups[i].paths.Count();
        if (count > maxCount || count < minCount)
            groups.RemoveAt(i);
    }
}
