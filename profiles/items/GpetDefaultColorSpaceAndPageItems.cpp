/*
 * Implements three profile items: one for default colour spaces, one for pages of differing
 * orientation and one for pages of differing size. Settings arrive through the defaults, a stored
 * record or the import of an older profile, and are read again when visitors or summary text are
 * made. Check visitors are added whatever the settings, while fix visitors and fix text depend on
 * the item's fix switch. The page-size fix also gives way to another item of the same profile. An
 * import takes the old keys out of the older profile even when the old check was absent, and
 * returns 1 or 0 for whether it was present.
 */
#include "profiles/items/GpetDefaultColorSpaceAndPageItems.h"

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOObjectFactory.h"
#include "model/content/GOUniformColorSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetItemVisitors.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "visitors/colour/GOVChangeDefaultColors.h"
#include "visitors/colour/GOVCheckDefaultColors.h"
#include "visitors/colour/GOVSelectDefaultColors.h"
#include "visitors/document/GOVChangeApplyPageRotation.h"
#include "visitors/document/GOVChangePageBox.h"
#include "visitors/document/GOVChangePageOrientation.h"
#include "visitors/document/GOVCheckPageOrientation.h"
#include "visitors/document/GOVCheckPageRotation.h"
#include "visitors/document/GOVCheckPagesSameSize.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"

namespace {

enum : int32_t {
    kTextNotConforming = 202940,
    kTextForGray = 202947,
    kTextForRGB = 202948,
    kTextForCMYK = 202949,
    kTextOrientations = 200730,
    kTextChangeOrientations = 200731,
    kTextLandscape = 200692,
    kTextPortrait = 200693,
    kTextPrevalent = 200732,
    kTextSizes = 200703,
    kTextSetSize = 200701,
    kTextLargest = 200697,
    kTextSmallest = 200698,
    kTextCustom = 200699,
    kTextBy = 200633,
    kTextMoving = 200660,
    kTextAnchorPoint = 200733,
    kTextShrink = 200734,
};

// The profile settings with the colour kinds of the engine's defaults: gray, RGB, CMYK.
struct ProfileSlot {
    int32_t mKey;
    int32_t mKind;
};

// Pairs each setting key with the engine's colour kind, so SetDefaultProfiles can fill the three
// settings in one loop.
const ProfileSlot kGpetDefaultColorSpaceAndPageItemsProfileSlots[] = {
    {GpetDefaultColorSpace::kGrayProfileKey, 2},
    {GpetDefaultColorSpace::kRGBProfileKey, 3},
    {GpetDefaultColorSpace::kCMYKProfileKey, 4},
};

// The last column is the starting value: orientation 2, the one most pages have, with the fix off.
const GpetSettingSpec kOrientationSettings[] = {
    {GpetDifferentPageOrientations::kOrientationKey, GpetSettingSpec::kLong, 2},
    {GpetDifferentPageOrientations::kFixKey, GpetSettingSpec::kBool, 0},
};

// The starting values are the largest page size (0), a custom size of 0 by 0, anchor 4 and move 1,
// with the fix off. Move 0 stands for shrinking, in which case the summary names no anchor.
const GpetSettingSpec kSizeSettings[] = {
    {GpetDifferentPageSize::kFixKey, GpetSettingSpec::kBool, 0},
    {GpetDifferentPageSize::kSizeKey, GpetSettingSpec::kLong, 0},
    {GpetDifferentPageSize::kWidthKey, GpetSettingSpec::kDouble, 0},
    {GpetDifferentPageSize::kHeightKey, GpetSettingSpec::kDouble, 0},
    {GpetDifferentPageSize::kAnchorKey, GpetSettingSpec::kLong, 4},
    {GpetDifferentPageSize::kMoveKey, GpetSettingSpec::kLong, 1},
};

// The box the orientation is judged by: the trim box.
constexpr int32_t kGpetDefaultColorSpaceAndPageItemsTrimBox = 4;
// The tolerance of the page-size fix.
constexpr double kGpetDefaultColorSpaceAndPageItemsPrecision = 0.25;

constexpr int32_t kPageCategory = 102;
constexpr int32_t kPageSizeType = 38;
// The page-size item's fix switch.
constexpr int32_t kPageSizeFixKey = 6018;

// Whether the first page-size item of the profile's page category has its fix on. Without the
// page-size class here its record is read as stored.
bool PageSizeFixGoverns(const GmProfile& profile) {
    // When the class can be created, the items are read as objects and the first one decides. A
    // later page-size item with its fix on has no effect if the first has it off.
    if (GpetProfileItemManager::CanCreate(kPageSizeType)) {
        GpetItemList items;
        ReadItemsOfType(items, kPageCategory, kPageSizeType, profile);
        return !items.empty() && ReadBoolSetting(*items.front(), kPageSizeFixKey);
    }
    // Otherwise the raw records are walked in order and the first of the wanted type decides, to
    // match the branch above.
    GTable<GADict> records;
    CollectCategoryRecords(profile, kPageCategory, records);
    for (int32_t i = 0; i < records.GetCount(); ++i) {
        const GOTaggedRecord record(records[i], false, false);
        int32_t type = 0;
        // A record without a readable type is passed over like one of another type.
        if (!record.ReadLong(GOTaggedRecord::kTagID, type) || type != kPageSizeType)
            continue;
        bool fix = false;
        // Returns at the first match whatever its value. A missing fix tag counts as off.
        return record.ReadBool(kPageSizeFixKey, fix) && fix;
    }
    return false;
}

} // namespace

// Default color spaces.

GpetDefaultColorSpace::GpetDefaultColorSpace()
    : GpetProfileItem(kTypeID, 204618, 203885, true, true) {}

// Fills the gaps only: a slot that already has a profile object keeps it. For example, with just
// the RGB profile stored, gray (kind 2) and CMYK (kind 4) get the engine's defaults and RGB is
// left alone.
void GpetDefaultColorSpace::SetDefaultProfiles() {
    const GCColorManipulation* manipulation = GCColorManipulation::Instance();
    for (const ProfileSlot& slot : kGpetDefaultColorSpaceAndPageItemsProfileSlots) {
        ProfileHandle stored;
        if (GetICCProfileObject(slot.mKey, stored))
            continue;
        ProfileHandle profile;
        GString name;
        // Without a colour engine instance the slot is still set, with an empty profile and an
        // empty name.
        if (manipulation) {
            profile = manipulation->GetDefaultProfile(slot.mKind);
            manipulation->GetDefaultProfileName(slot.mKind, name);
        }
        SetICCProfileSetting(slot.mKey, profile, name);
    }
}

void GpetDefaultColorSpace::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // The selection has to precede the check, which works on what was selected.
    out.Add(new GOVSelectDefaultColors(0));
    AddCheckVisitor(new GOVCheckDefaultColors(0), out);
}

// The default spaces become the ICCBased spaces of the stored profiles; a kind without a stored
// profile gets none.
void GpetDefaultColorSpace::CreateFixVisitors(const GmProfile&, bool report,
                                              GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    GOVChangeDefaultColors::Space spaces[3];
    GOObjectFactory* factory = GOObjectFactory::Instance();
    int32_t index = 0;
    for (const int32_t key : {kGrayProfileKey, kRGBProfileKey, kCMYKProfileKey}) {
        // The index moves on before any skip, so each space keeps its position. With no gray
        // profile, spaces[0] stays as constructed and RGB still lands in spaces[1].
        GOVChangeDefaultColors::Space& space = spaces[index++];
        ProfileHandle profile;
        // Also skips when there is no object factory, since the call below needs one. The fix
        // visitor is then added with three spaces left as constructed.
        if (!GetICCProfileObject(key, profile) || factory == nullptr)
            continue;
        GAArray array;
        MakeICCSpaceFromProfile(array, profile, 0);
        // An array that could not be built leaves the space as constructed. A resource of another
        // class makes the cast give null, which is then what the space is built from.
        if (array.IsValid() && !array.IsNull())
            space = GOVChangeDefaultColors::Space(
                dynamic_cast<GOUniformColorSpace*>(factory->GetColorSpaceResource(array, false)));
    }
    AddFixVisitor(new GOVChangeDefaultColors(spaces[0], spaces[1], spaces[2]), report, out);
}

// Moves the old check 31011 into this item. When it is absent, the item's settings are not
// touched.
int32_t GpetDefaultColorSpace::ImportLegacy(GmProfile& legacy) {
    const bool present = IsLegacyCheckPresent(legacy, 1029, 31011);
    if (present) {
        SetSetting(kSeverityKey,
                   MakeSettingValue<int32_t>(ImportLegacySeverity(legacy, 31011, true)));
        GString text;
        SetSetting(kFixKey,
                   MakeSettingValue<bool>(legacy.GetSettingString(text, 31203).ToInt() != 0));
        const int32_t targets[] = {kGrayProfileKey, kRGBProfileKey, kCMYKProfileKey};
        for (int32_t i = 0; i < 3; ++i) {
            ProfileHandle profile;
            GString name;
            // The old profile keys run in the order of the targets: 31204 is gray, 31205 RGB and
            // 31206 CMYK. Reordering the targets array would put profiles in the wrong slots.
            legacy.GetICCSetting(31204 + i, profile, name);
            SetICCProfileSetting(targets[i], profile, name);
        }
    }
    // Runs outside the presence test, so no old key is left behind. It also drops 31224 to 31226,
    // which are not read here.
    for (const int32_t key : {31011, 31203, 31206, 31205, 31204, 31226, 31225, 31224})
        legacy.RemoveSetting(key);
    return present ? 1 : 0;
}

// The switch is set outright, but SetDefaultProfiles replaces no profile the item already holds.
void GpetDefaultColorSpace::SetDefaults() {
    SetSetting(kFixKey, MakeSettingValue<bool>(false));
    SetDefaultProfiles();
}

void GpetDefaultColorSpace::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kFixKey, ReadBoolSetting(*this, kFixKey));
}

void GpetDefaultColorSpace::ReadSettings(const GOTaggedRecord& record) {
    const GpetSettingSpec settings[] = {{kFixKey, GpetSettingSpec::kBool, 0}};
    ReadTableSettings(*this, record, settings);
    for (int32_t key : {kCMYKProfileKey, kGrayProfileKey, kRGBProfileKey})
        ReadICCProfileSetting(record, key);
}

// The fix part is a run of pairs, a label followed by a profile name, for gray, RGB and CMYK in
// turn.
void GpetDefaultColorSpace::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextNotConforming));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    const std::pair<int32_t, int32_t> lines[] = {{kTextForGray, kGrayProfileKey},
                                                 {kTextForRGB, kRGBProfileKey},
                                                 {kTextForCMYK, kCMYKProfileKey}};
    for (const auto& line : lines) {
        summary.mFixPieces.Add(GLocalizedMessage(line.first));
        GString name;
        GetICCProfileName(line.second, name);
        // An empty message stands in for a missing name, so the pieces stay paired with their
        // labels.
        summary.mFixPieces.Add(name.IsEmpty() ? GLocalizedMessage() : GLocalizedMessage(name));
    }
}

// Different page orientations.

GpetDifferentPageOrientations::GpetDifferentPageOrientations()
    : GpetProfileItem(kTypeID, 204641, 203701, true, true) {}

void GpetDifferentPageOrientations::CreateCheckVisitors(const GmProfile&,
                                                        GOVisitorList& out) const {
    // Two separate checks are added: one that the trim boxes all have the same orientation, one on
    // the page rotation with the value 0.
    AddCheckVisitor(new GOVCheckPageOrientation(GOVCheckPageOrientation::kAllSame,
                                                kGpetDefaultColorSpaceAndPageItemsTrimBox),
                    out);
    AddCheckVisitor(new GOVCheckPageRotation(0), out);
}

// Every page turned to one orientation where they differ, then the page rotation applied.
void GpetDifferentPageOrientations::CreateFixVisitors(const GmProfile&, bool report,
                                                      GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // Portrait is the fallback: the stored value 1 and any value other than 0 or 2 end up here. So
    // 0 gives landscape, 1 portrait, 2 the most found and 7 portrait again.
    int32_t wanted = GOVChangePageOrientation::kPortrait;
    const int32_t orientation = ReadLongSetting(*this, kOrientationKey);
    if (orientation == 0)
        wanted = GOVChangePageOrientation::kLandscape;
    else if (orientation == 2)
        wanted = GOVChangePageOrientation::kMostFound;
    auto* change = new GOVChangePageOrientation(wanted, kGpetDefaultColorSpaceAndPageItemsTrimBox);
    // Without this, pages that already agree with each other would be turned to the wanted
    // orientation as well.
    change->SetOnlyIfPagesDiffer(true);
    AddFixVisitor(change, report, out);
    // Added after the orientation change, so that it also deals with the rotation that change may
    // leave on a page. It does not depend on the stored orientation.
    AddFixVisitor(new GOVChangeApplyPageRotation, report, out);
}

void GpetDifferentPageOrientations::SetDefaults() {
    SetDefaultSettings(*this, kOrientationSettings);
}

void GpetDifferentPageOrientations::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kOrientationSettings);
}

void GpetDifferentPageOrientations::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kOrientationSettings);
}

void GpetDifferentPageOrientations::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextOrientations));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    summary.mFixPieces.Add(GLocalizedMessage(kTextChangeOrientations));
    // The stored value is tested again here, apart from the fix. A value outside 0 to 2 adds an
    // empty message, which keeps the number of pieces at two.
    switch (ReadLongSetting(*this, kOrientationKey)) {
    case 0:
        summary.mFixPieces.Add(GLocalizedMessage(kTextLandscape));
        break;
    case 1:
        summary.mFixPieces.Add(GLocalizedMessage(kTextPortrait));
        break;
    case 2:
        summary.mFixPieces.Add(GLocalizedMessage(kTextPrevalent));
        break;
    default:
        summary.mFixPieces.Add(GLocalizedMessage());
        break;
    }
}

// Different page sizes.

GpetDifferentPageSize::GpetDifferentPageSize()
    : GpetProfileItem(kTypeID, 204608, 203700, true, true) {}

void GpetDifferentPageSize::CreateCheckVisitors(const GmProfile& profile,
                                                GOVisitorList& out) const {
    // The box compared is the one the profile's general item names, so changing that item changes
    // what this check measures. The fix reads the same box.
    AddCheckVisitor(new GOVCheckPagesSameSize(GeneralItemPageBox(profile)), out);
}

// Every page given the largest, the smallest or a custom size of the general item's box.
void GpetDifferentPageSize::CreateFixVisitors(const GmProfile& profile, bool report,
                                              GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    const int32_t size = ReadLongSetting(*this, kSizeKey);
    // An unknown size adds no visitor at all. Nor does the fix run when the profile's page-size
    // item has its own fix on, so the two do not both resize the pages.
    if (size < 0 || size > 2 || PageSizeFixGoverns(profile))
        return;
    const int32_t box = GeneralItemPageBox(profile);
    // Move and anchor are combined into the one transform value that both kinds of size change
    // take.
    const int32_t transform =
        PageSizeFixTransform(ReadLongSetting(*this, kMoveKey), ReadLongSetting(*this, kAnchorKey));
    const double precision = kGpetDefaultColorSpaceAndPageItemsPrecision;
    GOVChangePageBox* change = nullptr;
    // Size 2 is the custom size: a stored width of 500 and height of 700 give the rectangle 0, 0,
    // 500, 700. Sizes 0 and 1 need no rectangle, because the visitor is told to use the largest or
    // the smallest page.
    if (size == 2) {
        const GRectBase<double> rect(0, 0, ReadDoubleSetting(*this, kWidthKey),
                                     ReadDoubleSetting(*this, kHeightKey));
        change = new GOVChangePageBox(box, rect, transform, false, precision, false, false, false,
                                      false);
        // Set for the custom size, which could otherwise also be applied to pages that already
        // share one size. The largest or smallest size is by nature that of an existing page.
        change->SetOnlyIfPagesDiffer(true);
    } else {
        change = new GOVChangePageBox(size == 0 ? GOVChangePageBox::kLargest
                                                : GOVChangePageBox::kSmallest,
                                      box, transform, precision, false, false, false);
    }
    // The change is meant for all pages, so everything is selected ahead of it.
    out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    AddFixVisitor(change, report, out);
}

void GpetDifferentPageSize::SetDefaults() {
    SetDefaultSettings(*this, kSizeSettings);
}

void GpetDifferentPageSize::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kSizeSettings);
}

void GpetDifferentPageSize::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kSizeSettings);
}

// Builds the sentence in pieces whose order matters. A custom size gives the set-size text, the
// custom text, the width, the "by" text and the height, then the moving text and either the shrink
// text or the anchor.
void GpetDifferentPageSize::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextSizes));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    GpetMessageList& fix = summary.mFixPieces;
    fix.Add(GLocalizedMessage(kTextSetSize));
    switch (ReadLongSetting(*this, kSizeKey)) {
    case 0:
        fix.Add(GLocalizedMessage(kTextLargest));
        break;
    case 1:
        fix.Add(GLocalizedMessage(kTextSmallest));
        break;
    case 2:
        fix.Add(GLocalizedMessage(kTextCustom));
        fix.Add(NumberMessage(ReadDoubleSetting(*this, kWidthKey)));
        fix.Add(GLocalizedMessage(kTextBy));
        fix.Add(NumberMessage(ReadDoubleSetting(*this, kHeightKey)));
        break;
    // An unknown size adds no piece, and the moving part still follows.
    default:
        break;
    }
    fix.Add(GLocalizedMessage(kTextMoving));
    // Shrinking takes no anchor, so the stored one is left out of the text.
    if (ReadLongSetting(*this, kMoveKey) == 0) {
        fix.Add(GLocalizedMessage(kTextShrink));
        return;
    }
    fix.Add(GLocalizedMessage(kTextAnchorPoint));
    // The anchor names are those of the page-size fix's methods.
    fix.Add(PageSizeFixMethodMessage(ReadLongSetting(*this, kAnchorKey)));
}

// Moves the old check 7002 into this item. The old profile splits the choice over two keys, which
// become one orientation value here.
int32_t GpetDifferentPageOrientations::ImportLegacy(GmProfile& legacy) {
    const bool present = IsLegacyCheckPresent(legacy, 1004, 7002);
    if (present) {
        SetSetting(kSeverityKey,
                   MakeSettingValue<int32_t>(ImportLegacySeverity(legacy, 7002, true)));
        GString text;
        // All reads share one string. Each is turned into a number at once, so the next read may
        // overwrite it.
        const auto readInt = [&](int32_t key) {
            return legacy.GetSettingString(text, key).ToInt();
        };
        SetSetting(kFixKey, MakeSettingValue<bool>(readInt(7306) != 0));
        // 7307 0: the orientation most pages have; 1: the one 7308 names.
        const int32_t choice = readInt(7307);
        const int32_t named = readInt(7308);
        // Worked cases: 7307 at 0 gives 2 whatever 7308 holds; 7307 at 1 with 7308 at 1 gives 1,
        // portrait; 7307 at 1 with 7308 at 5 matches neither branch and leaves the orientation the
        // item had.
        if (choice == 0)
            SetSetting(kOrientationKey, MakeSettingValue<int32_t>(2));
        else if (choice == 1 && (named == 0 || named == 1))
            SetSetting(kOrientationKey, MakeSettingValue<int32_t>(named));
    }
    // Done after the reads above, which need the keys, and also when the old check was absent.
    for (const int32_t key : {7002, 7306, 7307, 7308})
        legacy.RemoveSetting(key);
    return present ? 1 : 0;
}

// Moves the old check 7001 into this item. One old key, 7305, holds both the anchor and the shrink
// choice and is split into two settings here.
int32_t GpetDifferentPageSize::ImportLegacy(GmProfile& legacy) {
    const bool present = IsLegacyCheckPresent(legacy, 1004, 7001);
    if (present) {
        SetSetting(kSeverityKey,
                   MakeSettingValue<int32_t>(ImportLegacySeverity(legacy, 7001, true)));
        GString text;
        const auto readInt = [&](int32_t key) {
            return legacy.GetSettingString(text, key).ToInt();
        };
        const auto setLong = [&](int32_t key, int32_t value) {
            SetSetting(key, MakeSettingValue<int32_t>(value));
        };
        SetSetting(kFixKey, MakeSettingValue<bool>(readInt(7300) != 0));
        // Width and height are taken over even when the size turns out not to be custom. The fix
        // ignores them unless the size is 2.
        SetSetting(kWidthKey,
                   MakeSettingValue<double>(legacy.GetSettingString(text, 7303).ToDouble()));
        SetSetting(kHeightKey,
                   MakeSettingValue<double>(legacy.GetSettingString(text, 7304).ToDouble()));
        // 7301 1: a custom size; 0: the largest or smallest page as 7302 says.
        const int32_t custom = readInt(7301);
        const int32_t which = readInt(7302);
        // With 7301 at 1 the size becomes 2 and 7302 is ignored. With 7301 at 0, 7302 is taken
        // over directly, 0 for largest and 1 for smallest. Other combinations keep the size the
        // item had.
        if (custom == 1)
            setLong(kSizeKey, 2);
        else if (custom == 0 && (which == 0 || which == 1))
            setLong(kSizeKey, which);
        // Both are set before 7305 is looked at, so an unknown value there ends as anchor 0 and
        // move 1, not as whatever the item held before.
        setLong(kAnchorKey, 0);
        setLong(kMoveKey, 1);
        const int32_t anchor = readInt(7305);
        // 0 to 4 are anchors and 5 means shrink. So 3 gives anchor 3 with move 1, 5 gives anchor 0
        // with move 0, and 9 keeps the two values set above.
        if (anchor >= 0 && anchor <= 4)
            setLong(kAnchorKey, anchor);
        else if (anchor == 5)
            setLong(kMoveKey, 0);
    }
    // Removes the old keys in either case, so a second import from the same profile finds none of
    // these values.
    for (const int32_t key : {7001, 7300, 7303, 7304, 7301, 7302, 7305})
        legacy.RemoveSetting(key);
    return present ? 1 : 0;
}
