/*
 * Gets action lists in and out of files for the profile editor: it lets the user choose files,
 * fills temporary ones by copying, creating or exporting, checks a file against restrictions, and
 * replaces an embedded list from a file. The functions that fill a temporary file share one
 * contract: true hands the caller a path to a filled file, false leaves the path empty. Exceptions
 * are caught in the functions that handle files and turned into a return value, a message or both.
 * Two further functions find an open editor by its file and close the editors of embedded lists.
 */
#include "ui/profileeditor/GpevEmbeddedActionListFiles.h"

#include "actiontool/GmtActionListEditorTool.h"
#include "actiontool/GmtActionListEditorToolMgr.h"
#include "core/containers/GTable.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/memory/GAutoPtr.h"
#include "core/memory/GSmartPtr.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileManagerSet.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "profiles/GpetActionListDatabaseFilter.h"
#include "profiles/items/GpetEmbeddedActionListEditorToolMgr.h"
#include "profiles/items/GpetEmbeddedActionListsTool.h"
#include "ui/actionlisteditor/GmtActionListEditorViewMgr.h"
#include "ui/actionlisteditor/GmvActionListUse.h"
#include "ui/filemanagerviews/GfmvSelectFileWindow.h"
#include "ui/profileeditor/GpevRestrictionEmbeddedActionListVerifier.h"
#include "ui/profileeditor/GpevTemporaryActionLists.h"

namespace {

constexpr int32_t kGpevEmbeddedActionListFilesActionListFileType = 5;
constexpr int32_t kGpevEmbeddedActionListFilesUntitledText = 206019;
constexpr int32_t kChooseTitle = 206020;
constexpr int32_t kUseErrorTitle = 204506;
constexpr int32_t kGpevEmbeddedActionListFilesNotValidText = 11024205;

// A made file that could not be filled is of no use to anyone.
void Discard(GPathName& temporary) {
    // An empty path means that creating the file failed before there was a name, so there is
    // nothing to delete. Clearing afterwards keeps callers from using a path whose file is gone.
    if (!temporary.IsEmpty())
        GpevDeleteTemporaryActionList(temporary);
    temporary.Clear();
}

GString UseErrorText(int32_t code) {
    GString text;
    GetActionListUseErrorText(code, text);
    return text;
}

// Serves both single and multiple choice. Old entries go first, so they are lost even when the
// user declines or no file manager set exists for the type.
bool Choose(GTable<GPathName>& paths, bool multiple) {
    paths.RemoveAll();
    GfmFileManagerSet* set = GfmFileManagerSet::Find(FindFileType(kGpevEmbeddedActionListFilesActionListFileType));
    if (!set)
        return false;
    try {
        const GSmartPtr<GfmtFilter> filter(
            new GpetActionListDatabaseFilter(set->GetDatabase(), set->GetMounting()));
        const GString& title = GetLocalizedString(kChooseTitle);
        if (multiple)
            return GfmvSelectFileWindow::ChooseFiles(set, paths, title, GString(), GString(), true,
                                                     &filter);
        GPathName path;
        // In single choice an empty path counts as declined, so a true result comes with exactly
        // one entry.
        if (!GfmvSelectFileWindow::ChooseFile(set, path, title, GString(), GString(), true,
                                              &filter) ||
            path.IsEmpty())
            return false;
        paths.Append(path);
        return true;
    } catch (const GException& error) {
        // The chooser may have added paths before it threw; a false result must not leave them
        // behind.
        paths.RemoveAll();
        GetUserMessageHandler()->ShowError(GetLocalizedString(kChooseTitle),
                                           error.GetMessageText());
        return false;
    }
}

} // namespace

bool CopyToTemporaryActionListFile(const GPathName& source, GPathName& temporary) {
    temporary.Clear();
    try {
        // The path is filled before the copy starts, so the handler can delete a file that was
        // only partly written.
        GpevCreateTemporaryActionList(temporary);
        source.CopyFile(temporary, true, true);
        return true;
    } catch (const GException&) {
        Discard(temporary);
        // The reason for the failure is dropped, so telling the user is left to the caller.
        return false;
    }
}

// Name and target path must both be set before Commit, which writes the list. No list, a refused
// commit and an exception all end the same way: file removed, path empty, false.
bool CreateUntitledActionListFile(GPathName& temporary) {
    temporary.Clear();
    try {
        GpevCreateTemporaryActionList(temporary);
        GmAcquiredActionList list;
        if (!list.GetActionList()) {
            Discard(temporary);
            return false;
        }
        list.GetActionList()->SetName(GetLocalizedString(kGpevEmbeddedActionListFilesUntitledText));
        list.SetSourcePath(temporary);
        if (!list.Commit()) {
            Discard(temporary);
            return false;
        }
        return true;
    } catch (const GException&) {
        Discard(temporary);
        return false;
    }
}

bool ExportEmbeddedActionListToTemporaryFile(GpetEmbeddedActionListsTool& lists, int32_t index,
                                             GPathName& temporary) {
    temporary.Clear();
    try {
        GpevCreateTemporaryActionList(temporary);
        // No result is looked at here: a failed export shows itself only by an exception. The
        // index is passed on unchecked.
        lists.Export(index, temporary);
        return true;
    } catch (const GException&) {
        Discard(temporary);
        return false;
    }
}

// Goes through the tools twice, so an equal path wins over an earlier tool that merely names the
// same file in another spelling. The pointer still belongs to the manager, and an empty path finds
// nothing.
GmtActionListEditorTool* FindActionListEditorTool(const GPathName& path) {
    GmtActionListEditorToolMgr* manager = GmtActionListEditorToolMgr::Instance();
    if (!manager || path.IsEmpty())
        return nullptr;
    const GTable<GmtActionListEditorTool*>& tools = manager->GetTools();
    for (int32_t i = 0; i < tools.GetCount(); ++i) {
        if (tools[i]->GetPathName() == path)
            return tools[i];
    }
    // The view manager keys its windows by the file, not by its spelling.
    for (int32_t i = 0; i < tools.GetCount(); ++i) {
        const GPathName own = tools[i]->GetPathName();
        // Tools without a path are passed over before the files are compared.
        if (!own.IsEmpty() && own.IsSameFile(path))
            return tools[i];
    }
    return nullptr;
}

// A file without a usable list returns true together with the not-valid text, so true alone does
// not say that the list passed.
bool CheckRestrictingActionListFile(GpetRestrictionsTool& restrictions, const GPathName& path,
                                    GString& message) {
    try {
        GmAcquiredActionList acquired(path);
        GmActionList* list = acquired.GetActionList();
        if (acquired.IsValid() && list && list->IsValid()) {
            // The verifier's own result and message are passed on unchanged. An exception while
            // verifying ends in the not-valid text too, because the try block spans this step.
            GAutoPtr<GmtActionListVerifier> verifier = NewRestrictionVerifier(restrictions);
            return verifier->Verify(*list, message);
        }
    } catch (const GException&) {
        // Reported below like any other file that holds no list.
    }
    message = GetLocalizedString(kGpevEmbeddedActionListFilesNotValidText);
    message.ReplaceArgs(path.GetString());
    return true;
}

// A declined choice clears the path, so a caller that wants to keep its former value must pass in
// another variable.
bool ChooseRestrictingActionListFile(GPathName& path) {
    GTable<GPathName> paths;
    if (!Choose(paths, false) || paths.GetCount() == 0) {
        path.Clear();
        return false;
    }
    path = paths[0];
    return true;
}

bool ChooseRestrictingActionListFiles(GTable<GPathName>& paths) {
    return Choose(paths, true);
}

// Code 0 shows nothing, so a result can be passed in without testing it first.
void ShowActionListUseError(int32_t code) {
    if (code != 0)
        GetUserMessageHandler()->ShowError(GetLocalizedString(kUseErrorTitle), UseErrorText(code));
}

// Failure comes either as a code other than 0 or as an exception, and each is shown to the user
// here. A caller that gets false need not report it again.
bool ReplaceEmbeddedActionListFromFile(GpetEmbeddedActionListsTool& lists, int32_t index,
                                       const GPathName& path) {
    try {
        const int32_t code = lists.Replace(index, path);
        if (code == 0)
            return true;
        ShowActionListUseError(code);
    } catch (const GException& error) {
        GetUserMessageHandler()->ShowError(GetLocalizedString(kUseErrorTitle),
                                           error.GetMessageText());
    }
    return false;
}

// Slots without an open editor are skipped. The tool only supplies the path; closing goes through
// the view manager, which looks its windows up by file.
void CloseEmbeddedActionListEditors(GpetEmbeddedActionListEditorToolMgr& manager) {
    GmtActionListEditorViewMgr* views = GmtActionListEditorViewMgr::Instance();
    if (!views)
        return;
    for (int32_t i = 0; i < manager.GetSlotCount(); ++i) {
        if (GmtActionListEditorTool* editor = manager.GetEditor(i))
            views->CloseEditor(editor->GetPathName());
    }
}
