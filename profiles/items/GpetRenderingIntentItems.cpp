/*
 * Turns the settings of the rendering-intent items into visitors that report or change intents,
 * and moves those settings between items, records and legacy profiles. The text and image variants
 * share one implementation that finds its four settings by counting up from a first key and tells
 * the variants apart by type ID. A wrong-intent fix is a sequence: selection visitors come first,
 * then the change that works on what they selected. The general item has priority, because the
 * wrong-intent items look it up in the profile before they build a fix.
 */
#include "profiles/items/GpetRenderingIntentItems.h"

#include "core/text/GBuffer.h"
#include "model/GOObjectKindSet.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/conformance/GOVCheckRenderingIntent.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOCustomiseRDBMessagesTool.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/output/GOVChangeRenderingIntent.h"
#include "visitors/output/GOVSelectByRenderingIntent.h"

namespace {

constexpr int32_t kRenderingCategory = 104;

// The settings of a wrong-intent item in the order of its records, from its first key.
struct IntentSettings {
    // A function cannot return a bare array, so the struct carries it.
    GpetSettingSpec mSpecs[4];
};

// Key 16005 yields 16005 to 16008 for text, key 16009 yields 16009 to 16012 for images. The key
// enums of the derived classes must stay consecutive in this order, since the methods below also
// address the settings as mFirstKey + 1 to + 3. The zero defaults mean: must not use absolute
// colorimetric, no fix.
IntentSettings SettingsFrom(int32_t first) {
    return {{{first, GpetSettingSpec::kLong, 0},
             {first + 1, GpetSettingSpec::kLong, 0},
             {first + 2, GpetSettingSpec::kBool, 0},
             {first + 3, GpetSettingSpec::kLong, 0}}};
}

// Whether the profile's first rendering-intent item removes every intent.
bool IntentsRemoved(const GmProfile& profile) {
    // Only the first item of the type counts; a second one with its fix on changes nothing here.
    // The test for an empty list has to come before front().
    GpetItemList items;
    ReadItemsOfType(items, kRenderingCategory, GpetRenderingIntent::kTypeID, profile);
    return !items.empty() && ReadBoolSetting(*items.front(), GpetRenderingIntent::kFixKey);
}

// The object kinds of the selections.
constexpr int32_t kRenderingIntentTextKind = 25;
constexpr int32_t kRenderingIntentPathKind = 21;
constexpr int32_t kRenderingIntentSubpathKind = 17;
constexpr int32_t kRenderingIntentImageKind = 52;

// The report messages of the wrong-intent fixes.
constexpr int32_t kRenderingIntentTextChanged = 4309772;
constexpr int32_t kRenderingIntentImagesChanged = 4309773;

// The intent name of an intent choice; any other choice names relative colorimetric.
GBuffer RenderingIntentNameOf(int32_t choice) {
    switch (choice) {
    case 0:
        return GBuffer("AbsoluteColorimetric");
    case 2:
        return GBuffer("Perceptual");
    case 3:
        return GBuffer("Saturation");
    default:
        return GBuffer("RelativeColorimetric");
    }
}

} // namespace

GpetRenderingIntent::GpetRenderingIntent()
    : GpetSingleFixItem(kTypeID, 204689, 203786, kFixKey, 201624, 201664) {}

void GpetRenderingIntent::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // With the any-intent operator the named intent plays no part.
    AddCheckVisitor(new GOVCheckRenderingIntent(GOVCheckRenderingIntent::kEveryElement,
                                                GBuffer("RelativeColorimetric"),
                                                GOVCheckRenderingIntent::kAnyIntent),
                    out);
}

void GpetRenderingIntent::CreateFixVisitors(const GmProfile&, bool report,
                                            GOVisitorList& out) const {
    // The empty intent removes the intent of every object that has one.
    if (ReadBoolSetting(*this, kFixKey))
        AddFixVisitor(new GOVChangeRenderingIntent(GBuffer()), report, out);
}

// Wrong intent.

GpetRenderingWrongIntent::GpetRenderingWrongIntent(int32_t typeID, int32_t nameID,
                                                   int32_t descriptionID, int32_t firstKey,
                                                   int32_t headingID)
    : GpetProfileItem(typeID, nameID, descriptionID, true, true), mFirstKey(firstKey),
      mHeadingID(headingID) {}

// Any type ID other than that of the image item is treated as text and line art.
bool GpetRenderingWrongIntent::IsImageItem() const {
    return GetID() == GpetRenderingWrongIntentImages::kTypeID;
}

void GpetRenderingWrongIntent::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    // Requirement 1 with intent 2 reports the text or line art whose intent differs from
    // Perceptual; requirement 0 with intent 2 reports what uses Perceptual. The fix switch plays
    // no part in the check.
    const int32_t purpose =
        IsImageItem() ? GOVCheckRenderingIntent::kImages : GOVCheckRenderingIntent::kTextOrLineArt;
    // Must use the intent: those of another intent or none are reported; must not: those of it.
    const int32_t checkOperator = ReadLongSetting(*this, mFirstKey) != 0
                                      ? GOVCheckRenderingIntent::kDiffers
                                      : GOVCheckRenderingIntent::kEquals;
    AddCheckVisitor(
        new GOVCheckRenderingIntent(
            purpose, RenderingIntentNameOf(ReadLongSetting(*this, mFirstKey + 1)), checkOperator),
        out);
}

void GpetRenderingWrongIntent::CreateFixVisitors(const GmProfile& profile, bool report,
                                                 GOVisitorList& out) const {
    // A profile that removes every intent builds only that removal.
    if (IntentsRemoved(profile) || !ReadBoolSetting(*this, mFirstKey + 2))
        return;
    // From here the visitors are added in working order, selection before change. A requirement
    // other than 0 selects by object kind alone, so objects that already have the right intent are
    // selected too.
    const bool images = IsImageItem();
    const GBuffer intent = RenderingIntentNameOf(ReadLongSetting(*this, mFirstKey + 1));
    GBuffer newIntent = intent;
    if (ReadLongSetting(*this, mFirstKey) != 0) {
        // Every object of the class gets the intent.
        if (images) {
            out.Add(new GOVSelectType(GOObjectKindSet(kRenderingIntentImageKind)));
        } else {
            // Line art takes two object kinds, joined in one set. Text is a separate selection,
            // and the operator follows the two selections it combines, so these three additions
            // must keep their order.
            out.Add(new GOVSelectType(GOObjectKindSet(kRenderingIntentPathKind) |
                                      GOObjectKindSet(kRenderingIntentSubpathKind)));
            out.Add(new GOVSelectType(GOObjectKindSet(kRenderingIntentTextKind)));
            out.Add(new GOVSelectOperator(GOVSelectOperator::kOr));
        }
    } else {
        // The objects of the intent get the replacement.
        out.Add(new GOVSelectByRenderingIntent(intent,
                                               images ? GOVSelectByRenderingIntent::kImages
                                                      : GOVSelectByRenderingIntent::kTexts |
                                                            GOVSelectByRenderingIntent::kPaths,
                                               GOVSelectByRenderingIntent::kEqual));
        // The replacement is read only for requirement 0. With intent 2 and replacement 1,
        // Perceptual objects become RelativeColorimetric; with a requirement other than 0,
        // newIntent stays the demanded intent.
        newIntent = RenderingIntentNameOf(ReadLongSetting(*this, mFirstKey + 3));
    }
    // The change is set up by hand instead of through AddFixVisitor, because its report texts are
    // replaced before it joins the list.
    auto* change = new GOVChangeRenderingIntent(newIntent);
    change->SetSeverityFlags(report);
    {
        // The tool works on the change visitor, so its block ends before the visitor is handed to
        // the list.
        GOCustomiseRDBMessagesTool messages(*change);
        messages.SetAllTexts(images ? kRenderingIntentImagesChanged : kRenderingIntentTextChanged);
        messages.Apply();
    }
    out.Add(change);
}

void GpetRenderingWrongIntent::SetDefaults() {
    // The table is a temporary that lives until the end of this statement. That suffices for the
    // call, but a pointer into it must not be kept.
    SetDefaultSettings(*this, SettingsFrom(mFirstKey).mSpecs);
}

// An item demanding Perceptual covers one forbidding Saturation, as every Saturation object also
// fails the demand. With the same intent on both sides the two report opposite objects, so nothing
// is covered. The other item is read with this item's keys and must therefore be of the same type.
bool GpetRenderingWrongIntent::Covers(const GpetProfileItem& other, const GmProfile&,
                                      const GmProfile&) const {
    return ReadLongSetting(other, mFirstKey) == 0 && ReadLongSetting(*this, mFirstKey) != 0 &&
           ReadLongSetting(*this, mFirstKey + 1) != ReadLongSetting(other, mFirstKey + 1);
}

// Compares what is reported, not what is repaired: two items that differ only in fix switch or
// replacement are equivalent.
bool GpetRenderingWrongIntent::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                              const GmProfile&) const {
    return ReadLongSetting(*this, mFirstKey) == ReadLongSetting(other, mFirstKey) &&
           ReadLongSetting(*this, mFirstKey + 1) == ReadLongSetting(other, mFirstKey + 1);
}

// Writing and reading use the same table, so a change in its order or types affects records that
// are already stored.
void GpetRenderingWrongIntent::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, SettingsFrom(mFirstKey).mSpecs);
}

void GpetRenderingWrongIntent::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, SettingsFrom(mFirstKey).mSpecs);
}

void GpetRenderingWrongIntent::AppendSummary(GpetItemSummary& summary) const {
    AppendRenderingIntentMessages(
        mHeadingID, ReadLongSetting(*this, mFirstKey), ReadLongSetting(*this, mFirstKey + 1),
        ReadBoolSetting(*this, mFirstKey + 2), ReadLongSetting(*this, mFirstKey + 3), summary);
}

GpetRenderingWrongIntentText::GpetRenderingWrongIntentText()
    : GpetRenderingWrongIntent(kTypeID, 204680, 203784, kRequirementKey, 201618) {}

GpetRenderingWrongIntentImages::GpetRenderingWrongIntentImages()
    : GpetRenderingWrongIntent(kTypeID, 204681, 203785, kRequirementKey, 201622) {}

// 1013 is the legacy switch of category 104 in the upgrade table, and 16014 the number of this
// check. Item keys and legacy numbers overlap: kFixKey is 16013, which in a legacy profile is the
// intent of the image item.
int32_t GpetRenderingIntent::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {{kFixKey, GpetSettingSpec::kBool, 16209}};
    static const int32_t removed[] = {16014};
    return ImportTableLegacy(*this, legacy, 1013, 16014, settings, removed);
}

// Each row pairs the item's key with the legacy number it is filled from, so key 16005 takes
// setting 16009. Number 16008 is the legacy check here but the replacement key in the item; the
// first belongs to the profile, the second to the item.
int32_t GpetRenderingWrongIntentText::ImportLegacy(GmProfile& legacy) {
    // The choices are taken as they are.
    static const GpetLegacySetting settings[] = {
        {kRequirementKey, GpetSettingSpec::kLong, 16009},
        {kIntentKey, GpetSettingSpec::kLong, 16010},
        {kFixKey, GpetSettingSpec::kBool, 16205},
        {kReplacementKey, GpetSettingSpec::kLong, 16206},
    };
    static const int32_t removed[] = {16008};
    return ImportTableLegacy(*this, legacy, 1013, 16008, settings, removed);
}

// Same layout as the text import with the image numbers: key 16009 is filled from 16012, key 16012
// from 16208.
int32_t GpetRenderingWrongIntentImages::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {
        {kRequirementKey, GpetSettingSpec::kLong, 16012},
        {kIntentKey, GpetSettingSpec::kLong, 16013},
        {kFixKey, GpetSettingSpec::kBool, 16207},
        {kReplacementKey, GpetSettingSpec::kLong, 16208},
    };
    static const int32_t removed[] = {16011};
    return ImportTableLegacy(*this, legacy, 1013, 16011, settings, removed);
}
