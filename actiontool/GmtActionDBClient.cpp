/*
 * Serves the file manager's requests to open, create and copy action lists, and turns down other
 * file kinds first. Opening recomputes the list's capabilities from its actions. A new list is
 * made by writing a small visitor tree into a working copy, which reaches the caller only once it
 * is complete.
 */
#include "actiontool/GmtActionDBClient.h"

#include "actiontool/GmtActionListTree.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "profiles/GmActionListFile.h"
#include "profiles/GmDBClientSupport.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <cstdint>

namespace {

constexpr int32_t kActionListFileType = 5;
constexpr int32_t kSelectAllID = 1215;

// The list gets the capabilities of the actions it holds now, whatever was recorded before.
bool OpenActionList(const GPathName& path, GAutoPtr<GfmFile>& out) {
    auto* file = new GmActionListFile(path, false);
    GAutoPtr<GfmFile> made(file);
    // Handed out before the checks, so the caller holds the file even when it turns out damaged or
    // invalid.
    out = made;
    ThrowIfDamaged(file->IsDamaged(), file->GetFailure());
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
}

} // namespace

bool GmtActionDBClient::OpenFile(const GPathName& path, const FileTypeEntry* type,
                                 GAutoPtr<GfmFile>& out) {
    // The kind is tested first: for another kind the path is not opened and out stays untouched.
    return IsFileTypeOfKind(type, kActionListFileType) &&
           OpenPDFDocument(path, out, OpenActionList);
}

void GmtActionDBClient::AcquireNew(GAutoPtr<GfmAcquiredFile>& out, const FileTypeEntry* type) {
    // Emptied first, so that each early return below leaves the caller without a file.
    out.Reset();
    if (!IsFileTypeOfKind(type, kActionListFileType))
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
        // The tree has to be deleted on both paths: here before the exception travels on, and
        // below after a normal write.
        GmtVisitorNode::DeleteTree(root);
        throw;
    }
    GmtVisitorNode::DeleteTree(root);
    HandOverWorkingCopy(copy, out);
}

void GmtActionDBClient::AcquireFile(GAutoPtr<GfmAcquiredFile>& out, const GPathName& path,
                                    const FileTypeEntry* type) {
    out.Reset();
    if (IsFileTypeOfKind(type, kActionListFileType))
        AcquireWorkingCopy<GmAcquiredActionList>(out, path);
}
