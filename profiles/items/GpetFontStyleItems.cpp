#include "profiles/items/GpetFontStyleItems.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GpetSettingTable.h"

void GpetFontStyleItem::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetFontStyleBold::GpetFontStyleBold() : GpetFontStyleItem(kTypeID, 204743, 203540, 201110) {}

GpetFontsFontStyleItalic::GpetFontsFontStyleItalic()
    : GpetFontStyleItem(kTypeID, 204746, 203541, 201111) {}

GpetFontStyleOutline::GpetFontStyleOutline() : GpetFontStyleItem(kTypeID, 204742, 203542, 201112) {}

int32_t GpetFontStyleBold::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1017, 20000, nullptr, 0, nullptr, 0});
}

int32_t GpetFontsFontStyleItalic::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1017, 20001, nullptr, 0, nullptr, 0});
}

int32_t GpetFontStyleOutline::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1017, 20002, nullptr, 0, nullptr, 0});
}
