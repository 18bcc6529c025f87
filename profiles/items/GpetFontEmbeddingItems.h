#pragma once

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSeverityOnlyItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// The items that look at how the fonts of text are embedded: not at all (with exceptions),
// embedded although a viewer could emulate them, completely or as a subset, and completely
// embedded composite fonts.

// "Not embedded": the exceptions leave out the standard fonts, fonts that can be emulated and
// fonts outside a page box; the fix embeds the fonts completely or as a subset.
class GpetFontNotEmbedded : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 95;
    enum : int32_t {
        kIgnoreStandardKey = 18010,
        kIgnoreEmulatedKey = 18011,
        kIgnoreOutsideKey = 18012,
        kPageBoxKey = 18013,
        kFixKey = 18016,
        kEmbedHowKey = 18017,
    };

    GpetFontNotEmbedded();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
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

    // The page-box type code of the chosen box; the media box for a choice it does not know.
    int32_t GetPageBoxCode() const;
    int32_t ImportLegacy(GmProfile& legacy) override;

private:
    // The selection both lists start with: the texts whose fonts are not embedded, less the
    // exceptions switched on.
    void AddNotEmbeddedSelection(GOVisitorList& out) const;
};

// "Embedded Acrobat emulatable font": the fix unembeds the fonts.
class GpetFontsEmbeddedAcrobatFont : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 98;
    enum : int32_t { kFixKey = 18015 };

    GpetFontsEmbeddedAcrobatFont();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Embedded completely/subset": mode 0 reports completely embedded fonts, any other mode subset
// fonts; the fix changes the embedding to the other kind.
class GpetFontsEmbeddedCompletely : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 97;
    enum : int32_t { kModeKey = 18014, kFixKey = 18018 };
    enum : int32_t { kReportComplete = 0, kReportSubset = 1 };

    GpetFontsEmbeddedCompletely();

    int32_t GetClassCode() const override { return -1; }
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

// "Embedded completely for Composite": no fix, no settings of its own.
class GpetFontsEmbeddedForComposite : public GpetSeverityOnlyItem {
public:
    static constexpr int32_t kTypeID = 99;

    GpetFontsEmbeddedForComposite();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};
