/*
 * Implements two check-only profile items: one tests the document permission for high-resolution
 * printing, the other finds JPEG images compressed beyond a threshold. Each turns its single
 * setting into one check visitor and appends it to the caller's list. The ratio item also handles
 * its own records, comparison and summary, while the printing item overrides just the check, the
 * default and the legacy import and leaves the rest to its base class.
 */
#include "profiles/items/GpetPrintingAndJPEGItems.h"

#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/document/GOVCheckDocPermissions.h"
#include "visitors/fontsimages/GOVCheckImageCompression.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {

enum : int32_t {
    kTextJPEGCompressed = 202225,
    kTextRatioHigher = 202226,
};

// The JPEG filter type and the comparison "compressed beyond the ratio".
constexpr int32_t kGpetFilterDCT = 3;
constexpr int32_t kGpetRatioAbove = 1;

// One table for defaults, writing and reading, so the three cannot drift apart. The default
// threshold is 0.
const GpetSettingSpec kRatioSettings[] = {
    {GpetImageJPEGCompRatio::kRatioKey, GpetSettingSpec::kDouble, 0},
};

} // namespace

// High-resolution printing.

GpetHighResolutionPrinting::GpetHighResolutionPrinting()
    : GpetSecurityPermissionItem(kTypeID, 204621, 203466, kModeKey, 200423) {}

// The stored mode is reduced to a flag: 1 passes true, and any other number passes false.
void GpetHighResolutionPrinting::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // 1: documents that do not allow it are reported.
    auto* check =
        new GOVCheckDocPermissions(kPermissionKind, ReadLongSetting(*this, kModeKey) == 1);
    AddCheckVisitor(check, out);
}

// The mode comes from legacy setting 5008, and both 5007 and 5008 are listed for removal.
int32_t GpetHighResolutionPrinting::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {{kModeKey, GpetSettingSpec::kLong, 5008}};
    static const int32_t removed[] = {5007, 5008};
    return ImportTableLegacy(*this, legacy, 1002, 5007, settings, removed);
}

// Mode 1 makes a new item report documents without the permission.
void GpetHighResolutionPrinting::SetDefaults() {
    SetSetting(kModeKey, MakeSettingValue<int32_t>(1));
}

// JPEG compression ratio.

GpetImageJPEGCompRatio::GpetImageJPEGCompRatio()
    : GpetProfileItem(kTypeID, 204713, 203630, false, true) {}

// The JPEG images compressed beyond the ratio; the check selects its images itself.
void GpetImageJPEGCompRatio::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // The filter type and the comparison are fixed, so the threshold is all a user can vary.
    AddCheckVisitor(new GOVCheckImageCompression(kGpetFilterDCT, kGpetRatioAbove,
                                                 ReadDoubleSetting(*this, kRatioKey)),
                    out);
}

// The threshold comes from legacy setting 26014, and both 26013 and 26014 are listed for removal.
int32_t GpetImageJPEGCompRatio::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {{kRatioKey, GpetSettingSpec::kDouble, 26014}};
    static const int32_t removed[] = {26013, 26014};
    return ImportTableLegacy(*this, legacy, 1023, 26013, settings, removed);
}

void GpetImageJPEGCompRatio::SetDefaults() {
    SetDefaultSettings(*this, kRatioSettings);
}

bool GpetImageJPEGCompRatio::Covers(const GpetProfileItem& other, const GmProfile&,
                                    const GmProfile&) const {
    // A lower threshold reports every image a higher one reports.
    return ReadDoubleSetting(other, kRatioKey) > ReadDoubleSetting(*this, kRatioKey);
}

// Exact comparison of the thresholds, the only setting the check uses.
bool GpetImageJPEGCompRatio::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                            const GmProfile&) const {
    return ReadDoubleSetting(*this, kRatioKey) == ReadDoubleSetting(other, kRatioKey);
}

void GpetImageJPEGCompRatio::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kRatioSettings);
}

void GpetImageJPEGCompRatio::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kRatioSettings);
}

// Fills only the check pieces, since the item has no fix to describe. The number follows the two
// texts it completes.
void GpetImageJPEGCompRatio::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextJPEGCompressed));
    summary.mCheckPieces.Add(GLocalizedMessage(kTextRatioHigher));
    // Six decimals without the trailing zeros and point: 12.5, 20.
    summary.mCheckPieces.Add(
        GLocalizedMessage(GString(ReadDoubleSetting(*this, kRatioKey), GBuffer("%f"))));
}
