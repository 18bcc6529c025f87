#pragma once

#include "profiles/items/fixes/GpetTableFixItem.h"

#include <cstdint>
#include <memory>

// The fixes that correct a document's version and its descriptive metadata.

// "PDF Version" of the PDF/X item (kind 4): lowers a version above PDF 1.3 to 1.3. No settings.
class GpetFixPDFVersion : public GpetTableFixItem {
public:
    static constexpr int32_t kKind = 4;

    GpetFixPDFVersion(int32_t versionCode, bool pdfx);

    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override;
};

// "PDF Version" of the PDF 2.0 item (kind 16): lowers PDF 2.0 to a PDF 1.x version.
class GpetFixPDF1Version : public GpetTableFixItem {
public:
    static constexpr int32_t kKind = 16;
    enum : int32_t {
        // The target version is 1.(value + 2).
        kMinorKey = 30063,
    };

    GpetFixPDF1Version(int32_t versionCode, bool pdfx);

    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void AppendSummary(GpetItemSummary& summary) const override;
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override;
};

// "Document title" (kind 7): gives an untitled document a title.
class GpetFixDocumentTitle : public GpetTableFixItem {
public:
    static constexpr int32_t kKind = 7;
    enum : int32_t { kTitleKey = 30015 };

    GpetFixDocumentTitle(int32_t versionCode, bool pdfx);

    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    // The title "Unknown".
    void SetDefaults() override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override;
};

// "Trapped flag" (kind 11): decides an unknown trapped state.
class GpetFixTrappedFlag : public GpetTableFixItem {
public:
    static constexpr int32_t kKind = 11;
    enum : int32_t {
        // 1 False, 2 True; any other value does nothing.
        kStateKey = 30014,
    };

    GpetFixTrappedFlag(int32_t versionCode, bool pdfx);

    // Nothing is asked for without a state to set, nor for the PDF/A parts' codes 6 and 7.
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override;
};

// "XMP file identifiers" (kind 13). No settings.
class GpetFixXMPFileIdentifier : public GpetTableFixItem {
public:
    static constexpr int32_t kKind = 13;

    GpetFixXMPFileIdentifier(int32_t versionCode, bool pdfx);

    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override;
};

// "Well-formed XMP metadata" (kind 15). Its record has two versions: version 2 holds the switch
// turned off, version 1 (the switch on) holds no setting at all.
class GpetFixRemoveObjectMetadata : public GpetTableFixItem {
public:
    static constexpr int32_t kKind = 15;
    enum : int32_t {
        // Removes metadata that cannot be repaired.
        kRemoveKey = 30061,
    };

    GpetFixRemoveObjectMetadata(int32_t versionCode, bool pdfx);

    int32_t GetVersion() const override { return 2; }
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    // Writes the switch only when it is off, and the record's version after it.
    void WriteSettings(const GOTaggedRecord& record) const override;
    // Below version 2 the switch keeps its value.
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
    std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const override;
};
