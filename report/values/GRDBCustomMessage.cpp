/*
 * Keeps customised texts and placeholder values per message id, and moves them between a PDF
 * array, memory and a report context. Read turns each dictionary into an entry the table owns, and
 * Write turns entries that have text back into dictionaries. While messages are reported,
 * CollectMessage or ApplyMessage puts the message id into the context, and SetConstant picks its
 * entry by the id it finds there. Lookups by id scan from the end, so a later entry hides an
 * earlier one with the same id.
 */
#include "report/values/GRDBCustomMessage.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "report/values/GrMessages.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValue.h"
#include "report/values/GrValueReader.h"

#include <memory>

namespace {

// Language codes become dictionary keys, and keys of report contexts, as UTF-8.
GBuffer LanguageBytes(const GString& code) {
    return code.Encode(GUtf8EncodingGet());
}

GName KeyOf(const GBuffer& bytes) {
    GName key;
    key.Assign(bytes);
    return key;
}

[[noreturn]] void ThrowBadDictionary() {
    throw GSimpleException(kReportMessageBadCustomMessages);
}

std::unique_ptr<GRDBCustomMessage> ReadEntry(const GADict& dict) {
    const GAObject type = dict.Get("Type");
    if (!type->AsName() || !GAName(type).EqualsChars("CustomRDBMessages"))
        ThrowBadDictionary();
    const GAObject version = dict.Get("Version");
    // Version is a name made of digits, as Write stores it: the name 1 passes, while a number
    // object 1 throws.
    if (!version->AsName() || GAName(version).GetValue().ToInt() != 1)
        ThrowBadDictionary();

    const GAObject id = dict.Get("ContextString");
    // An id that is not a number does not reject the dictionary; the entry gets -1, the default of
    // the constructor. The unique_ptr frees the half-filled entry if a read below throws.
    auto entry = std::make_unique<GRDBCustomMessage>(id->AsNumber() ? GANumber(id).GetInt() : -1);

    const GADict texts = dict.GetDict("CustomMessage");
    GADictIterator textEntries(texts);
    GName language;
    GAObject text;
    // Keys are decoded from UTF-8, the encoding LanguageBytes writes them in, so a language code
    // survives the round trip. Empty texts are kept here, but HasText does not count them.
    while (textEntries.Next(language, text))
        entry->mTexts.Set(GString(language.Text(), GUtf8EncodingGet(), true),
                          GAString(text).GetText());

    const GAObject constants = dict.Get("Constants");
    // Constants are optional, because Write leaves the key out when an entry has none; anything
    // but a dictionary here leaves mConstants empty.
    if (constants->AsDict()) {
        GADictIterator constantEntries{GADict(constants)};
        GName key;
        GAObject stored;
        while (constantEntries.Next(key, stored))
            entry->mConstants.Set(key, ReadValue(stored));
    }
    return entry;
}

} // namespace

GRDBCustomMessage::GRDBCustomMessage(int32_t messageId)
    : mMessageId(messageId), mConstants(5), mTexts(5) {}

GRDBCustomMessage::GRDBCustomMessage(const GRDBCustomMessage& other) = default;

GRDBCustomMessage& GRDBCustomMessage::operator=(const GRDBCustomMessage& other) = default;

GRDBCustomMessage::~GRDBCustomMessage() = default;

bool GRDBCustomMessage::Equals(const GRDBCustomMessage& other) const {
    // With equal counts, finding each of our keys in the other entry proves that the key sets are
    // the same, so no second pass from the other side is needed.
    if (mMessageId != other.mMessageId || mConstants.Count() != other.mConstants.Count())
        return false;
    for (int32_t i = mConstants.Next(0); i >= 0; i = mConstants.Next(i + 1)) {
        const GSharedObject<GrValue>* theirs = other.mConstants.Find(mConstants.KeyAt(i));
        const GSharedObject<GrValue>& ours = mConstants.ValueAt(i);
        // A null value equals only another null; settling that here keeps the comparison below
        // from dereferencing one.
        if (!theirs || theirs->IsNull() != ours.IsNull())
            return false;
        if (!ours.IsNull() && !ours->Equals(**theirs))
            return false;
    }
    return true;
}

bool GRDBCustomMessage::HasText() const {
    for (int32_t i = mTexts.Next(0); i >= 0; i = mTexts.Next(i + 1)) {
        if (!mTexts.ValueAt(i).IsEmpty())
            return true;
    }
    return false;
}

GRDBCustomMessageTable::GRDBCustomMessageTable() = default;

GRDBCustomMessageTable::GRDBCustomMessageTable(const GRDBCustomMessageTable& other) {
    Assign(other);
}

GRDBCustomMessageTable& GRDBCustomMessageTable::operator=(const GRDBCustomMessageTable& other) {
    Assign(other);
    return *this;
}

GRDBCustomMessageTable::~GRDBCustomMessageTable() {
    mEntries.DeleteAll();
}

void GRDBCustomMessageTable::Append(const GRDBCustomMessage& entry) {
    auto copy = std::make_unique<GRDBCustomMessage>(entry);
    // The unique_ptr owns the copy until the table has taken it, so an exception while appending
    // does not leak it. Releasing it first would.
    mEntries.Append(copy.get());
    copy.release();
}

GRDBCustomMessage* GRDBCustomMessageTable::FindLast(int32_t messageId) const {
    for (int32_t i = mEntries.GetCount() - 1; i >= 0; --i) {
        if (mEntries[i]->mMessageId == messageId)
            return mEntries[i];
    }
    return nullptr;
}

// Entries already present are kept, so a second Read adds to them, and for an id found in both the
// newly read entry is the one FindLast returns.
void GRDBCustomMessageTable::Read(const GAObject& stored) {
    const GAArray array(stored);
    const int32_t count = array.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        std::unique_ptr<GRDBCustomMessage> entry = ReadEntry(array.GetDict(i));
        mEntries.Append(entry.get());
        entry.release();
    }
}

GAArray GRDBCustomMessageTable::Write(const GADoc& document) const {
    GAArray array(document, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < mEntries.GetCount(); ++i) {
        const GRDBCustomMessage& entry = *mEntries[i];
        // The constants of an entry without text are dropped with it, so an entry made by
        // CollectMessage is not stored until it gets a text. It also means the text dictionary
        // below always receives at least one pair.
        if (!entry.HasText())
            continue;
        GADict dict(document, GAObjectImp::kCreateDirect);
        dict.Put("Type",
                 GAName(document, GBuffer("CustomRDBMessages"), GAObjectImp::kCreateDirect));
        dict.Put("Version", GAName(document, GBuffer("1"), GAObjectImp::kCreateDirect));
        dict.Put("ContextString",
                 GANumber(document, double(entry.mMessageId), GAObjectImp::kCreateDirect));
        GADict texts(document, GAObjectImp::kCreateDirect);
        for (int32_t t = entry.mTexts.Next(0); t >= 0; t = entry.mTexts.Next(t + 1)) {
            const GString& text = entry.mTexts.ValueAt(t);
            if (!text.IsEmpty())
                texts.Put(KeyOf(LanguageBytes(entry.mTexts.KeyAt(t))),
                          GAString(document, text, GAObjectImp::kCreateDirect));
        }
        dict.Put("CustomMessage", texts);
        if (entry.mConstants.Count() > 0) {
            GADict constants(document, GAObjectImp::kCreateDirect);
            for (int32_t c = entry.mConstants.Next(0); c >= 0; c = entry.mConstants.Next(c + 1)) {
                const GSharedObject<GrValue>& value = entry.mConstants.ValueAt(c);
                // A null constant is absent after a round trip instead of coming back as null.
                if (!value.IsNull())
                    constants.Put(entry.mConstants.KeyAt(c), value->Write(document));
            }
            dict.Put("Constants", constants);
        }
        array.Append(dict);
    }
    return array;
}

bool GRDBCustomMessageTable::HasCustomText() const {
    for (int32_t i = 0; i < mEntries.GetCount(); ++i) {
        if (mEntries[i]->HasText())
            return true;
    }
    return false;
}

void GRDBCustomMessageTable::ClearTexts() {
    for (int32_t i = 0; i < mEntries.GetCount(); ++i)
        mEntries[i]->mTexts.RemoveAll();
}

void GRDBCustomMessageTable::Assign(const GRDBCustomMessageTable& other) {
    // Without this check, assigning a table to itself would delete the entries it is about to
    // copy.
    if (this == &other)
        return;
    mEntries.DeleteAll();
    for (int32_t i = 0; i < other.mEntries.GetCount(); ++i)
        Append(*other.mEntries[i]);
}

bool GRDBCustomMessageTable::MergeTexts(const GRDBCustomMessageTable& other, bool byId) {
    for (int32_t i = 0; i < mEntries.GetCount(); ++i) {
        GRDBCustomMessage& entry = *mEntries[i];
        for (int32_t j = 0; j < other.mEntries.GetCount(); ++j) {
            const GRDBCustomMessage& candidate = *other.mEntries[j];
            const bool matches =
                byId ? candidate.mMessageId == entry.mMessageId : entry.Equals(candidate);
            // The whole dictionary is replaced, not merged by language: an entry with "en" and
            // "de" that matches a candidate with only "en" loses "de". The loop goes on after a
            // match, so with two candidates for id 7 the texts of the second one remain.
            if (matches)
                entry.mTexts = candidate.mTexts;
        }
    }
    return byId;
}

const GString* GRDBCustomMessageTable::GetCustomText(int32_t messageId,
                                                     const GString& language) const {
    const GRDBCustomMessage* entry = FindLast(messageId);
    if (!entry)
        return nullptr;
    const GString* text = entry->mTexts.Find(language);
    // The pointer leads into the entry's own dictionary, so it must not be kept across ClearTexts,
    // MergeTexts or Assign.
    return text && !text->IsEmpty() ? text : nullptr;
}

void GRDBCustomMessageTable::SetConstant(const GrRecordContext& context, const GName& key,
                                         const GSharedObject<GrValue>& value) {
    if (GRDBCustomMessage* entry = FindLast(context.GetMessageID()))
        entry->mConstants.Set(key, value);
}

void GRDBCustomMessageTable::CollectMessage(GrRecordContext& context, int32_t messageId) {
    // An id collected again reuses its entry, so constants set later overwrite the earlier samples
    // instead of piling up in duplicates.
    if (!FindLast(messageId))
        Append(GRDBCustomMessage(messageId));
    context.SetMessageID(messageId);
}

void GRDBCustomMessageTable::ApplyMessage(GrRecordContext& context, int32_t messageId) {
    // The id is set before the lookup so that a message without a customised entry still reaches
    // the context with its id.
    context.SetMessageID(messageId);
    const GRDBCustomMessage* entry = FindLast(messageId);
    if (!entry)
        return;
    for (int32_t i = entry->mTexts.Next(0); i >= 0; i = entry->mTexts.Next(i + 1)) {
        const GString& text = entry->mTexts.ValueAt(i);
        if (!text.IsEmpty())
            context.SetCustomText(LanguageBytes(entry->mTexts.KeyAt(i)), text);
    }
}
