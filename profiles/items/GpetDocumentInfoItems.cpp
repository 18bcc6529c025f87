#include "profiles/items/GpetDocumentInfoItems.h"

#include "profiles/items/GmProfileComparison.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOTaggedRecord.h"

namespace {

enum : int32_t {
    kGpetDocumentInfoItemsDescriptionID = 203430,
    kTextProducer = 200337,
    kTextContains = 200311,
    kTextDoesNotContain = 200312,
    kTextNotSet = 200401,
    kTextSetProducer = 200399,
};

enum : int32_t { kOperationNotSet = 2 };

} // namespace

// The text items.

GpetDocumentInfoTextItem::GpetDocumentInfoTextItem(int32_t typeID, int32_t nameID,
                                                   int32_t descriptionID, int32_t operationKey,
                                                   int32_t fixKey, int32_t checkTextID,
                                                   int32_t fixTextID, const char* defaultNewValue)
    : GpetProfileItem(typeID, nameID, descriptionID, true, true), mOperationKey(operationKey),
      mFixKey(fixKey), mCheckTextID(checkTextID), mFixTextID(fixTextID),
      mDefaultNewValue(defaultNewValue) {}

void GpetDocumentInfoTextItem::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetDocumentInfoTextItem::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, mFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetDocumentInfoTextItem::SetDefaults() {
    SetSetting(mOperationKey, MakeSettingValue<int32_t>(0));
    SetSetting(mOperationKey + 1, MakeSettingValue<GString>(GString()));
    SetSetting(mFixKey, MakeSettingValue<bool>(false));
    SetSetting(mFixKey + 1, MakeSettingValue<GString>(mDefaultNewValue));
}

bool GpetDocumentInfoTextItem::Covers(const GpetProfileItem& other, const GmProfile&,
                                      const GmProfile&) const {
    return InfoWordsStricter(
        ReadTextSetting(*this, mOperationKey + 1), ReadTextSetting(other, mOperationKey + 1),
        ReadLongSetting(*this, mOperationKey), ReadLongSetting(other, mOperationKey));
}

bool GpetDocumentInfoTextItem::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                              const GmProfile&) const {
    return TextListsEqual(
        ReadTextSetting(*this, mOperationKey + 1), ReadTextSetting(other, mOperationKey + 1),
        ReadLongSetting(*this, mOperationKey), ReadLongSetting(other, mOperationKey));
}

void GpetDocumentInfoTextItem::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(mOperationKey, ReadLongSetting(*this, mOperationKey));
    record.WriteBool(mFixKey, ReadBoolSetting(*this, mFixKey));
    record.WriteText(mOperationKey + 1, ReadTextSetting(*this, mOperationKey + 1));
    record.WriteText(mFixKey + 1, ReadTextSetting(*this, mFixKey + 1));
}

void GpetDocumentInfoTextItem::ReadSettings(const GOTaggedRecord& record) {
    const GpetSettingSpec settings[] = {
        {mOperationKey, GpetSettingSpec::kLong, 0},
        {mOperationKey + 1, GpetSettingSpec::kText, 0},
        {mFixKey, GpetSettingSpec::kBool, 0},
        {mFixKey + 1, GpetSettingSpec::kText, 0},
    };
    ReadTableSettings(*this, record, settings);
}

void GpetDocumentInfoTextItem::AppendSummary(GpetItemSummary& summary) const {
    AppendDocumentInfoMessages(mCheckTextID, ReadLongSetting(*this, mOperationKey),
                               ReadTextSetting(*this, mOperationKey + 1),
                               ReadBoolSetting(*this, mFixKey), mFixTextID,
                               ReadTextSetting(*this, mFixKey + 1), summary);
}

GpetDocumentInfoTitle::GpetDocumentInfoTitle()
    : GpetDocumentInfoTextItem(kTypeID, 204604, kGpetDocumentInfoItemsDescriptionID, kOperationKey, kFixKey, 200310,
                               200382, "unknown") {}

GpetDocumentInfoSubject::GpetDocumentInfoSubject()
    : GpetDocumentInfoTextItem(kTypeID, 204627, kGpetDocumentInfoItemsDescriptionID, kOperationKey, kFixKey, 200316,
                               200387, "") {}

GpetDocumentInfoAuthor::GpetDocumentInfoAuthor()
    : GpetDocumentInfoTextItem(kTypeID, 204626, kGpetDocumentInfoItemsDescriptionID, kOperationKey, kFixKey, 200323,
                               200392, "") {}

GpetDocumentInfoKeyword::GpetDocumentInfoKeyword()
    : GpetDocumentInfoTextItem(kTypeID, 204630, kGpetDocumentInfoItemsDescriptionID, kOperationKey, kFixKey, 200330,
                               200396, "") {}

GpetDocumentInfoCreator::GpetDocumentInfoCreator()
    : GpetDocumentInfoTextItem(kTypeID, 204631, 203435, kOperationKey, kFixKey, 200344, 200354,
                               "") {}

// The producer.

namespace {

const GpetSettingSpec kProducerSettings[] = {
    {GpetDocumentInfoProducer::kOperationKey, GpetSettingSpec::kLong, 0},
    {GpetDocumentInfoProducer::kWordsKey, GpetSettingSpec::kText, 0},
    {GpetDocumentInfoProducer::kFixKey, GpetSettingSpec::kBool, 0},
};

} // namespace

GpetDocumentInfoProducer::GpetDocumentInfoProducer()
    : GpetProfileItem(kTypeID, 204623, 203434, true, true) {}

void GpetDocumentInfoProducer::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}

void GpetDocumentInfoProducer::CreateFixVisitors(const GmProfile&, bool, GOVisitorList&) const {
    if (ReadBoolSetting(*this, kFixKey))
        ThrowVisitorsNotAvailable();
}

void GpetDocumentInfoProducer::SetDefaults() {
    SetDefaultSettings(*this, kProducerSettings);
}

bool GpetDocumentInfoProducer::Covers(const GpetProfileItem& other, const GmProfile&,
                                      const GmProfile&) const {
    return InfoWordsStricter(ReadTextSetting(*this, kWordsKey), ReadTextSetting(other, kWordsKey),
                             ReadLongSetting(*this, kOperationKey),
                             ReadLongSetting(other, kOperationKey));
}

bool GpetDocumentInfoProducer::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                              const GmProfile&) const {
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

void GpetDocumentInfoProducer::AppendSummary(GpetItemSummary& summary) const {
    summary.mCheckPieces.Add(GLocalizedMessage(kTextProducer));
    const int32_t operation = ReadLongSetting(*this, kOperationKey);
    if (operation == 0 || operation == 1) {
        summary.mCheckPieces.Add(
            GLocalizedMessage(operation == 0 ? kTextContains : kTextDoesNotContain));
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

void GpetDocumentInfoDate::CreateCheckVisitors(const GmProfile&, GOVisitorList&) const {
    ThrowVisitorsNotAvailable();
}
