#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>
#include <memory>

// One automatic repair a PDF-standards item applies to make a document conform to its standard
// version. The item's type id is its fix kind (0 to 16); it is made for one standard version
// and remembers whether it serves a PDF/X item, whose fixes leave certain annotations alone.
class GpetPDFStandardsFixesItem : public GpetProfileItem {
public:
    GpetPDFStandardsFixesItem(int32_t kind, int32_t nameID, int32_t descriptionID,
                              bool singleInstance, int32_t versionCode, bool pdfx);
    GpetPDFStandardsFixesItem(const GpetPDFStandardsFixesItem& other);
    ~GpetPDFStandardsFixesItem() override;

    // Fixes check nothing: their class code is 0 and they make no check visitors.
    int32_t GetClassCode() const override;
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;

    // A new fix of the same class, as the fixes window edits copies.
    virtual std::unique_ptr<GpetPDFStandardsFixesItem> Clone() const = 0;

    int32_t GetVersionCode() const { return mVersionCode; }
    bool IsPDFX() const { return mPDFX; }

    // The selection steps that keep the annotations the PDF/X version allows out of a fix:
    // nothing for a fix of a PDF/A or PDF 2.0 item; for the PDF/X versions 0 to 5 the
    // annotations but the allowed kinds, then their appearances, each step taken out of the
    // selection before; for PDF/X-6 and -6p the printed, visible annotations likewise; nothing
    // for any other code.
    void AddAnnotationExclusion(GOVisitorList& out, int32_t versionCode) const;
    // The same, only for PDF/X-4 and PDF/X-4p.
    void AddAnnotationExclusionForX4(GOVisitorList& out, int32_t versionCode) const;

private:
    int32_t mVersionCode;
    bool mPDFX;
};
