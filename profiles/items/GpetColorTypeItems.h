/*
 * Declares four profile items that differ in what they check and in whether they can fix it. The
 * two impure items and Lab each add one switch, kFixKey, which CreateFixVisitors reads first; the
 * indexed item declares neither a switch nor a fix. The visitor methods are const and append to a
 * list that the caller passes in, while ImportLegacy is the one that may change the item.
 */
#pragma once

#include "profiles/items/GpetSeverityOnlyItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// The colour-type items: RGB or impure CMYK black, RGB or impure CMYK gray, indexed colours and
// Lab colours. Each fix is a colour remapping.

// "Color: Impure black".
class GpetColorImpureBlack : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 52;
    // Holds a bool. A legacy profile has the same switch under 11205, which ImportLegacy maps to
    // this key.
    enum : int32_t { kFixKey = 11008 };

    GpetColorImpureBlack();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    // The outcome depends on kFixKey and report; the profile is not looked at.
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Color: Impure gray".
class GpetColorImpureGray : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 51;
    // Filled from legacy key 11204 on import.
    enum : int32_t { kFixKey = 11007 };

    GpetColorImpureGray();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Color: Indexed": no fix, no settings of its own.
class GpetColorIndexed : public GpetSeverityOnlyItem {
public:
    static constexpr int32_t kTypeID = 56;

    GpetColorIndexed();

    int32_t GetClassCode() const override { return 0; }
    // Differs from the three items with a fix, which return 0.
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Color: Lab".
class GpetColorLab : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 53;
    // Filled from legacy key 11202 on import; while it is false, CreateFixVisitors adds nothing.
    enum : int32_t { kFixKey = 11005 };

    GpetColorLab();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return 0; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};
