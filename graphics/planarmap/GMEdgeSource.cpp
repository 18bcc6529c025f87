#include "graphics/planarmap/GMEdgeSource.h"

#include "graphics/planarmap/GMChainSample.h"
#include "graphics/planarmap/GMEdge.h"
#include "graphics/planarmap/GMInputChainData.h"

#include "graphics/geometry/GMSweepPoint.h"

#include <algorithm>
#include <cstdlib>

namespace GeoMapper {

TSourceValue InputValue(const TEdge& edge, int32_t k, bool walking) {
    const Input::TChain* chain = edge.Chain;
    if (!chain)
        return {};
    int64_t index = edge.NoRun() ? int64_t(edge.First) - k - 1 : int64_t(edge.First) + k - 1;
    bool flag = walking;
    // Each crossing consumes at least one segment, so the walk ends within |index| + 1 chains
    // even on a ring.
    for (;;) {
        const int64_t segments = int64_t(chain->Count) - 1;
        if (segments <= 0)
            return {};
        if (index >= 0 && index < segments)
            break;
        const bool up = index >= segments;
        const int64_t beyond = up ? index - segments : -index - 1;
        // Consecutive chains share their end point: leaving upwards in stored order follows the
        // contour for a chain stored as given, and goes back along it for a reversed one.
        const Input::TChain* next =
            up == chain->Forward() ? chain->NextInContour : chain->PrevInContour;
        if (!next)
            return {};
        const int64_t nextSegments = int64_t(next->Count) - 1;
        const bool sameDirection = next->Forward() == chain->Forward();
        if (up)
            index = sameDirection ? beyond : nextSegments - 1 - beyond;
        else
            index = sameDirection ? nextSegments - 1 - beyond : beyond;
        if (!sameDirection)
            flag = !flag;
        chain = next;
    }
    if (!chain->Values)
        return {};
    if (chain->Forward() != chain->HasValueFlag())
        flag = !flag;
    if (edge.NoRun())
        flag = !flag;
    return {chain->Values[index], uint8_t(flag ? 1 : 0)};
}

namespace {

bool sOffChainValuesWalkedAlone = true;

// InputValue's flag for a position on the edge's own chain.
bool OwnChainFlag(const TEdge& edge, bool walking) {
    bool flag = walking;
    if (edge.Chain->Forward() != edge.Chain->HasValueFlag())
        flag = !flag;
    if (edge.NoRun())
        flag = !flag;
    return flag;
}

} // namespace

void SetOffChainValuesWalkedAlone(bool on) {
    sOffChainValuesWalkedAlone = on;
}

void InputValues(const TEdge& edge, int32_t k, int32_t step, int32_t count, bool walking,
                 int32_t* values, uint8_t* flags) {
    const Input::TChain* chain = edge.Chain;
    if (chain && count > 0) {
        // InputValue's index of each position, without a crossing into another chain.
        const int64_t segments = int64_t(chain->Count) - 1;
        const int64_t along = edge.NoRun() ? -int64_t(step) : int64_t(step);
        const int64_t first =
            edge.NoRun() ? int64_t(edge.First) - k - 1 : int64_t(edge.First) + k - 1;
        const int64_t last = first + along * (count - 1);
        if (segments > 0 && std::min(first, last) >= 0 && std::max(first, last) < segments) {
            if (!chain->Values) {
                for (int32_t i = 0; i < count; ++i) {
                    values[i] = TSourceValue().Value;
                    flags[i] = TSourceValue().Flag;
                }
                return;
            }
            const uint8_t flag = OwnChainFlag(edge, walking) ? 1 : 0;
            for (int32_t i = 0; i < count; ++i) {
                values[i] = chain->Values[first + along * i];
                flags[i] = flag;
            }
            return;
        }
        if (segments > 0 && sOffChainValuesWalkedAlone) {
            // The positions on the chain as InputValue reads them there; only the others walk
            // the contour into the chains beyond.
            const uint8_t flag = OwnChainFlag(edge, walking) ? 1 : 0;
            for (int32_t i = 0; i < count; ++i) {
                const int64_t index = first + along * i;
                TSourceValue v;
                if (index < 0 || index >= segments)
                    v = InputValue(edge, k + step * i, walking);
                else if (chain->Values)
                    v = {chain->Values[index], flag};
                values[i] = v.Value;
                flags[i] = v.Flag;
            }
            return;
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        const TSourceValue v = InputValue(edge, k + step * i, walking);
        values[i] = v.Value;
        flags[i] = v.Flag;
    }
}

const TGridPoint* InputPoint(const TEdge& edge, int32_t k) {
    const Input::TChain* chain = edge.Chain;
    if (!chain)
        return nullptr;
    int64_t index = edge.NoRun() ? int64_t(edge.First) - k : int64_t(edge.First) + k - 1;
    for (;;) {
        const int64_t last = int64_t(chain->Count) - 1;
        if (last <= 0)
            return nullptr;
        if (index >= 0 && index <= last)
            return chain->Points + index;
        const bool up = index > last;
        const int64_t beyond = up ? index - last : -index;
        const Input::TChain* next =
            up == chain->Forward() ? chain->NextInContour : chain->PrevInContour;
        if (!next)
            return nullptr;
        const int64_t nextLast = int64_t(next->Count) - 1;
        const bool sameDirection = next->Forward() == chain->Forward();
        if (up)
            index = sameDirection ? beyond : nextLast - beyond;
        else
            index = sameDirection ? nextLast - beyond : beyond;
        chain = next;
    }
}

namespace {

// The vertex at one end of an edge (atEnd: its last point) when it is not a point of the run.
bool IsSeparateEnd(const TEdge& e, bool atEnd) {
    const int32_t n = e.RunLength();
    if (n == 0)
        return true;
    const int32_t k = atEnd ? e.LastIndex() : e.FirstIndex();
    if (k >= 1 && k <= n)
        return false;
    TPointRef vertex;
    if (!e.PointRefAt(k, vertex))
        return false;
    return CompareSweepOrder(vertex, TPointRef(*e.RunPoint(atEnd ? n : 1))) != 0;
}

void MarkAbsorbed(TEdge& e) {
    e.StartValueIndex = TEdge::kNoEndValue;
    e.EndValueIndex = TEdge::kNoStartValue;
}

// The only other edge at the vertex where a walk in direction m (1: towards the start) leaves u,
// with the side bit that tells which of its ends is there (1: its end); null unless exactly two
// edges meet there.
TEdge* TwoEdgeNeighbour(const TEdge& u, int m, int& bit) {
    const TEdgeSide& out = u.Sides[m == 1 ? 0 : 1];
    const TEdgeSide& in = u.Sides[m == 1 ? 1 : 0];
    if (!out.Next || out.Next != in.Prev || out.Next == &u || out.NextSide() == in.PrevSide())
        return nullptr;
    bit = in.PrevSide();
    return out.Next;
}

bool EndPoint(const TEdge& e, bool atEnd, TPointRef& out) {
    return e.PointRefAt(atEnd ? e.LastIndex() : e.FirstIndex(), out);
}

// The edge's vertex at one end as a grid point (result-graph vertices are grid points; an exact
// vertex is rounded), or false without one.
bool VertexAt(const TEdge& e, bool atEnd, TGridPoint& out) {
    if (atEnd ? !e.HasSeparateEnd() : !e.HasSeparateStart())
        return false;
    TPointRef p;
    if (!e.PointRefAt(atEnd ? e.LastIndex() : e.FirstIndex(), p))
        return false;
    out = p.IsGrid() ? p.Grid() : RoundToGrid(p.Exact());
    return true;
}

bool GMEdgeSourceSamePoint(const TGridPoint& a, const TGridPoint& b) {
    return a.x == b.x && a.y == b.y;
}

TGridSegment FromPoints(const TGridPoint& s, const TGridPoint& t) {
    const TGridPoint d = GridDifference(t, s);
    return TGridSegment{s.x, s.y, d.x, d.y};
}

// The parameter of v on the segment a -> b.
TRational ParameterOn(const TGridPoint& a, const TGridPoint& b, const TGridPoint& v) {
    return ProjectionParameter(FromPoints(a, b), v);
}

bool sGridSampleParameters = true;
bool sSampleValuesTogether = true;
bool sSampleWindowsInsideAtOnce = true;

// What MakeSample reads of ParameterOn(a, b, v) for a != b: the correctly rounded double and
// whether the parameter is 0 or 1, from the quotient ProjectionParameter forms, in 64-bit
// integers. Differences below 2^30 keep its products below 2^60 and its sums below 2^61; false
// (the rational then) unless both terms are below 2^53, where a double holds them exactly and
// the one rounding of their quotient is TRational::ToDouble's correct rounding.
bool GridParameterOn(const TGridPoint& a, const TGridPoint& b, const TGridPoint& v,
                     double& parameter, bool& atNear, bool& atFar) {
    constexpr int64_t kReach = int64_t(1) << 30;
    constexpr int64_t kExact = int64_t(1) << 53;
    const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    const int64_t rx = int64_t(v.x) - a.x, ry = int64_t(v.y) - a.y;
    if (std::abs(dx) >= kReach || std::abs(dy) >= kReach || std::abs(rx) >= kReach ||
        std::abs(ry) >= kReach)
        return false;
    int64_t num, den;
    if (dx != 0 && dy != 0) {
        num = dx * rx + dy * ry;
        den = dx * dx + dy * dy;
    } else if (dx != 0) {
        num = rx;
        den = dx;
    } else if (dy != 0) {
        num = ry;
        den = dy;
    } else {
        return false;
    }
    if (std::abs(num) >= kExact || std::abs(den) >= kExact)
        return false;
    atNear = num == 0;
    atFar = num == den;
    if (num == 0) {
        parameter = 0.0;
        return true;
    }
    const double q = double(std::abs(num)) / double(std::abs(den));
    parameter = (num < 0) != (den < 0) ? -q : q;
    return true;
}

} // namespace

void SetGridSampleParameters(bool on) {
    sGridSampleParameters = on;
}

void SetSampleValuesTogether(bool on) {
    sSampleValuesTogether = on;
}

void SetSampleWindowsInsideAtOnce(bool on) {
    sSampleWindowsInsideAtOnce = on;
}

namespace {

bool sContinuationsScreenedByChains = true;

// Continues with the tests that read only the chains, their stored directions and the run ends'
// indexes first, and each end's separateness and points only where those leave an answer open.
// Both ways of Continues need runs on chains. Ends off the runs continue only along one chain in
// one direction, b's run starting one place on from a's, at one point; ends on them along one
// chain in one direction from one run point, or into the neighbouring chain of the contour.
bool ContinuesByChainsFirst(const TEdge& a, int ea, const TEdge& b, int eb) {
    if (!a.Chain || !b.Chain || a.RunLength() == 0 || b.RunLength() == 0)
        return false;
    const bool up = ea == 1;
    const bool entersAtStart = eb == 1;
    const int dirA = up ? 1 : -1;
    const int dirB = entersAtStart ? 1 : -1;
    const int32_t indexA = up ? a.Last : a.First;
    const int32_t indexB = entersAtStart ? b.First : b.Last;
    if (a.Chain == b.Chain) {
        if (dirA != dirB)
            return false;
        if (indexB == indexA)
            return !IsSeparateEnd(a, up) && !IsSeparateEnd(b, !entersAtStart);
        if (indexB != indexA + dirA || !IsSeparateEnd(a, up) || !IsSeparateEnd(b, !entersAtStart))
            return false;
        TPointRef pa, pb;
        return EndPoint(a, up, pa) && EndPoint(b, !entersAtStart, pb) &&
               CompareSweepOrder(pa, pb) == 0;
    }
    const Input::TChain* chainA = a.Chain;
    const Input::TChain* chainB = b.Chain;
    if (indexA != (up ? int32_t(chainA->Count) - 1 : 0))
        return false;
    if ((up == chainA->Forward() ? chainA->NextInContour : chainA->PrevInContour) != chainB)
        return false;
    const int dirExpected = chainB->Forward() == chainA->Forward() ? dirA : -dirA;
    const int32_t entry = dirExpected == 1 ? 0 : int32_t(chainB->Count) - 1;
    return dirB == dirExpected && indexB == entry && !IsSeparateEnd(a, up) &&
           !IsSeparateEnd(b, !entersAtStart);
}

} // namespace

void SetContinuationsScreenedByChains(bool on) {
    sContinuationsScreenedByChains = on;
}

bool Continues(const TEdge& a, int ea, const TEdge& b, int eb) {
    // The end points' tests read a point each; the chains' tests first read none, so a pair
    // they rule out costs no point at all.
    if (sContinuationsScreenedByChains)
        return ContinuesByChainsFirst(a, ea, b, eb);
    const bool leavesAtEnd = ea == 1;
    const bool entersAtStart = eb == 1;
    const bool separateA = IsSeparateEnd(a, leavesAtEnd);
    const bool separateB = IsSeparateEnd(b, !entersAtStart);
    if (separateA != separateB)
        return false;
    if (!a.Chain || !b.Chain || a.RunLength() == 0 || b.RunLength() == 0)
        return false;
    // Walking directions in stored chain order: +1 upwards.
    const int dirA = leavesAtEnd ? 1 : -1;
    const int dirB = entersAtStart ? 1 : -1;
    const int32_t indexA = leavesAtEnd ? a.Last : a.First;
    const int32_t indexB = entersAtStart ? b.First : b.Last;

    if (separateA) {
        if (a.Chain != b.Chain || dirA != dirB)
            return false;
        TPointRef pa, pb;
        if (!EndPoint(a, leavesAtEnd, pa) || !EndPoint(b, !entersAtStart, pb) ||
            CompareSweepOrder(pa, pb) != 0)
            return false;
        // Both cut the segment after a's run end (or before its start) in the walking direction.
        return indexB == indexA + dirA;
    }

    if (a.Chain == b.Chain)
        return dirA == dirB && indexA == indexB;

    const Input::TChain* chainA = a.Chain;
    const Input::TChain* chainB = b.Chain;
    const bool up = dirA == 1;
    if (indexA != (up ? int32_t(chainA->Count) - 1 : 0))
        return false;
    const Input::TChain* neighbour =
        up == chainA->Forward() ? chainA->NextInContour : chainA->PrevInContour;
    if (neighbour != chainB)
        return false;
    // Consecutive chains share the end point; a neighbour stored the other way is entered from
    // its top and walked downwards.
    const bool sameDirection = chainB->Forward() == chainA->Forward();
    const int dirExpected = sameDirection ? dirA : -dirA;
    const int32_t entry = dirExpected == 1 ? 0 : int32_t(chainB->Count) - 1;
    return dirB == dirExpected && indexB == entry;
}

bool MakeSample(const TEdge& x, int d, TChainSample& record, TGridSegment* inSegment,
                TGridSegment* outSegment) {
    const bool toEnd = d == 1;
    record.CurrentIndex = TChainSample::kCurrentIndex;
    record.HighIndex = TChainSample::kHighIndex;
    record.HighParam = 1.0;
    record.LowIndex = 0;
    record.LowParam = 0.0;

    // The end's own segment, and the walk's order along it.
    const int32_t o = toEnd ? x.LastIndex() - 1 : x.FirstIndex();
    const int32_t count = std::min<int32_t>(record.Size, TChainSample::kSize);
    if (sSampleValuesTogether) {
        InputValues(x, toEnd ? o - 2 : o + 2, toEnd ? 1 : -1, count, toEnd, record.Values,
                    record.Sides);
    } else {
        for (int32_t i = 0; i < count; ++i) {
            const int32_t k = toEnd ? o + (i - 2) : o - (i - 2);
            const TSourceValue v = InputValue(x, k, toEnd);
            record.Values[i] = v.Value;
            record.Sides[i] = v.Flag;
        }
    }
    const TGridPoint* a = InputPoint(x, toEnd ? o : o + 1);
    const TGridPoint* b = InputPoint(x, toEnd ? o + 1 : o);
    const bool segmentKnown = a && b && !GMEdgeSourceSamePoint(*a, *b);

    TGridPoint vertex;
    const bool exactEnd = VertexAt(x, toEnd, vertex);
    double parameter = 1.0;
    bool atNear = false, atFar = true;
    if (!sGridSampleParameters || !exactEnd || !segmentKnown ||
        !GridParameterOn(*a, *b, vertex, parameter, atNear, atFar)) {
        TRational t(1, 1);
        if (exactEnd && segmentKnown)
            t = ParameterOn(*a, *b, vertex);
        parameter = TRational::ToDouble(t);
        atNear = TRational::IsZero(t);
        atFar = TRational::EqualInt(t, 1);
    }
    record.CurrentParam = parameter;

    bool segmentsValid = false;
    if (inSegment || outSegment) {
        const TGridPoint* before = InputPoint(x, toEnd ? o - 1 : o + 2);
        const TGridPoint* after = InputPoint(x, toEnd ? o + 2 : o - 1);
        TGridSegment in, out;
        if (segmentKnown && atNear) {
            segmentsValid = before && !GMEdgeSourceSamePoint(*before, *a);
            in = segmentsValid ? FromPoints(*before, *a) : in;
            out = FromPoints(*b, *a);
        } else if (segmentKnown && (atFar || !exactEnd)) {
            segmentsValid = after && !GMEdgeSourceSamePoint(*after, *b);
            in = FromPoints(*a, *b);
            out = segmentsValid ? FromPoints(*after, *b) : out;
        } else if (segmentKnown) {
            segmentsValid =
                !GMEdgeSourceSamePoint(vertex, *a) && !GMEdgeSourceSamePoint(vertex, *b);
            in = FromPoints(*a, vertex);
            out = FromPoints(*b, vertex);
        }
        if (segmentsValid) {
            if (inSegment)
                *inSegment = in;
            if (outSegment)
                *outSegment = out;
        }
    }

    // The window of the edge's own material: walk from the end's segment inwards, through
    // vertices where the contour goes on into exactly one other edge.
    const TEdge* u = &x;
    int m = d == 1 ? 1 : 0;
    int32_t p = o;
    int32_t n = 0;
    bool noted = false;
    int32_t v = 0;
    int32_t previous = 0;
    // Five positions of the end's own edge before its inner end: the walk would take all five
    // steps inside it, noting the one mark of the edge's end it meets on the way.
    const int32_t along = m == 1 ? -1 : 1;
    const int32_t room = m == 1 ? p - x.FirstIndex() : x.LastIndex() - 1 - p;
    if (sSampleWindowsInsideAtOnce && room >= 5) {
        const int32_t mark = m == 1 ? x.StartValueIndex : x.EndValueIndex;
        const int32_t at = (mark - p) * along;
        if (at >= 0 && at < 5) {
            noted = true;
            v = 2 - at;
            previous = m == 1 ? x.StartValue : x.EndValue;
        }
        p += 5 * along;
        n = 5;
    }
    // Each edge entered adds at least one position, so 5 bounds the walk; the guard only protects
    // against malformed rings.
    for (int guard = 0; n < 5 && guard < 64; ++guard) {
        const int32_t mark = m == 1 ? u->StartValueIndex : u->EndValueIndex;
        if (p == mark) {
            noted = true;
            v = 2 - n;
            previous = m == 1 ? u->StartValue : u->EndValue;
        }
        const bool atInner = m == 1 ? p <= u->FirstIndex() : p >= u->LastIndex() - 1;
        if (!atInner) {
            p += m == 1 ? -1 : 1;
            ++n;
            continue;
        }
        int bit = 0;
        const TEdge* w = TwoEdgeNeighbour(*u, m, bit);
        if (!w || w == &x || !Continues(*u, m == 1 ? 0 : 1, *w, 1 - bit))
            break;
        if (m == 1 ? u->HasSeparateStart() : u->HasSeparateEnd())
            --n;
        u = w;
        m = bit;
        p = m == 1 ? u->LastIndex() - 1 : u->FirstIndex();
        ++n;
    }
    if (n < 5) {
        record.LowIndex = 2 - n / 2;
        if (n % 2 != 0) {
            record.LowParam = 0.0;
        } else if (n != 0) {
            record.LowParam = 0.5;
        } else {
            TGridPoint inner;
            if (VertexAt(*u, m == 1 ? false : true, inner)) {
                record.LowParam =
                    segmentKnown
                        ? (record.CurrentParam + TRational::ToDouble(ParameterOn(*a, *b, inner))) /
                              2
                        : 0.5;
            } else {
                record.LowParam = record.CurrentParam / 2;
            }
        }
    }
    if (noted && v == record.LowIndex) {
        record.PrevValue = previous;
        record.NoPrevValue = 0;
    } else {
        record.PrevValue = 0;
        record.NoPrevValue = 1;
    }
    return segmentsValid;
}

void ApplyAnswer(TEdge& x, int d, const TChainSample& record) {
    if (!record.Keep)
        return;
    TEdge* u = &x;
    int m = d == 1 ? 1 : 0;
    int32_t p = m == 1 ? u->LastIndex() - 1 : u->FirstIndex();
    const auto atInnerEnd = [&]() {
        return m == 1 ? p <= u->FirstIndex() : p >= u->LastIndex() - 1;
    };
    // The walk enters the edge before u: the previous link of the side running towards the inner
    // end, whose side bit tells which of that edge's ends is at the junction. Following previous
    // links goes round a ring, so coming back to x ends the walk.
    enum class TCross { None, Step, Cut };
    const auto crossBack = [&]() {
        const TEdgeSide& side = u->Sides[m];
        TEdge* w = side.Prev;
        if (!w || w == &x)
            return TCross::None;
        const bool cut = m == 1 ? u->HasSeparateStart() : u->HasSeparateEnd();
        MarkAbsorbed(*u);
        m = side.PrevSide();
        u = w;
        p = m == 1 ? u->LastIndex() - 1 : u->FirstIndex();
        return cut ? TCross::Cut : TCross::Step;
    };

    // An answer below the window's start is taken as its start, so a faulty engine cannot send
    // the walk further than the window reaches.
    int32_t steps = record.CurrentIndex - std::max(record.AnswerIndex, 0);
    while (steps > 0) {
        if (!atInnerEnd()) {
            p += m == 1 ? -1 : 1;
            --steps;
            continue;
        }
        const TCross crossed = crossBack();
        if (crossed == TCross::None)
            break;
        // At a cut vertex both edges hold a piece of one input segment: no step was made.
        if (crossed == TCross::Step)
            --steps;
    }

    // An answer on the first piece of a cut segment belongs with the edge holding the rest.
    while (atInnerEnd()) {
        int bit = 0;
        TEdge* w = TwoEdgeNeighbour(*u, m, bit);
        const bool cut = m == 1 ? u->HasSeparateStart() : u->HasSeparateEnd();
        if (!w || w == &x || !cut || !Continues(*w, bit, *u, m))
            break;
        MarkAbsorbed(*u);
        u = w;
        m = bit;
        p = m == 1 ? u->LastIndex() - 1 : u->FirstIndex();
    }

    if (m == 1) {
        u->EndValueIndex = int16_t(p);
        u->EndValue = record.AnswerCount;
        if (u->StartValueIndex == p)
            u->StartValueIndex = TEdge::kNoEndValue;
    } else {
        u->StartValueIndex = int16_t(p);
        u->StartValue = record.AnswerCount;
        if (u->EndValueIndex == p)
            u->EndValueIndex = TEdge::kNoStartValue;
    }
}

} // namespace GeoMapper
