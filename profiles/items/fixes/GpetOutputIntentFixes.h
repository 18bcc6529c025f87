#pragma once

#include "profiles/items/fixes/GpetTableFixItem.h"

#include <cstdint>
#include <memory>

// The fixes that give a document the output intent its standard requires: a registered
// characterization (identifier, registry name and colour text; the first registered output
// condition by default), an ICC profile, or both.

// "Output Intent" of the PDF/X item (kind 3).
class GpetFixICCProfile : public GpetTableFixItem {
public:
    static constexpr int32_t kKind = 3;
    enum : int32_t {
        kRegistrationKey = 30002,
        // ICC profile setting.
        kProfileKey = 30003,
        kEmbedProfileKey = 30004,
        kIdentifierKey = 30005,
        kRegistryNameKey = 30006,
        kColorTextKey = 30007,
    };

    GpetFixICCProfile(int32_t versionCode, bool pdfx);

    // Nothing is asked for with both switches off, nor for PDF/X-4p.
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    // Embedding is on by default for PDF/X-4 only; the default CMYK profile is stored where
    // none is.
    void SetDefaults() override;
    void ReadSettings(const GOTaggedRecord& record) override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override;
};

// "Output Intent" of the PDF/A item (kind 14).
class GpetFixPDFAOutputIntent : public GpetTableFixItem {
public:
    static constexpr int32_t kKind = 14;
    enum : int32_t {
        kRegistrationKey = 30002,
        kProfileKey = 30003,
        kIdentifierKey = 30005,
        kRegistryNameKey = 30006,
        kColorTextKey = 30007,
        // Sets the profile only where the document has none.
        kOnlyIfMissingKey = 30060,
    };

    GpetFixPDFAOutputIntent(int32_t versionCode, bool pdfx);

    // Nothing is asked for with both switches off.
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    // The default CMYK profile replaces whatever profile was stored.
    void SetDefaults() override;
    void ReadSettings(const GOTaggedRecord& record) override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override;
};
