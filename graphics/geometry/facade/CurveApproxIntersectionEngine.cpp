#include "graphics/geometry/facade/CurveApproxIntersectionEngine.h"

#include "graphics/geometry/facade/CurveApproxCurveStore.h"
#include "graphics/planarmap/GMChainSample.h"
#include "graphics/planarmap/GMRegionMeasures.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace CurveApprox {

using ADT::TDoublePoint;
using GeoMapper::TChainSample;

namespace {

uint32_t IntersectionTagId(int32_t tag) {
    uint32_t id = 0;
    std::memcpy(&id, &tag, sizeof id);
    return id;
}

int32_t IntersectionTagBits(uint32_t id) {
    int32_t tag = 0;
    std::memcpy(&tag, &id, sizeof tag);
    return tag;
}

bool IntersectionHasEntry(const TChainSample& r, int32_t i) {
    return r.Values && r.Sides && i >= 0 && i < r.Size;
}

} // namespace

TIntersectionEngine::TIntersectionEngine(std::shared_ptr<TCurveStore> store)
    : GeoMapper::TIntersectionEngine(4, 5), Store_(std::move(store)) {}

bool TIntersectionEngine::ProcessChainRef(TChainSample* list, const GeoMapper::TGridPoint* point,
                                          const GeoMapper::TExactPoint* exact) {
    if (!Store_->Tagging())
        return ProcessChain(list);
    if (list && ResolveAtSharedPoint(list))
        return true;
    // The map's vertex, in user units.
    if (!point && !exact)
        return false;
    TDoublePoint v;
    if (exact) {
        const GeoMapper::TPointRef ref(*exact);
        v = TDoublePoint{GeoMapper::ToDoubleX(ref), GeoMapper::ToDoubleY(ref)};
    } else {
        v = TDoublePoint{double(point->x), double(point->y)};
    }
    const double s = Store_->Scale();
    v = TDoublePoint{v.x / s, (Store_->Flip() ? -v.y : v.y) / s};
    // Kept within the box of every source line that meets here.
    for (TChainSample* r = list; r; r = r->Next) {
        if (!IntersectionHasEntry(*r, r->CurrentIndex))
            continue;
        const TTagReference t = Store_->ResolveTag(IntersectionTagId(r->Values[r->CurrentIndex]),
                                                   r->Sides[r->CurrentIndex]);
        if (t.Kind != TagLine)
            continue;
        const auto* line = static_cast<const TDoublePoint*>(t.Item);
        v.x = std::clamp(v.x, std::min(line[0].x, line[1].x), std::max(line[0].x, line[1].x));
        v.y = std::clamp(v.y, std::min(line[0].y, line[1].y), std::max(line[0].y, line[1].y));
    }
    const TStored<TDoublePoint> stored = Store_->AddPoint(v);
    for (TChainSample* r = list; r; r = r->Next)
        RecordSplit(*r, stored.Item, r->CurrentIndex, r->CurrentParam, false);
    return true;
}

bool TIntersectionEngine::ResolveAtSharedPoint(TChainSample* list) {
    const TDoublePoint* shared = nullptr;
    for (TChainSample* r = list; r; r = r->Next) {
        const double f = r->CurrentParam;
        if ((f != 0 && f != 1) || !IntersectionHasEntry(*r, r->CurrentIndex))
            return false;
        const TTagReference t = Store_->ResolveTag(IntersectionTagId(r->Values[r->CurrentIndex]),
                                                   r->Sides[r->CurrentIndex]);
        const TDoublePoint* p = Store_->SourceEnd(t, f == 0 ? 0 : 1);
        if (!p || (shared && (p->x != shared->x || p->y != shared->y)))
            return false;
        shared = p;
    }
    for (TChainSample* r = list; r; r = r->Next)
        RecordSplit(*r, shared, r->CurrentIndex, r->CurrentParam, true);
    return true;
}

void TIntersectionEngine::RecordSplit(TChainSample& record, const TDoublePoint* point,
                                      int32_t entry, double fraction, bool flag) {
    record.AnswerIndex = record.CurrentIndex;
    record.AnswerCount = 0;
    record.Keep = 1;
    if (!point || !IntersectionHasEntry(record, entry))
        return;
    const uint8_t direction = record.Sides[entry];
    TSplit split;
    TTagReference base = Store_->ResolveTag(IntersectionTagId(record.Values[entry]), direction);
    split.Flag = flag ? 1 : 0;
    // An edge whose continuation is already a split continues that split.
    if (entry == record.HighIndex && !record.NoPrevValue) {
        const uint32_t extra = IntersectionTagId(record.PrevValue);
        if (const TSplit* old = Store_->LookupSplit(extra)) {
            if (old->Base)
                base = *old->Base;
            if (direction) {
                split.Start = old->Start;
                split.StartParameter = old->StartParameter;
            } else {
                split.Start = old->End;
                split.StartParameter = old->End ? 1 - old->EndParameter : -1;
            }
            split.Flag = old->Flag && flag ? 1 : 0;
        }
    }
    split.Base = Store_->AddReference(base);
    split.End = point;
    split.EndParameter = fraction;
    const TStored<TSplit> added = split.Base ? Store_->AddSplit(split) : TStored<TSplit>();
    if (!added.Item)
        return;
    const int32_t c = record.CurrentIndex;
    if (c < entry && IntersectionHasEntry(record, c)) {
        // The entries from the current one up to the split's run ahead of it in one tag list.
        std::vector<TTagReference> references;
        for (int32_t i = c; i < entry; ++i)
            references.push_back(
                Store_->ResolveTag(IntersectionTagId(record.Values[i]), record.Sides[i]));
        TTagReference last;
        last.Kind = TagSplit;
        last.Direction = 1;
        last.Item = added.Item;
        references.push_back(last);
        const TTagReference* run =
            Store_->AddReferences(uint32_t(references.size()), references.data(), true);
        const TStored<TTagList> list =
            run ? Store_->AddTagList(run, uint32_t(references.size())) : TStored<TTagList>();
        if (list.Item) {
            record.AnswerCount = IntersectionTagBits(list.Id);
            record.AnswerIndex = c;
        }
        return;
    }
    record.AnswerCount = IntersectionTagBits(added.Id);
    record.AnswerIndex = entry;
}

} // namespace CurveApprox
