#pragma once

// A file database of its own, outside any file-manager set, with every tool the views use wired
// into one GfmvSetTools. Tests, benchmarks and fuzz targets that build models and views over a
// bare database start from this.

#include "core/files/GPathName.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmtFavorites.h"
#include "filemanager/GfmtFilter.h"
#include "filemanager/GfmtImageManager.h"
#include "filemanager/GfmtMounting.h"
#include "filemanager/GfmtOrdering.h"
#include "filemanager/GfmtRecents.h"
#include "filemanager/GfmtSelection.h"
#include "ui/filemanagerviews/GfmvSetTools.h"

namespace viewstest {

struct LooseDatabaseTools {
    LooseDatabaseTools() {
        mTools.mDatabase = &mDatabase;
        mTools.mMounting = &mMounting;
        mTools.mFavorites = &mFavorites;
        mTools.mSelection = &mSelection;
        mTools.mOrdering = &mOrdering;
        mTools.mFilter = &mFilter;
        mTools.mRecents = &mRecents;
        mTools.mImageManager = &mImages;
    }
    LooseDatabaseTools(const LooseDatabaseTools&) = delete;
    LooseDatabaseTools& operator=(const LooseDatabaseTools&) = delete;

    // The database's one root, of that kind, read in.
    void OpenRoot(const GPathName& root, const FileTypeEntry* kind) {
        mDatabase.AddRoot(root, kind, GPathName(), false);
        mDatabase.EnsureLoaded();
        mTools.mKind = kind;
    }

    GfmFileDatabase mDatabase;
    GfmtMounting mMounting{&mDatabase};
    GfmtFavorites mFavorites{&mDatabase, &mMounting};
    GfmtSelection mSelection{&mDatabase, &mMounting};
    GfmtOrdering mOrdering{&mDatabase, &mSelection, &mMounting};
    GfmtFilter mFilter{&mDatabase, &mMounting};
    GfmtRecents mRecents{&mDatabase, &mMounting, &mOrdering};
    GfmtImageManager mImages;
    GfmvSetTools mTools;
};

} // namespace viewstest
