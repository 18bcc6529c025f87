#include "visitors/bleed/GOVBleedContours.h"

#include "core/containers/GTable.h"
#include "core/memory/GAutoPtr.h"
#include "graphics/geometry/facade/GpgCompound.h"

#include <vector>

namespace {

int32_t ContourCount(const GpgCompound* compound) {
    return compound ? compound->GetSubpathCount() : 0;
}

// Boxes without a common inner point: their compounds cannot share any area.
bool BoxesApart(const GRectBase<double>& p, const GRectBase<double>& q) {
    return !(p.mX0 < q.mX1 && q.mX0 < p.mX1 && p.mY0 < q.mY1 && q.mY0 < p.mY1);
}

// Boxes with a common point, on their edges too: their compounds may touch and merge.
bool BoxesMeet(const GRectBase<double>& p, const GRectBase<double>& q) {
    return p.mX0 <= q.mX1 && q.mX0 <= p.mX1 && p.mY0 <= q.mY1 && q.mY0 <= p.mY1;
}

} // namespace

bool ContoursCross(const GTable<GpgCompound*>& compounds) {
    const int32_t n = compounds.GetCount();
    if (n == 0)
        return false;
    std::vector<GRectBase<double>> boxes;
    int32_t before = 0;
    for (int32_t i = 0; i < n; ++i) {
        boxes.push_back(compounds[i] ? compounds[i]->GetBounds() : GRectBase<double>());
        before += ContourCount(compounds[i]);
    }
    // Compounds whose boxes are apart by a gap share no point, so the union of all of them holds
    // the contours of the unions of each group of meeting boxes: each group is united on its
    // own, and a lone compound's self-union serves the count and the self-crossing test alike.
    std::vector<int32_t> group(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        group[size_t(i)] = i;
    auto root = [&group](int32_t i) {
        while (group[size_t(i)] != i)
            i = group[size_t(i)] = group[size_t(group[size_t(i)])];
        return i;
    };
    for (int32_t i = 0; i < n; ++i)
        for (int32_t k = i + 1; k < n; ++k)
            if (compounds[i] && compounds[k] && BoxesMeet(boxes[size_t(i)], boxes[size_t(k)]))
                group[size_t(root(k))] = root(i);
    std::vector<GTable<GpgCompound*>> members(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        if (compounds[i])
            members[size_t(root(i))].Append(compounds[i]);
    std::vector<int32_t> selfCount(static_cast<size_t>(n), -1);
    int32_t after = 0;
    for (int32_t i = 0; i < n; ++i) {
        const GTable<GpgCompound*>& list = members[size_t(i)];
        if (list.GetCount() == 1) {
            const GAutoPtr<GpgCompound> merged = GpgCompound::Unite(*list[0], *list[0]);
            selfCount[size_t(i)] = ContourCount(merged.Get());
            after += selfCount[size_t(i)];
        } else if (list.GetCount() > 1) {
            const GAutoPtr<GpgCompound> united = GpgCompound::Unite(list);
            after += ContourCount(united.Get());
        }
    }
    if (after != before)
        return true;
    // The counts also agree when two crossings cancel out (a figure-eight falls into two parts
    // while an overlapping pair merges into one): each compound and pair is looked at then, as
    // FindContourCrossings does, up to the first crossing.
    for (int32_t i = 0; i < n; ++i) {
        const GpgCompound* compound = compounds[i];
        if (compound == nullptr)
            continue;
        int32_t merged = selfCount[size_t(i)];
        if (merged < 0) {
            const GAutoPtr<GpgCompound> self = GpgCompound::Unite(*compound, *compound);
            merged = ContourCount(self.Get());
        }
        if (merged != ContourCount(compound))
            return true;
        for (int32_t k = i + 1; k < n; ++k) {
            if (compounds[k] == nullptr || BoxesApart(boxes[size_t(i)], boxes[size_t(k)]))
                continue;
            const GAutoPtr<GpgCompound> overlap = GpgCompound::Intersect(*compound, *compounds[k]);
            if (overlap.Get() && !overlap->IsEmpty())
                return true;
        }
    }
    return false;
}

void FindContourCrossings(const GTable<GpgCompound*>& compounds,
                          GTable<GRectBase<double>>& selfCrossings,
                          GTable<GRectBase<double>>& mutualCrossings) {
    selfCrossings.RemoveAll();
    mutualCrossings.RemoveAll();
    // Compounds whose boxes do not overlap cannot share any area: their pair is not tested.
    std::vector<GRectBase<double>> boxes;
    for (int32_t i = 0; i < compounds.GetCount(); ++i)
        boxes.push_back(compounds[i] ? compounds[i]->GetBounds() : GRectBase<double>());
    auto apart = [&boxes](int32_t a, int32_t b) {
        return BoxesApart(boxes[size_t(a)], boxes[size_t(b)]);
    };
    for (int32_t i = 0; i < compounds.GetCount(); ++i) {
        const GpgCompound* compound = compounds[i];
        if (compound == nullptr)
            continue;
        const GAutoPtr<GpgCompound> merged = GpgCompound::Unite(*compound, *compound);
        if (ContourCount(merged.Get()) != ContourCount(compound))
            selfCrossings.Append(compound->GetBounds());
        for (int32_t k = i + 1; k < compounds.GetCount(); ++k) {
            if (compounds[k] == nullptr || apart(i, k))
                continue;
            const GAutoPtr<GpgCompound> overlap = GpgCompound::Intersect(*compound, *compounds[k]);
            if (overlap.Get() && !overlap->IsEmpty())
                mutualCrossings.Append(overlap->GetBounds());
        }
    }
}
