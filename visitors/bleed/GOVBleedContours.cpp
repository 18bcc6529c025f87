#include "visitors/bleed/GOVBleedContours.h"

#include "core/containers/GTable.h"
#include "core/memory/GAutoPtr.h"
#include "graphics/geometry/facade/GpgCompound.h"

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
    for (int32_t i = 0; i < compounds.GetCount(); ++i) {
        const GpgCompound* compound = compounds[i];
        if (compound == nullptr)
            continue;
        const GAutoPtr<GpgCompound> merged = GpgCompound::Unite(*compound, *compound);
        if (ContourCount(merged.Get()) != ContourCount(compound))
            selfCrossings.Append(compound->GetBounds());
        for (int32_t k = i + 1; k < compounds.GetCount(); ++k) {
            if (compounds[k] == nullptr)
                continue;
            const GAutoPtr<GpgCompound> overlap = GpgCompound::Intersect(*compound, *compounds[k]);
            if (overlap.Get() && !overlap->IsEmpty())
                mutualCrossings.Append(overlap->GetBounds());
        }
    }
}
