#pragma once

#include "visitors/framework/GOVSettings.h"

#include <cstdint>

class GOVisitorRegistration;

// Sets the process-wide rounding rules by which the comparisons of text sizes, line widths and
// coordinates are made, on every page it visits; the rules stay for every later comparison. A
// unit's mode -2 leaves its rule as it is, -1 removes it, 0 rounds to the parameter's decimals
// and 1 compares with the parameter as tolerance.
class GOVChangeRoundingRules : public GOVSettings {
public:
    static constexpr int32_t kVisitorID = 4784;
    static constexpr int32_t kKeepRule = -2;
    enum : int32_t {
        kTextSizeRuleTag = 1,
        kTextSizeParamTag = 2,
        kLineWidthRuleTag = 6,
        kLineWidthParamTag = 7,
        kCoordinatesRuleTag = 11,
        kCoordinatesParamTag = 12,
    };

    // Every unit kept as it is, parameters 0.
    GOVChangeRoundingRules();
    GOVChangeRoundingRules(const GOVChangeRoundingRules& other);
    ~GOVChangeRoundingRules() override;

    // Units as GOVComparator numbers them; others are ignored.
    void SetRule(int32_t unit, int32_t mode, double parameter);
    int32_t GetMode(int32_t unit) const;
    double GetParameter(int32_t unit) const;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    void VisitPage(GOPage* page) override;
    // Both remove the rules of all three units.
    void ResetRunState() override;
    void BeginDocument() override;

private:
    int32_t mModes[3];
    double mParameters[3];
};

void CreateChangeRoundingRules(GOVisitorRegistration&);
