#include "graphics/planarmap/GMInputPathBuilder.h"

#include "graphics/planarmap/GMInputChainData.h"

#include <algorithm>
#include <cstring>

namespace GeoMapper::Input {

namespace {

bool sRunsExtendedInLoop = true;
bool sRunsExtendedByKeys = true;

// A point's place in sweep order (y, then x) as one unsigned word: each coordinate's sign bit
// flipped keeps its order as an unsigned number, and y takes the high half.
[[gnu::always_inline]] inline uint64_t SweepKey(const ADT::TIntPoint& p) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The point's two words as they lie in memory already put y in the high half.
    static_assert(sizeof(ADT::TIntPoint) == sizeof(uint64_t), "a point is two 32-bit words");
    uint64_t word = 0;
    std::memcpy(&word, &p, sizeof word);
    return word ^ 0x8000000080000000u;
#else
    return uint64_t(uint32_t(p.y) ^ 0x80000000u) << 32 | (uint32_t(p.x) ^ 0x80000000u);
#endif
}

} // namespace

void TPathBuilder::SetRunsExtendedByKeys(bool on) {
    sRunsExtendedByKeys = on;
}

void TPathBuilder::SetRunsExtendedInLoop(bool on) {
    sRunsExtendedInLoop = on;
}

ADT::TIntPoint TPathBuilder::Clamp(const ADT::TIntPoint& p) {
    return {std::clamp(p.x, -kLimit, kLimit), std::clamp(p.y, -kLimit, kLimit)};
}

void TPathBuilder::SetPath(TPath* path) {
    Path_ = path;
    Count_ = 0;
    Direction_ = 0;
    PathFirst_ = PathLast_ = ContourFirst_ = ContourLast_ = PrevContourFirst_ = nullptr;
    CurrentValue_ = 0;
    CurrentValueFlag_ = true;
    RunValueFlag_ = false;
    RunHasValues_ = false;
}

void TPathBuilder::MoveTo(const ADT::TIntPoint& point) {
    if (Count_ > 0)
        Close();
    Start_ = Last_ = Clamp(point);
    PutPoint(0, Start_);
    Count_ = 1;
    Direction_ = 0;
    RunHasValues_ = false;
    CurrentValue_ = 0;
    CurrentValueFlag_ = true;
}

void TPathBuilder::RestartAtLast() {
    PutPoint(0, Last_);
    Count_ = 1;
    RunHasValues_ = false;
}

void TPathBuilder::LineTo(const ADT::TIntPoint& point) {
    if (Count_ == 0)
        return;
    ADT::TIntPoint p = Clamp(point);
    const int8_t step = StepOf(Last_, p);
    if (step == 0) {
        CurrentValue_ = 0;
        return;
    }
    if ((Direction_ != 0 && step != Direction_) ||
        (CurrentValue_ != 0 && RunHasValues_ && CurrentValueFlag_ != RunValueFlag_)) {
        Flush();
        RestartAtLast();
        Direction_ = 0;
    }
    if (Count_ == kRunCapacity) {
        Flush();
        RestartAtLast();
    }
    if (CurrentValue_ != 0 && !RunHasValues_) {
        RunValueFlag_ = CurrentValueFlag_;
        RunHasValues_ = true;
        std::fill(Values_.begin() + 1, Values_.begin() + Count_, 0);
    }
    if (RunHasValues_)
        Values_[Count_] = CurrentValue_;
    PutPoint(Count_++, p);
    Last_ = p;
    Direction_ = step;
    CurrentValue_ = 0;
}

void TPathBuilder::LinesWithCountingValues(const ADT::TIntPoint* points, uint32_t n, uint32_t first,
                                           bool flag, bool inLimit) {
    const auto valueOf = [](uint32_t id) {
        int32_t value = 0;
        std::memcpy(&value, &id, sizeof value);
        return value;
    };
    if (n == 0)
        return;
    CurrentValueFlag_ = flag;
    if (Count_ == 0) {
        // Before a move LineTo takes no point, and the last value stays pending.
        CurrentValue_ = valueOf(first + (n - 1));
        return;
    }
    uint32_t count = Count_;
    ADT::TIntPoint last = Last_;
    int8_t direction = Direction_;
    bool hasValues = RunHasValues_;
    bool runFlag = RunValueFlag_;
    // Whether a value files the run, its flag being other than the run's: fixed between the
    // places the run's values start.
    bool flagSplits = hasValues && flag != runFlag;
    // The run's state back from the registers, for a flush and at the end.
    const auto storeRun = [&] {
        Count_ = count;
        Last_ = last;
        Direction_ = direction;
        RunHasValues_ = hasValues;
        RunValueFlag_ = runFlag;
    };
    const bool extendInLoop = sRunsExtendedInLoop;
    const bool byKeys = sRunsExtendedByKeys;
    // The loop in two copies, with and without the clamp, so that neither tests inLimit per point.
    const auto lines = [&](const auto& pointAt) __attribute__((always_inline)) {
        for (uint32_t k = 0; k < n; ++k) {
            if (extendInLoop && hasValues && !flagSplits && direction != 0) {
                // A run going on in its direction, its values kept and no flag to file it: each
                // point only extends it, as the steps below would, until the points end or a turn,
                // a repeat or a full run, which the steps below take.
                const uint32_t end = k + std::min(n - k, kRunCapacity - count);
                if (byKeys) {
                    // StepOf(last, p) is the direction exactly where p's key lies beyond the
                    // last's in it: one test per point, in a loop for each direction.
                    const uint32_t begin = k;
                    uint64_t lastKey = SweepKey(last);
                    const auto extend = [&](const auto& beyond) __attribute__((always_inline)) {
                        for (; k < end; ++k) {
                            const ADT::TIntPoint p = pointAt(k);
                            const uint64_t key = SweepKey(p);
                            if (!beyond(key, lastKey))
                                break;
                            Values_[count] = valueOf(first + k);
                            PutPoint(count++, p);
                            lastKey = key;
                        }
                    };
                    if (direction > 0)
                        extend([](uint64_t key, uint64_t before) { return key > before; });
                    else
                        extend([](uint64_t key, uint64_t before) { return key < before; });
                    if (k > begin)
                        last = pointAt(k - 1);
                }
                for (; k < end; ++k) {
                    const ADT::TIntPoint p = pointAt(k);
                    if (StepOf(last, p) != direction)
                        break;
                    Values_[count] = valueOf(first + k);
                    PutPoint(count++, p);
                    last = p;
                }
                if (k == n)
                    break;
            }
            const int32_t value = valueOf(first + k);
            const ADT::TIntPoint p = pointAt(k);
            const int8_t step = StepOf(last, p);
            if (step == 0)
                continue;
            // A turn, a flag other than the run's or a full run files the run, as in LineTo.
            if ((direction != 0 && step != direction) || (flagSplits && value != 0) ||
                count == kRunCapacity) {
                storeRun();
                Flush();
                RestartAtLast();
                count = Count_;
                hasValues = RunHasValues_;
                flagSplits = false;
            }
            if (!hasValues) {
                if (value != 0) {
                    runFlag = flag;
                    hasValues = true;
                    std::fill(Values_.begin() + 1, Values_.begin() + count, 0);
                }
            }
            if (hasValues)
                Values_[count] = value;
            PutPoint(count++, p);
            last = p;
            direction = step;
        }
    };
    if (inLimit)
        lines([points](uint32_t k) { return points[k]; });
    else
        lines([points](uint32_t k) { return Clamp(points[k]); });
    storeRun();
    CurrentValue_ = 0;
}

void TPathBuilder::Flush() {
    if (Count_ >= 2)
        Store_->AddChain(Path_, Count_, RunPoints(), Direction_ == 1,
                         RunHasValues_ ? Values_.data() + 1 : nullptr, RunValueFlag_, PathFirst_,
                         PathLast_, ContourFirst_, ContourLast_, PrevContourFirst_);
    Count_ = 0;
    RunHasValues_ = false;
}

void TPathBuilder::Close() {
    if (Last_.x != Start_.x || Last_.y != Start_.y)
        LineTo(Start_);
    Flush();
    if (ContourFirst_ && ContourLast_)
        TChain::LinkNext(ContourLast_, ContourFirst_);
    PrevContourFirst_ = ContourFirst_;
    ContourFirst_ = ContourLast_ = nullptr;
}

TChain* TPathBuilder::Finish() {
    if (Count_ > 0)
        Close();
    TChain* first = PathFirst_;
    SetPath(Path_);
    return first;
}

} // namespace GeoMapper::Input
