#pragma once

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSeverityOnlyItem.h"

#include <cstdint>

// The items about trapping and separated output: trap-network annotations against a PDF/X
// version, the document's trapped flag, and pre-separated pages.

// "Trapnet annotation" (type 2): trap-network annotations that do not conform to a PDF/X
// version. No fix.
class GpetPDFTrapnetAnnotation : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 2;
    enum : int32_t {
        // A PDF/X version choice 0 to 7.
        kVersionKey = 30054,
    };

    GpetPDFTrapnetAnnotation();

    int32_t GetVersion() const override { return 2; }
    int32_t GetClassCode() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    // The version choice, then the record's version: 2 for the PDF/X-6 choices.
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};

// "Trapnet annotation" (type 14): a trapped flag of a value the profile forbids; the fix sets
// the flag to a chosen value.
class GpetTrapnetAnnotation : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 14;
    enum : int32_t {
        kReportUnknownKey = 3008,
        kReportFalseKey = 3009,
        kReportTrueKey = 3010,
        kFixKey = 3016,
        // 0 Unknown, 1 False, 2 True; any other value writes nothing.
        kFixValueKey = 3017,
    };

    GpetTrapnetAnnotation();

    int32_t GetClassCode() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    // Nothing without a value to write.
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    // Covers another item when it reports every value the other reports.
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    // The three reported values; the fix does not count.
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};

// "Pre-separated pages" (type 4).
class GpetPDFPreSeperatedPages : public GpetSeverityOnlyItem {
public:
    static constexpr int32_t kTypeID = 4;

    GpetPDFPreSeperatedPages();

    int32_t GetClassCode() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};
