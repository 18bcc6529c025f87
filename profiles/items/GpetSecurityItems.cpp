/*
 * Builds document security checks from stored item settings, in two forms: a permission item with
 * one numeric choice, and a usage item with six independent switches. The permission base class
 * does the work for four subclasses, which supply their key, default, heading and check kind
 * through its constructor; printing also replaces the check creation. The usage item is driven by
 * one table of switches, read when creating checks, comparing coverage and writing the summary.
 * Both forms leave storage and legacy import to the shared setting-table functions.
 */
#include "profiles/items/GpetSecurityItems.h"

#include "core/text/GBuffer.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/conformance/GOVCheckDocEncryption.h"
#include "visitors/document/GOVCheckDocPermissions.h"

#include <cstddef>

namespace {

using Usage = GpetSecurityUsage;

// The switches in the order of the records and the visitors, with their summary pieces.
// Each switch reports documents whose security is not (or, with mustBe, is) of the method.
struct UsageSwitch {
    int32_t mKey;
    int32_t mTextID;
    int32_t mMethod;
    bool mMustBe;
};

// The methods of the encryption check: PDF 1.4 and PDF 1.5 RC4, PDF 1.6/1.7 AES or RC4.
enum : int32_t { kSecurityItemsRC4v14 = 2, kSecurityItemsRC4v15 = 8, kSecurityItemsAES = 10 };

// The first and last rows share the method kNone and differ in mMustBe: false is the switch for
// unsecured documents, true the one for all secured documents.
const UsageSwitch kUsageSwitches[] = {
    {Usage::kNoneKey, 200411, GOVCheckDocEncryption::kNone, false},
    {Usage::kRC4v13Key, 200412, GOVCheckDocEncryption::kStandard13, false},
    {Usage::kRC4v14Key, 200413, kSecurityItemsRC4v14, false},
    {Usage::kRC4v15Key, 200416, kSecurityItemsRC4v15, false},
    {Usage::kAESKey, 200417, kSecurityItemsAES, false},
    {Usage::kAnyKey, 200414, GOVCheckDocEncryption::kNone, true},
};

// Holds the same six keys as kUsageSwitches, and a new switch needs a row in both. All start off,
// so an item with defaults creates no check.
const GpetSettingSpec kGpetSecurityItemsUsageSettings[] = {
    {Usage::kNoneKey, GpetSettingSpec::kBool, 0},   {Usage::kRC4v13Key, GpetSettingSpec::kBool, 0},
    {Usage::kRC4v14Key, GpetSettingSpec::kBool, 0}, {Usage::kRC4v15Key, GpetSettingSpec::kBool, 0},
    {Usage::kAESKey, GpetSettingSpec::kBool, 0},    {Usage::kAnyKey, GpetSettingSpec::kBool, 0},
};

// The four standard methods, each also reported under the switch of any security.
const int32_t kMethodKeys[] = {Usage::kRC4v13Key, Usage::kRC4v14Key, Usage::kRC4v15Key,
                               Usage::kAESKey};

// The classes of documents the item reports: bit 0 unsecured, bits 1 to 4 the methods, bit 5
// any other security.
uint32_t ReportedClasses(const GpetProfileItem& item) {
    // The any switch fills in all the secured bits, so two items can give the same mask with
    // different switches. Any alone gives 0x3E, and so does any with AES. Unsecured with RC4v14
    // gives 1 | 4 = 5. All four methods without any give 0x1E, which still differs from 0x3E by
    // the bit for other security.
    const bool any = ReadBoolSetting(item, Usage::kAnyKey);
    uint32_t classes = ReadBoolSetting(item, Usage::kNoneKey) ? 1u : 0u;
    // The bound must match kMethodKeys, and its order fixes the bits. A fifth method would get 2u
    // << 4 = 0x20, the bit already used for any other security, so that bit would have to move.
    for (size_t i = 0; i < 4; ++i) {
        if (any || ReadBoolSetting(item, kMethodKeys[i]))
            classes |= 2u << i;
    }
    if (any)
        classes |= 0x20u;
    return classes;
}

// Appends the check with the item's log severity and sign-off.
void SecurityItemsAddCheck(const GpetProfileItem& item, GOVisitorBase* check, GOVisitorList& out) {
    // These starting values, log off and no sign-off, stand wherever GetLogSeverity leaves its
    // arguments alone. The check gets both before the list receives it.
    int32_t level = GpetProfileItem::kLogOff;
    bool signOff = false;
    item.GetLogSeverity(level, signOff);
    check->SetSeverity(level);
    check->SetAllowSignOff(signOff);
    out.Add(check);
}

} // namespace

// Permissions.

GpetSecurityPermission::GpetSecurityPermission(int32_t typeID, int32_t nameID,
                                               int32_t descriptionID, int32_t choiceKey,
                                               int32_t defaultChoice, int32_t headingID,
                                               int32_t permissionKind)
    : GpetProfileItem(typeID, nameID, descriptionID, false, true), mChoiceKey(choiceKey),
      mDefaultChoice(defaultChoice), mHeadingID(headingID), mPermissionKind(permissionKind) {}

void GpetSecurityPermission::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // 0: the action must not be allowed; 1: it must be; any other choice checks nothing.
    const int32_t choice = ReadLongSetting(*this, mChoiceKey);
    // The range test is needed because choice == 1 by itself would turn a choice of 2 into "must
    // not be allowed", which is how GpetSecurityPrinting treats it.
    if (choice == 0 || choice == 1)
        SecurityItemsAddCheck(*this, new GOVCheckDocPermissions(mPermissionKind, choice == 1), out);
}

// The default is the one given to the constructor: 1 for printing, 0 for the other three items.
void GpetSecurityPermission::SetDefaults() {
    SetSetting(mChoiceKey, MakeSettingValue<int32_t>(mDefaultChoice));
}

bool GpetSecurityPermission::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                            const GmProfile&) const {
    // The other item is read under this item's key, so the comparison is meant for two items of
    // the same type. The raw choices are compared, not the checks they lead to.
    return ReadLongSetting(*this, mChoiceKey) == ReadLongSetting(other, mChoiceKey);
}

void GpetSecurityPermission::WriteSettings(const GOTaggedRecord& record) const {
    // The table is built on each call because the key belongs to the object, not to the class. Its
    // default of 0 plays no part in writing; SetDefaults uses mDefaultChoice instead.
    const GpetSettingSpec settings[] = {{mChoiceKey, GpetSettingSpec::kLong, 0}};
    WriteTableSettings(*this, record, settings);
}

void GpetSecurityPermission::ReadSettings(const GOTaggedRecord& record) {
    // A record without the choice reads as 0, not as the default.
    const GpetSettingSpec settings[] = {{mChoiceKey, GpetSettingSpec::kLong, 0}};
    // For printing the difference shows: its default is 1, but a record without the tag gives 0,
    // and the item then checks that printing is not allowed.
    ReadTableSettings(*this, record, settings);
}

void GpetSecurityPermission::AppendSummary(GpetItemSummary& summary) const {
    AppendSecurityMessages(mHeadingID, ReadLongSetting(*this, mChoiceKey), summary);
}

GpetSecurityPrinting::GpetSecurityPrinting()
    : GpetSecurityPermission(kTypeID, 204634, 203464, kChoiceKey, 1, 200420, kPermissionKind) {}

void GpetSecurityPrinting::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // Every choice other than 1 requires printing not to be allowed.
    const bool allowed = ReadLongSetting(*this, kChoiceKey) == 1;
    // Unlike the base class, this adds a check for any choice: 1 asks for printing to be allowed,
    // while 0 and 5 both ask for it not to be.
    SecurityItemsAddCheck(*this, new GOVCheckDocPermissions(kPermissionKind, allowed), out);
}

GpetSecurityEditingContent::GpetSecurityEditingContent()
    : GpetSecurityPermission(kTypeID, 204633, 203467, kChoiceKey, 0, 200425, kPermissionKind) {}

GpetSecurityFillingFormFields::GpetSecurityFillingFormFields()
    : GpetSecurityPermission(kTypeID, 204632, 203470, kChoiceKey, 0, 200440, kPermissionKind) {}

GpetSecurityDocAssembly::GpetSecurityDocAssembly()
    : GpetSecurityPermission(kTypeID, 204635, 203472, kChoiceKey, 0, 200450, kPermissionKind) {}

// Usage.

GpetSecurityUsage::GpetSecurityUsage() : GpetProfileItem(kTypeID, 204636, 203460, false, true) {}

void GpetSecurityUsage::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // The checks are gathered in a local list first and out receives clones, so out does not rely
    // on objects held by a list that ends with this function. Each switch that is on adds its own
    // check: any together with AES gives two.
    GOVisitorList scratch(true);
    for (const UsageSwitch& entry : kUsageSwitches) {
        if (ReadBoolSetting(*this, entry.mKey))
            SecurityItemsAddCheck(
                *this, new GOVCheckDocEncryption(entry.mMethod, GBuffer(), entry.mMustBe), scratch);
    }
    if (scratch.GetCount() > 0)
        out.AddClones(scratch);
}

void GpetSecurityUsage::SetDefaults() {
    SetDefaultSettings(*this, kGpetSecurityItemsUsageSettings);
}

bool GpetSecurityUsage::Covers(const GpetProfileItem& other, const GmProfile&,
                               const GmProfile&) const {
    const bool any = ReadBoolSetting(*this, kAnyKey);
    for (const UsageSwitch& entry : kUsageSwitches) {
        // Only switches that are on in the other item and off in this one need a closer look, so
        // an item with all switches off is covered by any usage item. With any on here, an other
        // item with RC4v14 and AES is covered; one with the unsecured switch is not, unless that
        // switch is on here too.
        if (!ReadBoolSetting(other, entry.mKey) || ReadBoolSetting(*this, entry.mKey))
            continue;
        // Any security covers each of the methods, not unsecured documents.
        if (!any || entry.mKey == kNoneKey || entry.mKey == kAnyKey)
            return false;
    }
    return true;
}

bool GpetSecurityUsage::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                       const GmProfile&) const {
    // Comparing masks instead of switches makes any alone equal to any with RC4v13, since both
    // report the same documents.
    return ReportedClasses(*this) == ReportedClasses(other);
}

void GpetSecurityUsage::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kGpetSecurityItemsUsageSettings);
}

void GpetSecurityUsage::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kGpetSecurityItemsUsageSettings);
}

void GpetSecurityUsage::AppendSummary(GpetItemSummary& summary) const {
    // This lead-in piece is added even when no switch is on; the pieces after it follow the
    // table's order.
    summary.mCheckPieces.Add(GLocalizedMessage(200410));
    for (const UsageSwitch& entry : kUsageSwitches) {
        if (ReadBoolSetting(*this, entry.mKey))
            summary.mCheckPieces.Add(GLocalizedMessage(entry.mTextID));
    }
}

int32_t GpetSecurityPermission::ImportLegacy(GmProfile& legacy) {
    // Each permission's legacy check and the choice after it; the choice is taken as it is.
    int32_t checkKey = 0;
    switch (GetID()) {
    case GpetSecurityPrinting::kTypeID:
        checkKey = 5005;
        break;
    case GpetSecurityEditingContent::kTypeID:
        checkKey = 5013;
        break;
    case GpetSecurityFillingFormFields::kTypeID:
        checkKey = 5017;
        break;
    case GpetSecurityDocAssembly::kTypeID:
        checkKey = 5019;
        break;
    default:
        // A type without a legacy check leaves both the item and the legacy profile unchanged.
        return 0;
    }
    // The choice sits one key after its check: printing is checked under 5005 and reads its choice
    // from 5006, document assembly uses 5019 and 5020. A new case must keep this spacing.
    const GpetLegacySetting settings[] = {{mChoiceKey, GpetSettingSpec::kLong, checkKey + 1}};
    const int32_t removed[] = {checkKey};
    return ImportTableLegacy(*this, legacy, 1002, checkKey, settings, removed);
}

int32_t GpetSecurityUsage::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kNoneKey, GpetSettingSpec::kBool, 5001},   {kRC4v13Key, GpetSettingSpec::kBool, 5002},
        {kRC4v14Key, GpetSettingSpec::kBool, 5003}, {kRC4v15Key, GpetSettingSpec::kBool, 34000},
        {kAESKey, GpetSettingSpec::kBool, 34001},   {kAnyKey, GpetSettingSpec::kBool, 5004},
    };
    static const int32_t removed[] = {5000};
    // The switch 1002 also guards the four permission items. It has to outlast each of these
    // imports, whatever their order, and ImportTableLegacy leaves it in place.
    return ImportTableLegacy(*this, legacy, 1002, 5000, settings, removed);
}
