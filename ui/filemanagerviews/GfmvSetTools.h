#pragma once

class FileTypeEntry;
class GfmFileDatabase;
class GfmFileManagerSet;
class GfmtFavorites;
class GfmtFilter;
class GfmtImageManager;
class GfmtMounting;
class GfmtOrdering;
class GfmtRecents;
class GfmtSelection;

// The database of one document kind and the tools the views use on it, all borrowed: they
// outlive every model and command executor made over them. The set they belong to is handed to
// the kind's tool client when a document opens; it may be null where no set holds them.
struct GfmvSetTools {
    GfmFileManagerSet* mSet = nullptr;
    const FileTypeEntry* mKind = nullptr;
    GfmFileDatabase* mDatabase = nullptr;
    GfmtFavorites* mFavorites = nullptr;
    GfmtFilter* mFilter = nullptr;
    GfmtImageManager* mImageManager = nullptr;
    GfmtMounting* mMounting = nullptr;
    GfmtOrdering* mOrdering = nullptr;
    GfmtRecents* mRecents = nullptr;
    GfmtSelection* mSelection = nullptr;
};

// The set's own database and tools, borrowed from it.
GfmvSetTools GfmvToolsOfSet(GfmFileManagerSet* set);
