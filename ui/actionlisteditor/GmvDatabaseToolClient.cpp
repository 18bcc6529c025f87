/*
 * Picks the wording, folder, icons and protection test that the file manager uses for an entry,
 * and passes them to shared helpers of the base class. The choice rests on the entry's file type:
 * profiles borrow the kind record of GpevDBClient, action lists use kKind. Methods without an
 * entry, which get just a name or path, take the action-list record. Opening goes to the editor's
 * view manager instead.
 */
#include "ui/actionlisteditor/GmvDatabaseToolClient.h"

#include "actiontool/GmtDialogStates.h"
#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileBase.h"
#include "profiles/GmAcquiredActionList.h"
#include "profiles/GmActionList.h"
#include "ui/actionlisteditor/GmvActionListEditorViewMgr.h"
#include "ui/profileeditor/GpevDBClient.h"

#include <QString>

namespace {

constexpr int32_t kProfileKind = 2;
constexpr int32_t kActionListKind = 5;

// Kinds are compared by address with the entry in the file type table. The null test comes first,
// so a missing kind never matches, whatever the lookup returns.
bool IsProfileKind(const FileTypeEntry* kind) {
    return kind && kind == FindFileType(kProfileKind);
}

bool IsActionListKind(const FileTypeEntry* kind) {
    return kind && kind == FindFileType(kActionListKind);
}

// The action-list words for action-list entries, the profile words for any other.
const GfmvDocumentToolClientBase::DocumentKind& KindOfEntry(const FileTypeEntry* kind) {
    // A null kind also ends up with the profile words. GetNotOfKindText and
    // GetReadOnlySaveQuestion choose the other way round and fall back to the action-list words.
    return IsActionListKind(kind) ? GmvDatabaseToolClient::kKind : GpevDBClient::kKind;
}

// Any lock mode other than 0 counts as protected, partial locking included. A list that can't be
// acquired, or whose reading throws a GException, counts as unprotected.
bool IsProtectedActionList(const GPathName& path) {
    try {
        GmAcquiredActionList acquired(path);
        const GmActionList* list = acquired.IsValid() ? acquired.GetActionList() : nullptr;
        return list && list->GetLockMode() != 0;
    } catch (const GException&) {
        return false;
    }
}

int32_t ActionListExportPolicy() {
    return GmtDialogStates::Instance().GetExportActionListWithoutPassword();
}

void SetActionListExportPolicy(int32_t policy) {
    GmtDialogStates::Instance().SetExportActionListWithoutPassword(policy);
}

} // namespace

// The members are filled by position, so their order must follow DocumentKind. The last three are
// functions, called when an answer is needed, so the policy is read afresh each time.
const GfmvDocumentToolClientBase::DocumentKind GmvDatabaseToolClient::kKind = {
    "Action List",
    "an Action List",
    GmvDatabaseToolClient::kDefaultFolder,
    {"LumPdfUI_ReadOnlyActionListCategory", "LumPdfUI_ReadOnlyActionList",
     "LumPdfUI_ActionListCategory", "LumPdfUI_ActionList"},
    IsProtectedActionList,
    ActionListExportPolicy,
    SetActionListExportPolicy};

void GmvDatabaseToolClient::OpenForEdit(GfmFileManagerSet* set, const GPathName& path, bool open) {
    GmvActionListEditorViewMgr* manager = GmvActionListEditorViewMgr::Get();
    // Without a view manager the request is dropped silently.
    if (manager)
        manager->OpenEditorOnFile(set, path, open ? 1 : 0);
}

void GmvDatabaseToolClient::MakeRemoveTexts(const GString& name, const GPathName& path,
                                            GString& title, GString& text) {
    // The class name is needed: the overload declared in this class hides the base one, and an
    // unqualified call with five arguments would not compile. ConfirmExport is qualified for the
    // same reason.
    GfmvDocumentToolClientBase::MakeRemoveTexts(kKind, name, path, title, text);
}

void GmvDatabaseToolClient::GetRemoveTexts(const GSharedObject<GfmFileBase>& entry, GString& title,
                                           GString& text) {
    GString name;
    entry->GetName(name);
    GfmvDocumentToolClientBase::MakeRemoveTexts(KindOfEntry(entry->GetFileType()), name,
                                                entry->GetPathName(), title, text);
}

void GmvDatabaseToolClient::GetNotOfKindText(const GSharedObject<GfmFileBase>& entry,
                                             const GPathName& path, GString& text) {
    MakeNotOfKindText(IsProfileKind(entry->GetFileType()) ? GpevDBClient::kKind : kKind, path,
                      text);
}

bool GmvDatabaseToolClient::ConfirmExport(const GPathName& path) {
    return GfmvDocumentToolClientBase::ConfirmExport(kKind, path);
}

bool GmvDatabaseToolClient::ConfirmUnprotected(const GSharedObject<GfmFileBase>& entry) {
    const FileTypeEntry* kind = entry->GetFileType();
    if (IsProfileKind(kind))
        return GpevDBClient::ConfirmExport(entry->GetPathName());
    if (IsActionListKind(kind))
        return ConfirmExport(entry->GetPathName());
    // Entries of any other kind, and those without one, pass without a question.
    return true;
}

void GmvDatabaseToolClient::GetReadOnlySaveQuestion(const GSharedObject<GfmFileBase>& entry,
                                                    GString& text) {
    MakeReadOnlySaveQuestion(IsProfileKind(entry->GetFileType()) ? GpevDBClient::kKind : kKind,
                             text);
}

void GmvDatabaseToolClient::GetDefaultFolder(const FileTypeEntry* kind, GPathName& folder) {
    folder = GPathName(KindOfEntry(kind).defaultFolder);
}

void GmvDatabaseToolClient::GetIconNames(const FileTypeEntry* kind, QString& readOnlyCategory,
                                         QString& readOnlyFile, QString& category, QString& file) {
    MakeIconNames(KindOfEntry(kind), readOnlyCategory, readOnlyFile, category, file);
}
