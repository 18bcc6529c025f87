/*
 * Presents a PDF document to the model as an indexed sequence of pages and keeps its caches in
 * step with edits, whether they are made here or announced by the object layer. Visible indexes
 * pass through the optional order map to file indexes, which key the page cache and the pins; a
 * cache miss goes to the page tree index. An edit checks permission, signals the coming change,
 * alters the tree, renumbers cache and pins through Reindex, and signals again. The registry
 * counts the model documents sharing one underlying document, and the last to go makes the object
 * factory forget it.
 */
#include "model/GODocument.h"

#include "core/containers/GDict.h"
#include "core/files/GFileTypeTable.h"
#include "core/localization/GLocalizedMessage.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOContextStack.h"
#include "model/GODocumentMessages.h"
#include "model/GODocumentVersionHook.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOPageOrderMap.h"
#include "model/GOSigningRequest.h"
#include "model/GOVisitor.h"
#include "model/native/GODPartNode.h"
#include "model/native/GODPartTree.h"
#include "model/native/GODocumentImp.h"
#include "model/native/GONativeObjectImpFactory.h"
#include "model/resources/GOOCProperties.h"
#include "model/resources/GOOutputIntent.h"
#include "model/resources/GOXMPMetadata.h"
#include "pdf/native/GADocNativeImp.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GADocParams.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAShallowCloneStrategy.h"
#include "pdf/objects/GAString.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr int32_t kCouldNotAcquirePage = 1119000;
constexpr int32_t kCouldNotInsertPage = 1119001;
constexpr int32_t kCouldNotRemovePage = 1119003;
constexpr int32_t kCouldNotMovePage = 1119005;
constexpr int32_t kNoPermission = 1122100;
// A document holding this bit passes RequireDocPermission whatever the mask. The bit is also part
// of the two masks below, so it satisfies the any-of test of RequirePageTreePermission too.
constexpr uint32_t kAllowAll = 0x100;
constexpr uint32_t kChangeDocumentBits = 0x104;
constexpr uint32_t kAssembleBits = 0x120;
constexpr int32_t kNewDocumentFileType = 1;
// The model saves merging equal objects, with default options.
constexpr int32_t kSaveMode = 1;

// Counts the live GODocuments per underlying document. The keys are plain pointers that keep
// nothing alive, so UnregisterDocument has to erase an entry with its last user; otherwise a later
// document at the same address would inherit a wrong count. Access takes no lock.
std::unordered_map<GADocImp*, int32_t>& Registry() {
    static std::unordered_map<GADocImp*, int32_t> registry;
    return registry;
}

// Owned here: SetScratchDocument deletes the previous one when another, or null, is set.
GODocument* gScratchDocument = nullptr;

bool IsDict(const GAObject& object) {
    return object.GetType() == GAObjectImp::kDict;
}

// The keys of the page tree that a look-up of every page reads, made once: a name made from
// its text looks the text up in the name table each time.
const GName& TypeKey() {
    static const GName key("Type");
    return key;
}

const GName& KidsKey() {
    static const GName key("Kids");
    return key;
}

const GName& PagesKey() {
    static const GName key("Pages");
    return key;
}

// Stricter than the Kind test of the tree index: a /Type that is a name decides alone, and /Kids
// is consulted only when /Type is absent. A node whose /Type is some other name is thus no Pages
// node here, even with /Kids.
bool IsPagesNode(const GADict& node) {
    const GAObject type = node.Get(TypeKey());
    if (type.GetType() == GAObjectImp::kName)
        return GAName(type).EqualsChars("Pages");
    return type.IsNull() && node.HasKey(KidsKey());
}

template <class M>
void Emit(int32_t id, const M& message) {
    GSignal<M>::Get(id)->Send(message);
}

// Reads the page count again when an edit ends, however it ends.
class PageCountRefresh {
public:
    explicit PageCountRefresh(GODocument& document) : mDocument(document) {}
    // ReadPageCount keeps GAExceptions to itself, which matters because this destructor also runs
    // while another exception is unwinding an edit.
    ~PageCountRefresh() { mDocument.ReadPageCount(); }
    PageCountRefresh(const PageCountRefresh&) = delete;
    PageCountRefresh& operator=(const PageCountRefresh&) = delete;

private:
    GODocument& mDocument;
};

} // namespace

// The page tree as a bounded walk reaches it. Every node's /Kids array is read once: a node or
// an array met again (a loop, or a branch hung in twice) is left out, so the work is bounded by
// the objects of the file however its /Count values lie. Per array the walk keeps the running
// leaf counts of its kids, so that finding a page is a binary search per level, never a walk
// over the kids before it. The count of pages is that of the leaves; /Count is only compared.
//
// The first page asked of a document may instead be found by the same walk stopped at that page
// (FindBySearch): what comes before it is read as the whole walk reads it, so the page is the
// same, but the page objects after it are not loaded. It notes no damage: the whole walk, made
// for the page count or for a second page, does.
class GOPageTreeIndex {
public:
    // A new walk is made on the next use; the first page may be searched for again.
    void Clear() {
        // Clearing mSearched along with mBuilt makes the search for a single page available again.
        // A caller that wants the whole walk next must call MarkSearched after this.
        mEntries.clear();
        mRoot = GAArray();
        mLeafCount = 0;
        mBuilt = false;
        mSearched = false;
    }

    bool IsBuilt() const { return mBuilt; }
    int64_t GetLeafCount() const { return mLeafCount; }
    // Whether a page may be searched for rather than found through the whole walk: once per
    // state of the tree, before the whole walk is made.
    bool MaySearch() const { return !mBuilt && !mSearched; }
    void MarkSearched() { mSearched = true; }

    // Walks the tree below the root node; a root that is no node leaves the tree empty.
    void Build(const GADoc& doc, const GADict& root) {
        Clear();
        // Set before the walk, so that a root that is no node still counts as built, with no
        // leaves, and is not walked again at each request. When the walk throws, ReadPageCount
        // clears the flag again.
        mBuilt = true;
        Walk(doc, root, -1, nullptr);
    }

    // The page at a leaf index, found by the walk stopped there; false when there is none.
    bool FindBySearch(const GADoc& doc, const GADict& root, int64_t index, GADict& page) {
        mSearched = true;
        // A negative index has to be stopped here, since Walk takes a negative target as the order
        // to go through the whole tree and would then index it and note damage.
        return index >= 0 && Walk(doc, root, index, &page);
    }

    // The page at a leaf index of the walk; false when there is none.
    bool FindLeaf(int64_t index, GADict& page) const {
        if (index < 0 || index >= mLeafCount || !mRoot.IsValid())
            return false;
        GAArray kids = mRoot;
        // One step per tree level. With kids holding 3, 1 and 2 leaves the ends are 3, 4, 6. Index
        // 3 finds the first end above it, 4, at kid 1 and becomes 3 - 3 = 0; that kid is a page
        // and is the answer. Index 5 finds 6 at kid 2, becomes 5 - 4 = 1 and goes on in that kid's
        // own array.
        for (;;) {
            const auto entry = mEntries.find(kids.GetImp());
            if (entry == mEntries.end())
                return false;
            const std::vector<int64_t>& ends = entry->second.mEnds;
            // The first end strictly greater than the index is wanted. A kid without leaves
            // repeats the end before it, as in 3, 3, 4, so index 3 passes over it to the kid that
            // really holds the page, and the descent enters only kids that contributed leaves.
            const auto found = std::upper_bound(ends.begin(), ends.end(), index);
            if (found == ends.end())
                return false;
            const size_t kid = static_cast<size_t>(found - ends.begin());
            index -= kid > 0 ? ends[kid - 1] : 0;
            const GADict dict(kids.Get(static_cast<int32_t>(kid)));
            if (entry->second.mLeaves[kid]) {
                page = dict;
                return true;
            }
            kids = GAArray(dict.Get("Kids"));
        }
    }

private:
    enum Kind { kLeaf, kNode };
    static constexpr int32_t kPageTreeNoType = GAException::kPageTreeNoType;
    static constexpr int32_t kPageTreeCount = GAException::kPageTreeCountDisagrees;
    static constexpr int32_t kPageTreeLoop = GAException::kPageTreeLoop;

    // The two vectors run parallel to the array, one element per kid, including kids that are no
    // dictionaries or were left out. FindLeaf uses a position in mEnds directly as the kid's
    // position in the array.
    struct Entry {
        GAArray mKids; // holds the array, so that its address is not reused while indexed
        std::vector<int64_t> mEnds; // leaves up to and including each kid
        std::vector<bool> mLeaves;  // whether each kid is a page
    };

    // The walk in the order of the pages. Without a target (a negative one) it goes through the
    // whole tree, notes the damage it meets and keeps the index; with one it stops at that leaf,
    // hands it out and returns true, keeps nothing and notes nothing.
    bool Walk(const GADoc& doc, const GADict& root, int64_t target, GADict* found) {
        const bool whole = target < 0;
        if (KindOf(doc, root, whole) != kNode)
            return false;
        int64_t reached = 0;
        // Seeded with the root, so that a kid pointing back to it is seen as a loop. Only nodes
        // are entered here: a page that hangs in the tree twice counts as two leaves.
        std::unordered_set<GAObjectImp*> nodes{root.GetImp()};
        std::unordered_set<GAObjectImp*> arrays;
        struct Frame {
            GADict node;
            GAArray kids;
            int32_t next = 0;
            std::vector<int64_t> ends;
            std::vector<bool> leaves;
        };
        // An explicit stack instead of recursion, so that a very deep tree in a damaged file uses
        // heap memory and cannot exhaust the call stack.
        std::vector<Frame> stack;
        // Starts a node. When /Kids is no array, or an array already walked, the frame keeps an
        // invalid array and so has no kids: it is finished on its next turn with 0 leaves and gets
        // no entry in the index.
        auto open = [&](const GADict& node) {
            const GAObject kids = node.Get(KidsKey());
            Frame frame;
            frame.node = node;
            if (kids.GetType() == GAObjectImp::kArray && arrays.insert(kids.GetImp()).second)
                frame.kids = GAArray(kids);
            else if (kids.GetType() == GAObjectImp::kArray && whole)
                NoteDamage(doc, kPageTreeLoop, node);
            stack.push_back(std::move(frame));
        };
        open(root);
        while (!stack.empty()) {
            Frame& frame = stack.back();
            const int32_t count = frame.kids.IsValid() ? frame.kids.GetCount() : 0;
            if (frame.next < count) {
                const GAObject kid = frame.kids.Get(frame.next++);
                const int64_t before = frame.ends.empty() ? 0 : frame.ends.back();
                if (kid.GetType() != GAObjectImp::kDict) {
                    // A kid that is no dictionary still gets an element, with the running count
                    // unchanged. Skipping it would shift the later kids against their positions in
                    // the array.
                    frame.ends.push_back(before);
                    frame.leaves.push_back(false);
                    continue;
                }
                const GADict dict(kid);
                const Kind kind = KindOf(doc, dict, whole);
                if (kind == kLeaf) {
                    // The test comes before the count goes up, so reached is the index of this
                    // very leaf. It starts at 0, so the negative target of a whole walk never
                    // matches.
                    if (reached == target) {
                        *found = dict;
                        return true;
                    }
                    ++reached;
                    frame.ends.push_back(before + 1);
                    frame.leaves.push_back(true);
                } else if (!nodes.insert(dict.GetImp()).second) {
                    if (whole)
                        NoteDamage(doc, kPageTreeLoop, dict);
                    frame.ends.push_back(before);
                    frame.leaves.push_back(false);
                } else {
                    // Opening pushes onto the stack and may move its frames, so the frame
                    // reference must not be used after this call. The kid's own element in ends
                    // and leaves is added later, when its frame is finished and popped.
                    open(dict);
                }
                continue;
            }
            // The node is done: its leaves go to the kid entry of its parent.
            const int64_t leaves = frame.ends.empty() ? 0 : frame.ends.back();
            // Taken before the pop. The root has no parent to hand its leaves to, and asking the
            // emptied stack for its last frame would be undefined.
            const bool isRoot = stack.size() == 1;
            // Only a whole walk fills the index. The vectors are moved out of the frame, which is
            // why the leaf total was read from them beforehand.
            if (whole) {
                CompareCount(doc, frame.node, leaves);
                if (frame.kids.IsValid())
                    mEntries[frame.kids.GetImp()] =
                        Entry{frame.kids, std::move(frame.ends), std::move(frame.leaves)};
                if (isRoot) {
                    mRoot = frame.kids;
                    mLeafCount = leaves;
                }
            }
            stack.pop_back();
            if (isRoot)
                break;
            // The parent's reference is fetched anew after the pop. A parent that had running
            // count 4 and gets a node with 2 leaves appends 6, with false as the leaf mark, so
            // that FindLeaf descends into it.
            Frame& parent = stack.back();
            parent.ends.push_back((parent.ends.empty() ? 0 : parent.ends.back()) + leaves);
            parent.leaves.push_back(false);
        }
        return false;
    }

    // /Type tells page from node; without a usable one /Kids does, and the damage is noted.
    static Kind KindOf(const GADoc& doc, const GADict& dict, bool note) {
        // A /Type naming neither Pages nor Page is treated like a missing one: an array under
        // /Kids makes the dictionary a node, anything else a page. The note flag is off during a
        // search, so the same damage is not reported twice.
        const GAObject type = dict.Get(TypeKey());
        if (type.GetType() == GAObjectImp::kName) {
            const GAName name(type);
            if (name.EqualsChars("Pages"))
                return kNode;
            if (name.EqualsChars("Page"))
                return kLeaf;
        }
        const bool node = dict.Get(KidsKey()).GetType() == GAObjectImp::kArray;
        if (note) {
            GLocalizedMessage damage(kPageTreeNoType);
            AddId(damage, dict);
            damage.AddArgument(GString(node ? "node" : "page"));
            NoteDamage(doc, damage);
        }
        return node ? kNode : kLeaf;
    }

    // Notes a /Count that differs from the leaves found, giving the node's id, the stated value
    // and the real one. A /Count that is absent or no number counts as a difference and appears as
    // a dash. The walk's own total is used in either case.
    static void CompareCount(const GADoc& doc, const GADict& node, int64_t leaves) {
        const GAObject count = node.Get("Count");
        if (count.GetType() == GAObjectImp::kNumber &&
            GANumber(count).GetReal() == static_cast<double>(leaves))
            return;
        GLocalizedMessage note(kPageTreeCount);
        AddId(note, node);
        note.AddArgument(count.GetType() == GAObjectImp::kNumber
                             ? GString(GANumber(count).GetReal(), 0)
                             : GString("-"));
        note.AddArgument(GString(static_cast<long long>(leaves)));
        NoteDamage(doc, note);
    }

    // Adds two arguments in each case, object and generation number. A direct object has neither,
    // so dashes keep the later arguments in their places in the message.
    static void AddId(GLocalizedMessage& note, const GAObject& object) {
        const bool direct = object.IsDirect();
        note.AddArgument(direct ? GString("-")
                                : GString(static_cast<long long>(object.GetObjNum())));
        note.AddArgument(direct ? GString("-")
                                : GString(static_cast<long long>(object->GetGenNum())));
    }

    static void NoteDamage(const GADoc& doc, int32_t id, const GAObject& object) {
        GLocalizedMessage note(id);
        AddId(note, object);
        NoteDamage(doc, note);
    }

    static void NoteDamage(const GADoc& doc, const GLocalizedMessage& note) {
        // Only the native document implementation collects damage notes; for another
        // implementation the note is dropped silently.
        if (auto* native = dynamic_cast<GADocNativeImp*>(doc.GetDocImp()))
            native->NoteDamage(note);
    }

    // Keyed by the address of a node's /Kids array, not of the node.
    std::unordered_map<GAObjectImp*, Entry> mEntries;
    // The root node's /Kids array, where FindLeaf starts; invalid when the root is no node or has
    // no array there.
    GAArray mRoot;
    int64_t mLeafCount = 0;
    bool mBuilt = false;
    bool mSearched = false;
};

// mOpen records who closes: with open set a new document is created on the handle and the
// destructor closes it, without it the document stays open for whoever opened it.
GODocument::GODocument(const GADoc& doc, bool open) : mDoc(doc), mOpen(open) {
    Construct();
    if (open)
        mDoc.CreateNew();
    RegisterDocument();
}

GODocument::GODocument(const GPathName& path) : GODocument(path, GBuffer()) {}

GODocument::GODocument(const GPathName& path, const GBuffer& password) : mOpen(true) {
    Construct();
    GADocFactory* factory = GADocFactory::GetDefault();
    if (factory == nullptr)
        throw GOSimpleException(kCouldNotAcquirePage);
    mDoc = factory->OpenDocument(path, password, true);
    RegisterDocument();
}

GODocument::GODocument(bool open) : mOpen(open) {
    Construct();
    if (open) {
        mDoc.CreateNew();
        try {
            CompleteCatalog();
            SetFileType(FindFileType(kNewDocumentFileType));
        } catch (...) {
            // A constructor that throws gets no destructor call, so the new document must be
            // closed here. Registration comes after this block, so a failed construction leaves no
            // count behind.
            mDoc.Close();
            throw;
        }
    }
    RegisterDocument();
}

void GODocument::Construct() {
    // -1 stands for a count not read yet and makes GetPageCount and FindPage go to the tree.
    mPageCount = -1;
    mTreeIndex = std::make_unique<GOPageTreeIndex>();
    mOrderMap = nullptr;
    mOwnInsertion = false;
    mAttributesPushedDown = false;
    mModDateSet = false;
    mMetadataPriority = 1;
    mInXMPChange = false;
    mImp = GONativeObjectImpFactory::Instance()->CreateDocumentImp(this);
    ConnectReceivers();
}

GODocument::~GODocument() {
    try {
        EmitWillChange();
        DetachFromXMP();
        // Unregistering comes before the caches are cleared because its answer decides how far
        // clearing goes. With two model documents on one file, the first to go gets false and
        // leaves the factory's objects to the other; the second gets true and has them forgotten.
        const bool last = UnregisterDocument();
        ClearCaches(last);
        if (mOpen && mDoc.IsValid() && !mDoc.IsNull())
            mDoc.Close();
    } catch (...) {
        // A destructor lets nothing out: the document goes whatever its file says.
    }
    // Left only when clearing the caches failed before it came to the optional content.
    DropOptionalContent();
    mImp.reset();
    ClearXMPCache();
    mSavePath.reset();
    mPinned.clear();
    // ClearCaches leaves pages in the cache that somebody else still holds, and leaves all of them
    // when an order map is set. Their cache references end here.
    mPageCache.clear();
    mOutputIntents.clear();
}

// The signals arrive for whichever document they concern, so each Receive first compares the
// message's document with its own through IsOwnDoc.
void GODocument::ConnectReceivers() {
    for (int32_t id : {700, 701, 702, 703, 705, 707})
        GReceiver<GADoc>::Connect(id);
    GReceiver<GADocWillSaveMessage>::Connect(704);
    GReceiver<GADocDidSaveMessage>::Connect(706);
    for (int32_t id : {712, 713, 714, 715})
        GReceiver<GADocInsertPagesMessage>::Connect(id);
    for (int32_t id : {716, 719})
        GReceiver<GADocDeletePagesMessage>::Connect(id);
    GReceiver<GADocDidChangePagesMessage>::Connect(722);
    for (int32_t id : {717, 718})
        GReceiver<GADocReplacePagesMessage>::Connect(id);
    for (int32_t id : {720, 721})
        GReceiver<GADocMovePagesMessage>::Connect(id);
}

void GODocument::RegisterDocument() {
    if (mDoc.IsValid() && !mDoc.IsNull())
        ++Registry()[mDoc.GetDocImp()];
}

// True only when this was the last registered user of the document. A null document, or one
// without an entry, answers false, so nothing is forgotten on its behalf.
bool GODocument::UnregisterDocument() {
    if (!mDoc.IsValid() || mDoc.IsNull())
        return false;
    auto& registry = Registry();
    const auto entry = registry.find(mDoc.GetDocImp());
    if (entry == registry.end())
        return false;
    if (entry->second < 2) {
        registry.erase(entry);
        return true;
    }
    --entry->second;
    return false;
}

int32_t GODocument::GetRegisteredCount(const GADoc& doc) {
    const auto entry = Registry().find(doc.GetDocImp());
    return entry == Registry().end() ? 0 : entry->second;
}

const GOObjectKindSet& GODocument::GetKindSet() const {
    static const GOObjectKindSet kinds = GOObjectKindSet(1) | GOObjectKindSet(2);
    return kinds;
}

// A document cannot be cloned: the strategy is ignored and callers get null.
std::unique_ptr<GOObject> GODocument::Clone(GOCloneStrategy&) const {
    return nullptr;
}

void GODocument::Process(GOVisitor& visitor) {
    const GOContextStack::Token token = GOContextStack::SetCurrentDocument(this);
    try {
        try {
            visitor.VisitDocument(this);
        } catch (const GException&) {
            // HandleException takes no argument and works on the exception in flight, so it has to
            // be called inside this catch block. If it returns, the walk counts as finished and
            // the normal pop below runs; if it throws, the outer catch pops and passes the
            // exception on.
            visitor.GetExceptionHandler().HandleException();
        }
    } catch (...) {
        // The walk ends here, but the document must not stay current: it may be gone by the
        // time anyone asks. The failure that ended the walk is the one the caller hears of.
        try {
            GOContextStack::Pop(token);
        } catch (const GException&) {
        }
        throw;
    }
    try {
        GOContextStack::Pop(token);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

GPathName GODocument::GetPathName() const {
    return mDoc.GetPathName();
}

FileTypeEntry* GODocument::GetFileType() const {
    return mDoc.GetFileType();
}

void GODocument::SetFileType(FileTypeEntry* fileType) {
    mDoc.SetFileType(fileType);
}

void GODocument::GetPDFVersion(int32_t& major, int32_t& minor) const {
    mDoc.GetVersion(major, minor);
}

void GODocument::SetPDFVersion(int32_t major, int32_t minor) {
    mDoc.SetVersion(major, minor);
}

// Answers whether anything was altered. Removing the catalog's /Extensions counts by itself:
// asking a 1.7 document for 1.7 without strict still returns true if that entry was there, though
// the hook hears that the version is unchanged.
bool GODocument::SetPDFVersion(int32_t major, int32_t minor, bool strict) {
    GODocumentVersionHook& hook = GODocumentVersionHook::Get();
    bool changed = false;
    const GADict root = mDoc.GetRoot();
    if (root.HasKey("Extensions")) {
        root.Remove("Extensions");
        changed = true;
    }
    int32_t currentMajor = 0;
    int32_t currentMinor = 0;
    GetPDFVersion(currentMajor, currentMinor);
    if (currentMajor == major && currentMinor == minor) {
        if (!strict) {
            hook.VersionUnchanged(mDoc);
            return changed;
        }
        // With strict, an equal effective version is not enough. The header's major must match as
        // well, and so must the major of the catalog's /Version if there is one; a /Version that
        // cannot be read counts as disagreeing. Otherwise the version is written again.
        int32_t headerMajor = 0;
        int32_t headerMinor = 0;
        mDoc.GetVersionRaw(headerMajor, headerMinor);
        int32_t catalogMajor = 0;
        int32_t catalogMinor = 0;
        const bool catalogAgrees =
            !root.HasKey("Version") ||
            (mDoc.GetCatalogVersion(catalogMajor, catalogMinor) && catalogMajor == major);
        if (headerMajor == major && catalogAgrees) {
            hook.VersionUnchanged(mDoc);
            return changed;
        }
    }
    if (strict) {
        // Set before the version itself, so that the flag is in place by the time the hook hears
        // of the change.
        mDoc.GetParams().mWriteHeaderVersion = 1;
        hook.HeaderVersionForced(mDoc, true);
    }
    SetPDFVersion(major, minor);
    hook.VersionChanged(mDoc, major, minor);
    return true;
}

void GODocument::GetFileIDs(GBuffer& first, GBuffer& second) const {
    mDoc.GetFileIDs(first, second);
}

void GODocument::RequestNewFileIDs() {
    mDoc.RequestNewFileIDs();
}

bool GODocument::IsNewFileIDRequested() const {
    return mDoc.IsNewFileIDRequested();
}

bool GODocument::IsLinearized() const {
    return mDoc.IsLinearized();
}

bool GODocument::WasRepaired() const {
    return mDoc.WasRepaired();
}

void GODocument::RequirePermission(uint32_t mask) const {
    RequireDocPermission(mDoc, mask);
}

// All bits of the mask are needed, unless the document has kAllowAll. Bit 3 of the mask picks the
// message: a mask containing 0x8 gives 1122101, one without it gives 1122100.
void GODocument::RequireDocPermission(const GADoc& doc, uint32_t mask) {
    const uint32_t bits = doc.GetPermissions();
    if ((bits & kAllowAll) != 0 || (bits & mask) == mask)
        return;
    throw GOSimpleException(kNoPermission + static_cast<int32_t>((mask >> 3) & 1));
}

// Any single bit is enough here, unlike in RequirePermission: for 0x120 either 0x20 or 0x100 will
// do.
void GODocument::RequirePageTreePermission(uint32_t anyOf) const {
    if ((mDoc.GetPermissions() & anyOf) == 0)
        throw GOSimpleException(kNoPermission);
}

// ---- Caches, signals and saving

void GODocument::ClearCaches(bool forget) {
    // Drops what was derived from the file, so that it is read again on next use. Forget also
    // makes the object factory drop its objects for the document. Pages still held elsewhere stay
    // cached under their indexes although the page count becomes unknown.
    ClearXMPCache();
    mDPartTree = nullptr;
    ClearOutputIntentCache();
    // An optional content object that has ended up without groups takes the catalog's
    // /OCProperties with it, so no empty entry remains in the file. This has to happen before the
    // object is dropped, since its group count decides.
    if (mOptionalContent != nullptr) {
        ReadOptionalContent(false);
        if (mOptionalContent != nullptr && mOptionalContent->GetGroupCount() == 0)
            mDoc.GetRoot().Remove("OCProperties");
    }
    DropOptionalContent();
    std::vector<int32_t> pinned;
    // The pins are set aside during the purge so that pinned pages are released too, then put
    // back. A pin therefore survives as an index and protects the page that is next loaded there.
    pinned.swap(mPinned);
    PurgePageCache();
    mPinned.swap(pinned);
    mPageCount = -1;
    mTreeIndex->Clear();
    if (forget && GOObjectFactory::Instance() != nullptr && mDoc.IsValid() && !mDoc.IsNull())
        GOObjectFactory::Instance()->ForgetDocument(mDoc);
}

void GODocument::EmitWillChange() {
    Emit<GODocument*>(kDocumentWillChange, this);
}

void GODocument::EmitDidChange() {
    Emit<GODocument*>(kDocumentDidChange, this);
}

void GODocument::EmitPage(int32_t id, int32_t index) {
    Emit(id, GODocumentPageMessage{this, index});
}

void GODocument::MarkDPartsSuspectForSave() {
    try {
        int32_t major = 0;
        int32_t minor = 0;
        GetPDFVersion(major, minor);
        // Parts are marked for PDF 2.0 and later and for PDF/VT documents; others are saved
        // without this step.
        if (major > 1 || IsPDFVT())
            MarkDPartsSuspect();
    } catch (const GException&) {
        // The parts keep their metadata as it is; the save goes on.
    }
}

void GODocument::SetSigningRequest(std::unique_ptr<GOSigningRequest> request) {
    mSigningRequest = std::move(request);
}

void GODocument::SetSavePath(const GPathName& path) {
    mSavePath = std::make_unique<GPathName>(path);
}

void GODocument::Save(const GADocSaveParams* params) {
    // The steps before the write change the document, so they must precede it: the parts are
    // marked and the dates updated, and then the caches are cleared. A failing write lets its
    // exception out, and EmitDidChange is then not reached.
    Emit(kDocumentWillSave, GODocumentSaveMessage{this, params});
    ReadPageCount();
    EmitWillChange();
    MarkDPartsSuspectForSave();
    UpdateDatesForSave();
    ClearCaches(true);
    // Request and path are moved out before the write, so they serve this one save even if it
    // throws. The next Save goes back to the document's own place, unsigned, unless they are set
    // again.
    const std::unique_ptr<GOSigningRequest> signing = std::move(mSigningRequest);
    if (mSavePath) {
        const std::unique_ptr<GPathName> path = std::move(mSavePath);
        // With a save path only the flags of the caller's parameters are carried over; without
        // parameters kSaveMode is used.
        GADocSaveParams target(*path, params != nullptr ? params->GetFlags() : kSaveMode, 0, 0);
        if (signing)
            mImp->SaveSigned(target, *signing);
        else
            mImp->Save(target);
    } else {
        const GADocSaveParams inPlace = params != nullptr ? *params : GADocSaveParams(kSaveMode);
        if (signing)
            mImp->SaveSigned(inPlace, *signing);
        else
            mDoc.Save(inPlace);
    }
    EmitDidChange();
}

// Compares the implementations behind the handles, so two handles to the same document match.
bool GODocument::IsOwnDoc(const GADoc& doc) const {
    return mDoc.IsValid() && doc.IsValid() && doc.GetImp() == mDoc.GetImp();
}

void GODocument::Receive(int32_t id, const GADoc& message) {
    if (!IsOwnDoc(message))
        return;
    switch (id) {
    // Before a change listeners are told first, while the caches still show the old state. After a
    // change the caches go first, so that a listener asking for a page or the count does not get
    // an old one. The other Receive methods that do both keep the same order.
    case 700:
    case 702:
        EmitWillChange();
        ClearCaches(true);
        break;
    case 701:
    case 703:
        ClearCaches(true);
        EmitDidChange();
        break;
    case 705:
        ClearCaches(true);
        break;
    case 707:
        DetachFromXMP();
        break;
    default:
        break;
    }
}

void GODocument::Receive(int32_t, const GADocWillSaveMessage& message) {
    if (IsOwnDoc(message.mDoc))
        EmitWillChange();
}

void GODocument::Receive(int32_t, const GADocDidSaveMessage& message) {
    if (!IsOwnDoc(message.mDoc))
        return;
    ClearCaches(true);
    EmitDidChange();
}

void GODocument::Receive(int32_t id, const GADocInsertPagesMessage& message) {
    if (!IsOwnDoc(message.mDoc))
        return;
    const bool before = id == GADocInsertPagesMessage::kWillInsert ||
                        id == GADocInsertPagesMessage::kWillInsertOther;
    if (before)
        EmitWillChange();
    // InsertPages sends these two messages itself, and they come back here. It renumbers the
    // cached pages with Reindex, so clearing during its run would throw away what it is about to
    // keep. Insertions made elsewhere give no such renumbering, so the caches must go.
    if (!mOwnInsertion)
        ClearCaches(true);
    if (!before)
        EmitDidChange();
}

void GODocument::Receive(int32_t id, const GADocDeletePagesMessage& message) {
    if (!IsOwnDoc(message.mDoc))
        return;
    if (id == GADocDeletePagesMessage::kWillDelete) {
        EmitWillChange();
        ClearCaches(true);
    } else {
        ClearCaches(true);
        EmitDidChange();
    }
}

void GODocument::Receive(int32_t, const GADocDidChangePagesMessage& message) {
    // Change kinds other than 7 to 10 are ignored. For these, the pages in the range are announced
    // before and after a purge that spares pinned pages and those held elsewhere.
    if (!IsOwnDoc(message.mDoc) || message.mChangeKind < 7 || message.mChangeKind > 10)
        return;
    for (int32_t page = message.mFirstPage; page <= message.mLastPage; ++page)
        EmitPage(kDocumentWillChangePage, page);
    PurgePageCache();
    for (int32_t page = message.mFirstPage; page <= message.mLastPage; ++page)
        EmitPage(kDocumentDidChangePage, page);
}

void GODocument::Receive(int32_t id, const GADocReplacePagesMessage& message) {
    if (!IsOwnDoc(message.mDoc))
        return;
    if (id == GADocReplacePagesMessage::kWillReplace) {
        EmitWillChange();
        ClearCaches(true);
    } else {
        ClearCaches(true);
        EmitDidChange();
    }
}

void GODocument::Receive(int32_t id, const GADocMovePagesMessage& message) {
    if (!IsOwnDoc(message.mDoc))
        return;
    if (id == GADocMovePagesMessage::kWillMove) {
        EmitWillChange();
        ClearCaches(true);
    } else {
        ClearCaches(true);
        EmitDidChange();
    }
}

GODocument* GODocument::ScratchDocument() {
    return gScratchDocument;
}

void GODocument::SetScratchDocument(GODocument* document) {
    if (document == gScratchDocument)
        return;
    // The old document is destroyed while the pointer still names it; the new one takes its place
    // afterwards. Setting the same document again returned above, so it is not deleted under the
    // caller.
    delete gScratchDocument;
    gScratchDocument = document;
}

// ---- Page tree and page cache

int32_t GODocument::MapPageIndex(int32_t visibleIndex) const {
    // A negative result means that no page of the file belongs to the index. Callers test for it:
    // GetPage throws, DeletePage does nothing and InsertionPosition looks for a neighbour.
    return mOrderMap != nullptr ? mOrderMap->MapIndex(visibleIndex) : visibleIndex;
}

int32_t GODocument::UnmapPageIndex(int32_t fileIndex) const {
    return mOrderMap != nullptr ? mOrderMap->UnmapIndex(fileIndex) : fileIndex;
}

void GODocument::ReadPageCount() {
    // Whoever reads the count again may have changed the tree.
    mTreeIndex->Clear();
    try {
        // The count comes from the walk, not from /Count, and is held at the largest int32_t if
        // there are more leaves than that.
        mTreeIndex->Build(mDoc, mDoc.GetRoot().GetDict(PagesKey()));
        mPageCount = static_cast<int32_t>(
            std::min<int64_t>(mTreeIndex->GetLeafCount(), std::numeric_limits<int32_t>::max()));
    } catch (const GAException&) {
        // A tree that cannot be read at all keeps the count it had, and the next page asked
        // tries the whole walk again.
        mTreeIndex->Clear();
        mTreeIndex->MarkSearched();
    }
}

// With 10 pages and 3 hidden the answer is 7. If the tree cannot be read and no earlier count
// exists, mPageCount stays -1, so the answer can be negative and callers must not use it as a size
// unchecked.
int32_t GODocument::GetPageCount() {
    if (mPageCount == -1)
        ReadPageCount();
    if (mOrderMap == nullptr)
        return mPageCount;
    // A file's /Count may be anything; the difference must not overflow.
    const int64_t visible = static_cast<int64_t>(mPageCount) - mOrderMap->HiddenCount();
    return static_cast<int32_t>(std::max<int64_t>(visible, INT32_MIN));
}

GOPage* GODocument::GetCachedPage(int32_t fileIndex) const {
    const auto entry = mPageCache.find(fileIndex);
    return entry == mPageCache.end() ? nullptr : entry->second.Get();
}

// Answers a page or throws; the result is never null. A GAException on the way, an index that maps
// to nothing and a page the tree lacks all end in the same GOSimpleException.
GSharedObject<GOPage> GODocument::GetPage(int32_t visibleIndex) {
    GSharedObject<GOPage> page;
    try {
        const int32_t f = MapPageIndex(visibleIndex);
        const auto entry = mPageCache.find(f);
        if (entry != mPageCache.end())
            return entry->second;
        // Runs only on a miss and before the new page is stored. Without an order map the cache
        // thus holds pinned pages, pages in use elsewhere and the latest one. A caller that needs
        // a page to outlast the next miss must keep the shared object or pin the index.
        PurgePageCache();
        if (f >= 0) {
            page = FindPage(f);
            if (!page.IsNull()) {
                page->SetStoredIndex(f);
                mPageCache[f] = page;
            }
        }
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotAcquirePage);
    }
    if (page.IsNull())
        throw GOSimpleException(kCouldNotAcquirePage);
    return page;
}

GSharedObject<GOPage> GODocument::FindPage(int32_t fileIndex) {
    GADict page;
    // On a freshly opened document the first request, say for page 5, is answered by a search that
    // stops at that page. The second, say for page 6, finds MaySearch false and makes the whole
    // walk, after which FindLeaf serves requests until the index is cleared.
    if (mPageCount == -1 || !mTreeIndex->IsBuilt()) {
        // One page of a document opened for it is found without reading every page object.
        // A tree the search cannot read is left to the whole walk, as any later page is.
        bool found = false;
        bool searched = false;
        if (fileIndex >= 0 && mTreeIndex->MaySearch()) {
            try {
                found = mTreeIndex->FindBySearch(mDoc, mDoc.GetRoot().GetDict(PagesKey()),
                                                 fileIndex, page);
                searched = true;
            } catch (const GAException&) {
                // Reading the root or /Pages may throw before FindBySearch has set its mark, so it
                // is set here as well. Otherwise each later request would try the failing search
                // again.
                mTreeIndex->MarkSearched();
            }
        }
        // A search that ran to its end without reaching the index has seen all leaves, so there is
        // no such page and the whole walk could not find one either.
        if (searched)
            return found ? GSharedObject<GOPage>(new GOPage(this, page, fileIndex))
                         : GSharedObject<GOPage>();
        ReadPageCount();
    }
    if (fileIndex < 0 || !mTreeIndex->FindLeaf(fileIndex, page))
        return GSharedObject<GOPage>();
    return GSharedObject<GOPage>(new GOPage(this, page, fileIndex));
}

// Climbs from a page to the root, adding at each level the /Count of the siblings before the
// current node, or 1 for a sibling without one. For the second page of a node that follows a node
// with /Count 3 and a single page, that is 1 + 3 + 1 = 5, its zero-based index.
uint32_t GODocument::CountPagesBefore(const GADict& start) {
    uint32_t sum = 0;
    std::unordered_set<GAObjectImp*> seen{start.GetImp()};
    GADict node = start;
    for (;;) {
        const GAObject parentObject = node.Get("Parent");
        if (!IsDict(parentObject))
            return sum;
        // A /Parent chain that comes back round ends the count.
        if (!seen.insert(parentObject.GetImp()).second)
            throw GAExWrongObjectType();
        const GADict parent(parentObject);
        const GAArray kids = parent.GetArray("Kids");
        const int32_t count = kids.GetCount();
        for (int32_t i = 0; i < count; ++i) {
            const GAObject kid = kids.Get(i);
            // The node itself and what follows it do not precede the page, so the level ends here.
            if (kid == node)
                break;
            const GAObject kidCount = IsDict(kid) ? GADict(kid).Get("Count") : GAObject();
            sum += kidCount.GetType() == GAObjectImp::kNumber
                       ? static_cast<uint32_t>(GANumber(kidCount).GetInt())
                       : 1u;
        }
        node = parent;
    }
}

// Descends into the first kid whose upper limit is not below the key; the lower limit is not read.
// With limits a to f and m to r, key h leads into the second kid, whose names lack it, and the
// answer is null. A node met twice on the way down throws.
GAObject GODocument::LookupNameTree(const GADict& root, const GBuffer& key) {
    std::unordered_set<GAObjectImp*> seen;
    GADict node = root;
    while (!node.HasKey("Names")) {
        if (!seen.insert(node.GetImp()).second)
            throw GAExWrongObjectType();
        const GAArray kids = node.GetArray("Kids");
        const int32_t count = kids.GetCount();
        bool descended = false;
        for (int32_t i = 0; i < count && !descended; ++i) {
            const GADict kid = kids.GetDict(i);
            if (!(kid.GetArray("Limits").GetString(1).GetBytes() < key)) {
                node = kid;
                descended = true;
            }
        }
        if (!descended)
            return GAObject();
    }
    const GAArray names = node.GetArray("Names");
    const int32_t count = names.GetCount();
    // Names and values alternate, hence the step of two; a last name without a value is ignored.
    // The whole array is compared in turn, so its order does not matter.
    for (int32_t i = 0; i + 1 < count; i += 2) {
        const GAObject name = names.Get(i);
        if (name.GetType() == GAObjectImp::kString && GAString(name).GetBytes() == key)
            return names.Get(i + 1);
    }
    return GAObject();
}

GSharedObject<GOPage> GODocument::GetDestinationPage(const GAObject& destination) {
    // A destination array starts with its page. If the first element is no dictionary, for
    // instance a page number, the result is null.
    const auto pageOf = [this](const GAObject& array) {
        if (array.GetType() != GAObjectImp::kArray)
            return GSharedObject<GOPage>();
        const GAObject first = GAArray(array).Get(0);
        if (!IsDict(first))
            return GSharedObject<GOPage>();
        const GADict dict(first);
        return GSharedObject<GOPage>(
            new GOPage(this, dict, static_cast<int32_t>(CountPagesBefore(dict))));
    };
    GSharedObject<GOPage> page;
    if (destination.GetType() == GAObjectImp::kArray) {
        page = pageOf(destination);
    } else {
        int32_t major = 0;
        int32_t minor = 0;
        mDoc.GetVersionAtOpen(major, minor);
        const GADict root = mDoc.GetRoot();
        GAObject value;
        // Documents opened as 1.2 or later are looked up by string in the name tree under /Names,
        // those up to 1.1 by name in the catalog's /Dests dictionary. The version at opening is
        // used, so SetPDFVersion does not alter how existing destinations are resolved.
        if (major != 1 || minor > 1) {
            const GAObject names = root.Get("Names");
            if (IsDict(names) && GADict(names).HasKey("Dests"))
                value = LookupNameTree(GADict(names).GetDict("Dests"),
                                       GAString(destination).GetBytes());
        } else if (root.HasKey("Dests")) {
            GName key;
            key.Assign(GAName(destination).GetValue());
            value = root.GetDict("Dests").Get(key);
        }
        // A named destination may lead to the array itself or to a dictionary that holds it under
        // /D.
        page = pageOf(IsDict(value) ? GADict(value).Get("D") : value);
    }
    if (!page.IsNull())
        mPageCache[page->GetStoredIndex()] = page;
    return page;
}

void GODocument::PinPage(int32_t fileIndex) {
    mPinned.push_back(fileIndex);
}

// Pins are not counted: one call removes the index however often it was pinned.
void GODocument::UnpinPage(int32_t fileIndex) {
    mPinned.erase(std::remove(mPinned.begin(), mPinned.end(), fileIndex), mPinned.end());
}

void GODocument::ReleaseCachedPage(std::map<int32_t, GSharedObject<GOPage>>::iterator entry) {
    // The local copy keeps the page alive across the erase. A count of 1 afterwards means that
    // nobody else holds it, and only then is it told of its release.
    GSharedObject<GOPage> page = entry->second;
    mPageCache.erase(entry);
    if (page->GetRefCount() == 1)
        page->NotifyRelease();
}

void GODocument::PurgePageCache() {
    // With an order map in place nothing is purged, so cached pages stay until Reindex or the
    // destructor drops them.
    if (mOrderMap != nullptr)
        return;
    for (auto entry = mPageCache.begin(); entry != mPageCache.end();) {
        const bool pinned =
            std::find(mPinned.begin(), mPinned.end(), entry->first) != mPinned.end();
        // A count of 1 is the cache's own reference; a higher one means the page is in use, and
        // dropping it here would let a later GetPage make a second object for the same page.
        if (pinned || entry->second->GetRefCount() != 1) {
            ++entry;
            continue;
        }
        entry->second->NotifyRelease();
        entry = mPageCache.erase(entry);
    }
}

template <class Remap>
void GODocument::Reindex(Remap remap) {
    // A new map is filled instead of changing keys in place, because a shift by one would
    // overwrite neighbours not yet moved. A negative result of remap drops the page from the
    // cache, while a pin with such a result keeps its old index.
    std::map<int32_t, GSharedObject<GOPage>> cache;
    for (auto& [index, page] : mPageCache) {
        const int32_t to = remap(index);
        if (to < 0) {
            if (page->GetRefCount() == 1)
                page->NotifyRelease();
            continue;
        }
        page->SetStoredIndex(to);
        cache[to] = page;
    }
    mPageCache.swap(cache);
    for (int32_t& index : mPinned) {
        const int32_t to = remap(index);
        if (to >= 0)
            index = to;
    }
}

int32_t GODocument::InsertionPosition(int32_t visibleIndex) const {
    if (mOrderMap == nullptr)
        return visibleIndex;
    // An index the map cannot place, such as the one past the last visible page, goes right behind
    // the nearest earlier visible page that it can. If visible 0, 1, 2 are file pages 0, 3, 5,
    // inserting at 3 steps back to 5 and answers 6.
    int32_t n = visibleIndex;
    int32_t d = MapPageIndex(n);
    if (d >= 0)
        return d;
    while (n > 0 && d < 0)
        d = MapPageIndex(--n);
    return d + 1;
}

void GODocument::DeletePage(int32_t visibleIndex) {
    RequirePageTreePermission(kAssembleBits);
    const int32_t d = MapPageIndex(visibleIndex);
    // An index without a file page is passed over silently, before a signal is sent or the count
    // is read again.
    if (d < 0)
        return;
    PageCountRefresh refresh(*this);
    EmitPage(kDocumentWillDeletePage, visibleIndex);
    try {
        GSharedObject<GOPage> page = FindPage(d);
        if (page.IsNull())
            throw GOSimpleException(kCouldNotRemovePage);
        // Done while the page is still part of the tree, as is the part's update below; both read
        // the page or its place, which RemovePage then takes away.
        page->UnlinkArticleBeads();
        // The page's part moves its range past the page first.
        if (const GSharedObject<GODPartNode> part = page->GetDPart(); !part.IsNull()) {
            int32_t first = 0;
            int32_t last = 0;
            part->GetPageRange(first, last);
            // The part is told the position relative to its own range: for pages 4 to 9 and d 6
            // that is 2.
            if (first <= d && d <= last)
                part->PageDeleted(d - first);
        }
        // Renumbering waits until the tree has really lost the page; on failure the cache stays as
        // it was. Deleting page 2 drops the cached page 2 and turns 3 into 2 and 4 into 3.
        if (!mImp->RemovePage(*page))
            throw GOSimpleException(kCouldNotRemovePage);
        // A pinned d stays d: it now names the page that moved into the place.
        Reindex([d](int32_t f) { return f == d ? -1 : f > d ? f - 1 : f; });
        EmitPage(kDocumentDidDeletePage, visibleIndex);
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotRemovePage);
    }
}

void GODocument::InsertPage(int32_t visibleIndex, const GSharedObject<GOPage>& page) {
    RequirePageTreePermission(kAssembleBits);
    PageCountRefresh refresh(*this);
    EmitPage(kDocumentWillInsertPage, visibleIndex);
    try {
        const int32_t c = InsertionPosition(visibleIndex);
        mImp->InsertPage(c, *page);
        // Whatever the cached count says: after ClearCaches it is -1 while cached indexes
        // remain, and a skipped re-index would hand out the wrong pages.
        Reindex([c](int32_t f) { return f >= c ? f + 1 : f; });
        // Stored after Reindex, which has just moved a page cached at c to c + 1 and so left this
        // place free.
        page->SetStoredIndex(c);
        mPageCache[c] = page;
        EmitPage(kDocumentDidInsertPage, visibleIndex);
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotInsertPage);
    }
}

void GODocument::InsertNewPage(int32_t visibleIndex, const GRectBase<double>& mediaBox) {
    RequirePageTreePermission(kAssembleBits);
    PageCountRefresh refresh(*this);
    EmitPage(kDocumentWillInsertPage, visibleIndex);
    try {
        const int32_t c = InsertionPosition(visibleIndex);
        mImp->InsertNewPage(c, mediaBox);
        // The new page is not cached; the next GetPage for it reads it from the tree.
        Reindex([c](int32_t f) { return f >= c ? f + 1 : f; });
        EmitPage(kDocumentDidInsertPage, visibleIndex);
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotInsertPage);
    }
}

// Overwrites the page after the given one with the source's entries; it inserts nothing. That page
// must exist already, or GetPage throws.
void GODocument::CopyPageToFollowing(int32_t visibleIndex) {
    const GSharedObject<GOPage> source = GetPage(visibleIndex);
    const GSharedObject<GOPage> copy = GetPage(visibleIndex + 1);
    if (source.IsNull() || copy.IsNull())
        return;
    // Pending content of the source has to be committed before its dictionary is read. The target
    // is unloaded before its dictionary is changed and again at the end, so that it does not go on
    // with what it had loaded earlier.
    source->CommitContent(true);
    copy->Unload();
    const GADict from = source->GetPageDict();
    const GADict to = copy->GetPageDict();
    const GADoc doc = to.GetDoc();
    GADeepCloneStrategy deep;
    deep.RegisterCopy(from, to);
    // The clones are gathered first and stored only when all have succeeded, so a clone that
    // throws leaves the target's dictionary untouched.
    GDict<GName, GAObject> copies(from.GetCount());
    {
        GADictIterator it(from);
        GName key;
        GAObject value;
        while (it.Next(key, value)) {
            // /Parent is left out because the target keeps its own place in the tree, /Annots
            // because the copy gets none, and /Resources because it is copied separately below.
            if (key == GName("Parent") || key == GName("Resources") || key == GName("Annots"))
                continue;
            copies.Set(key, value->Clone(deep, doc));
        }
    }
    for (int32_t i = copies.Next(0); i >= 0; i = copies.Next(i + 1))
        to.Put(copies.KeyAt(i), copies.ValueAt(i));
    to.Remove(GName("Annots"));
    const GAObject resources = from.Get(GName("Resources"));
    if (resources.GetType() == GAObjectImp::kDict) {
        // The target gets its own direct dictionary, so adding or replacing an entry for one page
        // does not change the other's. When the source has no /Resources of its own, the target's
        // entry stays as it is.
        const GADict own(doc, GAObjectImp::kCreateDirect);
        GAShallowCloneStrategy shallow;
        GADictIterator it{GADict(resources)};
        GName key;
        GAObject value;
        while (it.Next(key, value))
            own.Put(key, value->Clone(shallow, doc));
        to.Put(GName("Resources"), own);
    }
    copy->Unload();
}

void GODocument::InsertPages(int32_t visibleIndex, GODocument& source, int32_t first, int32_t count,
                             bool copyFormFields, GADeepCloneStrategy& strategy) {
    // The previous value is kept and put back, not simply set to false, so that a nested insertion
    // does not end the outer one's protection. The small guard does this on exceptions too.
    const bool ownInsertion = mOwnInsertion;
    mOwnInsertion = true;
    struct OwnInsertionRestore {
        bool& mFlag;
        bool mValue;
        ~OwnInsertionRestore() { mFlag = mValue; }
    } restore{mOwnInsertion, ownInsertion};
    RequirePageTreePermission(kAssembleBits);
    PageCountRefresh refresh(*this);
    GADocInsertPagesMessage message;
    message.mDoc = mDoc;
    // The message names the position before the insertion point, so inserting at the front gives
    // -1.
    message.mPosition = visibleIndex - 1;
    message.mSourceDoc = source.GetPDFDoc();
    message.mFirstPage = first;
    // First 2 and count 3 give last page 4. The sum is made in 64 bits and clamped, since a caller
    // may pass a huge count to mean everything up to the end.
    message.mLastPage = static_cast<int32_t>(std::clamp<int64_t>(
        static_cast<int64_t>(first) + count - 1, std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max()));
    GSignal<GADocInsertPagesMessage>::Get(GADocInsertPagesMessage::kWillInsert)->Send(message);
    try {
        const int32_t d = InsertionPosition(visibleIndex);
        // Read just before the insertion, so that the difference afterwards reflects this
        // insertion alone. From 10 to 13 pages gives 3. If the tree could not be read before, or
        // its count did not grow, the cached indexes are left unshifted.
        ReadPageCount();
        const int32_t before = mPageCount;
        mImp->InsertPages(d, source, first, count, copyFormFields, strategy);
        ReadPageCount();
        // The pages actually made: the range is cut at the source's end.
        const int32_t inserted = before >= 0 && mPageCount >= before ? mPageCount - before : 0;
        Reindex([d, inserted](int32_t f) { return f >= d ? f + inserted : f; });
        GSignal<GADocInsertPagesMessage>::Get(GADocInsertPagesMessage::kDidInsert)->Send(message);
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotInsertPage);
    }
}

// The target comes first and the source second, both visible indexes. The first signal goes out
// before they are checked, so a listener may hear of a move that then fails with an exception.
void GODocument::MovePage(int32_t target, int32_t source) {
    RequirePageTreePermission(kAssembleBits);
    Emit(kDocumentWillMovePage, GODocumentMoveMessage{this, target, source});
    try {
        const int32_t d = MapPageIndex(target);
        const int32_t e = MapPageIndex(source);
        const int32_t count = mPageCount == -1 ? (ReadPageCount(), mPageCount) : mPageCount;
        // A move the tree cannot make must not renumber the cached pages as if it had happened.
        if (d < 0 || e < 0 || d >= count || e >= count || !mImp->MovePage(d, e))
            throw GOSimpleException(kCouldNotMovePage);
        // The pages are where the tree has them now: the walk is made again.
        ReadPageCount();
        // The pages between the two places close the gap. Moving 5 to 2 sends 5 to 2 and turns 2,
        // 3, 4 into 3, 4, 5; moving 1 to 3 sends 1 to 3 and turns 2, 3 into 1, 2. Pins follow in
        // the same way.
        Reindex([d, e](int32_t f) {
            if (f == e)
                return d;
            if (d <= f && f < e)
                return f + 1;
            if (e < f && f <= d)
                return f - 1;
            return f;
        });
        Emit(kDocumentDidMovePage, GODocumentMoveMessage{this, target, source});
    } catch (const GAException&) {
        throw GOSimpleException(kCouldNotMovePage);
    }
}

void GODocument::PushDownInheritedAttributes() {
    if (mAttributesPushedDown)
        return;
    // Set before the work, so a tree that fails halfway is not tried again on the next call.
    mAttributesPushedDown = true;
    static const char* const kInherited[] = {"Resources", "MediaBox", "CropBox", "Rotate"};
    try {
        std::unordered_set<GAObjectImp*> seen;
        std::vector<GADict> pending{mDoc.GetRoot().GetDict("Pages")};
        while (!pending.empty()) {
            const GADict node = pending.back();
            pending.pop_back();
            // Pages end the descent here, and a node reached a second time is not handled again,
            // which also stops loops.
            if (!IsPagesNode(node) || !seen.insert(node.GetImp()).second)
                continue;
            const GAArray kids = node.GetArray("Kids");
            const int32_t count = kids.GetCount();
            for (int32_t i = 0; i < count; ++i) {
                const GAObject kidObject = kids.Get(i);
                if (!IsDict(kidObject))
                    continue;
                const GADict kid(kidObject);
                for (const char* key : kInherited) {
                    GAObject value = node.Get(key);
                    // A kid's own value wins over the inherited one. Since the kid is looked at
                    // only later, a value it receives here goes on to its own kids: /Rotate on the
                    // root reaches a page two levels down through the node between them.
                    if (value.IsNull() || kid.HasKey(key))
                        continue;
                    if (value.IsDirect()) {
                        GAShallowCloneStrategy copy;
                        value.Clone(copy, mDoc);
                    }
                    kid.Put(key, value);
                }
                pending.push_back(kid);
            }
            // Removed only after all kids have been supplied; earlier removal would lose the
            // values for the kids still to come.
            for (const char* key : kInherited)
                node.Remove(key);
        }
    } catch (const GAException&) {
        // What was pushed down stays; the rest of a damaged tree keeps what it had.
    }
}

// Adds only what is missing, so it may run on a catalog that is partly or wholly complete. /Pages
// is made before its entries, and /Kids before /Count, which is taken from it.
void GODocument::CompleteCatalog() {
    RequirePageTreePermission(kChangeDocumentBits);
    PageCountRefresh refresh(*this);
    const GADict root = mDoc.GetRoot();
    if (!root.HasKey("Type"))
        root.Put("Type", GAName(mDoc, GBuffer("Catalog"), GAObjectImp::kCreateDirect));
    if (!root.HasKey("Pages"))
        root.Put("Pages", GADict(mDoc, GAObjectImp::kCreateIndirect));
    const GADict pages = root.GetDict("Pages");
    if (!pages.HasKey("Type"))
        pages.Put("Type", GAName(mDoc, GBuffer("Pages"), GAObjectImp::kCreateDirect));
    if (!pages.HasKey("Kids"))
        pages.Put("Kids", GAArray(mDoc, GAObjectImp::kCreateDirect));
    if (!pages.HasKey("Count"))
        pages.Put("Count",
                  GANumber(mDoc, pages.GetArray("Kids").GetCount(), GAObjectImp::kCreateDirect));
}
