#include "visitors/bleed/GOVBleedContours.h"

#include "core/containers/GTable.h"
#include "core/memory/GAutoPtr.h"
#include "graphics/geometry/facade/GpgCompound.h"

#include <vector>

namespace {

int32_t ContourCount(const GpgCompound* compound) {
    return compound ? compound->GetSubpathCount() : 0;
}

} // namespace

bool ContoursCross(const GTable<GpgCompound*>& compounds) {
    if (compounds.GetCount() == 0)
        return false;
    int32_t before = 0;
    for (int32_t i = 0; i < compounds.GetCount(); ++i)
        before += ContourCount(compounds[i]);
    // A list of one is united with itself: the union of a lone compound is the compound as it
    // is, crossings and all.
    const GAutoPtr<GpgCompound> united = compounds.GetCount() == 1 && compounds[0]
                                             ? GpgCompound::Unite(*compounds[0], *compounds[0])
                                             : GpgCompound::Unite(compounds);
    if (ContourCount(united.Get()) != before)
        return true;
    // The counts also agree when two crossings cancel out (a figure-eight falls into two parts
    // while an overlapping pair merges into one): each compound and pair is looked at then.
    GTable<GRectBase<double>> self;
    GTable<GRectBase<double>> mutual;
    FindContourCrossings(compounds, self, mutual);
    return self.GetCount() > 0 || mutual.GetCount() > 0;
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
        const GRectBase<double>& p = boxes[size_t(a)];
        const GRectBase<double>& q = boxes[size_t(b)];
        return !(p.mX0 < q.mX1 && q.mX0 < p.mX1 && p.mY0 < q.mY1 && q.mY0 < p.mY1);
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
