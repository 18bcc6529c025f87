/*
 * Turns three profile items into visitors that check a document and, for two of them, change it.
 * The create methods append to the caller's list, and the fix methods append nothing unless the
 * item's stored fix switch is on. The layer item stores a state in its own numbering, which
 * GetPrintUsage translates into an optional-content usage, so its check and its fix always ask for
 * the same thing. Its defaults, writing and reading run through shared helpers driven by the
 * setting tables below.
 */
#include "profiles/items/GpetInvisibleTextAndLayerItems.h"

#include "model/GOObjectKindSet.h"
#include "model/elements/GOOCGroup.h"
#include "model/elements/GOText.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetItemVisitors.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/output/GOVChangeLayerUsage.h"
#include "visitors/output/GOVCheckInvisible.h"
#include "visitors/output/GOVCheckLayerUsage.h"
#include "visitors/output/GOVCheckOptionalContent.h"
#include "visitors/output/GOVRemoveInvisible.h"

namespace {

enum : int32_t {
    kTextInvisible = 202426,
    kTextRemoveInvisible = 202454,
    kTextLayers = 204010,
    kTextPrintState = 206140,
    kTextWhenVisible = 206141,
    kTextNeverPrints = 206142,
    kTextAlwaysPrints = 206143,
    kTextSetWhenVisible = 206144,
    kTextSetNeverPrints = 206145,
    kTextSetAlwaysPrints = 206146,
};

const GpetSettingSpec kUsageSettings[] = {
    {GpetLayerUsage::kStateKey, GpetSettingSpec::kLong, 0},
    {GpetLayerUsage::kFixKey, GpetSettingSpec::kBool, 0},
};

// Records keep the fix switch first.
const GpetSettingSpec kUsageReadOrder[] = {
    {GpetLayerUsage::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetLayerUsage::kStateKey, GpetSettingSpec::kLong, 0},
};

} // namespace

GpetInvisibleText::GpetInvisibleText()
    : GpetSingleFixItem(kTypeID, 204718, 203669, kFixKey, kTextInvisible, kTextRemoveInvisible) {}

void GpetInvisibleText::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckInvisible, out);
}

void GpetInvisibleText::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // The type selection goes into the list ahead of the removal, so the restriction to text
    // stands before the visitor it is meant for.
    out.Add(new GOVSelectType(GOObjectKindSet(GOText::kKind)));
    GpetProfileItem::AddFixVisitor(new GOVRemoveInvisible, report, out);
}

GpetLayers::GpetLayers() : GpetSeverityOnlyItem(kTypeID, 204728, 203902, kTextLayers) {}

void GpetLayers::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckOptionalContent(int32_t(GOVCheckOptionalContent::kLayersListed)), out);
}

GpetLayerUsage::GpetLayerUsage() : GpetProfileItem(kTypeID, 206130, 206131, true, true) {}

// The state must not be cast straight to a usage, because the numberings differ: state 1 gives
// usage 1, but state 2 gives 0 and state 0 gives 2. A stored 7 reaches the default case and counts
// as when visible.
int32_t GpetLayerUsage::GetPrintUsage() const {
    switch (ReadLongSetting(*this, kStateKey)) {
    case 1:
        return 1;
    case 2:
        return 0;
    default:
        return 2;
    }
}

void GpetLayerUsage::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckLayerUsage(GOOCGroup::Usage(GetPrintUsage())), out);
}

void GpetLayerUsage::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    if (ReadBoolSetting(*this, kFixKey))
        GpetProfileItem::AddFixVisitor(new GOVChangeLayerUsage(GOOCGroup::Usage(GetPrintUsage())), report, out);
}

void GpetLayerUsage::SetDefaults() {
    SetDefaultSettings(*this, kUsageSettings);
}

void GpetLayerUsage::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kUsageSettings);
}

void GpetLayerUsage::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kUsageReadOrder);
}

void GpetLayerUsage::AppendSummary(GpetItemSummary& summary) const {
    static const int32_t kStates[] = {kTextWhenVisible, kTextNeverPrints, kTextAlwaysPrints};
    static const int32_t kFixes[] = {kTextSetWhenVisible, kTextSetNeverPrints,
                                     kTextSetAlwaysPrints};
    // The range test protects both three-entry arrays, which are indexed by the raw state and not
    // by the print usage. State 1 adds 206142 and, with the fix on, 206145; state 7 adds the
    // heading alone and no fix line.
    const int32_t state = ReadLongSetting(*this, kStateKey);
    const bool known = state >= 0 && state < 3;
    summary.mCheckPieces.Add(GLocalizedMessage(kTextPrintState));
    if (known)
        summary.mCheckPieces.Add(GLocalizedMessage(kStates[state]));
    if (known && ReadBoolSetting(*this, kFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(kFixes[state]));
}

int32_t GpetInvisibleText::ImportLegacy(GmProfile& legacy) {
    // The fix switch is the one setting carried over, paired here with the legacy number 22202.
    static const GpetLegacySetting settings[] = {{kFixKey, GpetSettingSpec::kBool, 22202}};
    static const int32_t removed[] = {22009};
    return ImportTableLegacy(*this, legacy, 1019, 22009, settings, removed);
}

int32_t GpetLayers::ImportLegacy(GmProfile& legacy) {
    // Both tables are passed as null with a count of zero, as this item defines no setting keys of
    // its own.
    return ImportTableLegacy(*this, legacy, {1031, 33003, nullptr, 0, nullptr, 0});
}
