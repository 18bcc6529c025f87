/*
 * Carries out a fix's defaults, writing and reading by passing one stored table of setting specs
 * to the shared table functions, and gives derived fixes helpers that judge the version code or
 * store a default ICC profile.
 */
#include "profiles/items/fixes/GpetTableFixItem.h"

#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "visitors/services/GOPDFXSupport.h"

// The specs are copied into the item, so the caller's array need not outlive it; a null table with
// count 0 gives an item without settings.
GpetTableFixItem::GpetTableFixItem(int32_t kind, int32_t versionCode, bool pdfx,
                                   const GpetSettingSpec* specs, size_t count)
    : GpetPDFStandardsFixesItem(kind, GpetProfileItemManager::GetFixNameID(kind), 0, true,
                                versionCode, pdfx),
      mSpecs(specs, specs + count) {}

void GpetTableFixItem::SetDefaults() {
    SetDefaultSettings(*this, mSpecs.data(), mSpecs.size());
}

void GpetTableFixItem::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, mSpecs.data(), mSpecs.size());
}

void GpetTableFixItem::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, mSpecs.data(), mSpecs.size());
}

bool GpetTableFixItem::IsX4Family() const {
    const int32_t code = GetVersionCode();
    return code == 4 || code == 5 || code == 8 || code == 9;
}

int32_t GpetTableFixItem::PDFAPartCode() const {
    return GOPDFXSupport::PDFAFlavourVersion(GetVersionCode());
}

void GpetTableFixItem::StoreDefaultProfile(int32_t key, int32_t colourKind, bool replace) {
    ProfileHandle stored;
    // With replace set, the lookup is skipped altogether.
    if (!replace && GetICCProfileObject(key, stored))
        return;
    ProfileHandle profile;
    GString name;
    if (const GCColorManipulation* manipulation = GCColorManipulation::Instance()) {
        profile = manipulation->GetDefaultProfile(colourKind);
        manipulation->GetDefaultProfileName(colourKind, name);
    }
    // Reached without a colour engine instance too; the handle and name are then stored as default
    // constructed.
    SetICCProfileSetting(key, profile, name);
}
