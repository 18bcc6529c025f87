#include "filemanager/GfmFileManagerSet.h"

#include "core/containers/GDict.h"
#include "core/containers/GTreeNode.h"
#include "core/containers/GTreePath.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/settings/GPreferences.h"
#include "core/streams/GException.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileDatabase.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "filemanager/GfmtBuiltInDatabases.h"
#include "filemanager/GfmtFavorites.h"
#include "filemanager/GfmtFilter.h"
#include "filemanager/GfmtImageManager.h"
#include "filemanager/GfmtMounting.h"
#include "filemanager/GfmtOrdering.h"
#include "filemanager/GfmtRecents.h"
#include "filemanager/GfmtSelection.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The program's own application-data folder.
constexpr int32_t kApplicationDataFolder = 36;
// Any character that cannot stand in a file name on any system the preferences may travel to.
constexpr int32_t kWindowsFileNameSet = 4;

GDict<const FileTypeEntry*, GfmFileManagerSet*>& SetsByKind() {
    static GDict<const FileTypeEntry*, GfmFileManagerSet*> sets(5);
    return sets;
}

GDict<GBuffer, uint8_t>& NamesInUse() {
    static GDict<GBuffer, uint8_t> names(5);
    return names;
}

GBuffer Group(const GBuffer& name, const char* suffix) {
    return name + GBuffer(suffix);
}

} // namespace

GfmFileManagerSet::GfmFileManagerSet(const FileTypeEntry* fileKind, int32_t moduleId,
                                     const GBuffer& name)
    : mDatabase(new GfmFileDatabase()), mFileKind(fileKind), mModuleId(0) {
    GPathName baseFolder;
    if (!name.IsEmpty()) {
        baseFolder = GPathName(kApplicationDataFolder);
        if (!baseFolder.IsEmpty())
            baseFolder.AppendText(GString("Caches"));
    }
    CreateTools(moduleId, name, baseFolder);
}

GfmFileManagerSet::GfmFileManagerSet(const GfmFileManagerSet& other)
    : mDatabase(other.mDatabase), mAdditional(other.mAdditional), mBuiltIn(other.mBuiltIn),
      mFavorites(other.mFavorites), mFilter(other.mFilter), mImageManager(other.mImageManager),
      mMounting(other.mMounting), mOrdering(other.mOrdering), mRecents(other.mRecents),
      mSelection(other.mSelection), mFileKind(other.mFileKind), mModuleId(0) {}

GfmFileManagerSet::~GfmFileManagerSet() {
    // Find must never hand out a set that is gone.
    if (Find(mFileKind) == this)
        SetsByKind().Remove(mFileKind);
    if (!mName.IsEmpty()) {
        NamesInUse().Remove(mName);
        if (GetPreferenceModule(mModuleId))
            SaveTools();
    }
    // Tools that borrow others go before what they borrow; the database goes last.
    mRecents.Reset();
    mOrdering.Reset();
    mFilter.Reset();
    mBuiltIn.Reset();
    mAdditional.Reset();
    mSelection.Reset();
    mFavorites.Reset();
    mMounting.Reset();
    mImageManager.Reset();
    mDatabase.Reset();
}

void GfmFileManagerSet::CreateTools(int32_t moduleId, const GBuffer& name,
                                    const GPathName& baseFolder) {
    const bool persistent = !name.IsEmpty() && GetPreferenceModule(moduleId) != nullptr &&
                            NamesInUse().Find(name) == nullptr;
    GPathName toolsFolder;
    if (persistent && !baseFolder.IsEmpty()) {
        GString safeName = GString::FromStdString(std::string(name.Data(), size_t(name.Length())),
                                                  GUtf8EncodingGet());
        // A set name must not lead the cache folder out of "FileManager".
        SanitizeFileName(safeName, kWindowsFileNameSet, u'_');
        if (!safeName.IsEmpty()) {
            toolsFolder = baseFolder;
            toolsFolder.AppendText(GString("FileManager"));
            toolsFolder.AppendText(safeName);
        }
    }
    GfmFileDatabase* database = mDatabase.Get();
    mImageManager = GSmartPtr<GfmtImageManager>(new GfmtImageManager());
    mMounting = GSmartPtr<GfmtMounting>(new GfmtMounting(database));
    mFavorites = GSmartPtr<GfmtFavorites>(new GfmtFavorites(database, mMounting.Get()));
    mSelection = GSmartPtr<GfmtSelection>(new GfmtSelection(database, mMounting.Get()));
    mOrdering =
        GSmartPtr<GfmtOrdering>(new GfmtOrdering(database, mSelection.Get(), mMounting.Get()));
    mBuiltIn =
        GSmartPtr<GfmtBuiltInDatabases>(new GfmtBuiltInDatabases(database, mFileKind, toolsFolder));
    mAdditional = GSmartPtr<GfmtAdditionalDatabases>(
        new GfmtAdditionalDatabases(database, mFileKind, toolsFolder));
    mFilter = GSmartPtr<GfmtFilter>(new GfmtFilter(database, mMounting.Get()));
    mRecents = GSmartPtr<GfmtRecents>(new GfmtRecents(database, mMounting.Get(), mOrdering.Get()));
    if (!persistent)
        return;
    NamesInUse().Set(name, 1);
    mModuleId = moduleId;
    mName = name;
    LoadTools();
}

void GfmFileManagerSet::LoadTools() {
    // LoadFromPreferences keeps a tool's defaults when its state cannot be read.
    mImageManager->LoadFromPreferences(Group(mName, "_ImageMgr"));
    mMounting->LoadFromPreferences(Group(mName, "_Mounting"));
    mFavorites->LoadFromPreferences(Group(mName, "_Favorites"));
    mOrdering->LoadFromPreferences(Group(mName, "_Ordering"));
    mSelection->LoadFromPreferences(Group(mName, "_Selection"));
    mBuiltIn->LoadFromPreferences(Group(mName, "_BuiltIn"));
    mRecents->LoadFromPreferences(Group(mName, "_Recents"));
    mAdditional->LoadFromPreferences(Group(mName, "_Additional"));
    mFilter->LoadFromPreferences(Group(mName, "_Filter"));
}

void GfmFileManagerSet::SaveTools() {
    if (mName.IsEmpty() || !GetPreferenceModule(mModuleId))
        return;
    mImageManager->SaveIfModified(mModuleId, Group(mName, "_ImageMgr"));
    mMounting->SaveIfModified(mModuleId, Group(mName, "_Mounting"));
    mFavorites->SaveIfModified(mModuleId, Group(mName, "_Favorites"));
    mOrdering->SaveIfModified(mModuleId, Group(mName, "_Ordering"));
    mSelection->SaveIfModified(mModuleId, Group(mName, "_Selection"));
    mAdditional->SaveIfModified(mModuleId, Group(mName, "_Additional"));
    mBuiltIn->SaveIfModified(mModuleId, Group(mName, "_BuiltIn"));
    mRecents->SaveIfModified(mModuleId, Group(mName, "_Recents"));
    mFilter->SaveIfModified(mModuleId, Group(mName, "_Filter"));
}

void GfmFileManagerSet::Register(const FileTypeEntry* fileKind, GfmFileManagerSet* set) {
    SetsByKind().Set(fileKind, set);
}

GfmFileManagerSet* GfmFileManagerSet::Find(const FileTypeEntry* fileKind) {
    GfmFileManagerSet* const* set = SetsByKind().Find(fileKind);
    return set ? *set : nullptr;
}

bool GfmFileManagerSet::GetPreferenceKey(int32_t& moduleId, GBuffer& name) const {
    moduleId = mModuleId;
    name = mName;
    return !mName.IsEmpty();
}

void GfmFileManagerSet::SetFilter(const GSmartPtr<GfmtFilter>& filter) {
    mFilter = filter;
}

void GfmFileManagerSet::SetOrdering(const GSmartPtr<GfmtOrdering>& ordering) {
    mOrdering = ordering;
}

void GfmFileManagerSet::SetSelection(const GSmartPtr<GfmtSelection>& selection) {
    mSelection = selection;
}

void GfmFileManagerSet::FindPathAfterRemoval(GPathName& out) const {
    out.Clear();
    GTable<GTreePath> selected;
    mSelection->GetSelectedIndexPaths(selected);
    if (selected.GetCount() == 0)
        return;
    std::vector<GTreePath> sorted;
    for (int32_t i = 0; i < selected.GetCount(); ++i)
        sorted.push_back(selected[i]);
    std::sort(sorted.begin(), sorted.end(),
              [](const GTreePath& a, const GTreePath& b) { return CompareIndexPaths(a, b) < 0; });
    GTreePath parentPath = sorted.back();
    if (parentPath.GetCount() == 0)
        return;
    const int32_t row = parentPath[parentPath.GetCount() - 1];
    parentPath.RemoveLast();
    GTreeNode* parent = FindNodeAt(mDatabase->GetRootNode(), parentPath);
    if (!parent)
        return;
    const GTable<GTreeNode*>& siblings = parent->GetChildren();
    const auto pathOf = [](const GTreeNode* node) {
        const GfmFileBase* entry = EntryOfNode(node);
        return entry ? entry->GetPathName() : GPathName();
    };
    if (row + 1 < siblings.GetCount()) {
        out = pathOf(siblings[row + 1]);
        return;
    }
    for (int32_t i = std::min(row, siblings.GetCount()) - 1; i >= 0; --i) {
        const GPathName path = pathOf(siblings[i]);
        if (!path.IsEmpty() && !mSelection->IsSelected(path)) {
            out = path;
            return;
        }
    }
    out = pathOf(parent);
}
