#pragma once

#include "profiles/items/GpetProfileItem.h"
#include "profiles/items/GpetSeverityOnlyItem.h"
#include "profiles/items/GpetSingleFixItem.h"

#include <cstdint>

// Invisible text (with a fix that removes it), the use of layers, and the print state of layers
// (with a fix that sets it).

// "Invisible text".
class GpetInvisibleText : public GpetSingleFixItem {
public:
    static constexpr int32_t kTypeID = 110;
    enum : int32_t { kFixKey = 22007 };

    GpetInvisibleText();

    int32_t GetClassCode() const override { return 1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Layers": optional content is used.
class GpetLayers : public GpetSeverityOnlyItem {
public:
    static constexpr int32_t kTypeID = 119;

    GpetLayers();

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
};

// "Print state": every layer must have the required print state.
class GpetLayerUsage : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 145;
    enum : int32_t {
        // 0 when visible, 1 never prints, 2 always prints.
        kStateKey = 32000,
        kFixKey = 32001,
    };

    GpetLayerUsage();

    // The print usage of an optional-content group the state asks for: 0 always prints,
    // 1 never prints, 2 when visible (also for a state the item does not know).
    int32_t GetPrintUsage() const;

    int32_t GetClassCode() const override { return 0; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};
