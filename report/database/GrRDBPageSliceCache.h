#pragma once

#include "core/containers/GSignal.h"
#include "core/memory/GSharedObject.h"
#include "model/GODocumentMessages.h"
#include "pdf/native/GADocPageMessages.h"
#include "pdf/objects/GAArray.h"

#include <cstdint>
#include <map>

class GADoc;
class GOPage;
class GrRDBSliceDoc;
class GrRDBSlicePage;

// The page slices of one document slice. A run may log findings on thousands of pages, so only
// the slices someone is working with stay in memory: whenever a slice is made or looked up, every
// other slice that only the cache holds is committed, written into an array of the report
// database's backing document and dropped; it is read back when it is asked for again. The cache
// follows the edits of the document's page list, so that each slice keeps the index of its page.
//
// Main thread only: the page messages arrive on the thread that edits the document.
class GrRDBPageSliceCache : public GReceiver<GADocDeletePagesMessage>,
                            public GReceiver<GADocInsertPagesMessage>,
                            public GReceiver<GODocumentMoveMessage>,
                            public GReceiver<GODocumentPageMessage>,
                            public GReceiver<GOPage*> {
public:
    explicit GrRDBPageSliceCache(GrRDBSliceDoc* owner);
    GrRDBPageSliceCache(const GrRDBPageSliceCache&) = delete;
    GrRDBPageSliceCache& operator=(const GrRDBPageSliceCache&) = delete;
    ~GrRDBPageSliceCache() override;

    // The slice of the page (keyed by the page's own index, not the visible one), made when
    // missing, attached to the page. A stored slice that cannot be read raises; its entry then
    // stays in the store only.
    GSharedObject<GrRDBSlicePage> GetPageSlice(GOPage* page);
    // The slice of that page index when the cache knows one, else null; no page is attached.
    GSharedObject<GrRDBSlicePage> FindPageSlice(int32_t pageIndex);
    // The store, moved into the document first when it lives in another one, with every slice in
    // memory written into it when it is new or changed.
    GAArray WritePageSlices(const GADoc& document);
    // Links every slice in memory to its counterpart in the owner's linked document slice again.
    void RelinkAll();
    // Leaves every slice in memory without a page, each committed while it still had it.
    void DetachPages();

    // Diagnostics for tests: the page indexes with an entry, ascending; whether the entry holds
    // its slice in memory; where its stored form is (-1 for none).
    void GetPageIndexes(GTable<int32_t>& out) const;
    bool IsInMemory(int32_t pageIndex) const;
    int32_t GetStoredPosition(int32_t pageIndex) const;
    const GAArray& GetStore() const { return mStore; }

    void Receive(int32_t id, const GADocDeletePagesMessage& message) override;
    void Receive(int32_t id, const GADocInsertPagesMessage& message) override;
    void Receive(int32_t id, const GODocumentMoveMessage& message) override;
    void Receive(int32_t id, const GODocumentPageMessage& message) override;
    void Receive(int32_t id, GOPage* const& page) override;

private:
    struct Entry {
        GSharedObject<GrRDBSlicePage> mSlice;
        // The element of the store that holds the slice's stored form, or -1.
        int32_t mStoredPosition = -1;
        // The slice changed since its stored form was written.
        bool mModified = false;
    };
    using Table = std::map<int32_t, Entry>;

    GSharedObject<GrRDBSlicePage> LoadPageSlice(int32_t storedPosition);
    void StorePageSlice(Entry& entry);
    void EvictOthers(int32_t pageIndex);
    void RenumberEntry(Entry& entry, int32_t pageIndex);
    void PagesInserted(int32_t first, int32_t last);
    void PagesRemoved(int32_t first, int32_t last);
    void PageMoved(int32_t oldIndex, int32_t newIndex);
    void PageChanged(GOPage* page);
    // The predecessor of a slice of that page index, through the owner's linked slice; none when
    // the linked slice's stored form of it cannot be read.
    GSharedObject<GrRDBSlicePage> FindPredecessor(int32_t pageIndex) const;
    bool IsOwnDocument(const GADoc& document) const;
    template <class M>
    void ConnectOnce(int32_t id);

    GrRDBSliceDoc* mOwner;
    Table mEntries;
    GAArray mStore;
};
