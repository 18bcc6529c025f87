#pragma once

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// The text items: text below a minimum point size, white text that does not knock out and black
// text that does not overprint, the last two with a fix that sets the overprint state. While
// such a fix is on and the profile allows fixes, the fix takes care of the text and nothing is
// checked.

// "Text size": may stand several times in a restriction.
class GpetTextSize : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 104;
    enum : int32_t {
        kSizeKey = 22000,
        // Only text painted with at least the plate count.
        kPlatesOnKey = 22001,
        kPlatesKey = 22002,
        // Whether the pane shows its settings section expanded; nothing else reads it.
        kExpandedKey = 22008,
    };

    GpetTextSize();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    // With the plate limit on in only one of the items, the unlimited one covers the other when
    // its size is at least the other's; the limited one never covers the unlimited one.
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};

// "White text".
class GpetTextWhiteText : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 105;
    enum : int32_t { kFixKey = 22006 };

    GpetTextWhiteText();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Black text", optionally only small text.
class GpetTextBlackText : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 106;
    enum : int32_t {
        kSmallOnlyKey = 22003,
        // The largest size of small text.
        kSmallSizeKey = 22004,
        kFixKey = 22005,
        // Whether the pane shows its settings section expanded; nothing else reads it.
        kExpandedKey = 22009,
    };

    GpetTextBlackText();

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
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;

private:
    // The point-size select of small text, or the select of all text.
    GOVisitorBase* MakeSmallTextSelect() const;
};
