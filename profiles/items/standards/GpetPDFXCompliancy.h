#pragma once

#include "profiles/items/GpetPDFStandardsProblemItem.h"

#include <cstdint>

// "PDF/X Compliancy": checks a document against one PDF/X version and, with its fixes on,
// corrects it with the fixes of its list. The version is a PDF/X version code (0 to 5, 8, 9).
class GpetPDFXCompliancy : public GpetPDFStandardsProblemItem {
public:
    static constexpr int32_t kTypeID = 47;
    enum : int32_t {
        kVersionKey = 30053,
        kFixKey = 30001,
    };

    GpetPDFXCompliancy();

    int32_t GetVersion() const override { return 2; }
    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    // The version-key fix and check; nothing while the fixes are off.
    void CreateSecondaryFixVisitors(const GmProfile& profile, bool report,
                                    GOVisitorList& out) const override;
    void CreateSecondaryCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    // Equivalent when both check the same version; fixes do not count.
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    // The version, the fix switch, then the record's version: 2 for PDF/X-6 and PDF/X-6p.
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

    int32_t GetStandardVersion() const override;
    void AddDefaultFixes() override;
    // Legacy switch 1028 and check 37000: the severity, the fix switch and the version.
    int32_t ImportLegacySettings(GmProfile& legacy) override;

    // The summary piece that names a PDF/X version code; 200299 for an unknown code.
    static int32_t VersionTextID(int32_t code);
};
