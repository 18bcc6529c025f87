#pragma once

#include "core/localization/GRange.h"
#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

// The items that judge a document's version: its PDF version (or the Acrobat release it
// corresponds to) against one or two conditions, and its PDF/X version key.

// "PDF Version" (type 9).
class GpetPDFVersionCheck : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 9;
    enum : int32_t {
        // 1 PDF versions; any other value Acrobat releases.
        kNumberingKey = 3000,
        // A relation: 0 lower, 1 lower or equal, 2 equal, 3 not equal, 4 greater, 5 greater or
        // equal than the reference (any other value as 5).
        kRelationKey = 3001,
        // A version choice 0 to 6: PDF 1.2 to 1.7, then PDF 2.0.
        kReferenceKey = 3002,
        kSecondConditionKey = 3003,
        kSecondRelationKey = 3004,
        kSecondReferenceKey = 3005,
        kFixKey = 3012,
        // 0 to 5 PDF 1.2 to 1.7, 6 PDF 2.0, any other value PDF 1.3.
        kFixTargetKey = 3013,
    };

    GpetPDFVersionCheck();

    int32_t GetVersion() const override { return 2; }
    int32_t GetClassCode() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    // Covers another item when every release the other reports is reported by this one too.
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    // Equivalent when both report the same releases, range for range.
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    // The settings, then the record's version: 2 when the fix targets PDF 2.0.
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;

    // The Acrobat release of a version choice as older profiles number them: 0 to 5 give 3 to
    // 8; any other choice, PDF 2.0 included, gives 0.
    static int32_t AcrobatVersionFromIndex(int32_t choice);
    // The version codes and required operators of the item's conditions; the second pair only
    // with the second condition on, else left as it is.
    static void GetVersionConditions(const GpetProfileItem& item, int32_t& code1,
                                     int32_t& operator1, int32_t& code2, int32_t& operator2);
    // Adds the releases the item reports, by its conditions. PDF 2.0 counts as release 9, above
    // every PDF 1.x choice, so that its conditions compare in the order of the versions.
    static void AddProblemRanges(const GpetProfileItem& item, GRange& out);
};

// "Version Key" (type 3): a PDF/X version key that differs from a chosen PDF/X version; the fix
// writes the key.
class GpetPDFVersionKey : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 3;
    enum : int32_t {
        // A PDF/X version choice 0 to 7.
        kVersionKey = 30055,
        kFixKey = 30025,
    };

    GpetPDFVersionKey();

    int32_t GetVersion() const override { return 2; }
    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    // The record's version first (2 for the PDF/X-6 choices), then the settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;

    // The PDF/X version code of a choice: 1 to 5 the same, 6 8, 7 9, any other 0.
    static int32_t PDFXVersionFromIndex(int32_t choice);
};
