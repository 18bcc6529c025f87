#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports images whose samples are stretched more in one direction than in the other by more
// than the limit in percent.
class GOVCheckXYScalingDifference : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 1126;
    enum : int32_t { kLimitTag = 1 };

    explicit GOVCheckXYScalingDifference(int32_t limit);
    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void CheckImageInterface(GOImageInterface* image) override;

    int32_t mLimit;
};

void CreateCheckXYScalingDifference(GOVisitorRegistration&);
