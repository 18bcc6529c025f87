/*
 * Builds the visitors that find and fix ICC tags on page objects, once for text and line art and
 * once for images. One pair of items looks for tagged objects and removes the tags; the other
 * looks for objects that are untagged or lack the target profile, and tags them. The second pair
 * shares one base class whose settings choose between those two cases, while the profiles come
 * from the single colour-management item in the same profile. Checks and fixes are created by
 * separate calls that share no state, so each reads the settings and looks up that item again.
 */
#include "profiles/items/GpetColorICCTaggingItems.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GmProfileComparison.h"
#include "profiles/items/GpetColorItemVisitors.h"
#include "profiles/items/GpetColorManagement.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/colour/GOVChangeICCTagColor.h"
#include "visitors/colour/GOVChangeRemoveICCTagColor.h"
#include "visitors/colour/GOVCheckICCTag.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {

constexpr int32_t kTextRemoveProfile = 201732;
constexpr int32_t kTextAnyProfile = 201711;
constexpr int32_t kTextTargetProfile = 201712;

// The colour-management switches of the two roles.
constexpr int32_t kOtherObjectsManagedKey = 9298;
// Lies 100 above the key for other objects, the same distance as the profile ids, but is selected
// by name and not through the offset.
constexpr int32_t kGpetColorICCTaggingItemsImagesManagedKey = 9398;

// Check types of the tag check: untagged, not tagged with the profile, tagged.
enum : int32_t { kTagCheckUntagged = 0, kTagCheckNotWithProfile = 1, kTagCheckTagged = 2 };

// Per colour kind of the tagging (0 gray, 1 RGB, 2 CMYK, 5 Lab) the colour-management ids of
// its target and source profiles for other objects; the images' ids are 100 higher.
struct ICCTaggingKind {
    int32_t mKind;
    int32_t mTargetKey;
    int32_t mSourceKey;
};
// Both the check and the fix loop over this table, so a kind added here takes effect in both.
const ICCTaggingKind kICCTaggingKinds[] = {
    {0, 9301, 9300},
    {1, 9303, 9302},
    {2, 9305, 9304},
    {5, 9307, 9306},
};
constexpr int32_t kICCTaggingImagesOffset = 100;

// The target profile of a colour kind: under the target id, else under the source id, else an
// empty handle; both ids as the profile redirects them.
GpetProfileItem::ProfileHandle ICCTaggingTargetProfile(const GmProfile& profile,
                                                       const GpetProfileItem& manager,
                                                       const ICCTaggingKind& kind, bool images) {
    // The offset is added before the id is resolved, so the redirection sees the image id. For
    // CMYK images the lookup tries 9305 + 100 = 9405 first, then 9304 + 100 = 9404.
    const int32_t offset = images ? kICCTaggingImagesOffset : 0;
    GpetProfileItem::ProfileHandle handle;
    if (manager.GetICCProfileObject(
            ResolveColorManagementSettingID(profile, kind.mTargetKey + offset), handle))
        return handle;
    // The result is not tested, since there is no further id to try; callers get the handle as
    // this lookup leaves it.
    manager.GetICCProfileObject(ResolveColorManagementSettingID(profile, kind.mSourceKey + offset),
                                handle);
    return handle;
}

void ICCTaggingSelection(bool images, GOVisitorList& out) {
    if (images)
        AddImageSelection(out);
    else
        AddTextAndLineArtSelection(out);
}

} // namespace

GpetColorICCTaggedText::GpetColorICCTaggedText()
    : GpetSingleFixItem(kTypeID, 204747, 203802, kFixKey, 201716, kTextRemoveProfile) {}

// Being tagged is enough for a hit whatever the profile is, so the check is given an empty handle.
void GpetColorICCTaggedText::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddTextAndLineArtSelection(out);
    AddCheckVisitor(new GOVCheckICCTag(kTagCheckTagged, ProfileHandle()), out);
}

void GpetColorICCTaggedText::CreateFixVisitors(const GmProfile&, bool report,
                                               GOVisitorList& out) const {
    // With the fix switched off nothing is added to the list, not even the selection.
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    AddTextAndLineArtSelection(out);
    AddFixVisitor(new GOVChangeRemoveICCTagColor(true, true, false), report, out);
}

GpetColorICCTaggedImage::GpetColorICCTaggedImage()
    : GpetSingleFixItem(kTypeID, 204749, 203803, kFixKey, 201717, kTextRemoveProfile) {}

void GpetColorICCTaggedImage::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckICCTag(kTagCheckTagged, ProfileHandle()), out);
}

void GpetColorICCTaggedImage::CreateFixVisitors(const GmProfile&, bool report,
                                                GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    AddImageSelection(out);
    AddFixVisitor(new GOVChangeRemoveICCTagColor(true, true, false), report, out);
}

// The subclasses differ only in the values passed here and in their legacy import. Every other
// method works through these members, so the keys must be set before any setting is read or
// written.
GpetColorICCWrongProfileItem::GpetColorICCWrongProfileItem(int32_t typeID, int32_t nameID,
                                                           int32_t descriptionID, bool images,
                                                           int32_t requiredKey, int32_t fixKey,
                                                           int32_t checkTextID, int32_t fixTextID)
    : GpetProfileItem(typeID, nameID, descriptionID, true, true), mImages(images),
      mRequiredKey(requiredKey), mFixKey(fixKey), mCheckTextID(checkTextID), mFixTextID(fixTextID) {
}

// Nothing unless the profile holds exactly one colour-management item. The target profile
// required: one check per colour kind, while the role is colour managed; any profile: one check.
void GpetColorICCWrongProfileItem::CreateCheckVisitors(const GmProfile& profile,
                                                       GOVisitorList& out) const {
    GpetItemList managers;
    ReadItemsOfType(managers, GpetColorManagement::kCategory, GpetColorManagement::kTypeID,
                    profile);
    // With no item there are no target profiles, and with two or more it would be unclear whose
    // profiles apply. This holds for the any-profile case too, although that case uses no profile.
    if (managers.size() != 1)
        return;
    const GpetProfileItem& manager = *managers.front();
    // Checks are gathered apart so that the early return below leaves the caller's list untouched,
    // without a selection that has no check behind it.
    GOVisitorList checks(false);
    // Only 1 asks for the target profile; 0 and any other stored value take the any-profile
    // branch.
    if (ReadLongSetting(*this, mRequiredKey) == 1) {
        const int32_t managedKey = ResolveColorManagementSettingID(
            profile, mImages ? kGpetColorICCTaggingItemsImagesManagedKey : kOtherObjectsManagedKey);
        if (!ReadBoolSetting(manager, managedKey))
            return;
        // Adds four checks, one per table row, including for a kind whose profile lookup finds
        // nothing.
        for (const ICCTaggingKind& kind : kICCTaggingKinds)
            AddCheckVisitor(
                new GOVCheckICCTag(kTagCheckNotWithProfile,
                                   ICCTaggingTargetProfile(profile, manager, kind, mImages)),
                checks);
    } else {
        AddCheckVisitor(new GOVCheckICCTag(kTagCheckUntagged, ProfileHandle()), checks);
    }
    // The selection goes in ahead of the checks it narrows down.
    ICCTaggingSelection(mImages, out);
    out.AddAll(checks.Release());
}

// Tags the role's objects of each colour kind with the kind's target profile, while the role is
// colour managed; an object already tagged is tagged anew only where the target profile is
// required.
void GpetColorICCWrongProfileItem::CreateFixVisitors(const GmProfile& profile, bool report,
                                                     GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, mFixKey))
        return;
    GpetItemList managers;
    ReadItemsOfType(managers, GpetColorManagement::kCategory, GpetColorManagement::kTypeID,
                    profile);
    if (managers.size() != 1)
        return;
    const GpetProfileItem& manager = *managers.front();
    const int32_t managedKey = ResolveColorManagementSettingID(
        profile, mImages ? kGpetColorICCTaggingItemsImagesManagedKey : kOtherObjectsManagedKey);
    // Unlike the check, the fix needs the role to be colour managed in both modes, because it
    // always needs a profile to tag with. An any-profile check can therefore report objects while
    // the fix adds nothing.
    if (!ReadBoolSetting(manager, managedKey))
        return;
    const bool replace = ReadLongSetting(*this, mRequiredKey) == 1;
    ICCTaggingSelection(mImages, out);
    for (const ICCTaggingKind& kind : kICCTaggingKinds) {
        auto* tag = new GOVChangeICCTagColor(replace, 1);
        // Each visitor is given the profile of one kind only, so four visitors together cover the
        // table.
        tag->SetProfile(ICCTaggingTargetProfile(profile, manager, kind, mImages), kind.mKind);
        AddFixVisitor(tag, report, out);
    }
}

// A new item accepts any profile and fixes nothing: one check for untagged objects, no fix
// visitors.
void GpetColorICCWrongProfileItem::SetDefaults() {
    const GpetSettingSpec settings[] = {
        {mRequiredKey, GpetSettingSpec::kLong, 0},
        {mFixKey, GpetSettingSpec::kBool, 0},
    };
    SetDefaultSettings(*this, settings);
}

// Compares what is checked, not what is fixed: items that differ only in the fix switch are
// equivalent. The other item is read with this item's key, so it must store its setting under the
// same one.
bool GpetColorICCWrongProfileItem::IsEquivalentTo(const GpetProfileItem& other,
                                                  const GmProfile& ownProfile,
                                                  const GmProfile& otherProfile) const {
    const int32_t own = ReadLongSetting(*this, mRequiredKey);
    if (own != ReadLongSetting(other, mRequiredKey))
        return false;
    if (own == 0)
        return true;
    // The same setting can still mean different profiles, as each profile has its own colour
    // management. Both sides are compared for this role.
    if (own == 1)
        return ColorManagementProfilesEqual(mImages, ownProfile, otherProfile);
    return false;
}

// Requiring the target profile is the stricter demand, so 1 covers 0 but 0 does not cover 1. Equal
// settings give false here and are left to IsEquivalentTo.
bool GpetColorICCWrongProfileItem::Covers(const GpetProfileItem& other, const GmProfile&,
                                          const GmProfile&) const {
    return ReadLongSetting(other, mRequiredKey) == 0 && ReadLongSetting(*this, mRequiredKey) == 1;
}

// Keys and types must match those in ReadSettings and SetDefaults; a new setting has to be added
// to all three.
void GpetColorICCWrongProfileItem::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(mRequiredKey, ReadLongSetting(*this, mRequiredKey));
    record.WriteBool(mFixKey, ReadBoolSetting(*this, mFixKey));
}

void GpetColorICCWrongProfileItem::ReadSettings(const GOTaggedRecord& record) {
    const GpetSettingSpec settings[] = {
        {mRequiredKey, GpetSettingSpec::kLong, 0},
        {mFixKey, GpetSettingSpec::kBool, 0},
    };
    ReadTableSettings(*this, record, settings);
}

// Adds two check pieces in every case. A value other than 0 or 1 gives an empty message as the
// second, which keeps the number of pieces constant. The fix piece appears only when the fix is
// on.
void GpetColorICCWrongProfileItem::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(mCheckTextID));
    const int32_t required = ReadLongSetting(*this, mRequiredKey);
    if (required == 0)
        summary.mCheckPieces.Add(GLocalizedMessage(kTextAnyProfile));
    else if (required == 1)
        summary.mCheckPieces.Add(GLocalizedMessage(kTextTargetProfile));
    else
        summary.mCheckPieces.Add(GLocalizedMessage());
    if (ReadBoolSetting(*this, mFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(mFixTextID));
}

GpetColorICCXText::GpetColorICCXText()
    : GpetColorICCWrongProfileItem(kTypeID, 204670, 203800, false, kRequiredTaggingKey, kFixKey,
                                   201710, 201730) {}

GpetColorICCXImage::GpetColorICCXImage()
    : GpetColorICCWrongProfileItem(kTypeID, 204671, 203801, true, kRequiredTaggingKey, kFixKey,
                                   201713, 201731) {}

int32_t GpetColorICCTaggedText::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 13202},
    };
    // Holds the id passed to the import as well as the source id of the setting. The other three
    // imports follow the same pattern.
    static const int32_t removed[] = {13004, 13202};
    return ImportTableLegacy(*this, legacy, 1010, 13004, settings, removed);
}

int32_t GpetColorICCTaggedImage::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kFixKey, GpetSettingSpec::kBool, 13203},
    };
    static const int32_t removed[] = {13005, 13203};
    return ImportTableLegacy(*this, legacy, 1010, 13005, settings, removed);
}

// Carries over two settings, so three ids are listed as removed: 13000 itself, 13001 and 13200.
int32_t GpetColorICCXText::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kRequiredTaggingKey, GpetSettingSpec::kLong, 13001},
        {kFixKey, GpetSettingSpec::kBool, 13200},
    };
    static const int32_t removed[] = {13000, 13001, 13200};
    return ImportTableLegacy(*this, legacy, 1010, 13000, settings, removed);
}

// The image ids do not follow from the text ids by one offset: 13000 and 13001 become 13002 and
// 13003, but 13200 becomes 13201. That is why each class spells out its own tables.
int32_t GpetColorICCXImage::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kRequiredTaggingKey, GpetSettingSpec::kLong, 13003},
        {kFixKey, GpetSettingSpec::kBool, 13201},
    };
    static const int32_t removed[] = {13002, 13003, 13201};
    return ImportTableLegacy(*this, legacy, 1010, 13002, settings, removed);
}
