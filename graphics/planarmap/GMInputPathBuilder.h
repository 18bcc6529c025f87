#pragma once

#include "graphics/geometry/ADTContourEngine.h"

#include <array>
#include <cstdint>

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
    // The value tags the next segment only.
    void SetValue(int32_t value, bool flag);
    void Close();
    // Closes what is pending and answers the path's first chain.
    TChain* Finish();

    static ADT::TIntPoint Clamp(const ADT::TIntPoint& point);

private:
    TChainData* Store_;
    uint32_t Count_ = 0;
    int8_t Direction_ = 0;
    std::array<ADT::TIntPoint, kRunCapacity> Buffer_{};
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
};

} // namespace GeoMapper::Input
