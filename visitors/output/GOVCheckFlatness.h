#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports paths and texts whose flatness is below a minimum or above a maximum. The candidates
// are found by a flatness select that the check owns and rebuilds from its settings.
class GOVCheckFlatness : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3141;
    enum : int32_t { kFlatnessTag = 1, kOperatorTag = 2 };
    enum : int32_t { kMinimum = 1, kMaximum = 2 };

    // The limit is clamped into [0, 100].
    GOVCheckFlatness(double limit, int32_t checkOperator);
    GOVCheckFlatness(const GOVCheckFlatness& other);
    ~GOVCheckFlatness() override;

    double GetLimit() const { return mLimit; }
    int32_t GetOperator() const { return mOperator; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Takes the values but leaves the select visitor as it is.
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckElement(GOElement* element) override;

private:
    // The operator code doubles as the select's: 1 "less than", 2 "more than".
    void InstallSelectVisitor();

    double mLimit;
    int32_t mOperator;
};

// Registers the prototype: minimum 0.
void CreateCheckFlatness(GOVisitorRegistration&);
