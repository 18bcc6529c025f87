#pragma once

#include "profiles/items/GpetPDFStandardsProblemItem.h"
#include "profiles/items/standards/GpetStandardsSharedStates.h"

#include <cstdint>

// "PDF/A Compliancy": checks a document against one conformance level of PDF/A-1 or PDF/A-2
// (0 PDF/A-1a, 1 PDF/A-1b, 2 PDF/A-2a, 3 PDF/A-2b, 4 PDF/A-2u) and, with its fixes on, converts
// it with the fixes of its list.
class GpetPDFACompliancy : public GpetPDFStandardsProblemItem {
public:
    static constexpr int32_t kTypeID = 48;
    enum : int32_t {
        kStandardKey = 30058,
        kFixKey = 30059,
    };

    GpetPDFACompliancy();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    // The identification-key fix and check; nothing while the fixes are off.
    void CreateSecondaryFixVisitors(const GmProfile& profile, bool report,
                                    GOVisitorList& out) const override;
    void CreateSecondaryCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    // PDF/A-1b with the fixes off, then the default fixes.
    void SetDefaults() override;
    // Equivalent when both check the same level; fixes do not count.
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // A record without the level reads as PDF/A-1a.
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

    int32_t GetStandardVersion() const override;
    void AddDefaultFixes() override;
    // Legacy switch 1035 and check 40200: the severity, the fix switch and the level.
    int32_t ImportLegacySettings(GmProfile& legacy) override;

    // The summary piece that names a level; 200299 for an unknown one.
    static int32_t LevelTextID(int32_t code);
    // The report context of a level's findings; -1 for an unknown one.
    static int32_t ContextMessage(int32_t code);

    const GpetStandardsSharedStates& GetSharedStates() const { return mStates; }

private:
    GpetStandardsSharedStates mStates;
};
