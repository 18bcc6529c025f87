/*
 * Declares five profile items that supply check visitors and fix visitors from their stored
 * settings. The binding item carries two settings and handles its own defaults, records,
 * comparison and summary. The four colour-space items derive from GpetSingleFixItem, hand it their
 * fix key and text ids, and add just the visitors and the legacy import. Two of them depend on the
 * rest of the profile for their checks, so an item cannot be judged there without the profile it
 * sits in.
 */
#pragma once

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// The binding item and the calibrated, ICC-based and default colour-space items. Each of the
// colour-space items has one fix switch; the ICC-based and default-colour-space items share the
// default-colour-space check between them.

// "Binding": reports documents with left-edge or right-edge binding; its fix sets the other.
class GpetBinding : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 15;
    // These keys identify the settings in the current item; the legacy profile uses other numbers,
    // which ImportLegacy maps onto them.
    enum : int32_t {
        // 0 left-edge, 1 right-edge.
        kBindingKey = 3007,
        kFixKey = 3015,
    };

    GpetBinding();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    // Adds nothing when the fix is switched on and the profile allows fixes.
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

// "Color: Calibrated gray".
class GpetColorCalGray : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 55;
    // The constructor passes this key to the base class and CreateFixVisitors reads it, so both
    // must use the same constant. The sibling items use different numbers.
    enum : int32_t { kFixKey = 11009 };

    GpetColorCalGray();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    // Returns 0 without the legacy check and 1 after an import. The legacy keys stay in place
    // because the calibrated RGB item reads them too.
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Color: Calibrated RGB".
class GpetColorCalRGB : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 54;
    enum : int32_t { kFixKey = 11004 };

    GpetColorCalRGB();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "ICC: default color spaces".
class GpetColorICCDefaultColorSpaces : public GpetSingleFixItem {
public:
    // GpetColorICCBased searches the profile for this id to decide whether it must add the
    // default-space check itself.
    static constexpr int32_t kTypeID = 67;
    enum : int32_t { kFixKey = 11073 };

    GpetColorICCDefaultColorSpaces();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return 0; }
    // Needs the real profile: the level and sign-off of an ICC-based item found there are merged
    // with this item's.
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "ICC based".
class GpetColorICCBased : public GpetSingleFixItem {
public:
    // GpetColorICCDefaultColorSpaces searches for this id when it merges the levels.
    static constexpr int32_t kTypeID = 64;
    enum : int32_t { kFixKey = 11006 };

    GpetColorICCBased();

    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return 0; }
    // Adds the colour checks in any case, and the default-space check just when no
    // default-colour-space item is in the profile and this item's level is not off.
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};
