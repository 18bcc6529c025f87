/*
 * Composes the text a report message is shown with, works out which placeholder keys that text
 * uses, and moves it all between memory and a stored dictionary. Reading fills the id, the chain
 * and the custom texts; GetText then picks a base text by language and wraps it in the chain.
 * GetVariables parses the English form of the same composition once and keeps the result, so the
 * id, chain and texts need to be in place before its first call.
 */
#include "report/values/GrRecordContext.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"
#include "report/values/GrValueReader.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrVariableInfo.h"
#include "report/values/GrVariableInfoParser.h"

namespace {

const char* const kEnglish = "enUS";

GBuffer GrRecordContextLanguageBytes(const GString& code) {
    return code.Encode(GUtf8EncodingGet());
}

GString StandardText(const GString& language, int32_t messageId) {
    GString text;
    GetLocalizedStringForLanguageInto(language, messageId, text);
    return text;
}

// Index 0 gives "Context" and index 1 gives "Context1"; ReadChain and ToDict both rely on this
// numbering.
GName ChainKey(int32_t index) {
    GBuffer text("Context");
    if (index > 0)
        text += GBuffer(index);
    GName key;
    key.Assign(text);
    return key;
}

void ReplaceContext(GString& text, const GString& inner) {
    GString placeholder("%Context%");
    GString replacement(inner);
    text.ReplaceAll(0, placeholder, replacement);
}

} // namespace

GrRecordContext::GrRecordContext()
    : mMessageId(-1), mVariables(nullptr), mVariableKeys(nullptr), mCustomTexts(nullptr) {}

// Delegating first sets the pointers to null and makes the object count as constructed, so the
// destructor runs and frees what was allocated if the body throws.
GrRecordContext::GrRecordContext(const GAObject& stored) : GrRecordContext() {
    GADict dict(stored);
    mStoredDict = dict;
    const GAObject id = dict.Get("StringID");
    if (id->AsNumber())
        mMessageId = GANumber(id).GetInt();
    ReadChain(dict);
    ReadTexts(dict);
}

GrRecordContext::~GrRecordContext() {
    if (mVariables) {
        for (int32_t i = mVariables->Next(0); i >= 0; i = mVariables->Next(i + 1))
            delete mVariables->ValueAt(i);
        delete mVariables;
    }
    delete mVariableKeys;
    delete mCustomTexts;
}

void GrRecordContext::SetMessageID(int32_t messageId) {
    mMessageId = messageId;
    if (!mStoredDict.IsValid())
        return;
    const GADoc doc = mStoredDict.GetDoc();
    mStoredDict.Put("StringID", GANumber(doc, double(messageId), GAObjectImp::kCreateDirect));
    // The keys of the custom languages are removed first; WriteTexts then puts in the new standard
    // texts and puts the custom texts back.
    for (int32_t i = 0; i < mCustomLanguages.GetCount(); ++i) {
        GName key;
        key.Assign(mCustomLanguages[i]);
        mStoredDict.Remove(key);
    }
    WriteTexts(mStoredDict);
}

void GrRecordContext::SetCustomText(const GBuffer& language, const GString& text) {
    if (!mCustomTexts)
        mCustomTexts = new GDict<GBuffer, GString>(5);
    mCustomTexts->Set(language, text);
    mCustomLanguages.Append(language);
}

GString GrRecordContext::GetStoredText(const GBuffer& language) const {
    // Once one custom text exists the stored dictionary is no longer asked, so a language without
    // a custom text gives an empty string even if the dictionary has an entry for it.
    if (mCustomTexts) {
        const GString* text = mCustomTexts->Find(language);
        return text ? *text : GString();
    }
    GString text;
    if (mStoredDict.IsValid()) {
        GName key;
        key.Assign(language);
        mStoredDict.TryGetText(key, text);
    }
    return text;
}

GString GrRecordContext::GetText(bool english) const {
    GString text;
    // English prefers the standard text and falls back to the stored one. The current language
    // tries stored, then standard, and only then English in that same order, so a standard text in
    // the current language wins over a custom English one.
    if (english) {
        text = StandardText(kEnglish, mMessageId);
        if (text.IsEmpty())
            text = GetStoredText(GBuffer(kEnglish));
    } else {
        const GString& current = GetCurrentLanguage();
        text = GetStoredText(GrRecordContextLanguageBytes(current));
        if (text.IsEmpty())
            text = StandardText(current, mMessageId);
        if (text.IsEmpty())
            text = GetStoredText(GBuffer(kEnglish));
        if (text.IsEmpty())
            text = StandardText(kEnglish, mMessageId);
    }
    ApplyChain(text, english);
    return text;
}

GString GrRecordContext::ChainEntryText(const GrContextChainEntry& entry, bool english) const {
    if (entry.mMessageId <= 0)
        return entry.mText;
    return StandardText(english ? GString(kEnglish) : GetCurrentLanguage(), entry.mMessageId);
}

void GrRecordContext::ApplyChain(GString& text, bool english) const {
    GString accumulated;
    // The entries run from the outermost inwards. With "A(%Context%)", "B[%Context%]" and the text
    // "t", the loop builds "A(B[%Context%])" and the last replacement gives "A(B[t])".
    for (int32_t i = 0; i < mChain.GetCount(); ++i) {
        const GString entryText = ChainEntryText(mChain[i], english);
        if (i == 0)
            accumulated = entryText;
        else
            ReplaceContext(accumulated, entryText);
    }
    // No chain, or an empty outermost text, leaves the message as it was.
    if (accumulated.IsEmpty())
        return;
    ReplaceContext(accumulated, text);
    text = accumulated;
}

const GDict<GName, GrVariableInfo*>& GrRecordContext::GetVariables() const {
    if (mVariables)
        return *mVariables;
    mVariables = new GDict<GName, GrVariableInfo*>(5);
    // English is used whatever the current language, so the set of keys a report keeps does not
    // change with the display language.
    GString text = StandardText(kEnglish, mMessageId);
    if (text.IsEmpty())
        text = GetStoredText(GBuffer(kEnglish));
    // Applied before parsing so that placeholders in the enclosing texts count as variables too.
    ApplyChain(text, true);
    GrVariableInfoParser parser(*mVariables);
    ParseMessagePlaceholders(text, parser);
    static const GName kInstances("Instances");
    // The table holds owning plain pointers, so an "Instances" entry made by the parser is kept;
    // overwriting it would leak it.
    if (!mVariables->Find(kInstances))
        mVariables->Set(kInstances, new GrVariableInfo(kGroupInstances));
    return *mVariables;
}

bool GrRecordContext::IsKeyUsed(const GName& key) const {
    return GetVariables().Find(key) != nullptr;
}

const GTable<GName>& GrRecordContext::GetVariableKeys() const {
    if (mVariableKeys)
        return *mVariableKeys;
    const GDict<GName, GrVariableInfo*>& variables = GetVariables();
    mVariableKeys = new GTable<GName>;
    for (int32_t i = variables.Next(0); i >= 0; i = variables.Next(i + 1))
        mVariableKeys->Append(variables.KeyAt(i));
    return *mVariableKeys;
}

void GrRecordContext::WriteTexts(const GADict& dict) const {
    const GADoc doc = dict.GetDoc();
    if (mMessageId > 0) {
        const GString& current = GetCurrentLanguage();
        GName currentKey;
        currentKey.Assign(GrRecordContextLanguageBytes(current));
        dict.Put(currentKey,
                 GAString(doc, StandardText(current, mMessageId), GAObjectImp::kCreateDirect));
        if (current != GString(kEnglish))
            dict.Put(kEnglish,
                     GAString(doc, StandardText(kEnglish, mMessageId), GAObjectImp::kCreateDirect));
    }
    if (!mCustomTexts)
        return;
    // Custom texts come last so that they replace a standard text put under the same language key.
    for (int32_t i = mCustomTexts->Next(0); i >= 0; i = mCustomTexts->Next(i + 1)) {
        GName key;
        key.Assign(mCustomTexts->KeyAt(i));
        dict.Put(key, GAString(doc, mCustomTexts->ValueAt(i), GAObjectImp::kCreateDirect));
    }
}

GADict GrRecordContext::ToDict(const GADoc& target) {
    if (mStoredDict.IsValid() && mStoredDict.GetDoc() == target)
        return mStoredDict;
    // A stored dictionary of another document is not cloned: the new one is built from the id,
    // texts and chain held in memory, and entries that the class does not read are not carried
    // over.
    GADict dict(target, GAObjectImp::kCreateDirect);
    mStoredDict = dict;
    dict.Put("Type", GAName(target, GBuffer("Context"), GAObjectImp::kCreateDirect));
    dict.Put("StringID", GANumber(target, double(mMessageId), GAObjectImp::kCreateDirect));
    WriteTexts(dict);
    for (int32_t i = 0; i < mChain.GetCount(); ++i) {
        const GrContextChainEntry& entry = mChain[i];
        // The kind of value tells ReadChain which field to fill: a string id restores the message
        // id, a string the text.
        GrValueRef value(entry.mMessageId > 0
                             ? static_cast<GrValue*>(new GrValueStringID(entry.mMessageId))
                             : static_cast<GrValue*>(new GrValueString(entry.mText)));
        dict.Put(ChainKey(i), value->Write(target));
    }
    return dict;
}

bool GrRecordContext::Equals(const GrRecordContext& other) const {
    if (mMessageId != other.mMessageId || mChain.GetCount() != other.mChain.GetCount())
        return false;
    for (int32_t i = 0; i < mChain.GetCount(); ++i) {
        if (mChain[i].mMessageId != other.mChain[i].mMessageId ||
            mChain[i].mText != other.mChain[i].mText)
            return false;
    }
    if (!mCustomTexts || !other.mCustomTexts)
        return !mCustomTexts && !other.mCustomTexts;
    if (mCustomTexts->Count() != other.mCustomTexts->Count())
        return false;
    for (int32_t i = mCustomTexts->Next(0); i >= 0; i = mCustomTexts->Next(i + 1)) {
        const GString* text = other.mCustomTexts->Find(mCustomTexts->KeyAt(i));
        if (!text || *text != mCustomTexts->ValueAt(i))
            return false;
    }
    return true;
}

void GrRecordContext::SetChain(const GrContextChain& chain) {
    mChain = chain;
}

void GrRecordContext::ReadChain(const GADict& dict) {
    mChain.RemoveAll();
    // One value budget for the whole chain, whose entries may all name one large stored value.
    const GrValueReadScope budget;
    // Ends at the first missing key: with "Context", "Context1" and "Context3" stored, two entries
    // are read. A value of another kind is skipped without ending the loop, so later entries move
    // up in the chain.
    for (int32_t index = 0;; ++index) {
        const GAObject stored = dict.Get(ChainKey(index));
        if (stored.IsNull())
            return;
        const GrValueRef value = ReadValue(stored);
        if (value->GetType() == GrValue::kString)
            mChain.Append({0, static_cast<const GrValueString&>(*value).GetText()});
        else if (value->GetType() == GrValue::kStringID)
            mChain.Append({static_cast<const GrValueStringID&>(*value).GetID(), GString()});
    }
}

void GrRecordContext::ReadTexts(const GADict& dict) {
    // Only registered languages are looked up. When none has a text, mCustomTexts stays null and
    // GetStoredText keeps asking the dictionary.
    const GTable<GString>& languages = GetRegisteredLanguageCodes();
    for (int32_t i = 0; i < languages.GetCount(); ++i) {
        const GBuffer code = GrRecordContextLanguageBytes(languages[i]);
        GName key;
        key.Assign(code);
        GString text;
        if (dict.TryGetText(key, text))
            SetCustomText(code, text);
    }
}
