#pragma once

#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Selects the elements of the chosen object types whose rendering intent stands in the chosen
// relation to a wanted intent. The rendering-intent check builds one with the partner of the
// relation it requires, so that it selects what breaks the requirement.
class GOVSelectByRenderingIntent : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 3149;
    enum : int32_t { kPurposeTag = 1, kWantedIntentTag = 2, kComparatorTag = 3 };
    // Purpose bits; kEveryElement is a value of its own, not a union of bits.
    enum : int32_t {
        kPaths = 0x800,
        kTexts = 0x4000,
        kImages = 0x8000,
        kEveryElement = 0x4FFC00,
    };
    // Comparators, in partner pairs: each odd code's partner is the next one.
    enum : int32_t {
        kEqual = 6969,
        kNotEqual = 6970,
        kSet = 6971,
        kNotSet = 6972,
        kNoneOrStandard = 6973,
        kNonStandard = 6974,
    };
    // The stored codes of the four standard intents, from "AbsoluteColorimetric" on; 0 is any
    // other name.
    enum : int32_t { kFirstIntentCode = 666 };

    GOVSelectByRenderingIntent(const GBuffer& wantedIntent, int32_t purpose, int32_t comparator);
    GOVSelectByRenderingIntent(const GOVSelectByRenderingIntent& other);
    ~GOVSelectByRenderingIntent() override;

    int32_t GetPurpose() const { return mPurpose; }
    int32_t GetComparator() const { return mComparator; }
    const GBuffer& GetWantedIntent() const { return mWantedIntent; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectElement(GOElement* element) override;

    // Whether an element of the intent (empty when it has none) is selected under the
    // comparator and wanted intent; false for a comparator outside the six codes.
    static bool Matches(int32_t comparator, const GBuffer& intent, const GBuffer& wanted);

private:
    bool HasChosenType(const GOElement& element) const;

    int32_t mPurpose;
    int32_t mComparator;
    GBuffer mWantedIntent;
};

// Registers the prototype: images whose intent is absolute colorimetric.
void CreateSelectByRenderingIntent(GOVisitorRegistration&);
