#pragma once

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSeverityOnlyItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// The items that report fonts of one kind: TrueType, Type 1, Type 3, Multiple Master, composite
// and City fonts, fonts embedded as OpenType and fonts that lack glyphs or metrics.

// TrueType or Type 1 fonts, optionally leaving composite fonts and fonts embedded as OpenType
// out. The pane keeps whether its options section is open in a third setting.
class GpetFontKindItem : public GpetProfileItem {
public:
    int32_t GetClassCode() const override { return 2; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

    int32_t GetIgnoreCompositeKey() const { return mIgnoreCompositeKey; }
    int32_t GetIgnoreOpenTypeKey() const { return mIgnoreCompositeKey + 1; }
    int32_t GetExpandedKey() const { return mExpandedKey; }

protected:
    // The ignore-OpenType key follows the ignore-composite key; fontKind is the kind the
    // font-type check looks for.
    GpetFontKindItem(int32_t typeID, int32_t nameID, int32_t descriptionID,
                     int32_t ignoreCompositeKey, int32_t expandedKey, int32_t checkTextID,
                     int32_t fontKind);

private:
    int32_t mIgnoreCompositeKey;
    int32_t mExpandedKey;
    int32_t mCheckTextID;
    int32_t mFontKind;
};

// "TrueType font".
class GpetFontTrueType : public GpetFontKindItem {
public:
    static constexpr int32_t kTypeID = 85;
    enum : int32_t {
        kIgnoreCompositeKey = 18004,
        kIgnoreOpenTypeKey = 18005,
        kExpandedKey = 18000
    };

    GpetFontTrueType();
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Type 1 font".
class GpetFontType1 : public GpetFontKindItem {
public:
    static constexpr int32_t kTypeID = 86;
    enum : int32_t {
        kIgnoreCompositeKey = 18006,
        kIgnoreOpenTypeKey = 18007,
        kExpandedKey = 18001
    };

    GpetFontType1();
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// A font kind with a fixed check and no settings of its own.
class GpetFixedFontKindItem : public GpetSeverityOnlyItem {
public:
    int32_t GetClassCode() const override { return 2; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;

protected:
    using GpetSeverityOnlyItem::GpetSeverityOnlyItem;
};

// "Type 3 font".
class GpetFontType3 : public GpetFixedFontKindItem {
public:
    static constexpr int32_t kTypeID = 87;

    GpetFontType3();
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Multiple Master font".
class GpetFontMultipleMaster : public GpetFixedFontKindItem {
public:
    static constexpr int32_t kTypeID = 88;

    GpetFontMultipleMaster();
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "City font".
class GpetFontCity : public GpetFixedFontKindItem {
public:
    static constexpr int32_t kTypeID = 90;

    GpetFontCity();
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Composite font": all composite fonts, or those based on TrueType or on Type 1 only.
class GpetFontComposite : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 89;
    enum : int32_t { kRestrictionKey = 18008 };
    enum : int32_t { kTrueTypeBased = 0, kType1Based = 1, kAllComposite = 2 };

    GpetFontComposite();

    int32_t GetClassCode() const override { return 2; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Embedded OpenType": the fix unembeds the fonts.
class GpetFontEmbeddedOpenType : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 96;
    enum : int32_t { kFixKey = 18019 };

    GpetFontEmbeddedOpenType();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Corrupt font": fonts missing glyphs or metrics, by default not counting the glyphs that
// subsetting removed. Its one setting has key 0.
class GpetFontCorrupt : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 144;
    enum : int32_t { kIgnoreSubsetRemovedKey = 0 };

    GpetFontCorrupt();

    int32_t GetClassCode() const override { return 2; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};
