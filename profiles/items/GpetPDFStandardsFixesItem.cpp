#include "profiles/items/GpetPDFStandardsFixesItem.h"

GpetPDFStandardsFixesItem::GpetPDFStandardsFixesItem(int32_t kind, int32_t nameID,
                                                     int32_t descriptionID, bool singleInstance,
                                                     int32_t versionCode, bool pdfx)
    : GpetProfileItem(kind, nameID, descriptionID, true, singleInstance), mVersionCode(versionCode),
      mPDFX(pdfx) {}

GpetPDFStandardsFixesItem::GpetPDFStandardsFixesItem(const GpetPDFStandardsFixesItem& other) =
    default;

GpetPDFStandardsFixesItem::~GpetPDFStandardsFixesItem() = default;

int32_t GpetPDFStandardsFixesItem::GetClassCode() const {
    return 0;
}

void GpetPDFStandardsFixesItem::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {}

void GpetPDFStandardsFixesItem::SetDefaults() {}

void GpetPDFStandardsFixesItem::WriteSettings(const GOTaggedRecord&) const {}

void GpetPDFStandardsFixesItem::ReadSettings(const GOTaggedRecord&) {}
