/*
 * Builds the visitors, summaries and setting records of items that judge a document's state:
 * compressed object streams, stream compression, security permissions and damage. The checks are
 * created without regard to a fix switch, so check and fix can both be requested from one item.
 * The fix for compression also looks up the profile's encoding item, so its result depends on more
 * than its own settings. The permission items share a base for setting and summary and supply the
 * check themselves.
 */
#include "profiles/items/GpetDocumentStateItems.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetEncodingAndEmptyPageItems.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/document/GOVCheckComprObjStreams.h"
#include "visitors/document/GOVCheckDocPermissions.h"
#include "visitors/document/GOVCheckDocumentFlags.h"
#include "visitors/document/GOVCheckModernCompression.h"
#include "visitors/document/GOVCompressStreams.h"
#include "visitors/document/GOVRemoveComprObjStreams.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {

enum : int32_t {
    kTextNotOptimal = 200245,
    kTextIgnoreUncompressed = 200293,
    kTextUseZIP = 200280,
};

// One table drives defaults, writing and reading; the legacy import has its own list with the old
// keys.
const GpetSettingSpec kOptimalSettings[] = {
    {GpetCompressionOptimal::kIgnoreUncompressedKey, GpetSettingSpec::kBool, 0},
    {GpetCompressionOptimal::kFixKey, GpetSettingSpec::kBool, 0},
};

// The permission kinds of the security checks.
enum : int32_t { kGpetDocumentStateCopyKind = 5, kGpetDocumentStateAccessibilityKind = 8 };
// The flag kind of the damage check: the document needed repair when it was opened.
constexpr int32_t kGpetDocumentStateNeedsRepair = 1;

} // namespace

// Compressed objects.

GpetCompressedObjects::GpetCompressedObjects()
    : GpetSingleFixItem(kTypeID, 204609, 203900, kFixKey, 203310, 203311) {}

void GpetCompressedObjects::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckComprObjStreams(false), out);
}

void GpetCompressedObjects::CreateFixVisitors(const GmProfile&, bool report,
                                              GOVisitorList& out) const {
    if (ReadBoolSetting(*this, kFixKey))
        GpetProfileItem::AddFixVisitor(new GOVRemoveComprObjStreams(), report, out);
}

// Compression not optimal.

GpetCompressionOptimal::GpetCompressionOptimal()
    : GpetProfileItem(kTypeID, 204601, 203411, true, true) {}

void GpetCompressionOptimal::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckModernCompression(ReadBoolSetting(*this, kIgnoreUncompressedKey)),
                    out);
}

void GpetCompressionOptimal::CreateFixVisitors(const GmProfile& profile, bool report,
                                               GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // Without an encoding fix the ASCII encodings are kept and ASCIIHex becomes ASCII85.
    bool keepASCII = true;
    bool addASCII85 = false;
    bool convertASCIIHex = true;
    GpetItemList encodings;
    ReadItemsOfType(encodings, kEncodingCategory, GpetDocumentEncoding::kTypeID, profile);
    // The test for an empty list must come first, as front() needs an item. Only the first
    // encoding item counts, and one whose fix is off leaves the three defaults in place.
    if (!encodings.empty() && ReadBoolSetting(*encodings.front(), GpetDocumentEncoding::kFixKey)) {
        // Any value other than the two tested below also leaves the defaults as they are.
        const int32_t reported =
            ReadLongSetting(*encodings.front(), GpetDocumentEncoding::kEncodingKey);
        if (reported == GpetDocumentEncoding::kReportASCII) {
            // The encoding item reports ASCII, so this fix must not keep or produce it: all three
            // flags go off.
            keepASCII = addASCII85 = convertASCIIHex = false;
        } else if (reported == GpetDocumentEncoding::kReportBinary) {
            // Binary is what the encoding item reports, so ASCII85 is added as well. Against the
            // defaults only addASCII85 changes, from false to true.
            keepASCII = addASCII85 = convertASCIIHex = true;
        }
    }
    // The same setting that the check reads is passed along, so check and fix get the same choice
    // about uncompressed streams.
    GpetProfileItem::AddFixVisitor(
        new GOVCompressStreams(keepASCII, addASCII85, convertASCIIHex,
                               ReadBoolSetting(*this, kIgnoreUncompressedKey)),
        report, out);
}

void GpetCompressionOptimal::SetDefaults() {
    SetDefaultSettings(*this, kOptimalSettings);
}

bool GpetCompressionOptimal::Covers(const GpetProfileItem& other, const GmProfile&,
                                    const GmProfile&) const {
    // True for just one of the four combinations: this item ignores uncompressed streams and the
    // other does not. Equal settings give false here and are left to IsEquivalentTo.
    return !ReadBoolSetting(other, kIgnoreUncompressedKey) &&
           ReadBoolSetting(*this, kIgnoreUncompressedKey);
}

bool GpetCompressionOptimal::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                            const GmProfile&) const {
    // The fix switch is not compared, so items that differ only in it count as equivalent.
    return ReadBoolSetting(*this, kIgnoreUncompressedKey) ==
           ReadBoolSetting(other, kIgnoreUncompressedKey);
}

void GpetCompressionOptimal::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kOptimalSettings);
}

void GpetCompressionOptimal::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kOptimalSettings);
}

void GpetCompressionOptimal::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextNotOptimal));
    if (ReadBoolSetting(*this, kIgnoreUncompressedKey))
        summary.mCheckPieces.Add(GLocalizedMessage(kTextIgnoreUncompressed));
    if (ReadBoolSetting(*this, kFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(kTextUseZIP));
}

// The security items.

GpetSecurityPermissionItem::GpetSecurityPermissionItem(int32_t typeID, int32_t nameID,
                                                       int32_t descriptionID, int32_t modeKey,
                                                       int32_t checkTextID)
    : GpetProfileItem(typeID, nameID, descriptionID, false, true), mModeKey(modeKey),
      mCheckTextID(checkTextID) {}

// A security item that builds no check of its own.
void GpetSecurityPermissionItem::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    // Throwing makes a derived item without its own override fail openly instead of running with
    // no check. Both items below override this method.
    ThrowVisitorsNotAvailable();
}

void GpetSecurityPermissionItem::SetDefaults() {
    SetSetting(mModeKey, MakeSettingValue<int32_t>(0));
}

bool GpetSecurityPermissionItem::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                                const GmProfile&) const {
    // The other item is read with this item's key, so both must be of the same type.
    return ReadLongSetting(*this, mModeKey) == ReadLongSetting(other, mModeKey);
}

void GpetSecurityPermissionItem::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(mModeKey, ReadLongSetting(*this, mModeKey));
}

void GpetSecurityPermissionItem::ReadSettings(const GOTaggedRecord& record) {
    // The key is a member that differs per item, so the table cannot be a static one.
    const GpetSettingSpec settings[] = {{mModeKey, GpetSettingSpec::kLong, 0}};
    ReadTableSettings(*this, record, settings);
}

void GpetSecurityPermissionItem::AppendSummary(GpetItemSummary& summary) const {
    AppendSecurityMessages(mCheckTextID, ReadLongSetting(*this, mModeKey), summary);
}

GpetContentAccessibility::GpetContentAccessibility()
    : GpetSecurityPermissionItem(kTypeID, 204624, 203471, kModeKey, 200445) {}

void GpetContentAccessibility::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // Only mode 1 passes true; 0 and any other value pass false, so this item adds its check in
    // every mode.
    AddCheckVisitor(new GOVCheckDocPermissions(kGpetDocumentStateAccessibilityKind,
                                               ReadLongSetting(*this, kModeKey) == 1),
                    out);
}

GpetCopyExtractContent::GpetCopyExtractContent()
    : GpetSecurityPermissionItem(kTypeID, 204625, 203468, kModeKey, 200430) {}

void GpetCopyExtractContent::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // Stricter than the accessibility item about the mode: with a value such as 2 no check is
    // made, and the caller's list stays untouched.
    const int32_t mode = ReadLongSetting(*this, kModeKey);
    GOVisitorList own(true);
    if (mode == 0 || mode == 1)
        AddCheckVisitor(new GOVCheckDocPermissions(kGpetDocumentStateCopyKind, mode == 1), own);
    // The caller's list gets clones because the local list, where the check was first put, ends
    // with this method.
    if (own.GetCount() != 0)
        out.AddClones(own);
}

// Damaged.

GpetDamaged::GpetDamaged() : GpetSeverityOnlyItem(kTypeID, 204606, 203415, 200251) {}

void GpetDamaged::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // No setting is read here; the flag kind is fixed, so the check is built the same way for any
    // profile.
    AddCheckVisitor(new GOVCheckDocumentFlags(kGpetDocumentStateNeedsRepair, true), out);
}

int32_t GpetCompressedObjects::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {{kFixKey, GpetSettingSpec::kBool, 33103}};
    // 33002 is the check key. It carries no setting, so it appears here but not in the table
    // above.
    static const int32_t removed[] = {33002, 33103};
    return ImportTableLegacy(*this, legacy, 1030, 33002, settings, removed);
}

int32_t GpetCompressionOptimal::ImportLegacy(GmProfile& legacy) {
    // Old and new keys are paired line by line. The old numbers show no common order, so each pair
    // has to be kept together when the table is edited.
    static const GpetLegacySetting settings[] = {
        {kIgnoreUncompressedKey, GpetSettingSpec::kBool, 35000},
        {kFixKey, GpetSettingSpec::kBool, 3200},
    };
    static const int32_t removed[] = {3007, 35000, 3200};
    return ImportTableLegacy(*this, legacy, 1000, 3007, settings, removed);
}

int32_t GpetContentAccessibility::ImportLegacy(GmProfile& legacy) {
    // The old mode is taken over as a number, from 5012 here and from 5010 in the copy item; the
    // key just below each, 5011 and 5009, is the check key.
    static const GpetLegacySetting settings[] = {{kModeKey, GpetSettingSpec::kLong, 5012}};
    static const int32_t removed[] = {5011, 5012};
    return ImportTableLegacy(*this, legacy, 1002, 5011, settings, removed);
}

int32_t GpetCopyExtractContent::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {{kModeKey, GpetSettingSpec::kLong, 5010}};
    static const int32_t removed[] = {5009, 5010};
    return ImportTableLegacy(*this, legacy, 1002, 5009, settings, removed);
}

int32_t GpetDamaged::ImportLegacy(GmProfile& legacy) {
    // Nothing but the check key 3011 is named: both lists are null with a count of 0, as this item
    // has no settings to carry over.
    return ImportTableLegacy(*this, legacy, {1000, 3011, nullptr, 0, nullptr, 0});
}
