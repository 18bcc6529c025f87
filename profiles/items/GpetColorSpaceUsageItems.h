#pragma once

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSeverityOnlyItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// The colour-space usage items: NChannel spaces, colours unsuited for calibrated display or for
// viewing, patterns and shadings, and RGB colours.

// "NChannel".
class GpetColorNChannel : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 63;
    enum : int32_t { kFixKey = 11063 };

    GpetColorNChannel();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Not suited for calibrated display".
class GpetColorNonCalibratedColorUsed : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 72;
    enum : int32_t { kFixKey = 11085 };

    GpetColorNonCalibratedColorUsed();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Not suited for viewing".
class GpetColorNonGrayOrRGBUsed : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 71;
    enum : int32_t { kFixKey = 11086 };

    GpetColorNonGrayOrRGBUsed();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Pattern or shading": no fix, no settings of its own.
class GpetColorPatternShading : public GpetSeverityOnlyItem {
public:
    static constexpr int32_t kTypeID = 68;

    GpetColorPatternShading();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Color: RGB": RGB colours, with ICC-based RGB colours too when asked.
class GpetColorRGB : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 50;
    enum : int32_t {
        // Whether the pane shows its section expanded.
        kExpandedKey = 11011,
        kICCBasedKey = 11015,
        kFixKey = 11003,
    };

    GpetColorRGB();

    int32_t GetClassCode() const override { return 0; }
    // -1 while ICC-based RGB colours are reported, else 0.
    int32_t GetClassFlag() const override;
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    // Never: an item that leaves ICC-based RGB out reports less than one that has it, and two
    // that agree check the same.
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};
