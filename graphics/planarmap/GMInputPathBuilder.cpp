#include "graphics/planarmap/GMInputPathBuilder.h"

#include "graphics/planarmap/GMInputChainData.h"

#include <algorithm>

namespace GeoMapper::Input {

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
    int8_t step;
    if (p.y != Last_.y)
        step = p.y > Last_.y ? 1 : -1;
    else if (p.x != Last_.x)
        step = p.x > Last_.x ? 1 : -1;
    else {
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
