#pragma once

#include "profiles/items/GpetDocumentStateItems.h"
#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSeverityOnlyItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// The items that look at a document as a whole or page by page: its data encoding, the
// permission to edit annotations, embedded PostScript, empty pages and Fast Web View.

// "Encoding": reports ASCII or binary documents; the fix gives them the other encoding.
class GpetDocumentEncoding : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 12;
    enum : int32_t { kEncodingKey = 3006, kFixKey = 3014 };
    enum : int32_t { kReportASCII = 0, kReportBinary = 1 };

    GpetDocumentEncoding();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Security: Editing annotations and authoring form fields".
class GpetEditingAnnotations : public GpetSecurityPermissionItem {
public:
    static constexpr int32_t kTypeID = 24;
    enum : int32_t { kModeKey = 3053 };
    // The annotate permission of the permission check.
    enum : int32_t { kPermissionKind = 6 };

    GpetEditingAnnotations();

    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Embedded PostScript fragments": the fix removes them, and the check stays with the fix.
class GpetEmbedPSFragments : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 1;
    enum : int32_t { kFixKey = 30000 };

    GpetEmbedPSFragments();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Empty page". Its record carries version 2 only while it ignores white and invisible objects,
// the one setting version 1 lacks.
class GpetEmptyPage : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 42;
    enum : int32_t {
        kFixKey = 6052,
        kInsideBoxKey = 6039,
        kPageBoxKey = 6040,
        kIgnoreInvisibleKey = 6074,
        kPaneExpandedKey = 6057,
    };

    GpetEmptyPage();

    int32_t GetVersion() const override { return 2; }
    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

    // The page-box type code the visitors get: the chosen box while only objects inside it
    // count, else the media box.
    int32_t GetPageBoxCode() const;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Fast Web View": no fix, no settings of its own.
class GpetFastWebView : public GpetSeverityOnlyItem {
public:
    static constexpr int32_t kTypeID = 16;

    GpetFastWebView();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};
