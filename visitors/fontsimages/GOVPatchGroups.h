#pragma once

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "visitors/document/GOVCollectPaths.h"

#include <cstdint>

class GOPath;

// Squares of one colour bar: filled, unstroked square paths under one content matrix whose
// boxes line up (the same x-range or the same y-range) and touch within 2 units.
struct GOVPatchGroup {
    GMatrix matrix;
    GSet<GOPath*> paths;
    // All four 0: empty.
    GRectBase<double> box;
};

class PatchGroupList {
public:
    // Each candidate as a group of its own, merged into the list in order.
    void AddPatches(const GTable<GOVCollectedPath>& candidates);
    // Merges the group into the list: every group that joins it is taken out and combined with
    // it, and each combination merged again, until no two groups of the list join; a group
    // nothing joins is appended.
    void Merge(const GOVPatchGroup& group);
    void RemoveAt(int32_t index);

    int32_t GetCount() const { return mGroups.GetCount(); }
    const GOVPatchGroup& operator[](int32_t index) const { return mGroups[index]; }

private:
    GTable<GOVPatchGroup> mGroups;
};

// The paths that can be patches: filled and not stroked, one sub-path that is a single rectangle
// or a move, three lines and a close, whose box through the entry's matrix is a square with a
// side from minSide to maxSide (an unbounded box counts as infinitely large).
void CollectSquarePatches(const GTable<GOVCollectedPath>& paths, double minSide, double maxSide,
                          GTable<GOVCollectedPath>& out);
// The colour bar's patch groups among the paths: the square patches grouped, then every group of
// fewer than minCount or more than maxCount paths dropped.
void FindPatchGroups(const GTable<GOVCollectedPath>& paths, double minSide, double maxSide,
                     int32_t minCount, int32_t maxCount, PatchGroupList& groups);
