#pragma once

#include "graphics/geometry/ADTContourEngine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>

namespace GeoMapper::Input {

class TChainData;
class TPath;
struct TChain;

// Cuts an open path's contours into runs monotone in sweep order and files them as chains.
class TPathBuilder {
public:
    static constexpr int32_t kLimit = 536870910;
    static constexpr uint32_t kRunCapacity = 2048;

    explicit TPathBuilder(TChainData* store) : Store_(store) {}

    TPathBuilder(const TPathBuilder&) = delete;
    TPathBuilder& operator=(const TPathBuilder&) = delete;

    void SetPath(TPath* path);
    void MoveTo(const ADT::TIntPoint& point);
    void LineTo(const ADT::TIntPoint& point);
    // The value tags the next segment only. Inline: the input engines tag every flattening step.
    void SetValue(int32_t value, bool flag) {
        CurrentValue_ = value;
        CurrentValueFlag_ = flag;
    }
    // As SetValue(first + k, flag) and LineTo(points[k]) for k from 0 to n - 1, the values the
    // 32-bit words counting up from first: the input engines hand a flattened cubic's tagged
    // steps over so, the run's state kept in registers between the rare flushes. `inLimit`: the
    // caller knows every point to lie within kLimit, so Clamp, which would keep them, is left out.
    void LinesWithCountingValues(const ADT::TIntPoint* points, uint32_t n, uint32_t first,
                                 bool flag, bool inLimit = false);
    // On: LinesWithCountingValues extends a run that goes on in its direction, its values kept,
    // in a loop of its own that tests only the step's direction and the run's room. Off: every
    // point takes the general steps. Both file the same chains and values.
    static void SetRunsExtendedInLoop(bool on);
    // On: that loop tells a point that goes on in the run's direction by comparing its sweep
    // order key, y and x in one word, with the last's. Off: by the step between the two points.
    // Both extend the run over the same points.
    static void SetRunsExtendedByKeys(bool on);
    void Close();
    // Closes what is pending and answers the path's first chain.
    TChain* Finish();

    static ADT::TIntPoint Clamp(const ADT::TIntPoint& point);

private:
    TChainData* Store_;
    uint32_t Count_ = 0;
    int8_t Direction_ = 0;
    // Raw storage for the current run's points, each made where it is written and read only
    // below Count_: a new builder (one per map input) zeroes no 16 KB.
    alignas(ADT::TIntPoint) unsigned char Buffer_[kRunCapacity * sizeof(ADT::TIntPoint)];
    // Written before it is read: a run's values are cleared when its first value comes.
    std::array<int32_t, kRunCapacity> Values_;
    TPath* Path_ = nullptr;
    ADT::TIntPoint Start_{};
    ADT::TIntPoint Last_{};
    TChain* PathFirst_ = nullptr;
    TChain* PathLast_ = nullptr;
    TChain* ContourFirst_ = nullptr;
    TChain* ContourLast_ = nullptr;
    TChain* PrevContourFirst_ = nullptr;
    int32_t CurrentValue_ = 0;
    bool CurrentValueFlag_ = true;
    bool RunValueFlag_ = false;
    bool RunHasValues_ = false;

    void Flush();
    void RestartAtLast();
    // The direction of a line from `from` to `to`: 1 upward (or rightward along a row), -1 the
    // other way, 0 for no line.
    static int8_t StepOf(const ADT::TIntPoint& from, const ADT::TIntPoint& to) {
        if (to.y != from.y)
            return to.y > from.y ? 1 : -1;
        if (to.x != from.x)
            return to.x > from.x ? 1 : -1;
        return 0;
    }
    // Makes run point i, the first i points being made already.
    void PutPoint(uint32_t i, const ADT::TIntPoint& p) {
        new (Buffer_ + size_t(i) * sizeof(ADT::TIntPoint)) ADT::TIntPoint(p);
    }
    const ADT::TIntPoint* RunPoints() const {
        return std::launder(reinterpret_cast<const ADT::TIntPoint*>(Buffer_));
    }
};

} // namespace GeoMapper::Input
