/*
 * Reports and removes parts of a document such as JavaScript, actions, thumbnails, bookmarks and
 * form fields. Seven small item types share one base class: they differ in the numbers given to
 * its constructor, and the base picks the check and the fix visitor by type ID in two switches.
 * Form fields stand apart in a class of their own, whose fix has a second setting that chooses
 * between flattening and removing. Fix visitors are added only while the item's fix switch is on.
 */
#include "profiles/items/GpetOtherObjectsItems.h"

#include "core/containers/GTable.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetItemVisitors.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/structure/GOVChangeFlattenFormFields.h"
#include "visitors/structure/GOVChangeRemoveActions.h"
#include "visitors/structure/GOVChangeRemoveJavascript.h"
#include "visitors/structure/GOVChangeRemoveMetaInfo.h"
#include "visitors/structure/GOVChangeRemoveUnusedDests.h"
#include "visitors/structure/GOVCheckActions.h"
#include "visitors/structure/GOVCheckJavascript.h"
#include "visitors/structure/GOVCheckMetaData.h"
#include "visitors/structure/GOVCheckUnusedDests.h"
#include "visitors/structure/GOVRemoveFormFields.h"
#include "visitors/structure/GOVRemoveMarkedContent.h"

namespace {

enum : int32_t {
    kTextFormFields = 202710,
    kTextRemoveFormFields = 202740,
    kTextFlattenFormFields = 202750,
};

using FormFields = GpetOtherObjectsFormFields;

// Serves defaults, writing and reading alike, so a setting added here takes part in all three.
const GpetSettingSpec kFormFieldsSettings[] = {
    {FormFields::kFixKey, GpetSettingSpec::kBool, 0},
    {FormFields::kMethodKey, GpetSettingSpec::kLong, 0},
};

// What the metadata check looks for.
enum : int32_t {
    // Passed as plain numbers to GOVCheckMetaData, so they must keep matching the kinds that
    // visitor knows; the removal visitor has constants of its own.
    kGpetOtherObjectsFormFieldsKind = 0,
    kGpetOtherObjectsThumbnailsKind = 1,
    kGpetOtherObjectsBookmarksKind = 2,
    kGpetOtherObjectsThreadsKind = 3,
    kGpetOtherObjectsMarkedContentKind = 4,
};

// The check of an item type's kind of object.
GOVisitorBase* GpetOtherObjectsMakeCheck(int32_t type) {
    // A new item type needs a case here and in GpetOtherObjectsMakeFix; without one the null
    // result makes the creation of its visitors throw.
    switch (type) {
    case GpetOtherObjectsJavaScript::kTypeID:
        return new GOVCheckJavascript;
    case GpetOtherObjectsActions::kTypeID:
        // No action type is allowed: every one used is reported.
        return new GOVCheckActions(GTable<int32_t>());
    case GpetOtherObjectsThumbnails::kTypeID:
        return new GOVCheckMetaData(kGpetOtherObjectsThumbnailsKind);
    case GpetOtherObjectsBookmarks::kTypeID:
        return new GOVCheckMetaData(kGpetOtherObjectsBookmarksKind);
    case GpetOtherObjectsArticleThreads::kTypeID:
        return new GOVCheckMetaData(kGpetOtherObjectsThreadsKind);
    case GpetOtherObjectsUnusedDestinations::kTypeID:
        return new GOVCheckUnusedDests;
    case GpetOtherObjectsMarkedContent::kTypeID:
        return new GOVCheckMetaData(kGpetOtherObjectsMarkedContentKind);
    default:
        return nullptr;
    }
}

// The removal of an item type's kind of object.
GOVisitorBase* GpetOtherObjectsMakeFix(int32_t type) {
    switch (type) {
    case GpetOtherObjectsJavaScript::kTypeID:
        return new GOVChangeRemoveJavascript;
    case GpetOtherObjectsActions::kTypeID:
        return new GOVChangeRemoveActions;
    case GpetOtherObjectsThumbnails::kTypeID:
        return new GOVChangeRemoveMetaInfo(GOVChangeRemoveMetaInfo::kThumbnails);
    case GpetOtherObjectsBookmarks::kTypeID:
        return new GOVChangeRemoveMetaInfo(GOVChangeRemoveMetaInfo::kBookmarks);
    case GpetOtherObjectsArticleThreads::kTypeID:
        return new GOVChangeRemoveMetaInfo(GOVChangeRemoveMetaInfo::kArticleThreads);
    case GpetOtherObjectsUnusedDestinations::kTypeID:
        return new GOVChangeRemoveUnusedDests;
    // Marked content is found by the metadata check, like thumbnails and bookmarks, but has a
    // removal visitor of its own.
    case GpetOtherObjectsMarkedContent::kTypeID:
        return new GOVRemoveMarkedContent;
    default:
        return nullptr;
    }
}

} // namespace

GpetOtherObjectsItem::GpetOtherObjectsItem(int32_t typeID, int32_t nameID, int32_t descriptionID,
                                           int32_t fixKey, int32_t checkTextID, int32_t fixTextID)
    : GpetSingleFixItem(typeID, nameID, descriptionID, fixKey, checkTextID, fixTextID) {}

void GpetOtherObjectsItem::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // The type ID selects the visitor; an ID without a case throws instead of letting the check
    // pass unmade.
    GOVisitorBase* check = GpetOtherObjectsMakeCheck(GetID());
    if (!check)
        ThrowVisitorsNotAvailable();
    AddCheckVisitor(check, out);
}

void GpetOtherObjectsItem::CreateFixVisitors(const GmProfile&, bool report,
                                             GOVisitorList& out) const {
    // The switch is tested before the type, so an item with its fix off does not reach the throw
    // below.
    if (!ReadBoolSetting(*this, GetFixKey()))
        return;
    GOVisitorBase* fix = GpetOtherObjectsMakeFix(GetID());
    if (!fix)
        ThrowVisitorsNotAvailable();
    GpetProfileItem::AddFixVisitor(fix, report, out);
}

// After the type ID come the name, the description, the fix key, the check text and the fix text.
// All are plain integers, so the compiler does not catch two that change places.
GpetOtherObjectsJavaScript::GpetOtherObjectsJavaScript()
    : GpetOtherObjectsItem(kTypeID, 204730, 203851, kFixKey, 202717, 202748) {}

GpetOtherObjectsActions::GpetOtherObjectsActions()
    : GpetOtherObjectsItem(kTypeID, 204731, 203852, kFixKey, 202718, 202749) {}

GpetOtherObjectsThumbnails::GpetOtherObjectsThumbnails()
    : GpetOtherObjectsItem(kTypeID, 204733, 203846, kFixKey, 202712, 202743) {}

GpetOtherObjectsBookmarks::GpetOtherObjectsBookmarks()
    : GpetOtherObjectsItem(kTypeID, 204734, 203847, kFixKey, 202713, 202744) {}

GpetOtherObjectsArticleThreads::GpetOtherObjectsArticleThreads()
    : GpetOtherObjectsItem(kTypeID, 204735, 203848, kFixKey, 202714, 202745) {}

GpetOtherObjectsUnusedDestinations::GpetOtherObjectsUnusedDestinations()
    : GpetOtherObjectsItem(kTypeID, 204736, 203849, kFixKey, 202715, 202746) {}

GpetOtherObjectsMarkedContent::GpetOtherObjectsMarkedContent()
    : GpetOtherObjectsItem(kTypeID, 204737, 203850, kFixKey, 202716, 202747) {}

// Form fields.

GpetOtherObjectsFormFields::GpetOtherObjectsFormFields()
    : GpetProfileItem(kTypeID, 204732, 203844, true, true) {}

void GpetOtherObjectsFormFields::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    AddCheckVisitor(new GOVCheckMetaData(kGpetOtherObjectsFormFieldsKind), out);
}

void GpetOtherObjectsFormFields::CreateFixVisitors(const GmProfile&, bool report,
                                                   GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // Only kMethodFlatten flattens; any other stored method, including an unknown one, removes the
    // fields.
    if (ReadLongSetting(*this, kMethodKey) == kMethodFlatten)
        GpetProfileItem::AddFixVisitor(new GOVChangeFlattenFormFields, report, out);
    else
        GpetProfileItem::AddFixVisitor(new GOVRemoveFormFields, report, out);
}

void GpetOtherObjectsFormFields::SetDefaults() {
    SetDefaultSettings(*this, kFormFieldsSettings);
}

void GpetOtherObjectsFormFields::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kFormFieldsSettings);
    // Version 2 marks a record that needs the method: the fix is on and the method is not 0. With
    // the fix off, a method of 1 still gives version 1.
    const bool newer = ReadBoolSetting(*this, kFixKey) && ReadLongSetting(*this, kMethodKey) != 0;
    record.WriteLong(GOTaggedRecord::kTagVersions, newer ? 2 : 1);
}

void GpetOtherObjectsFormFields::ReadSettings(const GOTaggedRecord& record) {
    // Reads the settings by the table alone; the version tag that WriteSettings adds is not looked
    // at.
    ReadTableSettings(*this, record, kFormFieldsSettings);
}

void GpetOtherObjectsFormFields::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextFormFields));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // Makes the same test as CreateFixVisitors, so that text and visitor stay in step; change both
    // together.
    summary.mFixPieces.Add(GLocalizedMessage(ReadLongSetting(*this, kMethodKey) == kMethodFlatten
                                                 ? kTextFlattenFormFields
                                                 : kTextRemoveFormFields));
}

int32_t GpetOtherObjectsItem::ImportLegacy(GmProfile& legacy) {
    // The legacy check of each kind has the number of its fix switch, and its fix the number
    // 200 above; JavaScript and actions kept numbers of their own.
    int32_t checkKey = GetFixKey();
    // The form fields follow the same rule with 29000 and 29200, while the numbers of the two
    // exceptions below are 195 and 193 apart.
    int32_t fixKey = GetFixKey() + 200;
    if (GetID() == GpetOtherObjectsJavaScript::kTypeID) {
        checkKey = 31012;
        fixKey = 31207;
    } else if (GetID() == GpetOtherObjectsActions::kTypeID) {
        checkKey = 31017;
        fixKey = 31210;
    }
    // Built on each call, not static as in the form fields' import, because the keys depend on the
    // item; a static table would keep those of the first type imported.
    const GpetLegacySetting settings[] = {{GetFixKey(), GpetSettingSpec::kBool, fixKey}};
    const int32_t removed[] = {checkKey};
    return ImportTableLegacy(*this, legacy, 1026, checkKey, settings, removed);
}

int32_t GpetOtherObjectsFormFields::ImportLegacy(GmProfile& legacy) {
    // The fix method has no legacy form and keeps its value.
    static const GpetLegacySetting settings[] = {{kFixKey, GpetSettingSpec::kBool, 29200}};
    // The check's own number is not among the settings above, so it is named here to be removed as
    // well.
    static const int32_t removed[] = {29000};
    return ImportTableLegacy(*this, legacy, 1026, 29000, settings, removed);
}
