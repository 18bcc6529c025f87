#include "graphics/planarmap/GMProgress.h"

#include <algorithm>

namespace GeoMapper {

TProgress::~TProgress() = default;

void TProgress::Message(const char*) {}

void TProgress::StartFirstPhase(int32_t units, double share) {
    FirstDone_ = 0;
    FirstTicks_ = 0;
    SecondTicks_ = 0;
    FirstTotal_ = units;
    // NaN counts as 0: the clamp below would let it through and poison every product.
    double clamped = share == share ? std::min(1.0, std::max(0.0, share)) : 0.0;
    Share_ = clamped;
    FirstPerUnit_ = clamped;
    SecondPerUnit_ = 1.0 - clamped;
    Begin(kTotalTicks, share);
    if (units > 0)
        FirstPerUnit_ = kTotalTicks / static_cast<double>(units) * clamped;
}

void TProgress::Step(int32_t total, int32_t& done, int32_t& ticks, double perUnit) {
    if (total <= 0)
        return;
    ++done;
    // Never past the total: a caller that steps too often must not overrun the 1000 ticks.
    while (done * perUnit > ticks && FirstTicks_ + SecondTicks_ < kTotalTicks) {
        Tick();
        ++ticks;
    }
}

void TProgress::StepFirstPhase() {
    Step(FirstTotal_, FirstDone_, FirstTicks_, FirstPerUnit_);
}

void TProgress::StartSecondPhase(int32_t units) {
    SecondTotal_ = units;
    SecondDone_ = 0;
    SecondTicks_ = 0;
    if (units != 0)
        SecondPerUnit_ = kTotalTicks / static_cast<double>(units) * (1.0 - Share_);
}

void TProgress::StepSecondPhase() {
    Step(SecondTotal_, SecondDone_, SecondTicks_, SecondPerUnit_);
}

void TProgress::Finish() {
    for (int32_t sum = FirstTicks_ + SecondTicks_; sum < kTotalTicks; ++sum)
        Tick();
    End();
}

} // namespace GeoMapper
