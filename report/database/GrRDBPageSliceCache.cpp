#include "report/database/GrRDBPageSliceCache.h"

#include "core/streams/GCustomException.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrReportDatabase.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Loading a stored slice is not a change: the database's changed flag is put back however the
// load ends.
class SavedChangedFlag {
public:
    explicit SavedChangedFlag(GrRecordCollectionParent* owner) : mOwner(owner) {
        mOwner->SaveChanged();
    }
    ~SavedChangedFlag() { mOwner->RestoreChanged(); }
    SavedChangedFlag(const SavedChangedFlag&) = delete;
    SavedChangedFlag& operator=(const SavedChangedFlag&) = delete;

private:
    GrRecordCollectionParent* mOwner;
};

GrReportDatabase* DatabaseOf(GrRDBSliceDoc* owner) {
    GrReportDatabase* database = owner->GetDatabase();
    if (!database)
        throw GCustomException(GException::kGeneral,
                               GString("Page slices are stored only in a report database"));
    return database;
}

} // namespace

GrRDBPageSliceCache::GrRDBPageSliceCache(GrRDBSliceDoc* owner) : mOwner(owner) {
    ConnectOnce<GADocDeletePagesMessage>(GADocDeletePagesMessage::kDidDelete);
    ConnectOnce<GADocInsertPagesMessage>(GADocInsertPagesMessage::kDidInsert);
    ConnectOnce<GODocumentPageMessage>(kDocumentDidDeletePage);
    ConnectOnce<GODocumentPageMessage>(kDocumentDidInsertPage);
    ConnectOnce<GODocumentMoveMessage>(kDocumentDidMovePage);
    ConnectOnce<GOPage*>(kPageWillBeReleased);
}

// The receiver bases disconnect themselves; the slices and the store go with the members.
GrRDBPageSliceCache::~GrRDBPageSliceCache() = default;

template <class M>
void GrRDBPageSliceCache::ConnectOnce(int32_t id) {
    if (!GReceiver<M>::IsConnected(id))
        GReceiver<M>::Connect(id);
}

bool GrRDBPageSliceCache::IsOwnDocument(const GADoc& document) const {
    const GADoc& own = mOwner->GetDocument();
    return own.IsValid() && document.IsValid() && document == own;
}

GSharedObject<GrRDBSlicePage> GrRDBPageSliceCache::GetPageSlice(GOPage* page) {
    const int32_t key = page->GetStoredIndex();
    const Table::iterator found = mEntries.find(key);
    if (found != mEntries.end()) {
        Entry& entry = found->second;
        if (entry.mSlice.IsNull())
            entry.mSlice = LoadPageSlice(entry.mStoredPosition);
        entry.mSlice->AttachPage(GSharedObject<GOPage>(page));
        return entry.mSlice;
    }
    EvictOthers(key);
    GSharedObject<GrRDBSlicePage> slice(new GrRDBSlicePage(GSharedObject<GOPage>(page), mOwner));
    slice->SetPredecessor(FindPredecessor(slice->GetPageIndex()).Get());
    mEntries[key].mSlice = slice;
    return slice;
}

GSharedObject<GrRDBSlicePage> GrRDBPageSliceCache::FindPageSlice(int32_t pageIndex) {
    EvictOthers(pageIndex);
    const Table::iterator found = mEntries.find(pageIndex);
    if (found == mEntries.end())
        return GSharedObject<GrRDBSlicePage>();
    Entry& entry = found->second;
    if (entry.mSlice.IsNull())
        entry.mSlice = LoadPageSlice(entry.mStoredPosition);
    return entry.mSlice;
}

GSharedObject<GrRDBSlicePage> GrRDBPageSliceCache::FindPredecessor(int32_t pageIndex) const {
    GrRDBSliceDoc* linked = mOwner->GetLinkedSlice();
    if (!linked)
        return GSharedObject<GrRDBSlicePage>();
    try {
        return GrRDBSliceDoc::FindLinkedPageSlice(linked, pageIndex);
    } catch (const GException&) {
        // An earlier database may come from a file: a stored slice of it that cannot be read
        // lends this page nothing, and must not cost the page its own slice (findings are filed
        // through here, and filing a finding never raises).
        return GSharedObject<GrRDBSlicePage>();
    }
}

void GrRDBPageSliceCache::EvictOthers(int32_t pageIndex) {
    for (auto& [key, entry] : mEntries) {
        if (key == pageIndex || entry.mSlice.IsNull() || entry.mSlice->GetRefCount() != 1)
            continue;
        StorePageSlice(entry);
        entry.mSlice = nullptr;
    }
}

void GrRDBPageSliceCache::StorePageSlice(Entry& entry) {
    if (entry.mSlice.IsNull())
        return;
    const bool changed = entry.mSlice->Commit();
    if (entry.mStoredPosition >= 0 && !entry.mModified && !changed)
        return;
    if (!mStore.IsValid())
        mStore = GAArray(DatabaseOf(mOwner)->GetBackingDocument(), GAObjectImp::kCreateIndirect);
    const int32_t position = entry.mStoredPosition >= 0 ? entry.mStoredPosition : mStore.GetCount();
    mStore.Put(position, entry.mSlice->Write(mStore.GetDoc()));
    entry.mStoredPosition = position;
    entry.mModified = false;
}

GSharedObject<GrRDBSlicePage> GrRDBPageSliceCache::LoadPageSlice(int32_t storedPosition) {
    // An entry without a slice always has a stored form; a store that lost it is damage.
    const GADict stored = mStore.IsValid() ? mStore.GetDict(storedPosition) : GADict();
    if (!stored.IsValid())
        throw GAExWrongObjectType();
    GrReportDatabase* database = DatabaseOf(mOwner);
    const SavedChangedFlag saved(database);
    // The stored records name their configurations; they must become this database's.
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(database, scope);
    GSharedObject<GrRDBSlicePage> slice(new GrRDBSlicePage(stored, mOwner));
    slice->SetPredecessor(FindPredecessor(slice->GetPageIndex()).Get());
    return slice;
}

GAArray GrRDBPageSliceCache::WritePageSlices(const GADoc& document) {
    if (!mStore.IsValid())
        mStore = GAArray(document, GAObjectImp::kCreateIndirect);
    if (!(mStore.GetDoc() == document)) {
        GAObject copy = mStore;
        copy.Clone(DatabaseOf(mOwner)->GetCloneStrategy(), document);
        mStore = GAArray(copy);
    }
    // The map walks its keys in ascending order: new slices are appended in page order.
    for (auto& [key, entry] : mEntries)
        StorePageSlice(entry);
    return mStore;
}

void GrRDBPageSliceCache::RenumberEntry(Entry& entry, int32_t pageIndex) {
    if (!entry.mSlice.IsNull())
        entry.mSlice->SetPageIndex(pageIndex);
    if (entry.mStoredPosition < 0)
        return;
    const GADict stored = mStore.GetDict(entry.mStoredPosition);
    stored.Put("PageIndex", GANumber(stored.GetDoc(), pageIndex, GAObjectImp::kCreateDirect));
    // The stored signature's own page entry follows, so that a slice read back is the one the
    // held slice would have written; a stored slice without its signature is damage.
    GrRDBSlicePage::RenumberStoredSignature(stored, pageIndex);
}

void GrRDBPageSliceCache::PagesInserted(int32_t first, int32_t last) {
    if (last < first || mEntries.empty())
        return;
    const int64_t count = int64_t(last) - first + 1;
    // Page indexes are 32-bit: a shift past that range is a message no document sends.
    if (mEntries.rbegin()->first + count > INT32_MAX)
        return;
    Table renumbered;
    for (auto& [key, entry] : mEntries) {
        const int32_t newKey = key >= first ? static_cast<int32_t>(key + count) : key;
        if (newKey != key)
            RenumberEntry(entry, newKey);
        renumbered.emplace(newKey, std::move(entry));
    }
    mEntries.swap(renumbered);
}

void GrRDBPageSliceCache::PagesRemoved(int32_t first, int32_t last) {
    if (last < first)
        return;
    const int64_t count = int64_t(last) - first + 1;
    Table kept;
    std::vector<Entry> removed;
    for (auto& [key, entry] : mEntries) {
        if (key >= first && key <= last) {
            removed.push_back(std::move(entry));
            continue;
        }
        const int32_t newKey = key > last ? static_cast<int32_t>(key - count) : key;
        if (newKey != key)
            RenumberEntry(entry, newKey);
        kept.emplace(newKey, std::move(entry));
    }
    mEntries.swap(kept);

    // Highest first, so that removing one stored form never moves another still to be removed.
    std::vector<int32_t> positions;
    for (const Entry& entry : removed) {
        if (entry.mStoredPosition >= 0)
            positions.push_back(entry.mStoredPosition);
    }
    std::sort(positions.begin(), positions.end(), std::greater<int32_t>());
    for (const int32_t position : positions) {
        mStore.RemoveAt(position);
        for (auto& [key, entry] : mEntries) {
            if (entry.mStoredPosition > position)
                --entry.mStoredPosition;
        }
    }
}

void GrRDBPageSliceCache::PageMoved(int32_t oldIndex, int32_t newIndex) {
    if (oldIndex == newIndex)
        return;
    Table renumbered;
    for (auto& [key, entry] : mEntries) {
        int32_t newKey = key;
        if (key == oldIndex)
            newKey = newIndex;
        else if (newIndex < oldIndex && key >= newIndex && key < oldIndex)
            newKey = key + 1;
        else if (oldIndex < newIndex && key > oldIndex && key <= newIndex)
            newKey = key - 1;
        if (newKey != key)
            RenumberEntry(entry, newKey);
        renumbered.emplace(newKey, std::move(entry));
    }
    mEntries.swap(renumbered);
}

void GrRDBPageSliceCache::PageChanged(GOPage* page) {
    const Table::iterator found = mEntries.find(page->GetStoredIndex());
    if (found == mEntries.end() || found->second.mSlice.IsNull())
        return;
    if (found->second.mSlice->Commit())
        found->second.mModified = true;
}

void GrRDBPageSliceCache::RelinkAll() {
    for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
        Entry& entry = it->second;
        if (entry.mSlice.IsNull())
            continue;
        // A slice whose page no longer matches its counterpart keeps its own findings and its
        // place in the store; only the link goes.
        if (!entry.mSlice->SetPredecessor(FindPredecessor(it->first).Get()))
            entry.mSlice->SetPredecessor(nullptr);
    }
}

void GrRDBPageSliceCache::DetachPages() {
    GTable<int32_t> keys;
    GetPageIndexes(keys);
    for (int32_t i = 0; i < keys.GetCount(); ++i) {
        const Table::iterator found = mEntries.find(keys[i]);
        if (found == mEntries.end() || found->second.mSlice.IsNull())
            continue;
        const GSharedObject<GrRDBSlicePage> slice = FindPageSlice(keys[i]);
        // Committed while its page is still there: a later eviction would commit a slice that
        // can no longer reach its page.
        if (slice->Commit())
            mEntries[keys[i]].mModified = true;
        slice->AttachPage(GSharedObject<GOPage>());
    }
}

void GrRDBPageSliceCache::GetPageIndexes(GTable<int32_t>& out) const {
    for (const auto& [key, entry] : mEntries)
        out.Append(key);
}

bool GrRDBPageSliceCache::IsInMemory(int32_t pageIndex) const {
    const Table::const_iterator found = mEntries.find(pageIndex);
    return found != mEntries.end() && !found->second.mSlice.IsNull();
}

int32_t GrRDBPageSliceCache::GetStoredPosition(int32_t pageIndex) const {
    const Table::const_iterator found = mEntries.find(pageIndex);
    return found != mEntries.end() ? found->second.mStoredPosition : -1;
}

void GrRDBPageSliceCache::Receive(int32_t, const GADocDeletePagesMessage& message) {
    if (IsOwnDocument(message.mDoc))
        PagesRemoved(message.mFirstPage, message.mLastPage);
}

void GrRDBPageSliceCache::Receive(int32_t, const GADocInsertPagesMessage& message) {
    if (!IsOwnDocument(message.mDoc))
        return;
    // The position is the page after which the pages went in.
    const int64_t first = int64_t(message.mPosition) + 1;
    const int64_t last = first + (int64_t(message.mLastPage) - message.mFirstPage);
    if (first > INT32_MAX || last > INT32_MAX || last < first)
        return;
    PagesInserted(static_cast<int32_t>(first), static_cast<int32_t>(last));
}

void GrRDBPageSliceCache::Receive(int32_t id, const GODocumentPageMessage& message) {
    if (!message.mDocument || !IsOwnDocument(message.mDocument->GetPDFDoc()))
        return;
    const int32_t index = message.mDocument->MapPageIndex(message.mIndex);
    if (index < 0)
        return;
    if (id == kDocumentDidDeletePage)
        PagesRemoved(index, index);
    else if (id == kDocumentDidInsertPage)
        PagesInserted(index, index);
}

void GrRDBPageSliceCache::Receive(int32_t, const GODocumentMoveMessage& message) {
    if (!message.mDocument || !IsOwnDocument(message.mDocument->GetPDFDoc()))
        return;
    PageMoved(message.mDocument->MapPageIndex(message.mSource),
              message.mDocument->MapPageIndex(message.mTarget));
}

void GrRDBPageSliceCache::Receive(int32_t, GOPage* const& page) {
    if (!page || !page->GetDocument() || !IsOwnDocument(page->GetDocument()->GetPDFDoc()))
        return;
    PageChanged(page);
}
