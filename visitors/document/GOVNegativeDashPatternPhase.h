#pragma once

#include "visitors/framework/GOVDefaultChange.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;
template <class T>
class GTable;

// Selects the stroked paths and texts whose dash phase is below 0.
class GOVSelectNegativeDashPatternPhase : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4834;

    GOVSelectNegativeDashPatternPhase();
    ~GOVSelectNegativeDashPatternPhase() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectPath(GOPath* path) override;
    bool SelectText(GOText* text) override;
};

// Reports every stroked path and text whose dash phase is below 0, in every kind of content.
class GOVCheckNegativeDashPatternPhase : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4835;

    GOVCheckNegativeDashPatternPhase();
    ~GOVCheckNegativeDashPatternPhase() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // Stores nothing; a new candidate selection is attached.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckPath(GOPath* path) override;
    void CheckText(GOText* text) override;
};

// Moves a negative dash phase of a stroked path or text into [0, period) of its dash array,
// which draws the same dashes: the period is the sum of the array, twice that for an odd number
// of entries; a solid line or a period that is not positive gets phase 0.
class GOVChangeNegativeDashPatternPhase : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4836;

    GOVChangeNegativeDashPatternPhase();
    ~GOVChangeNegativeDashPatternPhase() override;

    // The phase the fix gives a negative one; never negative, always finite.
    static double PositivePhase(const GTable<double>& dashes, double phase);

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangePath(GOPath* path) override;
    int32_t ChangeText(GOText* text) override;
};

void CreateSelectNegativeDashPatternPhase(GOVisitorRegistration&);
void CreateCheckNegativeDashPatternPhase(GOVisitorRegistration&);
void CreateChangeNegativeDashPatternPhase(GOVisitorRegistration&);
