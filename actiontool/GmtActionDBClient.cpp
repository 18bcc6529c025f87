#include "actiontool/GmtActionDBClient.h"

#include "actiontool/GmtActionListTree.h"
#include "core/files/GFileTypeTable.h"
#include "core/streams/GContentSniffing.h"
#include "core/streams/GException.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cstdint>

namespace {

constexpr int32_t kActionListFileType = 5;
constexpr int32_t kSelectAllID = 1215;

bool IsActionListType(const FileTypeEntry* type) {
    return type != nullptr && type == FindFileType(kActionListFileType);
}

// A valid working copy into out, or out left empty; a copy that cannot even be made counts as
// invalid.
template <typename... Source>
void MakeWorkingCopy(GAutoPtr<GmAcquiredActionList>& out, const Source&... source) {
    try {
        GAutoPtr<GmAcquiredActionList> made(new GmAcquiredActionList(source...));
        out = made;
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        return;
    }
    if (!out->IsValid())
        out.Reset();
}

} // namespace

bool GmtActionDBClient::OpenFile(const GPathName& path, const FileTypeEntry* type,
                                 GAutoPtr<GfmFile>& out) {
    if (!IsActionListType(type))
        return false;
    try {
        if (!IsFileOfType(path, kContentPDF))
            return false;
        auto* file = new GmActionListFile(path, false);
        GAutoPtr<GfmFile> made(file);
        out = made;
        if (!file->IsValid())
            return false;
        GmActionList& list = *file->GetActionList();
        GmActionListCapabilities capabilities;
        ComputeCapabilities(list, capabilities);
        list.SetCapabilities(capabilities.mHasAdd, capabilities.mHasChange, capabilities.mHasCheck,
                             capabilities.mHasCMMChange, capabilities.mHasInform,
                             capabilities.mHasRemove, capabilities.mHasRemoveVeriformInfo,
                             capabilities.mHasSelect, capabilities.mHasSettings,
                             capabilities.mSelectionLevelDelta);
        return true;
    } catch (const GMemoryException&) {
        throw;
    } catch (const GException&) {
        return false;
    }
}

void GmtActionDBClient::AcquireNew(GAutoPtr<GfmAcquiredFile>& out, const FileTypeEntry* type) {
    out.Reset();
    if (!IsActionListType(type))
        return;
    GAutoPtr<GmAcquiredActionList> copy;
    MakeWorkingCopy(copy);
    if (!copy.Get())
        return;
    GmtVisitorNode root;
    GOVisitorBase* selectAll = CreateVisitor(kSelectAllID);
    if (!selectAll)
        return;
    root.AppendChild(selectAll);
    try {
        WriteVisitorTree(root, *copy->GetActionList());
    } catch (...) {
        GmtVisitorNode::DeleteTree(root);
        throw;
    }
    GmtVisitorNode::DeleteTree(root);
    GAutoPtr<GfmAcquiredFile> made(copy.Release());
    out = made;
}

void GmtActionDBClient::AcquireFile(GAutoPtr<GfmAcquiredFile>& out, const GPathName& path,
                                    const FileTypeEntry* type) {
    out.Reset();
    if (!IsActionListType(type))
        return;
    GAutoPtr<GmAcquiredActionList> copy;
    MakeWorkingCopy(copy, path);
    if (!copy.Get())
        return;
    GAutoPtr<GfmAcquiredFile> made(copy.Release());
    out = made;
}
