#include "profiles/items/GpetColorTypeItems.h"

GpetColorImpureBlack::GpetColorImpureBlack()
    : GpetSingleFixItem(kTypeID, 204652, 203578, kFixKey, 201461, 201447) {}

void GpetColorImpureBlack::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetColorImpureGray::GpetColorImpureGray()
    : GpetSingleFixItem(kTypeID, 204651, 203577, kFixKey, 201460, 201446) {}

void GpetColorImpureGray::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetColorIndexed::GpetColorIndexed() : GpetSeverityOnlyItem(kTypeID, 204656, 203576, 201421) {}

void GpetColorIndexed::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

GpetColorLab::GpetColorLab()
    : GpetSingleFixItem(kTypeID, 204653, 203572, kFixKey, 201412, 201440) {}

void GpetColorLab::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}
