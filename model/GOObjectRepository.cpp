/*
 * Keeps named groups of content objects on one page of a document and hands out copies of them. A
 * stored object gets an extra outermost marked-content level whose property list holds the name as
 * ID, and lookup, replacement and loading find objects through it. Storing deletes the name's old
 * objects, appends new copies, commits the page and saves; loading copies matches into a scratch
 * document and strips the level again. New names are numbered against the IDs on the page. The
 * constructor ensures that this page exists, which the other methods rely on.
 */
#include "model/GOObjectRepository.h"

#include "core/localization/GProgressSection.h"
#include "core/streams/GException.h"
#include "core/text/GDate.h"
#include "model/GOCloneStrategyMergeRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOMarkedContentProperty.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAScratchDoc.h"
#include "pdf/objects/GAString.h"

namespace {

constexpr int32_t kGOObjectRepositoryCouldNotInsertPage = 1119001;
constexpr int32_t kCouldNotGetPageCount = 1119002;
constexpr int32_t kCouldNotCopyObject = 1111008;
// Set on every copy the repository stores.
constexpr uint32_t kStoredCopyFlag = 2;
// Counted from zero, so the document needs at least two pages.
constexpr int32_t kRepositoryPageIndex = 1;
constexpr int32_t kGOObjectRepositorySaveMode = 1;
// The date and time are fourteen digits; "__" before them, "_" and a number after.
constexpr int32_t kStampLength = 14;

// Keeps the repository's document current while an operation runs, also when it throws.
class DocumentContext {
public:
    explicit DocumentContext(GODocument* document)
        : mToken(GOContextStack::SetCurrentDocument(document)) {}
    ~DocumentContext() { GOContextStack::Pop(mToken); }
    // A second copy would pop the same token twice.
    DocumentContext(const DocumentContext&) = delete;
    DocumentContext& operator=(const DocumentContext&) = delete;

private:
    GOContextStack::Token mToken;
};

// The repository entry of an object: its outermost marked-content level when that carries the
// repository tag, else null.
const GOMarkedContentProperty* RepositoryEntry(const GOContentObject& object) {
    const GOMarkedContentLevels& levels = object.GetMarkedContent();
    // Objects without marked content are ordinary here; the test also guards levels[0] below. A
    // repository tag on an inner level does not count. The result belongs to the object's level
    // and must not outlive it.
    if (levels.GetCount() == 0)
        return nullptr;
    const GOMarkedContentProperty* outermost = levels[0].Get();
    return outermost->GetTag() == GBuffer(GOObjectRepository::kRepositoryTag) ? outermost : nullptr;
}

// << /ID (name) >>, made in the document.
GADict RepositoryIDDict(const GADoc& doc, const GBuffer& name) {
    GADict dict(doc, GAObjectImp::kCreateDirect);
    dict.Put("ID", GAString(doc, name, GAObjectImp::kCreateDirect));
    return dict;
}

// Whether the object is stored under the ID of the dictionary.
bool HoldsID(const GOContentObject& object, const GADict& id) {
    const GOMarkedContentProperty* entry = RepositoryEntry(object);
    if (entry == nullptr)
        return false;
    const GAObject properties = entry->GetPropertyList();
    // The whole property list is compared, not just its ID string, so the lookup dictionary must
    // be built the same way as the stored one, through RepositoryIDDict.
    return properties.IsValid() && properties.IsEquivalent(id);
}

std::unique_ptr<GOContentObject> CloneContentObject(const GOContentObject& object,
                                                    GOCloneStrategy& strategy) {
    std::unique_ptr<GOObject> copy = object.Clone(strategy);
    auto* contentObject = dynamic_cast<GOContentObject*>(copy.get());
    if (contentObject == nullptr)
        throw GOSimpleException(kCouldNotCopyObject);
    // Ownership moves only after the cast has succeeded; when it fails, copy still owns the clone
    // and frees it during the throw.
    copy.release();
    return std::unique_ptr<GOContentObject>(contentObject);
}

// The level becomes the object's outermost marked-content level.
void PrependLevel(GOContentObject& object, const GSharedObject<GOMarkedContentProperty>& level) {
    // Builds a new list because the level has to come first: levels A, B with E prepended become
    // E, A, B. RepositoryEntry looks only at the first one.
    GOMarkedContentLevels levels;
    levels.Append(level);
    const GOMarkedContentLevels& old = object.GetMarkedContent();
    for (int32_t i = 0; i < old.GetCount(); ++i)
        levels.Append(old[i]);
    object.ModifyMarkedContent(levels);
}

// The local date and time as YYYYMMDDHHmmSS.
GBuffer DateTimeStamp() {
    GBuffer text;
    GDate(true).ToPDFString(text);
    // "D:" comes first.
    return GBuffer(text.Data() + 2, kStampLength);
}

bool Contains(const GTable<GBuffer>& ids, const GBuffer& id) {
    for (int32_t i = 0; i < ids.GetCount(); ++i)
        if (ids[i] == id)
            return true;
    return false;
}

// Whether the name already ends in "__", fourteen characters, "_" and a number, judged as the
// stored IDs were always judged: by where the underscores stand.
bool EndsInStamp(const GBuffer& name, int32_t& lastUnderscore) {
    const int32_t length = name.Length();
    // The shortest match has 19 characters: one of the name, two underscores, the stamp, an
    // underscore and one digit.
    if (length <= kStampLength + 4)
        return false;
    lastUnderscore = name.FindLastByteUpTo('_', length - 1);
    const int32_t p = lastUnderscore;
    // For "ab__", fourteen digits and "_3", the last underscore is at 18, and the pair before the
    // stamp is at 2 and 3. Requiring p above 16 keeps both indexes inside the buffer and leaves at
    // least one character before the pair.
    return p > kStampLength + 2 && name.Data()[p - kStampLength - 2] == '_' &&
           name.Data()[p - kStampLength - 1] == '_';
}

} // namespace

GOObjectRepository::GOObjectRepository(GODocument* document, const GRectBase<double>& pageRect,
                                       bool save, bool saveToPath)
    : mDocument(document), mSave(save), mSaveToPath(saveToPath) {
    int32_t count = mDocument->GetPageCount();
    // A page count that cannot be read, or one that an insertion does not raise, would
    // otherwise have pages inserted for ever.
    if (count < 0)
        throw GOSimpleException(kCouldNotGetPageCount);
    // An empty document gets two pages if each insertion adds one, a document with one page gets
    // one, and a longer one is left alone.
    while (count < kRepositoryPageIndex + 1) {
        mDocument->InsertNewPage(0, pageRect);
        const int32_t now = mDocument->GetPageCount();
        if (now <= count)
            throw GOSimpleException(kGOObjectRepositoryCouldNotInsertPage);
        count = now;
    }
}

GOObjectRepository::~GOObjectRepository() = default;

GSharedObject<GOPage> GOObjectRepository::RepositoryPage() {
    return mDocument->GetPage(kRepositoryPageIndex);
}

// Adds to the table without clearing it, and expects the caller to have made the document current.
void GOObjectRepository::CollectIDs(GTable<GBuffer>& ids) {
    const GSharedObject<GOPage> page = RepositoryPage();
    const GOContent* content = page->GetContent();
    const int32_t count = content->GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const GOMarkedContentProperty* entry = RepositoryEntry(*content->GetAt(i));
        if (!entry)
            continue;
        const GBuffer id = GADict(entry->GetPropertyList()).GetString(GName("ID")).GetBytes();
        // Objects stored together share one ID, so it would otherwise be listed once per object.
        if (!Contains(ids, id))
            ids.Append(id);
    }
}

void GOObjectRepository::ReadRepository(GTable<GBuffer>& ids) {
    const GProgressSection section(0);
    const DocumentContext context(mDocument);
    ids.RemoveAll();
    CollectIDs(ids);
}

bool GOObjectRepository::HasID(const GBuffer& name) {
    const GProgressSection section(0);
    const DocumentContext context(mDocument);
    GTable<GBuffer> ids;
    CollectIDs(ids);
    return Contains(ids, name);
}

void GOObjectRepository::AppendFreeNumber(GBuffer& text) {
    GTable<GBuffer> ids;
    {
        const DocumentContext context(mDocument);
        CollectIDs(ids);
    }
    // Among n + 1 candidates for n IDs one is free.
    for (int32_t n = 1;; ++n) {
        GBuffer candidate = text;
        candidate += "_";
        candidate += GBuffer(n);
        if (!Contains(ids, candidate)) {
            text = candidate;
            return;
        }
    }
}

void GOObjectRepository::MakeUniqueID(GBuffer& id) {
    const GProgressSection section(0);
    id += "__";
    id += DateTimeStamp();
    AppendFreeNumber(id);
}

void GOObjectRepository::MakeUniqueName(GBuffer& name) {
    const GProgressSection section(0);
    int32_t lastUnderscore = -1;
    if (EndsInStamp(name, lastUnderscore)) {
        // Cuts off only the number and its underscore, so the name keeps its first stamp and gets
        // a new number instead of growing by a second stamp. MakeUniqueID, by contrast, appends a
        // stamp every time.
        name.SetLength(lastUnderscore);
    } else {
        name += "__";
        name += DateTimeStamp();
    }
    AppendFreeNumber(name);
}

void GOObjectRepository::StoreObject(const GBuffer& name, const GOContentObject& object) {
    GTable<GOContentObject*> objects;
    // The cast only fits the table's element type; StoreObjects clones the object and does not
    // change it.
    objects.Append(const_cast<GOContentObject*>(&object));
    StoreObjects(name, objects);
}

void GOObjectRepository::StoreObjects(const GBuffer& name,
                                      const GTable<GOContentObject*>& objects) {
    const GProgressSection section(0);
    {
        const DocumentContext context(mDocument);
        const GSharedObject<GOPage> page = RepositoryPage();
        GOContent* content = page->GetContent();
        const GADoc doc = mDocument->GetPDFDoc();
        const GADict id = RepositoryIDDict(doc, name);
        // Storing replaces whatever the name held, so an empty list just removes it. Counting down
        // keeps the indexes still to be visited valid after a deletion.
        for (int32_t i = content->GetCount() - 1; i >= 0; --i)
            if (HoldsID(*content->GetAt(i), id))
                content->DeleteAt(i);
        // One strategy and one entry serve the whole group, so all its copies carry the same
        // level.
        GOCloneStrategyMergeRes strategy(doc);
        const GSharedObject<GOMarkedContentProperty> entry(
            new GOMarkedContentProperty(GBuffer(kRepositoryTag), id));
        for (int32_t i = 0; i < objects.GetCount(); ++i) {
            std::unique_ptr<GOContentObject> copy = CloneContentObject(*objects[i], strategy);
            PrependLevel(*copy, entry);
            copy->SetUserFlags(kStoredCopyFlag);
            content->Append(std::move(copy));
        }
        content->SetChanged();
        page->CommitContent(true);
    }
    SaveDocument();
}

void GOObjectRepository::StoreObjectsWithTag(const GBuffer& name,
                                             const GTable<GOContentObject*>& objects,
                                             const GBuffer& tag) {
    // Owns the intermediate copies while list points at them. The vector may grow, since that
    // moves the pointers and not the objects. StoreObjects clones them again, so they can be freed
    // on return.
    std::vector<std::unique_ptr<GOContentObject>> tagged;
    GTable<GOContentObject*> list;
    {
        const DocumentContext context(mDocument);
        GOCloneStrategyMergeRes strategy(mDocument->GetPDFDoc());
        const GSharedObject<GOMarkedContentProperty> entry(new GOMarkedContentProperty(tag));
        for (int32_t i = 0; i < objects.GetCount(); ++i) {
            tagged.push_back(CloneContentObject(*objects[i], strategy));
            PrependLevel(*tagged.back(), entry);
            list.Append(tagged.back().get());
        }
    }
    // Stored objects now have the repository level first, the tag second and their own levels
    // after that, which is why LoadObjectsWithTag drops two.
    StoreObjects(name, list);
}

void GOObjectRepository::LoadObjects(const GBuffer& name,
                                     std::vector<std::unique_ptr<GOContentObject>>& out) {
    LoadCopies(name, 1, out);
}

void GOObjectRepository::LoadObjectsWithTag(const GBuffer& name,
                                            std::vector<std::unique_ptr<GOContentObject>>& out) {
    LoadCopies(name, 2, out);
}

// Appends to out in page order, without clearing it; an unknown name adds nothing. The number of
// levels to drop must match the way of storing: dropping two from an object stored without a tag
// also removes its own outermost level.
void GOObjectRepository::LoadCopies(const GBuffer& name, int32_t levelsToDrop,
                                    std::vector<std::unique_ptr<GOContentObject>>& out) {
    GOCloneStrategyMergeRes strategy(GetSharedScratchDoc());
    const GADict id = RepositoryIDDict(mDocument->GetPDFDoc(), name);
    const GSharedObject<GOPage> page = RepositoryPage();
    const GOContent* content = page->GetContent();
    for (int32_t i = 0; i < content->GetCount(); ++i) {
        const GOContentObject& object = *content->GetAt(i);
        if (!HoldsID(object, id))
            continue;
        std::unique_ptr<GOContentObject> copy = CloneContentObject(object, strategy);
        // Only the copy loses its levels; the stored object keeps its entry and can be loaded
        // again.
        GOMarkedContentLevels levels = copy->GetMarkedContent();
        for (int32_t n = 0; n < levelsToDrop && levels.GetCount() > 0; ++n)
            levels.RemoveAt(0);
        copy->ModifyMarkedContent(levels);
        out.push_back(std::move(copy));
    }
}

void GOObjectRepository::Clear() {
    {
        const DocumentContext context(mDocument);
        const GSharedObject<GOPage> page = RepositoryPage();
        GOContent* content = page->GetContent();
        // Deletes everything on the page, including objects without a repository entry.
        for (int32_t i = content->GetCount() - 1; i >= 0; --i)
            content->DeleteAt(i);
        content->SetChanged();
        page->CommitContent(true);
    }
    SaveDocument();
}

void GOObjectRepository::SaveDocument() {
    // Without saving, changes stay in the open document and are not written here.
    if (!mSave)
        return;
    const GProgressSection section(0);
    if (!mSaveToPath) {
        const GADocSaveParams params(kGOObjectRepositorySaveMode);
        mDocument->Save(&params);
        return;
    }
    const GADocSaveParams params(mPath, kGOObjectRepositorySaveMode, 0, 0);
    mDocument->Save(&params);
    // Read and write for the owner and the current user; others get no more than the umask
    // gives new files and never the right to write, so that no other local user can change the
    // objects this file hands to later runs.
    try {
        mPath.SetPermissions(7, true, true, false);
    } catch (const GException&) {
        // The file is saved; its rights are a courtesy.
    }
}
