#include "profiles/items/GpetFontStyleItems.h"

void GpetFontStyleItem::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetFontStyleBold::GpetFontStyleBold() : GpetFontStyleItem(kTypeID, 204743, 203540, 201110) {}

GpetFontsFontStyleItalic::GpetFontsFontStyleItalic()
    : GpetFontStyleItem(kTypeID, 204746, 203541, 201111) {}

GpetFontStyleOutline::GpetFontStyleOutline() : GpetFontStyleItem(kTypeID, 204742, 203542, 201112) {}
