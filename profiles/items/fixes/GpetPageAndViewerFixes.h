#pragma once

#include "profiles/items/fixes/GpetTableFixItem.h"

#include <cstdint>
#include <memory>

// The fixes of page geometry and viewer settings: the page scaling factor, a trim box where one
// is missing, and the viewer preferences' page boxes.

// "Page scaling factor" (kind 5).
class GpetFixPageScaling : public GpetTableFixItem {
public:
    static constexpr int32_t kKind = 5;
    enum : int32_t {
        // 0 applies the factor to the page; any other value removes it.
        kModeKey = 30024,
    };

    GpetFixPageScaling(int32_t versionCode, bool pdfx);

    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override;
};

// "Trim box" (kind 10): the distances of a missing trim box from the media box's edges.
class GpetFixSetTrimBox : public GpetTableFixItem {
public:
    static constexpr int32_t kKind = 10;
    enum : int32_t {
        kLeftKey = 30032,
        kRightKey = 30033,
        kTopKey = 30034,
        kBottomKey = 30035,
    };

    GpetFixSetTrimBox(int32_t versionCode, bool pdfx);

    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override;
};

// "PDF/X compliant viewer preferences" (kind 12): ViewArea, ViewClip, PrintArea and PrintClip,
// each with a switch and a box (0 media box, 1 bleed box, any other value no change).
class GpetFixViewerPreferences : public GpetTableFixItem {
public:
    static constexpr int32_t kKind = 12;
    enum : int32_t {
        kFirstSwitchKey = 30016,
        kFirstBoxKey = 30020,
        kPreferenceCount = 4,
    };

    GpetFixViewerPreferences(int32_t versionCode, bool pdfx);

    // Nothing is asked for while no preference is both switched on and given a box.
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override;
};
