#include "graphics/geometry/facade/CurveApproxInputEngine.h"

#include "graphics/geometry/ADTCurveStripper.h"
#include "graphics/geometry/ADTRoughClipper.h"
#include "graphics/geometry/facade/CurveApproxCurveStore.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMInputPathBuilder.h"

#include <cmath>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace CurveApprox {

using ADT::TDoublePoint;

namespace {

// The largest |P0 - 2 P1 + P2| of points with 32-bit grid coordinates: 4 * 2^31 on each axis.
constexpr double kGridReach = 4 * 2147483648.0 * 1.4142135623730951;

bool InputEngineSame(const TDoublePoint& a, const TDoublePoint& b) {
    return a.x == b.x && a.y == b.y;
}

// The tag as the contour engines carry it: the same 32 bits.
int32_t InputEngineTagBits(uint32_t id) {
    int32_t tag = 0;
    std::memcpy(&tag, &id, sizeof tag);
    return tag;
}

bool sDirectPathSteps = true;
bool sStepsStoredInRuns = true;
bool sStepsBuiltTogether = true;
bool sStepsInLimitUnclamped = true;
bool sReversedStepsInPlace = true;
bool sBoundsInline = true;

// std::fmax and std::fmin as the C library gives them, a NaN losing to a number, inline: the
// library's calls cost more than the tests. Signed zeros are not told apart, which no caller's
// bound depends on.
[[gnu::always_inline]] inline double MaxOf(double a, double b) {
    if (!sBoundsInline)
        return std::fmax(a, b);
    return a < b || a != a ? b : a;
}

[[gnu::always_inline]] inline double MinOf(double a, double b) {
    if (!sBoundsInline)
        return std::fmin(a, b);
    return b < a || a != a ? b : a;
}

// RoundToInt32 of a finite value well inside the int32 range, where its tests for NaN and
// saturation cannot fire: half away from zero, then truncation.
[[gnu::always_inline]] inline int32_t RoundInLimit(double scaled) {
    const double shifted = scaled > 0.0 ? scaled + 0.5 : scaled - 0.5;
    return static_cast<int32_t>(shifted);
}

bool sAxesInPairs = true;

bool AxesInPairs() {
#if defined(__SSE2__)
    return sAxesInPairs;
#else
    return false;
#endif
}

// The in-limit steps of one cubic into a batch of raw storage, both axes in the lanes of one
// register: each lane adds the differences, scales and rounds as the steps one axis at a time
// do, and lands in the same slot. The scaled y of a flipped store is the y times the negated
// scale, which is the negated y times the scale; the half that rounds takes the value's sign,
// which for +0 gives 0.5 where the steps one axis at a time subtract it (both truncate to 0).
// Forward, the steps go in from the batch's front and a full batch is flushed; reversed (one
// batch long), from its back. The end is rounded last, as the steps one axis at a time round it.
template <typename Flush>
[[gnu::always_inline]] inline void
PairedSteps(unsigned char* storage, uint32_t batch, int32_t n, bool reversed,
            const TDoublePoint& end, const TDoublePoint& from, const TDoublePoint& d1,
            const TDoublePoint& d2, const TDoublePoint& d3, double scale, bool flip,
            uint32_t& count, const Flush& flush) {
#if defined(__SSE2__)
    auto* slots = reinterpret_cast<ADT::TIntPoint*>(storage);
    const __m128d factor = _mm_set_pd(flip ? -scale : scale, scale);
    const __m128d sign = _mm_set1_pd(-0.0);
    const __m128d half = _mm_set1_pd(0.5);
    const auto put = [&](uint32_t slot, __m128d at) {
        const __m128d scaled = _mm_mul_pd(at, factor);
        const __m128i grid =
            _mm_cvttpd_epi32(_mm_add_pd(scaled, _mm_or_pd(_mm_and_pd(scaled, sign), half)));
        std::memcpy(static_cast<void*>(new (slots + slot) ADT::TIntPoint), &grid,
                    sizeof(ADT::TIntPoint));
    };
    __m128d at = _mm_set_pd(from.y, from.x);
    __m128d first = _mm_set_pd(d1.y, d1.x);
    __m128d second = _mm_set_pd(d2.y, d2.x);
    const __m128d third = _mm_set_pd(d3.y, d3.x);
    const auto advance = [&] {
        at = _mm_add_pd(at, first);
        first = _mm_add_pd(first, second);
        second = _mm_add_pd(second, third);
    };
    if (reversed) {
        for (int32_t i = 1; i < n; ++i) {
            advance();
            put(uint32_t(n - 1 - i), at);
        }
        count = uint32_t(n - 1);
    } else {
        for (int32_t i = 1; i < n; ++i) {
            advance();
            put(count++, at);
            if (count == batch)
                flush();
        }
    }
    put(count++, _mm_set_pd(end.y, end.x));
    if (count == batch)
        flush();
#else
    (void)storage, (void)batch, (void)n, (void)reversed, (void)end, (void)from, (void)d1;
    (void)d2, (void)d3, (void)scale, (void)flip, (void)count, (void)flush;
#endif
}

} // namespace

void TInputEngine::SetAxesInPairs(bool on) {
    sAxesInPairs = on;
}

void TInputEngine::SetDirectPathSteps(bool on) {
    sDirectPathSteps = on;
}

void TInputEngine::SetStepsStoredInRuns(bool on) {
    sStepsStoredInRuns = on;
}

void TInputEngine::SetStepsBuiltTogether(bool on) {
    sStepsBuiltTogether = on;
}

void TInputEngine::SetStepsInLimitUnclamped(bool on) {
    sStepsInLimitUnclamped = on;
}

void TInputEngine::SetReversedStepsInPlace(bool on) {
    sReversedStepsInPlace = on;
}

void TInputEngine::SetBoundsInline(bool on) {
    sBoundsInline = on;
}

TInputEngine::TInputEngine(ADT::TVectorContourEngine& target, std::shared_ptr<TCurveStore> store,
                           const TClipRectangle* clip)
    : ADT::TDoublePointContourEngine(1.0), Store_(std::move(store)), Downstream_(&target) {
    if (!clip) {
        Path_ = dynamic_cast<GeoMapper::Input::TPath*>(&target);
        return;
    }
    HasClip_ = true;
    Clip_ = *clip;
    const double s = Store_->Scale();
    ADT::TIntBox box;
    box.XMin = ADT::RoundToInt32(clip->X0 * s);
    box.XMax = ADT::RoundToInt32(clip->X1 * s);
    if (Store_->Flip()) {
        box.YMin = ADT::RoundToInt32(-clip->Y1 * s);
        box.YMax = ADT::RoundToInt32(-clip->Y0 * s);
    } else {
        box.YMin = ADT::RoundToInt32(clip->Y0 * s);
        box.YMax = ADT::RoundToInt32(clip->Y1 * s);
    }
    Stripper_.reset(new ADT::TCurveStripper(&target));
    Clipper_.reset(new ADT::TRoughClipper(Stripper_.get(), box, 4));
    Downstream_ = Clipper_.get();
}

TInputEngine::~TInputEngine() = default;

int32_t TInputEngine::ClipFlags(const TDoublePoint& p) const {
    if (!HasClip_)
        return 0;
    int32_t flags = 0;
    if (p.y < Clip_.Y0)
        flags |= 1;
    else if (p.y > Clip_.Y1)
        flags |= 2;
    if (p.x < Clip_.X0)
        flags |= 4;
    else if (p.x > Clip_.X1)
        flags |= 8;
    return flags;
}

ADT::TIntPoint TInputEngine::GridPoint(const TDoublePoint& p) const {
    // Rounded half away from zero; NaN maps to 0 and values beyond the grid saturate.
    const double s = Store_->Scale();
    return ADT::TIntPoint{ADT::RoundToInt32(p.x * s),
                          ADT::RoundToInt32((Store_->Flip() ? -p.y : p.y) * s)};
}

void TInputEngine::GridMoveTo(const TDoublePoint& p) {
    Downstream_->MoveTo(GridPoint(p));
}

void TInputEngine::GridLineTo(const TDoublePoint& p) {
    Downstream_->LineTo(GridPoint(p));
}

void TInputEngine::Tag(uint32_t id) {
    Downstream_->SetSegmentTag(InputEngineTagBits(id), true);
}

void TInputEngine::EndContour() {
    Downstream_->EndContour();
    ChainPoint_ = nullptr;
    Open_ = false;
}

void TInputEngine::CloseContour() {
    if (Open_ && !InputEngineSame(Current_, Start_))
        LineTo(Start_);
    Downstream_->CloseContour();
    ChainPoint_ = nullptr;
    Open_ = false;
}

void TInputEngine::SetSegmentTag(int32_t, bool) {}

void TInputEngine::SetTangent(const TDoublePoint&) {}

void TInputEngine::MoveTo(const TDoublePoint& point) {
    Start_ = point;
    Current_ = point;
    CurrentFlags_ = ClipFlags(point);
    Downstream_->SetContourFlag(GetContourFlag());
    Open_ = true;
    GridMoveTo(point);
}

void TInputEngine::LineTo(const TDoublePoint& p) {
    const int32_t f = ClipFlags(p);
    if (CurrentFlags_ & f) {
        GridLineTo(p);
        ChainPoint_ = nullptr;
    } else {
        if (Store_->Tagging()) {
            TStored<TDoublePoint> stored;
            if (ChainPoint_)
                stored = Store_->ChainPoints(1, &p, ChainPoint_);
            if (!stored.Item) {
                const TDoublePoint line[2] = {Current_, p};
                stored = Store_->AddPointRun(2, line, true);
            }
            if (stored.Item) {
                Tag(stored.Id);
                ChainPoint_ = stored.Item + 1;
            } else {
                ChainPoint_ = nullptr;
            }
        }
        GridLineTo(p);
    }
    Current_ = p;
    CurrentFlags_ = f;
}

__attribute__((flatten)) void TInputEngine::CurveTo(const TDoublePoint& c1, const TDoublePoint& c2,
                                                    const TDoublePoint& p) {
    const TDoublePoint s = Current_;
    const int32_t fp = ClipFlags(p);
    if (CurrentFlags_ & ClipFlags(c1) & ClipFlags(c2) & fp) {
        // The whole curve lies beyond one side.
        GridLineTo(p);
        ChainPoint_ = nullptr;
        Current_ = p;
        CurrentFlags_ = fp;
        return;
    }
    const TDoublePoint* first = nullptr;
    if (Store_->Tagging()) {
        TStored<TDoublePoint> stored;
        if (ChainPoint_) {
            const TDoublePoint rest[3] = {c1, c2, p};
            stored = Store_->ChainPoints(3, rest, ChainPoint_);
        }
        if (!stored.Item) {
            const TDoublePoint all[4] = {s, c1, c2, p};
            stored = Store_->AddPointRun(4, all, true);
        }
        first = stored.Item;
        ChainPoint_ = first ? first + 3 : nullptr;
    }
    // A curve shared by two paths in opposite directions is flattened from the same end in both.
    bool reversed;
    if (p.y != s.y)
        reversed = p.y < s.y;
    else if (p.x > s.x || c1.y < c2.y)
        reversed = false;
    else if (c1.y > c2.y)
        reversed = true;
    else
        reversed = !(c1.x < c2.x);
    const TDoublePoint P0 = reversed ? p : s, P1 = reversed ? c2 : c1;
    const TDoublePoint P2 = reversed ? c1 : c2, P3 = reversed ? s : p;
    const TDoublePoint A{P0.x - 2 * P1.x + P2.x, P0.y - 2 * P1.y + P2.y};
    const TDoublePoint B{P1.x - 2 * P2.x + P3.x, P1.y - 2 * P2.y + P3.y};
    const double a2 = A.x * A.x + A.y * A.y, b2 = B.x * B.x + B.y * B.y;
    const double d = b2 > a2 ? b2 : a2;
    const double w = Store_->Tolerance() / Store_->Scale();
    const TCurveHeader* header = nullptr;
    // Control points that are infinite or NaN leave no curve to follow between the ends: the
    // cubic is one step, a straight segment.
    if (d < 1.77 * w * w || !std::isfinite(d)) {
        if (first) {
            TCurveHeader h;
            h.Points = first;
            h.Steps = 1;
            header = Store_->AddCurveHeader(h);
            const TStored<TCurveStep> step =
                header ? Store_->AddStep(header, 1) : TStored<TCurveStep>();
            if (step.Item)
                Tag(step.Id);
        }
        GridLineTo(p);
        Current_ = p;
        CurrentFlags_ = fp;
        return;
    }
    // A cubic whose points lie on the grid has second differences of at most kGridReach grid
    // units, so it keeps its step count; one reaching far beyond the grid, where its points
    // saturate, gets no more steps than the widest cubic on the grid.
    const double reach = MinOf(std::sqrt(d), kGridReach / Store_->Scale());
    double steps = std::trunc(1 / std::sqrt(1.333 * w / MaxOf(1e-6, reach))) + 1;
    if (!(steps <= MaxStepsPerCurve))
        steps = MaxStepsPerCurve;
    const int32_t n = int32_t(steps);
    const double E = 1.0 / n;
    const TDoublePoint C{(B.x - A.x) * E * E * E, (B.y - A.y) * E * E * E};
    TDoublePoint D1{3 * E * (P1.x - P0.x) + 3 * E * E * A.x + C.x,
                    3 * E * (P1.y - P0.y) + 3 * E * E * A.y + C.y};
    TDoublePoint D2{6 * E * E * A.x + 6 * C.x, 6 * E * E * A.y + 6 * C.y};
    const TDoublePoint D3{6 * C.x, 6 * C.y};
    if (first) {
        TCurveHeader h;
        h.Points = first;
        h.Steps = uint32_t(n);
        header = Store_->AddCurveHeader(h);
    }
    uint32_t number = 0;
    TDoublePoint q = P0;
    const auto advance = [&] {
        q.x += D1.x;
        q.y += D1.y;
        D1.x += D2.x;
        D1.y += D2.y;
        D2.x += D3.x;
        D2.y += D3.y;
    };
    // The steps' ends in the curve's direction, the inner ones made from P0 on.
    // Inlined for every kind of step: made a function of its own, it keeps the differences it
    // steps by in memory rather than in registers.
    const auto walk = [&](const auto& step) __attribute__((always_inline)) {
        if (!reversed) {
            for (int32_t i = 1; i < n; ++i) {
                advance();
                step(q);
            }
        } else {
            Inner_.clear();
            Inner_.reserve(size_t(n));
            for (int32_t i = 1; i < n; ++i) {
                advance();
                Inner_.push_back(q);
            }
            for (auto it = Inner_.rbegin(); it != Inner_.rend(); ++it)
                step(*it);
        }
        step(p);
    };
    GeoMapper::Input::TPathBuilder* builder =
        sDirectPathSteps && Path_ && header ? Path_->Builder : nullptr;
    if (builder && sStepsStoredInRuns) {
        // As below, the curve's steps stored as one run (all of them as a rule; the steps a full
        // page leaves out are stored one by one after it) rather than each on its own.
        TStored<TCurveStep> run;
        const uint32_t inRun = Store_->AddSteps(header, 1, uint32_t(n), run);
        uint32_t id = run.Id;
        if (inRun == uint32_t(n) && sStepsBuiltTogether) {
            // The steps' ids count up from the run's first: the builder takes the grid points
            // a batch at a time with the first id of each. The batch is raw storage, each point
            // made where it is written: an array of points would be zeroed for every curve.
            constexpr uint32_t kBatch = 256;
            alignas(ADT::TIntPoint) unsigned char storage[kBatch * sizeof(ADT::TIntPoint)];
            const auto grid = [&storage] {
                return std::launder(reinterpret_cast<const ADT::TIntPoint*>(storage));
            };
            uint32_t count = 0;
            // Every step lies within the hull of the control points but for the walk's rounding:
            // a bound of its distance from P0 by the differences it starts with, taken twice, and
            // the largest control point keep it within half the builder's limit, far inside the
            // int32 range. There GridPoint's tests for NaN and saturation and the builder's clamp
            // change no point, and are left out (a NaN or infinite bound fails the test).
            const double scale = Store_->Scale();
            const bool flip = Store_->Flip();
            bool inLimit = false;
            if (sStepsInLimitUnclamped) {
                const double m = n;
                const auto far = [&](double p0, double p1, double p2, double p3, double d1,
                                     double d2, double d3) {
                    const double hull = MaxOf(MaxOf(std::fabs(p0), std::fabs(p1)),
                                              MaxOf(std::fabs(p2), std::fabs(p3)));
                    const double walk =
                        m * std::fabs(d1) + m * m * std::fabs(d2) + m * m * m * std::fabs(d3);
                    return (hull + 2 * walk) * std::fabs(scale);
                };
                // Each axis tested on its own: fmax of the two would drop a NaN bound (an end
                // of NaN in one coordinate passes the flatness test above).
                const double limit = 0.5 * GeoMapper::Input::TPathBuilder::kLimit;
                inLimit = far(P0.x, P1.x, P2.x, P3.x, D1.x, D2.x, D3.x) <= limit &&
                          far(P0.y, P1.y, P2.y, P3.y, D1.y, D2.y, D3.y) <= limit;
            }
            const auto flush = [&] {
                builder->LinesWithCountingValues(grid(), count, id, true, inLimit);
                id += count;
                count = 0;
            };
            const auto gridInLimit = [scale, flip](const TDoublePoint& to) {
                return ADT::TIntPoint{RoundInLimit(to.x * scale),
                                      RoundInLimit((flip ? -to.y : to.y) * scale)};
            };
            const bool inPlace = !reversed || (uint32_t(n) <= kBatch && sReversedStepsInPlace);
            if (inLimit && inPlace && AxesInPairs()) {
                PairedSteps(storage, kBatch, n, reversed, p, P0, D1, D2, D3, scale, flip, count,
                            flush);
            } else if (inLimit && reversed && uint32_t(n) <= kBatch && sReversedStepsInPlace) {
                // The whole curve is one batch: its inner steps, made from P0 on, are written
                // from the batch's back, each where the walk through Inner_ would put it.
                auto* slots = reinterpret_cast<ADT::TIntPoint*>(storage);
                for (int32_t i = 1; i < n; ++i) {
                    advance();
                    new (slots + (n - 1 - i)) ADT::TIntPoint(gridInLimit(q));
                }
                new (slots + (n - 1)) ADT::TIntPoint(gridInLimit(p));
                count = uint32_t(n);
                flush();
            } else if (inLimit) {
                walk([&](const TDoublePoint& to) {
                    new (storage + size_t(count++) * sizeof(ADT::TIntPoint))
                        ADT::TIntPoint(gridInLimit(to));
                    if (count == kBatch)
                        flush();
                });
            } else {
                walk([&](const TDoublePoint& to) {
                    new (storage + size_t(count++) * sizeof(ADT::TIntPoint))
                        ADT::TIntPoint(GridPoint(to));
                    if (count == kBatch)
                        flush();
                });
            }
            if (count > 0)
                flush();
        } else if (inRun == uint32_t(n)) {
            walk([&](const TDoublePoint& to) {
                builder->SetValue(InputEngineTagBits(id++), true);
                builder->LineTo(GridPoint(to));
            });
        } else {
            walk([&](const TDoublePoint& to) {
                if (++number <= inRun) {
                    builder->SetValue(InputEngineTagBits(id++), true);
                } else {
                    const TStored<TCurveStep> stored = Store_->AddStep(header, number);
                    if (stored.Item)
                        builder->SetValue(InputEngineTagBits(stored.Id), true);
                }
                builder->LineTo(GridPoint(to));
            });
        }
    } else if (builder) {
        // The steps as the general ones below reach the path: without a rectangle no step lies
        // beyond a side, so every step is stored and tagged, and the path hands the tag and the
        // line to its builder.
        walk([&](const TDoublePoint& to) {
            const TStored<TCurveStep> stored = Store_->AddStep(header, ++number);
            if (stored.Item)
                builder->SetValue(InputEngineTagBits(stored.Id), true);
            builder->LineTo(GridPoint(to));
        });
    } else {
        int32_t fromFlags = CurrentFlags_;
        walk([&](const TDoublePoint& to) {
            ++number;
            const int32_t toFlags = ClipFlags(to);
            if (header && !(fromFlags & toFlags)) {
                const TStored<TCurveStep> step = Store_->AddStep(header, number);
                if (step.Item)
                    Tag(step.Id);
            }
            GridLineTo(to);
            fromFlags = toFlags;
        });
    }
    Current_ = p;
    CurrentFlags_ = fp;
}

} // namespace CurveApprox
