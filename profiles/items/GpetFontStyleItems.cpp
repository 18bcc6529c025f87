/*
 * Creates the checks for simulated bold, italic and outline text, which differ only in the style
 * number that each constructor passes to the shared base. The base keeps that number and hands it
 * to the check visitor, so the subclasses add just their identifiers and their legacy import.
 */
#include "profiles/items/GpetFontStyleItems.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetSettingTable.h"
#include "visitors/fontsimages/GOVCheckFontArtificial.h"

GpetFontStyleItem::GpetFontStyleItem(int32_t typeID, int32_t nameID, int32_t descriptionID,
                                     int32_t checkTextID, int32_t style)
    : GpetSeverityOnlyItem(typeID, nameID, descriptionID, checkTextID), mStyle(style) {}

void GpetFontStyleItem::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckFontArtificial(mStyle), out);
}

GpetFontStyleBold::GpetFontStyleBold()
    : GpetFontStyleItem(kTypeID, 204743, 203540, 201110, kStyleBold) {}

GpetFontsFontStyleItalic::GpetFontsFontStyleItalic()
    : GpetFontStyleItem(kTypeID, 204746, 203541, 201111, kStyleItalic) {}

GpetFontStyleOutline::GpetFontStyleOutline()
    : GpetFontStyleItem(kTypeID, 204742, 203542, 201112, kStyleOutline) {}

// The three styles share 1017 and take consecutive legacy numbers: 20000 bold, 20001 italic, 20002
// outline. The null tables with count 0 mean that no settings are carried over.
int32_t GpetFontStyleBold::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1017, 20000, nullptr, 0, nullptr, 0});
}

int32_t GpetFontsFontStyleItalic::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1017, 20001, nullptr, 0, nullptr, 0});
}

int32_t GpetFontStyleOutline::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1017, 20002, nullptr, 0, nullptr, 0});
}
