#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Switches the fill rule of selected filled paths and the clipping rule of selected clipping
// paths to non-zero winding (0) or even-odd (1); any other value swaps the two rules.
class GOVChangeFillType : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2001;
    enum : int32_t { kNewFillTypeTag = 1 };
    enum FillType : int32_t { kNonZeroWinding = 0, kEvenOdd = 1 };

    explicit GOVChangeFillType(int32_t newFillType = kNonZeroWinding);
    ~GOVChangeFillType() override;

    int32_t GetNewFillType() const { return mNewFillType; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t ChangePath(GOPath* path) override;
    int32_t ChangeClipPath(GOClipPath* clipPath) override;

private:
    // The rule (1 non-zero, 2 even-odd) a filled rule becomes; 0 for none.
    int32_t NewRule(int32_t rule) const;

    int32_t mNewFillType;
};

// Registers the prototype: non-zero winding.
void CreateChangeFillType(GOVisitorRegistration&);
