#pragma once

#include "core/memory/GRefCount.h"
#include "core/memory/GSharedObject.h"
#include "model/GOObject.h"
#include "pdf/objects/GADict.h"

#include <cstdint>
#include <memory>

class GOBookmarkImp;
class GORGBValue;

// One outline item dictionary of a document, or the outline root itself. The object factory
// keeps one bookmark per dictionary (GOObjectFactory::GetBookmark); bookmarks are shared
// through their count. Navigation reads the link keys, the edits go to the PDF-backed
// implementation and recount the visible descendants of the ancestors (/Count) after each
// change: an open item counts 1 plus its own count, a closed one 1; a closed ancestor keeps a
// negative count and its change goes no further up.
class GOBookmark : public GOObject, public GRefCount {
public:
    // Made by the object factory; the implementation comes from the native factory.
    explicit GOBookmark(const GADict& dict);
    GOBookmark(const GOBookmark&) = delete;
    GOBookmark& operator=(const GOBookmark&) = delete;
    ~GOBookmark() override;

    // Kinds 1 and 51.
    const GOObjectKindSet& GetKindSet() const override;
    // A bookmark is shared with the factory's cache, which an owning copy would let go of
    // behind its back: use CloneBookmark. Raises GOSimpleException 1111008.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // A new bookmark on a copy of the dictionary made in the strategy's target document,
    // entered with the object factory.
    GSharedObject<GOBookmark> CloneBookmark(GOCloneStrategy& strategy) const;
    // The visitor's VisitObject; a GException there goes to its exception handler.
    void Process(GOVisitor& visitor) override;

    const GADict& GetDict() const { return mDict; }
    GOBookmarkImp* GetImp() const { return mImp.get(); }

    // /Count as an integer, 0 when absent or no number.
    int32_t GetCount() const;
    bool IsOpen() const { return GetCount() > 0; }
    // The item under /First, /Last, /Next, /Prev or /Parent; null when the value is no
    // dictionary or the factory cannot make a bookmark of it.
    GSharedObject<GOBookmark> GetFirst() const;
    GSharedObject<GOBookmark> GetLast() const;
    GSharedObject<GOBookmark> GetNext() const;
    GSharedObject<GOBookmark> GetPrev() const;
    GSharedObject<GOBookmark> GetParent() const;
    // The item under the key, as for the five above.
    GSharedObject<GOBookmark> GetLinked(const char* key) const;

    // Links a detached item (no /Parent, /Prev, /Next) into this one's tree: as the last child,
    // or as the sibling before or after this item. The sibling forms raise GAExWrongObjectType
    // before writing anything when this item has no /Parent.
    void AppendChild(GOBookmark& child);
    void InsertBefore(GOBookmark& item);
    void InsertAfter(GOBookmark& item);
    // Unlink a neighbour or a child and answer it detached (its own children stay with it);
    // null when there is none.
    GSharedObject<GOBookmark> RemoveNext();
    GSharedObject<GOBookmark> RemovePrev();
    GSharedObject<GOBookmark> RemoveFirstChild();
    GSharedObject<GOBookmark> RemoveLastChild();
    // Only the sign of a non-zero /Count changes.
    void SetOpen(bool open);
    // /F, the style flags.
    void SetFlags(int32_t flags);
    // /C, the three components of the colour.
    void SetColor(const GORGBValue& color);

private:
    GADict mDict;
    std::unique_ptr<GOBookmarkImp> mImp;
};
