#pragma once

#include "profiles/items/GpetPDFStandardsProblemItem.h"
#include "profiles/items/standards/GpetStandardsSharedStates.h"

#include <cstdint>

// "PDF 2.0 features used": finds the features PDF 2.0 introduced and, with its fix on, removes
// them; its one possible fix lowers the document's version. Its standard version is always 1.
class GpetPDF20FeaturesUsed : public GpetPDFStandardsProblemItem {
public:
    static constexpr int32_t kTypeID = 147;
    enum : int32_t { kFixKey = 30062 };

    GpetPDF20FeaturesUsed();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

    int32_t GetStandardVersion() const override { return 1; }
    void AddDefaultFixes() override;
    int32_t ImportLegacySettings(GmProfile& legacy) override;

    const GpetStandardsSharedStates& GetSharedStates() const { return mStates; }

private:
    GpetStandardsSharedStates mStates;
};
