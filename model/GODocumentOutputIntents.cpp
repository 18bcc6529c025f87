// Output intents of the catalog and the document-part structure of the document.
#include "core/containers/GSignal.h"
#include "core/containers/GTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GODocumentMessages.h"
#include "model/GOPage.h"
#include "model/native/GODPartNode.h"
#include "model/native/GODPartTree.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAShallowCloneStrategy.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {

// Asked for by the methods that create, set or remove output intents, and by RemoveDPartTree too.
// Reading intents and MarkDPartsSuspect do without it.
constexpr uint32_t kOutputIntentChangePermission = 4;

// Built on the first call and then shared, so it does not depend on the order in which source
// files initialise their statics.
const GName& PDFVTVersionKey() {
    static const GName key("GTS_PDFVTVersion");
    return key;
}

// A direct copy of the array's elements; direct elements are copied too, so that nothing of the
// old array changes with the copy.
GAArray DirectCopyOfIntents(const GADoc& doc, const GAArray& array) {
    const GAArray copy(doc, GAObjectImp::kCreateDirect);
    const int32_t count = array.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        GAObject element = array.Get(i);
        // Only direct elements go through the clone; an indirect one is appended as it was read.
        if (element.IsDirect()) {
            GAShallowCloneStrategy strategy;
            element.Clone(strategy, doc);
        }
        copy.Append(element);
    }
    return copy;
}

} // namespace

// Answers the array that the catalog itself holds, made direct if need be. Callers change the
// result without putting it into the catalog again, so a new array has to be stored there before
// it is returned.
GAArray GODocument::PrivateOutputIntents() {
    const GADict root = mDoc.GetRoot();
    const GAObject intents = root.Get("OutputIntents");
    if (intents.GetType() == GAObjectImp::kArray && intents.IsDirect())
        return GAArray(intents);
    // An indirect array is copied and left as it was. A missing entry, or one that is not an
    // array, gives way to a new empty array.
    const GAArray copy = intents.GetType() == GAObjectImp::kArray
                             ? DirectCopyOfIntents(mDoc, GAArray(intents))
                             : GAArray(mDoc, GAObjectImp::kCreateDirect);
    root.Put("OutputIntents", copy);
    return copy;
}

// Destroys the intents the cache owns, so pointers handed out by GetOutputIntent must not be used
// afterwards.
void GODocument::ClearOutputIntentCache() {
    mOutputIntents.clear();
}

// A key that was never cached is ignored, so callers need not know whether anyone asked for that
// intent before.
void GODocument::DropOutputIntent(GAObjectImp* key) {
    mOutputIntents.erase(key);
}

// Takes ownership of the intent. The cache holds one intent for each dictionary object, so caching
// a second one for the same dictionary destroys the first.
void GODocument::CacheOutputIntent(GOOutputIntent* intent) {
    OutputIntentEntry& entry = mOutputIntents[intent->GetDict().GetImp()];
    // Resetting an owner to the pointer it already holds would destroy the intent and leave the
    // entry pointing at it, so a repeated call stops here.
    if (entry.mIntent.get() == intent)
        return;
    entry.mKey = intent->GetDict();
    entry.mIntent.reset(intent);
}

// Counts the entries of the array, whether or not they are dictionaries and whether or not they
// have been cached.
uint32_t GODocument::GetOutputIntentCount() const {
    const GAObject intents = mDoc.GetRoot().Get("OutputIntents");
    if (intents.GetType() != GAObjectImp::kArray)
        return 0;
    return static_cast<uint32_t>(GAArray(intents).GetCount());
}

// The same dictionary gives the same pointer until its entry is dropped, and the document keeps
// ownership. Nothing checks that the dictionary is in the catalog's array. Null stands both for a
// value that is no dictionary and for a failure of the object layer.
GOOutputIntent* GODocument::GetOutputIntent(const GAObject& dict) {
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

// Appends without emptying the table first. An element that is no dictionary adds a null, which
// keeps positions in step with the array: dictionary, number, dictionary gives three entries, the
// second null.
void GODocument::GetOutputIntents(GTable<GOOutputIntent*>& intents) {
    const GAObject value = mDoc.GetRoot().Get("OutputIntents");
    if (value.GetType() != GAObjectImp::kArray)
        return;
    const GAArray array(value);
    const int32_t count = array.GetCount();
    for (int32_t i = 0; i < count; ++i)
        intents.Append(GetOutputIntent(array.Get(i)));
}

GOOutputIntent* GODocument::CreateOutputIntent() {
    RequirePermission(kOutputIntentChangePermission);
    // Being indirect, the dictionary is passed over by the cloning in DirectCopyOfIntents when the
    // array is copied later.
    const GADict dict(mDoc, GAObjectImp::kCreateIndirect);
    dict.Put("Type", GAName(mDoc, GBuffer("OutputIntent"), GAObjectImp::kCreateDirect));
    PrivateOutputIntents().Append(dict);
    return GetOutputIntent(dict);
}

// The count is the index one past the last entry: with two entries it is 2, so no cached intent is
// replaced.
void GODocument::AddOutputIntent(GOOutputIntent* intent) {
    SetOutputIntent(GetOutputIntentCount(), intent);
}

// Takes ownership of the intent on success and on failure alike; a caller must not delete it after
// an exception.
void GODocument::SetOutputIntent(uint32_t index, GOOutputIntent* intent) {
    if (intent == nullptr)
        return;
    // The document may own the intent already (one it handed out); then nothing changes hands.
    const auto cached = mOutputIntents.find(intent->GetDict().GetImp());
    // Compares the intent itself, not just its dictionary: another intent object on a cached
    // dictionary still has to be taken over.
    const bool alreadyOwned =
        cached != mOutputIntents.end() && cached->second.mIntent.get() == intent;
    // Destroys a newly given intent if the permission or index check throws. For one the cache
    // already owns the guard stays empty, since the cache would otherwise be left with a dead
    // pointer.
    std::unique_ptr<GOOutputIntent> owned(alreadyOwned ? nullptr : intent);
    RequirePermission(kOutputIntentChangePermission);
    // Array positions are signed. Without this limit 2147483648 would turn negative in the cast
    // below and pass the test against the count.
    if (index > static_cast<uint32_t>(INT32_MAX))
        throw GAExWrongObjectType();
    const GADict dict = intent->GetDict();
    owned.release();
    CacheOutputIntent(intent);
    const GAArray array = PrivateOutputIntents();
    const int32_t position = static_cast<int32_t>(index);
    if (position < array.GetCount()) {
        const GAObject replaced = array.Get(position);
        // Putting an intent back where it already stands must not drop it, because that would
        // destroy the entry cached just above.
        if (replaced != dict)
            DropOutputIntent(replaced.GetImp());
    }
    array.Put(position, dict);
}

void GODocument::RemoveOutputIntent(uint32_t index) {
    RequirePermission(kOutputIntentChangePermission);
    const GADict root = mDoc.GetRoot();
    const GAObject intents = root.Get("OutputIntents");
    if (intents.GetType() != GAObjectImp::kArray)
        return;
    GAArray array(intents);
    // The unsigned comparison also stops indexes beyond the signed range, so the casts that follow
    // keep their value.
    if (index >= static_cast<uint32_t>(array.GetCount()))
        return;
    // The key is read before any copy is made, since a copy holds clones of the direct elements
    // and the cache knows only the old ones.
    DropOutputIntent(array.Get(static_cast<int32_t>(index)).GetImp());
    // An indirect array may be referenced from elsewhere: the catalog gets its own copy.
    if (!array.IsDirect()) {
        // The copy keeps the order and number of the elements, so the index still names the same
        // entry.
        array = DirectCopyOfIntents(mDoc, array);
        root.Put("OutputIntents", array);
    }
    array.RemoveAt(static_cast<int32_t>(index));
    // Sent after the change and only if an entry went; an index out of range returns earlier
    // without a signal.
    GSignal<GODocument*>::Get(kDocumentOutputIntentsRemoved)->Send(this);
}

// The cache is emptied even when the answer is false. True means that the catalog had an entry,
// which need not have been an array.
bool GODocument::RemoveAllOutputIntents() {
    RequirePermission(kOutputIntentChangePermission);
    ClearOutputIntentCache();
    const GADict root = mDoc.GetRoot();
    if (root.Get("OutputIntents").IsNull())
        return false;
    root.Remove("OutputIntents");
    GSignal<GODocument*>::Get(kDocumentOutputIntentsRemoved)->Send(this);
    return true;
}

// ---- Document parts

GSharedObject<GODPartTree> GODocument::GetDPartTree() {
    // Built on first use and kept. A null result is not remembered, so a DPartRoot that is added
    // later is found by the next call. HasLowLevelDoc comes before the first use of mDoc.
    if (mDPartTree.IsNull() && HasLowLevelDoc() && !mDoc.GetRoot().Get("DPartRoot").IsNull())
        mDPartTree = new GODPartTree(this, false);
    return mDPartTree;
}

void GODocument::RemoveDPartTree() {
    RequirePermission(kOutputIntentChangePermission);
    if (!mDPartTree.IsNull()) {
        if (GODPartNode* root = mDPartTree->GetRoot()) {
            // These values describe an empty range, so the loop visits no page if GetPageRange
            // leaves them as they are.
            int32_t first = 0;
            int32_t last = -1;
            root->GetPageRange(first, last);
            const int32_t count = GetPageCount();
            // The range is cut to the pages that exist: 2 to 9 in a document of 6 pages visits
            // pages 2 to 5.
            for (int32_t i = std::max(first, 0); i <= last && i < count; ++i)
                GetPage(i)->RemoveDPart();
        }
        // Released only after the loop, as the root node was obtained from this tree.
        mDPartTree = nullptr;
    }
    mDoc.GetRoot().Remove("DPartRoot");
}

// Goes by the XMP value alone, compared exactly; whether the catalog has document parts plays no
// role.
bool GODocument::IsPDFVT() {
    const GString version = GetXMPValues(PDFVTVersionKey());
    return version == GString("PDF/VT-1") || version == GString("PDF/VT-2");
}

void GODocument::MarkDPartsSuspect() {
    const GSharedObject<GODPartTree> tree = GetDPartTree();
    if (tree.IsNull() || tree->GetRoot() == nullptr)
        return;
    // The walk holds the nodes it passes; collecting them first keeps it apart from the writes.
    std::vector<GSharedObject<GODPartNode>> nodes;
    for (auto node = tree->Begin(tree->GetRoot(), GString()); node != tree->End(); tree->Next(node))
        nodes.emplace_back(*node);
    // Nodes whose flag is set, or that have no managed metadata, are passed over.
    for (const GSharedObject<GODPartNode>& node : nodes)
        if (!node->GetFlag() && node->HasManagedMetadata())
            node->MarkManagedMetadataSuspect();
}
