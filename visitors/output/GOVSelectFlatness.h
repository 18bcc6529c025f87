#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Selects paths and texts by the flatness tolerance of their graphics state, compared with a
// reference under a fixed tolerance of 0.0009 by an operator table of its own.
class GOVSelectFlatness : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 3142;
    enum : int32_t { kFlatnessTag = 1, kOperatorTag = 2 };
    // Operators; any other code selects nothing.
    enum : int32_t {
        kLess = 1,
        kMore = 2,
        kLessOrEqual = 3,
        kEqual = 4,
        kNotEqual = 5,
        kMoreOrEqual = 6,
    };
    static constexpr double kTolerance = 0.0009;

    // The reference is clamped into [0, 100].
    GOVSelectFlatness(double reference, int32_t selectOperator);
    GOVSelectFlatness(const GOVSelectFlatness& other);
    ~GOVSelectFlatness() override;

    double GetReference() const { return mReference; }
    int32_t GetOperator() const { return mOperator; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectPath(GOPath* path) override;
    bool SelectText(GOText* text) override;

    bool Matches(double flatness) const;
    // Flatness values outside [0, 100] are taken to the nearer end.
    static double ClampFlatness(double flatness);

private:
    double mReference;
    int32_t mOperator;
};

// Registers the prototype: less than 1.
void CreateSelectFlatness(GOVisitorRegistration&);
