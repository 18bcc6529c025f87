#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Sets, multiplies or chooses the page scaling factor (/UserUnit) of each selected page; on
// request the content and boxes are rescaled so that the printed size stays as it was. The
// automatic choice gives pages wider or taller than 14400 units the smallest whole factor that
// brings them within that size, always rescaling them.
class GOVChangeScalingFactor : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4872;
    enum Options : int32_t { kSetFactor = 0, kMultiplyFactor = 1, kOptimalFactor = 2 };
    // Record tags.
    enum : int32_t { kSetTag = 1, kMultiplyTag = 2, kOptionsTag = 3, kKeepTag = 4 };
    // The largest page side the automatic choice leaves alone.
    static constexpr double kLargestSide = 14400;

    GOVChangeScalingFactor(double setFactor, double multiplier, int32_t option,
                           bool keepEffectiveValues);
    ~GOVChangeScalingFactor() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Each value only when it has the expected type.
    void LoadSettings() override;
    void ConfigurationCreated() override;

    double GetSetFactor() const { return mSetFactor; }
    double GetMultiplier() const { return mMultiplier; }
    int32_t GetOption() const { return mOption; }
    bool GetKeepEffectiveValues() const { return mKeep; }

    int32_t ChangePage(GOPage* page) override;

private:
    // Scales the content and boxes of the page by the factor.
    static void Rescale(GOPage& page, double factor);
    void Report(double theValue, double finalValue);

    double mSetFactor;
    double mMultiplier;
    int32_t mOption;
    bool mKeep;
};

// Registers the prototype: (1.0, 2.0, 0, false).
void CreateChangeScalingFactor(GOVisitorRegistration& registration);
