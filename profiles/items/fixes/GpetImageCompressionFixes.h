#pragma once

#include "profiles/items/fixes/GpetTableFixItem.h"

#include <cstdint>
#include <memory>

// The fixes that recompress images whose filters a standard forbids: grey and colour images, and
// one-bit images.

// "Image compression" (kind 0).
class GpetFixImageCompression : public GpetTableFixItem {
public:
    static constexpr int32_t kKind = 0;
    enum : int32_t {
        // 0 JPEG, 1 Flate; any other value no replacement filter.
        kFilterKey = 30011,
        // The JPEG quality: 0 100, 1 75, 2 50, 3 25, 4 5; any other value 100.
        kQualityKey = 30012,
    };

    GpetFixImageCompression(int32_t versionCode, bool pdfx);

    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override;
};

// "1-bit image compression" (kind 1).
class GpetFix1BitImageCompression : public GpetTableFixItem {
public:
    static constexpr int32_t kKind = 1;
    enum : int32_t {
        // 0 Flate; any other value CCITT fax.
        kFilterKey = 30013,
    };

    GpetFix1BitImageCompression(int32_t versionCode, bool pdfx);

    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override;
};
