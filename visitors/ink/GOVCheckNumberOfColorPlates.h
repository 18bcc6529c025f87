#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports the objects whose colours appear in a number of colour plates that breaks the rule
// (by default: exactly 2 plates), each with its plate count. An attached plate-count selection
// with the opposite comparison finds them; it is rebuilt whenever the settings are read from a
// record, never when they are loaded from the published values. Objects painted only in the
// registration colour "All" give no count and are never reported.
class GOVCheckNumberOfColorPlates : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4851;
    enum : int32_t { kOperatorTag = 0, kRefNumTag = 1, kFillTag = 2, kStrokeTag = 3 };
    // The rules: the count must be less than, less than or equal to, equal to, not equal to,
    // more than, more than or equal to the reference.
    enum Operator : int32_t {
        kLess = 0,
        kLessOrEqual = 1,
        kEqual = 2,
        kNotEqual = 3,
        kMore = 4,
        kMoreOrEqual = 5
    };

    // Attaches the selection built from the settings.
    GOVCheckNumberOfColorPlates(int32_t op, int32_t reference, bool fill, bool stroke);
    GOVCheckNumberOfColorPlates(const GOVCheckNumberOfColorPlates& other);
    ~GOVCheckNumberOfColorPlates() override;

    int32_t GetOperator() const { return mOperator; }
    int32_t GetRefNum() const { return mRefNum; }
    bool GetFill() const { return mFill; }
    bool GetStroke() const { return mStroke; }
    // The comparison (GComparatorBase code) that selects the objects breaking the rule, and the
    // message id of the rule's text; 0 and 0 for an operator outside 0 to 5, which selects and
    // reports nothing.
    int32_t GetComparison() const { return mComparison; }
    int32_t GetRuleText() const { return mRuleText; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckImageInterface(GOImageInterface* image) override;
    void CheckPath(GOPath* path) override;
    void CheckShading(GOShading* shading) override;
    void CheckText(GOText* text) override;

private:
    void Derive();
    void AttachSelection();
    void Report(int32_t plates);

    int32_t mOperator;
    int32_t mRefNum;
    bool mFill;
    bool mStroke;
    int32_t mComparison = 0;
    int32_t mRuleText = 0;
};

// Registers the prototype: equal to 2, fill and stroke counted.
void CreateCheckNumberOfColorPlates(GOVisitorRegistration&);
