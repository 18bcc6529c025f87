#pragma once

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GRefCount.h"
#include "core/text/GDate.h"
#include "core/text/GName.h"
#include "core/text/GString.h"

#include <cstdint>

// What one font or CMap file holds, as far as finding it by name needs: the names it gives
// itself (the first is its primary name), its kind, the file's date when it was examined, and
// for fonts the facts a picker shows without opening the file.
class GFFileInfo : public GRefCount {
public:
    // Type "Unknown", dated now, no collection index.
    GFFileInfo();
    ~GFFileInfo() override;

    const GPathName& GetPath() const { return mPath; }
    void SetPath(const GPathName& path) { mPath = path; }
    const GTable<GString>& GetNames() const { return mNames; }
    GTable<GString>& GetNames() { return mNames; }
    const GName& GetType() const { return mType; }
    void SetType(const GName& type) { mType = type; }
    const GDate& GetModificationDate() const { return mModificationDate; }
    void SetModificationDate(const GDate& date) { mModificationDate = date; }
    bool IsCIDFont() const { return mCIDFont; }
    void SetCIDFont(bool cid) { mCIDFont = cid; }
    int32_t GetGlyphCount() const { return mGlyphCount; }
    void SetGlyphCount(int32_t count) { mGlyphCount = count; }
    // -1 for a file that is one font.
    int32_t GetCollectionIndex() const { return mCollectionIndex; }
    void SetCollectionIndex(int32_t index) { mCollectionIndex = index; }
    // 0 horizontal, 1 vertical.
    int32_t GetWritingMode() const { return mWritingMode; }
    void SetWritingMode(int32_t mode) { mWritingMode = mode; }
    bool HasEmbeddingRights() const { return mHasEmbeddingRights; }
    // The OS/2 fsType bits; meaningful when HasEmbeddingRights.
    int32_t GetEmbeddingRights() const { return mEmbeddingRights; }
    void SetEmbeddingRights(int32_t bits);

    // A font program that a simple (single-byte) font can use directly.
    bool IsSimpleFont() const;

private:
    GPathName mPath;
    GTable<GString> mNames;
    GName mType;
    GDate mModificationDate;
    bool mCIDFont;
    int32_t mGlyphCount;
    int32_t mCollectionIndex;
    int32_t mWritingMode;
    bool mHasEmbeddingRights;
    int32_t mEmbeddingRights;
};
