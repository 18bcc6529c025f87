#include "graphics/geometry/facade/CurveApproxIntersectionEngine.h"

#include "graphics/geometry/ADTSegmentIntersection.h"
#include "graphics/geometry/facade/CurveApproxCurveStore.h"
#include "graphics/planarmap/GMChainSample.h"
#include "graphics/planarmap/GMRegionMeasures.h"

#include <algorithm>
#include <cassert>
#include <cmath>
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

// The source an entry belongs to (a line's points or a cubic's header) and the interval of
// source parameters its segment covers; false for any other kind of tag.
bool IntersectionEntrySource(const TCurveStore& store, const TChainSample& r, int32_t i,
                             const void*& item, bool& isLine, uint32_t& steps, double& s0,
                             double& s1, uint32_t* stepOut = nullptr,
                             TTagReference* referenceOut = nullptr) {
    if (!IntersectionHasEntry(r, i) || i < r.LowIndex || i > r.HighIndex)
        return false;
    const TTagReference t = store.ResolveTag(IntersectionTagId(r.Values[i]), r.Sides[i]);
    if (referenceOut)
        *referenceOut = t;
    if (t.Kind == TagLine && t.Item) {
        item = t.Item;
        isLine = true;
        steps = 1;
        s0 = 0;
        s1 = 1;
        if (stepOut)
            *stepOut = 1;
        return true;
    }
    if (t.Kind == TagCurveStep && t.Item) {
        const auto* step = static_cast<const TCurveStep*>(t.Item);
        if (!step->Header || !step->Header->Points || step->Header->Steps == 0 || step->Step < 1 ||
            step->Step > step->Header->Steps)
            return false;
        item = step->Header;
        isLine = false;
        steps = step->Header->Steps;
        s0 = step->Step == 1 ? 0.0 : (step->Step - 1) / double(steps);
        s1 = step->Step == steps ? 1.0 : step->Step / double(steps);
        if (stepOut)
            *stepOut = step->Step;
        return true;
    }
    return false;
}

// One of the two source curves that cross at a vertex, with the records of its edges.
struct CrossingCurve {
    const void* Item = nullptr;
    bool IsLine = true;
    uint32_t Steps = 1;
    ADT::TBezierSegment Segment;
    // The map's estimate as a source parameter, its step and its fraction within the step.
    double Estimate = 0;
    int64_t Step = 1;
    double StepFraction = 0;
    // The source interval of the current entry that made it: the entry covers that step.
    double OwnLow = 0, OwnHigh = 1;
    // A crossing has at most four records (the vertex's edges), so they are held in place, each
    // with the source interval of its current entry and that entry's resolved tag.
    TChainSample* Records[4] = {};
    double RecordLow[4] = {}, RecordHigh[4] = {};
    TTagReference RecordReference[4];
    int32_t RecordCount = 0;
};

// The source parameters of step j (1 to n), the ends exactly 0 and 1.
void CrossingStepWindow(const CrossingCurve& c, int64_t j, double& low, double& high) {
    low = j <= 1 ? 0.0 : (j - 1) / double(c.Steps);
    high = j >= int64_t(c.Steps) ? 1.0 : j / double(c.Steps);
}

// Whether some record of the curve has an entry covering step j.
bool CrossingStepAvailable(const TCurveStore& store, const CrossingCurve& c, int64_t j) {
    if (j < 1 || j > int64_t(c.Steps))
        return false;
    double low, high;
    CrossingStepWindow(c, j, low, high);
    for (int32_t k = 0; k < c.RecordCount; ++k) {
        const TChainSample* r = c.Records[k];
        for (int32_t i = r->LowIndex; i <= r->HighIndex; ++i) {
            const void* item = nullptr;
            bool isLine = false;
            uint32_t steps = 0;
            double s0 = 0, s1 = 0;
            if (IntersectionEntrySource(store, *r, i, item, isLine, steps, s0, s1) &&
                item == c.Item && s0 == low && s1 == high)
                return true;
        }
    }
    return false;
}

bool sOwnStepsWitnessed = true;
bool sStepsFromEntries = true;
bool sSourcesReadOnce = true;
bool sOwnWindowsKept = true;

// CrossingStepAvailable, told without the search for the step whose window is that of the entry
// the curve was made from, which is itself the entry the search looks for.
bool CrossingStepHeld(const TCurveStore& store, const CrossingCurve& c, int64_t j) {
    if (sOwnStepsWitnessed && j >= 1 && j <= int64_t(c.Steps)) {
        double low, high;
        CrossingStepWindow(c, j, low, high);
        if (low == c.OwnLow && high == c.OwnHigh)
            return true;
    }
    return CrossingStepAvailable(store, c, j);
}

constexpr double kCrossingMargin = 0x1p-52;

bool CrossingInside(double t, double low, double high) {
    return (low == 0 || t >= low + kCrossingMargin) && (high == 1 || t <= high - kCrossingMargin);
}

bool sCurrentEntriesKept = true;

// The entry of record r (the current one first, then outwards) whose segment holds the source
// parameter t, and the fraction of t within it in the edge's own direction. The current entry
// belongs to `source` and covers [currentLow, currentHigh], as the pairing of the records found.
bool CrossingLocate(const TCurveStore& store, const TChainSample& r, const void* source, double t,
                    double currentLow, double currentHigh, int32_t& entry, double& fraction) {
    for (int32_t k = 0; k < r.Size; ++k) {
        for (int32_t sign = 1; sign >= -1; sign -= 2) {
            if (k == 0 && sign < 0)
                continue;
            const int32_t i = r.CurrentIndex + sign * k;
            const void* item = nullptr;
            bool isLine = false;
            uint32_t steps = 0;
            double s0 = 0, s1 = 0;
            if (k == 0 && sCurrentEntriesKept) {
                item = source;
                s0 = currentLow;
                s1 = currentHigh;
            } else if (!IntersectionEntrySource(store, r, i, item, isLine, steps, s0, s1)) {
                continue;
            }
            if (item != source || t < s0 || t > s1)
                continue;
            const double along = s1 > s0 ? (t - s0) / (s1 - s0) : 0.0;
            fraction = r.Sides[i] ? along : 1 - along;
            entry = i;
            return true;
        }
    }
    return false;
}

} // namespace

void TIntersectionEngine::SetOwnStepsWitnessed(bool on) {
    sOwnStepsWitnessed = on;
}

void TIntersectionEngine::SetCurrentEntriesKept(bool on) {
    sCurrentEntriesKept = on;
}

void TIntersectionEngine::SetStepsFromEntries(bool on) {
    sStepsFromEntries = on;
}

void TIntersectionEngine::SetSourcesReadOnce(bool on) {
    sSourcesReadOnce = on;
}

void TIntersectionEngine::SetOwnWindowsKept(bool on) {
    sOwnWindowsKept = on;
}

TIntersectionEngine::TIntersectionEngine(std::shared_ptr<TCurveStore> store)
    : GeoMapper::TIntersectionEngine(4, 5), Store_(std::move(store)) {}

bool TIntersectionEngine::ReadsSegments() const {
    return false;
}

bool TIntersectionEngine::ProcessChainRef(TChainSample* list, const GeoMapper::TGridPoint* point,
                                          const GeoMapper::TExactPoint* exact) {
    if (!Store_->Tagging())
        return ProcessChain(list);
    if (list && ResolveAtSharedPoint(list))
        return true;
    if (list && ResolveAtCrossing(list))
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

bool TIntersectionEngine::ResolveAtCrossing(TChainSample* list) {
    int32_t count = 0;
    for (TChainSample* r = list; r; r = r->Next)
        ++count;
    if (count < 2 || count > 4)
        return false;
    // The records, paired by the source curve of their current entries: exactly two curves.
    CrossingCurve curves[2];
    int32_t found = 0;
    for (TChainSample* r = list; r; r = r->Next) {
        const void* item = nullptr;
        bool isLine = false;
        uint32_t steps = 0, step = 0;
        double s0 = 0, s1 = 0;
        TTagReference reference;
        if (!IntersectionEntrySource(*Store_, *r, r->CurrentIndex, item, isLine, steps, s0, s1,
                                     &step, &reference))
            return false;
        int32_t k = 0;
        while (k < found && curves[k].Item != item)
            ++k;
        if (k == found) {
            if (found == 2)
                return false;
            CrossingCurve& c = curves[found++];
            c.Item = item;
            c.IsLine = isLine;
            c.Steps = steps;
            const double f = r->CurrentParam;
            c.Estimate = r->Sides[r->CurrentIndex] ? s0 * (1 - f) + s1 * f : s1 * (1 - f) + s0 * f;
            // The entry's step is the one its interval was made from: s1 is step / steps (or 1
            // for the last), within a rounding of it, so the rounding back gives it again.
            c.Step = isLine
                         ? 1
                         : (sStepsFromEntries ? int64_t(step) : int64_t(std::llround(s1 * steps)));
            assert(isLine || c.Step == int64_t(std::llround(s1 * steps)));
            c.StepFraction = s1 > s0 ? (c.Estimate - s0) / (s1 - s0) : 0.0;
            c.OwnLow = s0;
            c.OwnHigh = s1;
            c.Segment.Tolerance = Store_->SubCurveTolerance();
            if (isLine) {
                const auto* line = static_cast<const TDoublePoint*>(item);
                c.Segment.Degree = 1;
                c.Segment.ControlPoints[0] = line[0];
                c.Segment.ControlPoints[1] = line[1];
            } else {
                const auto* header = static_cast<const TCurveHeader*>(item);
                c.Segment.Degree = 3;
                for (int32_t i = 0; i < 4; ++i)
                    c.Segment.ControlPoints[i] = header->Points[i];
            }
        }
        CrossingCurve& held = curves[k];
        held.RecordLow[held.RecordCount] = s0;
        held.RecordHigh[held.RecordCount] = s1;
        held.RecordReference[held.RecordCount] = reference;
        held.Records[held.RecordCount++] = r;
    }
    if (found != 2)
        return false;
    // Curves with a point not finite have no crossing: the numerics find none for them either
    // (IntersectBezierSegments tests every point), so that test is left to them.
    if (!sSourcesReadOnce) {
        for (const CrossingCurve& c : curves)
            for (int32_t i = 0; i <= c.Segment.Degree; ++i)
                if (!std::isfinite(c.Segment.ControlPoints[i].x) ||
                    !std::isfinite(c.Segment.ControlPoints[i].y))
                    return false;
    }

    // The engine's own lists, emptied: their room is kept from one crossing to the next.
    ADT::TIntersections& hits = Hits_;
    hits.ParametersA.clear();
    hits.ParametersB.clear();
    hits.Points.clear();
    const int32_t hitCount =
        ADT::IntersectBezierSegments(curves[0].Segment, curves[1].Segment, hits);
    if (hitCount == 0 || hits.Points.empty())
        return false;

    // The leading curve is the one whose estimate lies nearer to an end of its step.
    const auto endDistance = [](double f) { return std::min(f, 1 - f); };
    const int32_t lead =
        endDistance(curves[0].StepFraction) < endDistance(curves[1].StepFraction) ? 0 : 1;
    const CrossingCurve& leader = curves[lead];
    const CrossingCurve& other = curves[1 - lead];
    const int64_t d = leader.StepFraction < 0.5 ? -1 : 1;
    const int64_t e = other.StepFraction < 0.5 ? -1 : 1;
    // The steps tried, in this order: multiples of d for the leader, of e for the other curve.
    static constexpr int8_t kShifts[25][2] = {
        {0, 0},  {1, 0},  {0, 1},  {1, 1},  {0, -1},  {1, -1},  {-1, 0},  {-1, 1}, {-1, -1},
        {2, 0},  {2, 1},  {2, -1}, {0, 2},  {1, 2},   {2, 2},   {0, -2},  {1, -2}, {2, -2},
        {-2, 0}, {-2, 1}, {-1, 2}, {-2, 2}, {-2, -1}, {-1, -2}, {-2, -2},
    };
    const double tolerance = Store_->SubCurveTolerance();
    bool resolved = false;
    TDoublePoint point;
    double parameters[2] = {0, 0};
    for (const auto& shift : kShifts) {
        const int64_t jl = leader.Step + shift[0] * d, jo = other.Step + shift[1] * e;
        double windows[2][2];
        if (shift[0] == 0 && shift[1] == 0 && sOwnStepsWitnessed && sOwnWindowsKept) {
            // Both curves' own steps, first: each is held (its entry covers it), and its window
            // is its entry's interval, which IntersectionEntrySource made with the same quotients
            // as CrossingStepWindow.
            windows[lead][0] = leader.OwnLow;
            windows[lead][1] = leader.OwnHigh;
            windows[1 - lead][0] = other.OwnLow;
            windows[1 - lead][1] = other.OwnHigh;
            assert(CrossingStepHeld(*Store_, leader, jl) && CrossingStepHeld(*Store_, other, jo));
        } else {
            if (!CrossingStepHeld(*Store_, leader, jl) || !CrossingStepHeld(*Store_, other, jo))
                continue;
            CrossingStepWindow(leader, jl, windows[lead][0], windows[lead][1]);
            CrossingStepWindow(other, jo, windows[1 - lead][0], windows[1 - lead][1]);
        }
        if (hitCount < 0) {
            // A shared stretch: only one run against the other, with both estimates on it and
            // their points together, gives a crossing (the midpoint of the two).
            if (hits.ParametersA.size() < 2)
                break;
            const double a0 = hits.ParametersA[0], a1 = hits.ParametersA[1];
            const double b0 = hits.ParametersB[0], b1 = hits.ParametersB[1];
            if ((a1 - a0) * (b1 - b0) > 0)
                continue;
            const double ta = curves[0].Estimate, tb = curves[1].Estimate;
            if (ta < std::min(a0, a1) || ta > std::max(a0, a1) || tb < std::min(b0, b1) ||
                tb > std::max(b0, b1) || !CrossingInside(ta, windows[0][0], windows[0][1]) ||
                !CrossingInside(tb, windows[1][0], windows[1][1]))
                continue;
            const TDoublePoint pa = curves[0].Segment.Evaluate(ta);
            const TDoublePoint pb = curves[1].Segment.Evaluate(tb);
            if (std::hypot(pa.x - pb.x, pa.y - pb.y) > tolerance)
                continue;
            point = TDoublePoint{(pa.x + pb.x) / 2, (pa.y + pb.y) / 2};
            parameters[0] = ta;
            parameters[1] = tb;
            resolved = true;
            break;
        }
        size_t best = hits.Points.size();
        double bestDistance = 0;
        for (size_t k = 0;
             k < hits.Points.size() && k < hits.ParametersA.size() && k < hits.ParametersB.size();
             ++k) {
            const double ta = hits.ParametersA[k], tb = hits.ParametersB[k];
            if (!CrossingInside(ta, windows[0][0], windows[0][1]) ||
                !CrossingInside(tb, windows[1][0], windows[1][1]))
                continue;
            const double distance =
                std::fabs(ta - curves[0].Estimate) + std::fabs(tb - curves[1].Estimate);
            if (best == hits.Points.size() || distance < bestDistance) {
                best = k;
                bestDistance = distance;
            }
        }
        if (best == hits.Points.size())
            continue;
        const double ta = hits.ParametersA[best], tb = hits.ParametersB[best];
        // A crossing held right at a window's inner edge is no trustworthy exact answer.
        for (int32_t c = 0; c < 2; ++c) {
            const double t = c == 0 ? ta : tb;
            if ((windows[c][0] > 0 && t == windows[c][0] + kCrossingMargin) ||
                (windows[c][1] < 1 && t == windows[c][1] - kCrossingMargin))
                return false;
        }
        point = hits.Points[best];
        parameters[0] = ta;
        parameters[1] = tb;
        resolved = true;
        break;
    }
    if (!resolved || !std::isfinite(point.x) || !std::isfinite(point.y))
        return false;

    // Every record must find the crossing along its own entries.
    struct Located {
        TChainSample* Record;
        int32_t Entry;
        double Fraction;
        const TTagReference* Current;
    };
    Located located[4];
    int32_t locatedCount = 0;
    for (int32_t c = 0; c < 2; ++c) {
        for (int32_t k = 0; k < curves[c].RecordCount; ++k) {
            TChainSample* r = curves[c].Records[k];
            Located& l = located[locatedCount++];
            l = Located{r, 0, 0, sSourcesReadOnce ? &curves[c].RecordReference[k] : nullptr};
            if (!CrossingLocate(*Store_, *r, curves[c].Item, parameters[c], curves[c].RecordLow[k],
                                curves[c].RecordHigh[k], l.Entry, l.Fraction))
                return false;
        }
    }
    const TStored<TDoublePoint> stored = Store_->AddPoint(point);
    for (int32_t k = 0; k < locatedCount; ++k)
        RecordSplit(*located[k].Record, stored.Item, located[k].Entry, located[k].Fraction, true,
                    located[k].Current);
    return true;
}

void TIntersectionEngine::RecordSplit(TChainSample& record, const TDoublePoint* point,
                                      int32_t entry, double fraction, bool flag,
                                      const TTagReference* current) {
    record.AnswerIndex = record.CurrentIndex;
    record.AnswerCount = 0;
    record.Keep = 1;
    if (!point || !IntersectionHasEntry(record, entry))
        return;
    const uint8_t direction = record.Sides[entry];
    TSplit split;
    // The store resolves a tag the same way every time, so the current entry's resolution kept
    // from the pairing is the one asking again would give.
    TTagReference base =
        current && entry == record.CurrentIndex
            ? *current
            : Store_->ResolveTag(IntersectionTagId(record.Values[entry]), direction);
    split.Flag = flag ? 1 : 0;
    // An edge already cut at its other end continues that cut. The map hands the earlier answer
    // with the window's innermost entry (the segment at the far end of the edge), and it was
    // made walking towards that far end: its split usually runs against this record, so the new
    // piece starts where the old one ended.
    if (entry == record.LowIndex && !record.NoPrevValue) {
        const uint32_t extra = IntersectionTagId(record.PrevValue);
        const TSplit* old = Store_->LookupSplit(extra);
        if (old && old->Base && old->Base->Kind == base.Kind && old->Base->Item == base.Item) {
            if (old->Base->Direction == direction) {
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
