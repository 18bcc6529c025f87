#pragma once

#include "profiles/items/GpetPDFStandardsProblemItem.h"
#include "profiles/items/standards/GpetStandardsSharedStates.h"

#include <cstdint>

class StandardsCheckContext;
class StandardsFixContext;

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
    // The report context of the item's findings, of a version code; -1 for an unknown code.
    int32_t ReportContextMessage() const;
    static int32_t ContextMessageOf(int32_t code);
    // The selection steps that leave out the annotations the version allows (and their
    // appearances) from the selection before, for a check or a fix sequence.
    template <typename Context>
    static void AppendAnnotationExclusion(Context& context, int32_t code);

    // The version groups; a code outside the table is classic and in no other group.
    static bool IsX1a(int32_t code) { return code == 0 || code == 2; }
    static bool IsX3(int32_t code) { return code == 1 || code == 3; }
    static bool IsX4(int32_t code) { return code == 4 || code == 5; }
    static bool IsX6(int32_t code) { return code == 8 || code == 9; }
    static bool IsModern(int32_t code) { return IsX4(code) || IsX6(code); }
    static bool IsClassic(int32_t code) { return !IsModern(code); }

    const GpetStandardsSharedStates& GetSharedStates() const { return mStates; }

private:
    // Whether the item's fixes run: its fix switch and the profile's.
    bool FixesRun(const GmProfile& profile) const;
    void AddDocumentChecks(StandardsCheckContext& c, int32_t code) const;
    void AddColorChecks(StandardsCheckContext& c, int32_t code) const;
    void AddFontChecks(StandardsCheckContext& c, int32_t code) const;
    void AddExternalContentChecks(StandardsCheckContext& c, const GmProfile& profile,
                                  int32_t code) const;
    void AddImageChecks(StandardsCheckContext& c, int32_t code) const;
    void AddMetadataChecks(StandardsCheckContext& c, const GmProfile& profile, int32_t code) const;
    void AddRenderingChecks(StandardsCheckContext& c, int32_t code) const;
    void AddInteractiveChecks(StandardsCheckContext& c, int32_t code) const;
    void AddFileStructureChecks(StandardsCheckContext& c, int32_t code) const;
    void AddColorFixes(StandardsFixContext& c, int32_t code) const;
    void AddFontFixes(StandardsFixContext& c, int32_t code) const;
    void AddRenderingFixes(StandardsFixContext& c, int32_t code) const;
    void AddInteractiveFixes(StandardsFixContext& c, int32_t code) const;
    void AddMetadataFixes(StandardsFixContext& c, int32_t code) const;

    GpetStandardsSharedStates mStates;
};
