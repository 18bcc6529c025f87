/*
 * Declares the editing interface that GOBookmark owns through a unique_ptr and forwards its edit
 * calls to, one for one.
 */
#pragma once

#include "core/memory/GSharedObject.h"

#include <cstdint>

class GOBookmark;
class GORGBValue;

// The PDF side of an outline item: the edits of its links, counts, flags and colour.
class GOBookmarkImp {
public:
    GOBookmarkImp() = default;
    GOBookmarkImp(const GOBookmarkImp&) = delete;
    GOBookmarkImp& operator=(const GOBookmarkImp&) = delete;
    // Virtual because GOBookmark deletes the implementation through this base.
    virtual ~GOBookmarkImp() = default;

    virtual void AppendChild(GOBookmark& child) = 0;
    virtual void InsertBefore(GOBookmark& item) = 0;
    virtual void InsertAfter(GOBookmark& item) = 0;
    // An empty handle stands for no neighbour or child; GOBookmark passes the result on unchanged.
    virtual GSharedObject<GOBookmark> RemoveNext() = 0;
    virtual GSharedObject<GOBookmark> RemovePrev() = 0;
    virtual GSharedObject<GOBookmark> RemoveFirstChild() = 0;
    virtual GSharedObject<GOBookmark> RemoveLastChild() = 0;
    virtual void SetOpen(bool open) = 0;
    virtual void SetFlags(int32_t flags) = 0;
    virtual void SetColor(const GORGBValue& color) = 0;
};
