/*
 * Turns the stored settings of the document-information items into check visitors, fix visitors,
 * summary texts and tagged records. The text fields share one implementation, driven by the keys
 * and numbers that their constructors pass in, while the producer and the dates build their own
 * visitors. A fix of a text field or of the producer is a pair: a select visitor enters the list
 * first, then the visitor that changes the field, and that order has to stay. The setting keys tie
 * the defaults, records, legacy import and visitors together, so a key changed in one place
 * affects them all.
 */
#include "profiles/items/GpetDocumentInfoItems.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GmProfileComparison.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/document/GOVChangeDocumentDates.h"
#include "visitors/document/GOVChangeDocumentInfo.h"
#include "visitors/document/GOVCheckDocumentDates.h"
#include "visitors/document/GOVCheckInfoString.h"
#include "visitors/document/GOVSelectByDocInfo.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {

// The shared description serves title, subject, author and keyword; creator, producer and dates
// pass IDs of their own. The other texts are pieces of the producer's summary.
enum : int32_t {
    kGpetDocumentInfoItemsDescriptionID = 203430,
    kTextProducer = 200337,
    kTextContains = 200311,
    kTextDoesNotContain = 200312,
    kTextNotSet = 200401,
    kTextSetProducer = 200399,
};

// Only the producer's summary tests for this value; the producer's check reaches the same case
// through its final else branch.
enum : int32_t { kOperationNotSet = 2 };

// The item's operation that reports a field containing none of the words.
constexpr int32_t kGpetDocumentInfoNoneOfTheWords = 1;
// The select visitor's operations.
enum : int32_t {
    // These codes differ from the stored operation: a text item's operation 1 becomes 5 and any
    // other value becomes 4. Code 3 serves the producer's fix alone.
    kGpetDocumentInfoSelectEmpty = 3,
    kGpetDocumentInfoSelectContains = 4,
    kGpetDocumentInfoSelectNotContains = 5,
};
// The information fields of the producer for the check and select visitors.
constexpr int32_t kGpetDocumentInfoProducerType = 5;
// The most recent metadata location, where the checks read; the fix of the dates looks in any.
enum : int32_t { kGpetDocumentInfoReadRecent = 0, kGpetDocumentInfoReadAny = 4 };

// The new visitor comes back as a bare pointer; callers pass it on to AddCheckVisitor and neither
// keep nor delete it.
GOVCheckInfoString* GpetDocumentInfoMakeCheck(int32_t infoType, int32_t operation,
                                              const GString& words) {
    return new GOVCheckInfoString(infoType, operation, false, words, kGpetDocumentInfoReadRecent,
                                  false);
}

GOVSelectByDocInfo* GpetDocumentInfoMakeSelect(int32_t infoType, int32_t operation,
                                               const GString& words) {
    // The words come before the flag here but after it in the check visitor's constructor, so the
    // two argument lists cannot be copied from one another.
    return new GOVSelectByDocInfo(infoType, operation, words, false, kGpetDocumentInfoReadRecent,
                                  false);
}

} // namespace

// The text items.

GpetDocumentInfoTextItem::GpetDocumentInfoTextItem(int32_t typeID, int32_t nameID,
                                                   int32_t descriptionID, int32_t operationKey,
                                                   int32_t fixKey, int32_t checkTextID,
                                                   int32_t fixTextID, const char* defaultNewValue,
                                                   int32_t infoType, int32_t changeIndex)
    : GpetProfileItem(typeID, nameID, descriptionID, true, true), mInfoType(infoType),
      mChangeIndex(changeIndex), mOperationKey(operationKey), mFixKey(fixKey),
      mCheckTextID(checkTextID), mFixTextID(fixTextID), mDefaultNewValue(defaultNewValue) {}

// The fix, when it may run, takes the place of the check.
void GpetDocumentInfoTextItem::CreateCheckVisitors(const GmProfile& profile,
                                                   GOVisitorList& out) const {
    // Both conditions are needed: with the switch alone, an item whose fix is on in a profile that
    // permits no fixes would end up without its check.
    if (ReadBoolSetting(*this, mFixKey) && ProfileAllowsFixes(*this, profile))
        return;
    // Only the value 1 means "none of the words"; 0 and any unexpected number read from a record
    // fall back to "contains".
    const bool none = ReadLongSetting(*this, mOperationKey) == kGpetDocumentInfoNoneOfTheWords;
    // The words have no key member of their own: they sit one above the operation, so the title's
    // 3020 leads to 3021.
    AddCheckVisitor(GpetDocumentInfoMakeCheck(mInfoType,
                                              none ? GOVCheckInfoString::kNotContains
                                                   : GOVCheckInfoString::kContains,
                                              ReadTextSetting(*this, mOperationKey + 1)),
                    out);
}

// The field is rewritten only in the documents the check reports.
void GpetDocumentInfoTextItem::CreateFixVisitors(const GmProfile&, bool report,
                                                 GOVisitorList& out) const {
    // The switch alone decides here. The profile is not consulted, unlike in the check, which asks
    // whether fixes are allowed.
    if (!ReadBoolSetting(*this, mFixKey))
        return;
    const bool none = ReadLongSetting(*this, mOperationKey) == kGpetDocumentInfoNoneOfTheWords;
    // Repeats the check's choice of operation and words in the select visitor's codes. If one of
    // the two methods changes, the other must follow, or the fix would touch documents other than
    // those the check describes.
    out.Add(GpetDocumentInfoMakeSelect(
        mInfoType, none ? kGpetDocumentInfoSelectNotContains : kGpetDocumentInfoSelectContains,
        ReadTextSetting(*this, mOperationKey + 1)));
    // The field is named by the change index here, not by the info type used for the selection
    // just added. The report flag goes with the change only; the select visitor is added without
    // it.
    GpetProfileItem::AddFixVisitor(
        new GOVChangeDocumentInfo(mChangeIndex, false, ReadTextSetting(*this, mFixKey + 1)), report,
        out);
}

// The new value starts with the text given to the constructor, so each field can have its own; the
// title's is "unknown".
void GpetDocumentInfoTextItem::SetDefaults() {
    SetSetting(mOperationKey, MakeSettingValue<int32_t>(0));
    SetSetting(mOperationKey + 1, MakeSettingValue<GString>(GString()));
    SetSetting(mFixKey, MakeSettingValue<bool>(false));
    SetSetting(mFixKey + 1, MakeSettingValue<GString>(mDefaultNewValue));
}

// The other item is read with this item's keys, so the comparison only makes sense between items
// of the same field: a subject stores its operation under 3022, not under the title's 3020.
bool GpetDocumentInfoTextItem::Covers(const GpetProfileItem& other, const GmProfile&,
                                      const GmProfile&) const {
    // The order of the arguments gives the direction: this item's value comes first in each pair.
    // Swapping them would ask whether the other item is the stricter one.
    return InfoWordsStricter(
        ReadTextSetting(*this, mOperationKey + 1), ReadTextSetting(other, mOperationKey + 1),
        ReadLongSetting(*this, mOperationKey), ReadLongSetting(other, mOperationKey));
}

// The fix settings take no part. Two title items with equal operations and words are equivalent
// even when only one of them has its fix on or their new values differ.
bool GpetDocumentInfoTextItem::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                              const GmProfile&) const {
    return TextListsEqual(
        ReadTextSetting(*this, mOperationKey + 1), ReadTextSetting(other, mOperationKey + 1),
        ReadLongSetting(*this, mOperationKey), ReadLongSetting(other, mOperationKey));
}

// Each value is written with its own key. The set of keys and their kinds must match the table in
// ReadSettings, although the order here differs.
void GpetDocumentInfoTextItem::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(mOperationKey, ReadLongSetting(*this, mOperationKey));
    record.WriteBool(mFixKey, ReadBoolSetting(*this, mFixKey));
    record.WriteText(mOperationKey + 1, ReadTextSetting(*this, mOperationKey + 1));
    record.WriteText(mFixKey + 1, ReadTextSetting(*this, mFixKey + 1));
}

void GpetDocumentInfoTextItem::ReadSettings(const GOTaggedRecord& record) {
    // Built anew on each call because the keys are members that differ per field; the producer,
    // whose keys are constants, can use one static table.
    const GpetSettingSpec settings[] = {
        {mOperationKey, GpetSettingSpec::kLong, 0},
        {mOperationKey + 1, GpetSettingSpec::kText, 0},
        {mFixKey, GpetSettingSpec::kBool, 0},
        {mFixKey + 1, GpetSettingSpec::kText, 0},
    };
    ReadTableSettings(*this, record, settings);
}

void GpetDocumentInfoTextItem::AppendSummary(GpetItemSummary& summary) const {
    // The fix text and the new value are passed even when the fix is off; the switch travels with
    // them so that the helper can tell.
    AppendDocumentInfoMessages(mCheckTextID, ReadLongSetting(*this, mOperationKey),
                               ReadTextSetting(*this, mOperationKey + 1),
                               ReadBoolSetting(*this, mFixKey), mFixTextID,
                               ReadTextSetting(*this, mFixKey + 1), summary);
}

// The base finds the words and the new value by adding one to the two keys given here, so 3021
// must follow 3020 and 3033 must follow 3032. The last two arguments are the info type and the
// change index.
GpetDocumentInfoTitle::GpetDocumentInfoTitle()
    : GpetDocumentInfoTextItem(kTypeID, 204604, kGpetDocumentInfoItemsDescriptionID, kOperationKey,
                               kFixKey, 200310, 200382, "unknown", 1, 1) {}

GpetDocumentInfoSubject::GpetDocumentInfoSubject()
    : GpetDocumentInfoTextItem(kTypeID, 204627, kGpetDocumentInfoItemsDescriptionID, kOperationKey,
                               kFixKey, 200316, 200387, "", 2, 2) {}

GpetDocumentInfoAuthor::GpetDocumentInfoAuthor()
    : GpetDocumentInfoTextItem(kTypeID, 204626, kGpetDocumentInfoItemsDescriptionID, kOperationKey,
                               kFixKey, 200323, 200392, "", 3, 3) {}

// The two numberings part here: the keyword is info type 4 but change index 5.
GpetDocumentInfoKeyword::GpetDocumentInfoKeyword()
    : GpetDocumentInfoTextItem(kTypeID, 204630, kGpetDocumentInfoItemsDescriptionID, kOperationKey,
                               kFixKey, 200330, 200396, "", 4, 5) {}

// Info type 6 but change index 4. Swapping them would check one field and change another.
GpetDocumentInfoCreator::GpetDocumentInfoCreator()
    : GpetDocumentInfoTextItem(kTypeID, 204631, 203435, kOperationKey, kFixKey, 200344, 200354, "",
                               6, 4) {}

// The producer.

namespace {

// Defaults, writing and reading all run from this table, so a setting added here reaches the three
// together. The legacy import keeps a separate list and has to be extended by hand.
const GpetSettingSpec kProducerSettings[] = {
    {GpetDocumentInfoProducer::kOperationKey, GpetSettingSpec::kLong, 0},
    {GpetDocumentInfoProducer::kWordsKey, GpetSettingSpec::kText, 0},
    {GpetDocumentInfoProducer::kFixKey, GpetSettingSpec::kBool, 0},
};

} // namespace

GpetDocumentInfoProducer::GpetDocumentInfoProducer()
    : GpetProfileItem(kTypeID, 204623, 203434, true, true) {}

// Checked whatever the fix says: the fix only fills in a missing producer. Operation 2 and any
// value the item does not know report an empty or missing producer.
void GpetDocumentInfoProducer::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    const int32_t operation = ReadLongSetting(*this, kOperationKey);
    GOVCheckInfoString* check = nullptr;
    // Only operations 0 and 1 use the stored words. Once the operation is 2, words left from an
    // earlier choice have no effect, as an empty text is passed in their place.
    if (operation == 0 || operation == kGpetDocumentInfoNoneOfTheWords)
        check = GpetDocumentInfoMakeCheck(kGpetDocumentInfoProducerType,
                                          operation == 0 ? GOVCheckInfoString::kContains
                                                         : GOVCheckInfoString::kNotContains,
                                          ReadTextSetting(*this, kWordsKey));
    else
        check = GpetDocumentInfoMakeCheck(kGpetDocumentInfoProducerType,
                                          GOVCheckInfoString::kContains, GString());
    AddCheckVisitor(check, out);
}

void GpetDocumentInfoProducer::CreateFixVisitors(const GmProfile&, bool report,
                                                 GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    // The selection ignores the item's operation and words. With operation 0 and the word "Test",
    // a producer "Test 1" is reported by the check but left alone by the fix, because the field is
    // not empty.
    out.Add(GpetDocumentInfoMakeSelect(kGpetDocumentInfoProducerType, kGpetDocumentInfoSelectEmpty,
                                       GString()));
    // The change visitor's own constant is needed here. The producer's info type is 5, and 5 as a
    // change index stands for the keyword field.
    GpetProfileItem::AddFixVisitor(
        new GOVChangeDocumentInfo(GOVChangeDocumentInfo::kProducer, false, GString("Unknown")),
        report, out);
}

void GpetDocumentInfoProducer::SetDefaults() {
    SetDefaultSettings(*this, kProducerSettings);
}

bool GpetDocumentInfoProducer::Covers(const GpetProfileItem& other, const GmProfile&,
                                      const GmProfile&) const {
    // As in the text items, this item's value leads each pair, which sets the direction of the
    // comparison.
    return InfoWordsStricter(ReadTextSetting(*this, kWordsKey), ReadTextSetting(other, kWordsKey),
                             ReadLongSetting(*this, kOperationKey),
                             ReadLongSetting(other, kOperationKey));
}

bool GpetDocumentInfoProducer::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                              const GmProfile&) const {
    // The fix switch is left out, so a producer item that only checks equals one that also fixes,
    // given the same operation and words.
    return TextListsEqual(ReadTextSetting(*this, kWordsKey), ReadTextSetting(other, kWordsKey),
                          ReadLongSetting(*this, kOperationKey),
                          ReadLongSetting(other, kOperationKey));
}

void GpetDocumentInfoProducer::WriteSettings(const GOTaggedRecord& record) const {
    WriteTableSettings(*this, record, kProducerSettings);
}

void GpetDocumentInfoProducer::ReadSettings(const GOTaggedRecord& record) {
    ReadTableSettings(*this, record, kProducerSettings);
}

// Pieces are added in reading order: the field, then the condition, then the words. With operation
// 1 and the word "Test" the check gets three pieces, with operation 2 only two.
void GpetDocumentInfoProducer::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextProducer));
    const int32_t operation = ReadLongSetting(*this, kOperationKey);
    if (operation == 0 || operation == 1) {
        summary.mCheckPieces.Add(
            GLocalizedMessage(operation == 0 ? kTextContains : kTextDoesNotContain));
        // The user's words go in as text, whereas the pieces around them are string-table IDs.
        summary.mCheckPieces.Add(GLocalizedMessage(ReadTextSetting(*this, kWordsKey)));
    } else if (operation == kOperationNotSet) {
        summary.mCheckPieces.Add(GLocalizedMessage(kTextNotSet));
    }
    if (ReadBoolSetting(*this, kFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(kTextSetProducer));
}

// The dates.

GpetDocumentInfoDate::GpetDocumentInfoDate()
    : GpetSingleFixItem(kTypeID, 204628, 203436, kFixKey, 200351, 200355) {}

void GpetDocumentInfoDate::CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const {
    // Follows the rule of the text items: the check is dropped only when the fix is on and the
    // profile lets it run.
    if (ReadBoolSetting(*this, kFixKey) && ProfileAllowsFixes(*this, profile))
        return;
    AddCheckVisitor(new GOVCheckDocumentDates(kGpetDocumentInfoReadRecent), out);
}

void GpetDocumentInfoDate::CreateFixVisitors(const GmProfile&, bool report,
                                             GOVisitorList& out) const {
    // No select visitor comes first, unlike the other fixes here, so the change visitor is not
    // preceded by a selection from this item.
    if (ReadBoolSetting(*this, kFixKey))
        GpetProfileItem::AddFixVisitor(new GOVChangeDocumentDates(kGpetDocumentInfoReadAny), report,
                                       out);
}

namespace {

// The legacy form of an Info text check: its check key, then the keys of the operation, the
// words, the fix switch and the new value.
int32_t ImportInfoTextLegacy(GpetProfileItem& item, GmProfile& legacy, int32_t operationKey,
                             int32_t fixKey, const int32_t (&keys)[5]) {
    // For the title this maps 4001 to 3020, 4002 to 3021, 4200 to 3032 and 4201 to 3033. The check
    // key, keys[0], has no setting to go to and is therefore not in the table.
    const GpetLegacySetting settings[] = {
        {operationKey, GpetSettingSpec::kLong, keys[1]},
        {operationKey + 1, GpetSettingSpec::kText, keys[2]},
        {fixKey, GpetSettingSpec::kBool, keys[3]},
        {fixKey + 1, GpetSettingSpec::kText, keys[4]},
    };
    // The five keys serve twice: the first is passed as the check key, and the whole array as the
    // list that the producer and date imports call removed.
    return ImportTableLegacy(item, legacy, 1001, keys[0], settings, keys);
}

} // namespace

int32_t GpetDocumentInfoTitle::ImportLegacy(GmProfile& legacy) {
    // Position gives each number its meaning: check, operation, words, fix switch, new value. A
    // shorter list would still compile, with zeros for the missing keys, so all five must be
    // given.
    return ImportInfoTextLegacy(*this, legacy, kOperationKey, kFixKey,
                                {4000, 4001, 4002, 4200, 4201});
}

int32_t GpetDocumentInfoSubject::ImportLegacy(GmProfile& legacy) {
    return ImportInfoTextLegacy(*this, legacy, kOperationKey, kFixKey,
                                {4003, 4004, 4005, 4202, 4203});
}

int32_t GpetDocumentInfoAuthor::ImportLegacy(GmProfile& legacy) {
    return ImportInfoTextLegacy(*this, legacy, kOperationKey, kFixKey,
                                {4006, 4007, 4008, 4204, 4205});
}

int32_t GpetDocumentInfoKeyword::ImportLegacy(GmProfile& legacy) {
    return ImportInfoTextLegacy(*this, legacy, kOperationKey, kFixKey,
                                {4009, 4010, 4011, 4206, 4207});
}

int32_t GpetDocumentInfoCreator::ImportLegacy(GmProfile& legacy) {
    // The numbers jump from the keyword's 4011 and 4207 because 4012 to 4014 and 4208 belong to
    // the producer.
    return ImportInfoTextLegacy(*this, legacy, kOperationKey, kFixKey,
                                {4015, 4016, 4017, 4209, 4210});
}

int32_t GpetDocumentInfoProducer::ImportLegacy(GmProfile& legacy) {
    // There are only three settings because the producer's fix writes a fixed text and has no new
    // value to import.
    static const GpetLegacySetting settings[] = {
        {kOperationKey, GpetSettingSpec::kLong, 4013},
        {kWordsKey, GpetSettingSpec::kText, 4014},
        {kFixKey, GpetSettingSpec::kBool, 4208},
    };
    // Holds the check key 4012 as well as the keys of the settings. A legacy key added to the
    // table above belongs here too.
    static const int32_t removed[] = {4012, 4013, 4014, 4208};
    return ImportTableLegacy(*this, legacy, 1001, 4012, settings, removed);
}

int32_t GpetDocumentInfoDate::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting settings[] = {{kFixKey, GpetSettingSpec::kBool, 4211}};
    // 4018 is the check key and 4211 the fix switch, the only value the dates carry over.
    static const int32_t removed[] = {4018, 4211};
    return ImportTableLegacy(*this, legacy, 1001, 4018, settings, removed);
}
