#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// Reports the texts and clipping texts whose x-height on the page does not stand in the
// operator's relation to the setting (both rounded to two decimals), naming the relation found,
// and, on a record of its own, those whose x-height cannot be told.
class GOVCheckFontXHeight : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4802;
    enum : int32_t { kOperatorTag = 1, kXHeightTag = 2 };

    GOVCheckFontXHeight(int32_t comparison, double xHeight);
    GOVCheckFontXHeight(const GOVCheckFontXHeight& other);
    ~GOVCheckFontXHeight() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckTextBase(GOTextBase* textBase) override;
    void ConfigurationCreated() override;

    int32_t GetOperator() const { return mOperator; }
    double GetXHeight() const { return mXHeight; }
    GrRecordConfiguration* GetComparisonRecord() const { return mComparisonRecord; }
    GrRecordConfiguration* GetUnknownRecord() const { return mUnknownRecord; }

private:
    int32_t mOperator;
    double mXHeight;
    // Both borrowed from the report database.
    GrRecordConfiguration* mComparisonRecord = nullptr;
    GrRecordConfiguration* mUnknownRecord = nullptr;
};

void CreateCheckFontXHeight(GOVisitorRegistration& registration);
