#pragma once

#include <cstdint>

namespace GeoMapper {

// Progress of a map computation in a fixed 1000 ticks, shared between the two sweeps. The caller
// derives from it and receives Begin, the ticks and End; the map computation drives the rest.
class TProgress {
public:
    static constexpr int32_t kTotalTicks = 1000;

    TProgress() = default;
    virtual ~TProgress();

    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    virtual void Begin(int32_t ticks, double share) = 0;
    virtual void Tick() = 0;
    // Kept for derived meters that report free text; the map computation never calls it.
    virtual void Message(const char* text);
    virtual void End() = 0;

    void StartFirstPhase(int32_t units, double share);
    void StepFirstPhase();
    void StartSecondPhase(int32_t units);
    void StepSecondPhase();
    void Finish();

    int32_t FirstTicks() const { return FirstTicks_; }
    int32_t SecondTicks() const { return SecondTicks_; }

private:
    int32_t FirstTotal_ = 0;
    int32_t FirstDone_ = 0;
    int32_t SecondTotal_ = 0;
    int32_t SecondDone_ = 0;
    int32_t FirstTicks_ = 0;
    int32_t SecondTicks_ = 0;
    double FirstPerUnit_ = 0.0;
    double SecondPerUnit_ = 0.0;
    double Share_ = 0.0;

    void Step(int32_t total, int32_t& done, int32_t& ticks, double perUnit);
};

} // namespace GeoMapper
