/*
 * Sets or removes one standard information entry of a document, picked by a change index from 0 to
 * 5. The index selects the key, the field text of the description and the report text, so the
 * tables behind them must keep the same order. Settings arrive through ReadSettings or
 * LoadSettings, Validate judges them, and ChangeDocument applies them with placeholders expanded
 * for the document at hand. Index 0, the Producer, has rules of its own in the constructor, in
 * Validate and in ChangeDocument.
 */
#include "visitors/document/GOVChangeDocumentInfo.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOVVariableTranslator.h"

namespace {
namespace changedocumentinfo {

const int32_t kVersion = 3;
const uint32_t kWorkflowFlags = 0x100000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 471350;
const int32_t kDescriptionMessage = 471351;
// The change index is added to this number, so Author, index 3, takes text 471358.
const int32_t kFieldTextBase = 471355;
const int32_t kChangedMessage = 4308100;
const int32_t kRemovedMessage = 4308101;
const int32_t kRemoveProducerMessage = 494390;
const int32_t kProducerValueMessage = 494391;
const GBuffer kChangeKey("Change");
const GBuffer kRemoveKey("Remove");
const GBuffer kNewValueKey("NewValue");
const GBuffer kOldKeyPresentKey("OldKeyPresent");

// The report texts of the entries by change index.
const int32_t kInfoTypeTexts[] = {4302014, 4302017, 4302018, 4302016, 4302015, 4302019};

} // namespace changedocumentinfo
} // namespace

GOVChangeDocumentInfo::GOVChangeDocumentInfo(int32_t changeIndex, bool remove,
                                             const GString& newValue)
    : mChangeIndex(changeIndex), mRemove(remove), mNewValue(newValue), mOldKeyPresent(false) {
    // This overrides whatever newValue was passed for the Producer. ReadSettings and LoadSettings
    // can still replace the text later, which is why Validate and ChangeDocument test for an empty
    // one.
    if (mChangeIndex == kProducer && !mRemove)
        mNewValue = GString("Unknown");
    mStrategy.RemoveKinds(GOObjectKindSet(changedocumentinfo::kPageContentKind) |
                          GOObjectKindSet(changedocumentinfo::kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(changedocumentinfo::kDocumentKind));
    SetID(kVisitorID);
    SetFlags(changedocumentinfo::kWorkflowFlags);
    PublishDefaults();
}

GOVChangeDocumentInfo::GOVChangeDocumentInfo(const GOVChangeDocumentInfo& other) = default;

GOVChangeDocumentInfo::~GOVChangeDocumentInfo() = default;

bool GOVChangeDocumentInfo::KeyOfChangeIndex(int32_t changeIndex, GName& key) {
    static const char* const kKeys[] = {"Producer", "Title",   "Subject",
                                        "Author",   "Creator", "Keywords"};
    // The check comes before the table access, and on false the caller's key is left as it was.
    if (changeIndex < 0 || changeIndex > kLastChangeIndex)
        return false;
    key = GName(kKeys[changeIndex]);
    return true;
}

GOVisitorBase* GOVChangeDocumentInfo::Clone() const {
    return new GOVChangeDocumentInfo(*this);
}

int32_t GOVChangeDocumentInfo::GetVersion() const {
    return changedocumentinfo::kVersion;
}

void GOVChangeDocumentInfo::GetName(GString& out) const {
    LookupLocalizedString(changedocumentinfo::kNameMessage, out);
}

void GOVChangeDocumentInfo::GetDescription(GString& out) const {
    // Stays empty for an index outside 0 to 5, so the description is then completed with an empty
    // field name.
    GString field;
    if (mChangeIndex >= 0 && mChangeIndex <= kLastChangeIndex)
        LookupLocalizedString(changedocumentinfo::kFieldTextBase + mChangeIndex, field);
    LookupLocalizedString(changedocumentinfo::kDescriptionMessage, out);
    out.ReplaceArgs(field);
}

bool GOVChangeDocumentInfo::Validate(GString& why) const {
    if (mChangeIndex != kProducer)
        return true;
    if (mRemove) {
        LookupLocalizedString(changedocumentinfo::kRemoveProducerMessage, why);
        return false;
    }
    // A variable bound to NewValue is enough even when the text is still empty. Entries other than
    // the Producer may have an empty value.
    if (GetVariableBindings().Find(GName("NewValue")) != nullptr || !mNewValue.IsEmpty())
        return true;
    LookupLocalizedString(changedocumentinfo::kProducerValueMessage, why);
    return false;
}

void GOVChangeDocumentInfo::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kChangeTag, mChangeIndex);
    record.WriteBool(kRemoveTag, mRemove);
    record.WriteText(kNewValueTag, mNewValue);
    record.WriteBool(kOldKeyPresentTag, mOldKeyPresent);
    // ToStoredText works on a copy, so the probe for the version cannot alter the member or the
    // text already written above.
    GString stored(mNewValue);
    int32_t offset = 0;
    // Version 2 is written only when the conversion succeeds and leaves the offset at 0; in the
    // other cases the record is marked 3.
    const bool oldForm =
        GOVVariableTranslator::Instance().ToStoredText(stored, offset) && offset == 0;
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{oldForm ? 2 : 3});
}

bool GOVChangeDocumentInfo::ReadSettings(const GOTaggedRecord& record) {
    // Stays true for version 1, whose records are not asked for this tag; versions 2 and 3 may
    // overwrite it.
    mOldKeyPresent = true;
    const int32_t version = ReadVersions(record);
    if (version == 2 || version == 3)
        record.ReadBool(kOldKeyPresentTag, mOldKeyPresent);
    // With a version outside 1 to 3 the index, the remove flag and the text keep their present
    // values, yet they are still published below.
    if (version >= 1 && version <= 3) {
        record.ReadLong(kChangeTag, mChangeIndex);
        record.ReadBool(kRemoveTag, mRemove);
        record.ReadText(kNewValueTag, mNewValue);
    }
    PublishValues();
    return true;
}

void GOVChangeDocumentInfo::PublishDefaults() {
    DeclareSetting(changedocumentinfo::kChangeKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mChangeIndex)));
    DeclareSetting(changedocumentinfo::kRemoveKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mRemove)));
    DeclareSetting(changedocumentinfo::kNewValueKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mNewValue)));
    DeclareSetting(changedocumentinfo::kOldKeyPresentKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mOldKeyPresent)));
}

void GOVChangeDocumentInfo::PublishValues() {
    SetSetting(changedocumentinfo::kChangeKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mChangeIndex)));
    SetSetting(changedocumentinfo::kRemoveKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mRemove)));
    SetSetting(changedocumentinfo::kNewValueKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mNewValue)));
    SetSetting(changedocumentinfo::kOldKeyPresentKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mOldKeyPresent)));
}

void GOVChangeDocumentInfo::LoadSettings() {
    const int32_t* change = GetValueAs<int32_t>(GetSetting(changedocumentinfo::kChangeKey).Get());
    // An absent index becomes 0, the Producer, whereas the other three members keep what they
    // held.
    mChangeIndex = change ? *change : 0;
    if (const bool* remove = GetValueAs<bool>(GetSetting(changedocumentinfo::kRemoveKey).Get()))
        mRemove = *remove;
    if (const GString* text =
            GetValueAs<GString>(GetSetting(changedocumentinfo::kNewValueKey).Get()))
        mNewValue = *text;
    if (const bool* present =
            GetValueAs<bool>(GetSetting(changedocumentinfo::kOldKeyPresentKey).Get()))
        mOldKeyPresent = *present;
}

int32_t GOVChangeDocumentInfo::ChangeDocument(GODocument* document) {
    GName key;
    if (!document || !KeyOfChangeIndex(mChangeIndex, key))
        return 0;
    if (mRemove) {
        // The Producer is refused before RemoveXMPValue is called, so the document stays untouched
        // even if Validate was not consulted. For the other keys a false result means that nothing
        // is reported and 0 is returned.
        if (mChangeIndex == kProducer || !document->RemoveXMPValue(key))
            return 0;
        AddOwnInstance();
        return 3;
    }
    GString value(mNewValue);
    GOVVariableTranslator::Instance().ExpandForDocument(document, value);
    // Tested after the expansion, because a text made of placeholders may be non-empty as set and
    // still expand to nothing. For the other keys an empty value goes on to be compared and set.
    if (mChangeIndex == kProducer && value.IsEmpty())
        return 0;
    // Both places must already hold the value to skip the write. With a new Title "A", XMP "A" and
    // an empty Info entry, the document is still changed.
    if (document->GetXMPValues(key) == value && document->GetInfoValues(key) == value)
        return 0;
    document->SetDocumentInfo(key, value);
    // The expanded text is logged, so the report shows what this document received and not the
    // placeholders.
    LogOwnString(GName("RequiredInfo"), value);
    return 3;
}

void GOVChangeDocumentInfo::ConfigurationCreated() {
    SetMessage(mRemove ? changedocumentinfo::kRemovedMessage : changedocumentinfo::kChangedMessage);
    // The range check keeps the table access within its six entries; outside it only the message
    // is set.
    if (mChangeIndex >= 0 && mChangeIndex <= kLastChangeIndex)
        LogOwnStringIDNoInstance(GName("InfoType"),
                                 changedocumentinfo::kInfoTypeTexts[mChangeIndex]);
}

void CreateChangeDocumentInfo(GOVisitorRegistration&) {
    // The prototype starts as removal of the Title, index 1, with an empty text.
    Register(new GOVChangeDocumentInfo(1, true, GString()));
}
