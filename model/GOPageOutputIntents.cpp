// Output intents of a page.
#include "core/containers/GSignal.h"
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GODocumentMessages.h"
#include "model/GOPage.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAShallowCloneStrategy.h"

#include <climits>
#include <memory>

namespace {

constexpr uint32_t kPageIntentChangePermission = 4;

// Builds a direct array with the same elements in the same order. Indirect elements are appended
// as they are, so both arrays refer to the same dictionaries; direct ones go through a shallow
// clone first.
GAArray PageIntentsDirectCopy(const GADoc& doc, const GAArray& array) {
    const GAArray copy(doc, GAObjectImp::kCreateDirect);
    const int32_t count = array.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        GAObject element = array.Get(i);
        if (element.IsDirect()) {
            GAShallowCloneStrategy strategy;
            element.Clone(strategy, doc);
        }
        copy.Append(element);
    }
    return copy;
}

} // namespace

// Gives an array that is direct in this page's dictionary, so that a change to it cannot reach
// others that refer to the same indirect array. It may write to the dictionary: a missing or
// non-array value is replaced by an empty array. Methods that only read therefore use
// mPageDict.Get instead.
GAArray GOPage::PrivateOutputIntents() {
    const GAObject intents = mPageDict.Get("OutputIntents");
    if (intents.GetType() == GAObjectImp::kArray && intents.IsDirect())
        return GAArray(intents);
    const GADoc doc = mPageDict.GetDoc();
    const GAArray copy = intents.GetType() == GAObjectImp::kArray
                             ? PageIntentsDirectCopy(doc, GAArray(intents))
                             : GAArray(doc, GAObjectImp::kCreateDirect);
    mPageDict.Put("OutputIntents", copy);
    return copy;
}

// Takes ownership of the intent; a different one cached for the same dictionary is deleted. The
// early return matters, because resetting the entry to the pointer it already holds would delete
// the intent in use.
void GOPage::CacheOutputIntent(GOOutputIntent* intent) {
    OutputIntentEntry& entry = mOutputIntents[intent->GetDict().GetImp()];
    if (entry.mIntent.get() == intent)
        return;
    entry.mKey = intent->GetDict();
    entry.mIntent.reset(intent);
}

uint32_t GOPage::GetOutputIntentCount() const {
    const GAObject intents = mPageDict.Get("OutputIntents");
    if (intents.GetType() != GAObjectImp::kArray)
        return 0;
    return static_cast<uint32_t>(GAArray(intents).GetCount());
}

// Appends without emptying the table. An element that yields no intent gives a null entry, so the
// order still matches the page's array. The page keeps ownership of the pointers.
void GOPage::GetOutputIntents(GTable<GOOutputIntent*>& intents) {
    const GAObject value = mPageDict.Get("OutputIntents");
    if (value.GetType() != GAObjectImp::kArray)
        return;
    const GAArray array(value);
    const int32_t count = array.GetCount();
    for (int32_t i = 0; i < count; ++i)
        intents.Append(GetOutputIntent(array.Get(i)));
}

// Makes the intent on first request and caches it, so asking again for the same dictionary gives
// the same pointer. The page owns it, and removing or replacing the intent ends its life. A
// GAException on the way becomes null.
GOOutputIntent* GOPage::GetOutputIntent(const GAObject& dict) {
    try {
        const auto entry = mOutputIntents.find(dict.GetImp());
        if (entry != mOutputIntents.end())
            return entry->second.mIntent.get();
        if (dict.GetType() != GAObjectImp::kDict)
            return nullptr;
        GOOutputIntent* intent = new GOOutputIntent(GADict(dict));
        CacheOutputIntent(intent);
        return intent;
    } catch (const GAException&) {
        return nullptr;
    }
}

GOOutputIntent* GOPage::CreateOutputIntent() {
    RequirePermission(kPageIntentChangePermission);
    const GADoc doc = mPageDict.GetDoc();
    const GADict dict(doc, GAObjectImp::kCreateIndirect);
    dict.Put("Type", GAName(doc, GBuffer("OutputIntent"), GAObjectImp::kCreateDirect));
    PrivateOutputIntents().Append(dict);
    return GetOutputIntent(dict);
}

// The count is one past the last index, so SetOutputIntent skips its replacing branch and drops no
// cached intent.
void GOPage::AddOutputIntent(GOOutputIntent* intent) {
    SetOutputIntent(GetOutputIntentCount(), intent);
}

void GOPage::SetOutputIntent(uint32_t index, GOOutputIntent* intent) {
    if (intent == nullptr)
        return;
    // The page may own the intent already (one it handed out); then nothing changes hands.
    const auto cached = mOutputIntents.find(intent->GetDict().GetImp());
    const bool alreadyOwned =
        cached != mOutputIntents.end() && cached->second.mIntent.get() == intent;
    // Until the release below, a throw deletes an intent handed over by the caller. One the page
    // already owns is left out, as the cache would delete it a second time.
    std::unique_ptr<GOOutputIntent> owned(alreadyOwned ? nullptr : intent);
    RequirePermission(kPageIntentChangePermission);
    if (index > static_cast<uint32_t>(INT32_MAX))
        throw GAExWrongObjectType();
    const GADict dict = intent->GetDict();
    owned.release();
    CacheOutputIntent(intent);
    const GAArray array = PrivateOutputIntents();
    const int32_t position = static_cast<int32_t>(index);
    if (position < array.GetCount()) {
        // The replaced dictionary's intent is deleted with its cache entry. If the same dictionary
        // is put back in its place, erasing would delete the intent just cached.
        const GAObject replaced = array.Get(position);
        if (replaced != dict)
            mOutputIntents.erase(replaced.GetImp());
    }
    array.Put(position, dict);
}

void GOPage::RemoveOutputIntent(uint32_t index) {
    RequirePermission(kPageIntentChangePermission);
    const GAObject intents = mPageDict.Get("OutputIntents");
    if (intents.GetType() != GAObjectImp::kArray ||
        index >= static_cast<uint32_t>(GAArray(intents).GetCount()))
        return;
    // Must come before the removal, while the index still leads to the dictionary. It deletes the
    // intent object, so pointers handed out for it end here.
    mOutputIntents.erase(GAArray(intents).Get(static_cast<int32_t>(index)).GetImp());
    PrivateOutputIntents().RemoveAt(static_cast<int32_t>(index));
    GSignal<GOPage*>::Get(kPageOutputIntentsRemoved)->Send(this);
}

// Clears the cache in either case, but answers true and sends the signal only if the dictionary
// had the key. Only the key goes; an indirect array behind it is not edited.
bool GOPage::RemoveAllOutputIntents() {
    RequirePermission(kPageIntentChangePermission);
    mOutputIntents.clear();
    if (!mPageDict.HasKey("OutputIntents"))
        return false;
    mPageDict.Remove("OutputIntents");
    GSignal<GOPage*>::Get(kPageOutputIntentsRemoved)->Send(this);
    return true;
}
