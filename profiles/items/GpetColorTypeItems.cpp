#include "profiles/items/GpetColorTypeItems.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GpetSettingTable.h"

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

int32_t GpetColorImpureBlack::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 11205},
    };
    static const int32_t removed[] = {11011, 11205};
    return ImportTableLegacy(*this, legacy, 1008, 11011, settings, removed);
}

int32_t GpetColorImpureGray::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 11204},
    };
    static const int32_t removed[] = {11010, 11204};
    return ImportTableLegacy(*this, legacy, 1008, 11010, settings, removed);
}

int32_t GpetColorIndexed::ImportLegacy(GmProfile& legacy) {
    return ImportTableLegacy(*this, legacy, {1008, 11009, nullptr, 0, nullptr, 0});
}

int32_t GpetColorLab::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 11202},
    };
    static const int32_t removed[] = {11002, 11202};
    return ImportTableLegacy(*this, legacy, 1008, 11002, settings, removed);
}
