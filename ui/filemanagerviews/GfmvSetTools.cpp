/*
 * Gathers a set's kind, database and tools into one struct of raw pointers. The set must not be
 * null, and the struct keeps none of them alive.
 */
#include "ui/filemanagerviews/GfmvSetTools.h"

#include "filemanager/GfmFileManagerSet.h"

GfmvSetTools GfmvToolsOfSet(GfmFileManagerSet* set) {
    GfmvSetTools tools;
    tools.mSet = set;
    tools.mKind = set->GetFileKind();
    tools.mDatabase = set->GetDatabase();
    tools.mFavorites = set->GetFavorites();
    tools.mFilter = set->GetFilter();
    tools.mImageManager = set->GetImageManager();
    tools.mMounting = set->GetMounting();
    tools.mOrdering = set->GetOrdering();
    tools.mRecents = set->GetRecents();
    tools.mSelection = set->GetSelection();
    return tools;
}
