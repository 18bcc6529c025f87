#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the texts and clipping texts whose x-height on the page stands in the operator's
// relation to the setting (both rounded to two decimals); texts whose x-height cannot be told
// are selected when select-if-unknown is set.
class GOVSelectFontXHeight : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4801;
    enum : int32_t { kOperatorTag = 1, kXHeightTag = 2, kSelectIfUnknownTag = 3 };

    GOVSelectFontXHeight(int32_t comparison, double xHeight, bool selectIfUnknown);
    ~GOVSelectFontXHeight() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    bool SelectTextBase(GOTextBase* textBase) override;

    int32_t GetOperator() const { return mOperator; }
    double GetXHeight() const { return mXHeight; }
    bool GetSelectIfUnknown() const { return mSelectIfUnknown; }

    // "<text> if x-height is <operator> <length>" with the operator's text and the length in
    // the user's unit; shared with the check.
    static void Describe(int32_t message, int32_t comparison, double xHeight, GString& out);

private:
    int32_t mOperator;
    double mXHeight;
    bool mSelectIfUnknown;
};

void CreateSelectFontXHeight(GOVisitorRegistration& registration);
