#pragma once

#include "model/native/GOBookmarkImp.h"

#include <cstdint>

class GADict;

// Edits the outline item dictionaries behind a bookmark. Outlines come from files: every walk
// over /Parent or along /Next keeps the items it passed, so links that come back round end
// with GAExWrongObjectType instead of running forever.
class GONativeBookmarkImp : public GOBookmarkImp {
public:
    explicit GONativeBookmarkImp(GOBookmark* bookmark) : mBookmark(bookmark) {}

    void AppendChild(GOBookmark& child) override;
    void InsertBefore(GOBookmark& item) override;
    void InsertAfter(GOBookmark& item) override;
    GSharedObject<GOBookmark> RemoveNext() override;
    GSharedObject<GOBookmark> RemovePrev() override;
    GSharedObject<GOBookmark> RemoveFirstChild() override;
    GSharedObject<GOBookmark> RemoveLastChild() override;
    void SetOpen(bool open) override;
    void SetFlags(int32_t flags) override;
    void SetColor(const GORGBValue& color) override;

    // Recounts /Count from the item's parent upwards: each ancestor gets the number of its
    // visible descendants, an open (or empty) one as a positive count and the walk goes on, a
    // closed one as a negative count and the walk ends there. The outline root ends every walk.
    static void UpdateCounts(const GADict& item);
    // The same, with the new total of the item's parent given when it is known (not negative);
    // answers the total written for the parent (-1 without a parent).
    static int64_t UpdateCounts(const GADict& item, int64_t parentTotal);
    // The visible descendants of an item: 1 for each closed child, 1 + |Count| for an open one.
    static int32_t CountVisible(const GADict& item);

private:
    // Unlinks the neighbour under `key` ("Next" or "Prev"); `end` is the parent's key this item
    // takes when the neighbour was the last ("Last") or first ("First") one.
    GSharedObject<GOBookmark> RemoveNeighbour(const char* key, const char* back, const char* end);
    // Unlinks the only child under `key` or asks its neighbour to remove it.
    GSharedObject<GOBookmark> RemoveEndChild(const char* key, const char* sibling, bool fromFirst);
    static void Detach(const GADict& item);

    // After an append at the end: the total of the parent's children when this item became
    // the last one, and which parent that was. An append after this item starts from it when
    // the parent's /Count still says so, instead of counting every sibling again.
    void RememberParentTotal(const GADict& parent, int64_t total);

    GOBookmark* mBookmark;
    const void* mTotalParent = nullptr;
    int64_t mParentTotal = -1;
};
