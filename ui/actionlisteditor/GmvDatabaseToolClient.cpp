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
#include "ui/GQUIPrefAlertDialogBase.h"
#include "ui/GQUIStringConversion.h"
#include "ui/actionlisteditor/GmvActionListEditorViewMgr.h"
#include "ui/profileeditor/GpevDBClient.h"

#include <QString>

namespace {

constexpr int32_t kProfileKind = 2;
constexpr int32_t kActionListKind = 5;
// Files on a network share bypass the desktop trash: removing them is final.
constexpr int32_t kNetworkDrive = 2;

GString GmvDatabaseToolClientText(const char* utf8) {
    return GStringFromQString(QString::fromUtf8(utf8), false);
}

bool IsProfileKind(const FileTypeEntry* kind) {
    return kind && kind == FindFileType(kProfileKind);
}

bool IsActionListKind(const FileTypeEntry* kind) {
    return kind && kind == FindFileType(kActionListKind);
}

} // namespace

void GmvDatabaseToolClient::OpenForEdit(GfmFileManagerSet* set, const GPathName& path, bool open) {
    GmvActionListEditorViewMgr* manager = GmvActionListEditorViewMgr::Get();
    if (manager)
        manager->OpenEditorOnFile(set, path, open ? 1 : 0);
}

void GmvDatabaseToolClient::MakeRemoveTexts(const GString& name, const GPathName& path,
                                            GString& title, GString& text) {
    title = GmvDatabaseToolClientText("Remove Action List");
    if (path.GetDriveType(false) == kNetworkDrive)
        text = GmvDatabaseToolClientText("Are you sure you want to remove the Action List '%1'? It will be removed "
                    "immediately.  If a favorite is associated with it, the favorite is also "
                    "deleted.");
    else
        text = GmvDatabaseToolClientText("Are you sure you want to remove the Action List '%1'? It will be moved to "
                    "the Recycle Bin or Trash while it might still be used by other Ostrivo "
                    "tools or applications. If a favorite is associated with it, the favorite "
                    "is deleted immediately.");
    text.ReplaceArgs(name.IsEmpty() ? GmvDatabaseToolClientText("Untitled") : name);
}

void GmvDatabaseToolClient::GetRemoveTexts(const GSharedObject<GfmFileBase>& entry, GString& title,
                                           GString& text) {
    GString name;
    entry->GetName(name);
    if (IsActionListKind(entry->GetFileType()))
        MakeRemoveTexts(name, entry->GetPathName(), title, text);
    else
        GpevDBClient::MakeRemoveTexts(name, entry->GetPathName(), title, text);
}

void GmvDatabaseToolClient::GetNotOfKindText(const GSharedObject<GfmFileBase>& entry,
                                             const GPathName& path, GString& text) {
    if (IsProfileKind(entry->GetFileType())) {
        GpevDBClient::MakeNotOfKindText(path, text);
        return;
    }
    text = GmvDatabaseToolClientText("The selected file, %1, is not an Action List.");
    text.ReplaceArgs(path.GetString());
}

bool GmvDatabaseToolClient::ConfirmExport(const GPathName& path) {
    bool locked = false;
    try {
        GmAcquiredActionList acquired(path);
        const GmActionList* list = acquired.IsValid() ? acquired.GetActionList() : nullptr;
        locked = list && list->GetLockMode() != 0;
    } catch (const GException&) {
    }
    if (locked)
        return true;
    GmtDialogStates& states = GmtDialogStates::Instance();
    return ConfirmUnprotectedExport(
        GmvDatabaseToolClientText("Export"),
        GmvDatabaseToolClientText("This Action List is not protected with a password.\nAny user of the Action List "
             "will be able to edit it.\nDo you want to continue anyway ?"),
        GmvDatabaseToolClientText("Don't show this message again"),
        [&states] { return states.GetExportActionListWithoutPassword(); },
        [&states](int32_t state) { states.SetExportActionListWithoutPassword(state); });
}

bool GmvDatabaseToolClient::ConfirmUnprotected(const GSharedObject<GfmFileBase>& entry) {
    const FileTypeEntry* kind = entry->GetFileType();
    if (IsProfileKind(kind))
        return GpevDBClient::ConfirmExport(entry->GetPathName());
    if (IsActionListKind(kind))
        return ConfirmExport(entry->GetPathName());
    return true;
}

void GmvDatabaseToolClient::GetReadOnlySaveQuestion(const GSharedObject<GfmFileBase>& entry,
                                                    GString& text) {
    if (IsProfileKind(entry->GetFileType())) {
        GpevDBClient::MakeReadOnlySaveQuestion(text);
        return;
    }
    text = GmvDatabaseToolClientText("Changes cannot be saved in a read-only location. Do you want to save the "
                "Action List in the \"Local\" category instead?");
}

void GmvDatabaseToolClient::GetDefaultFolder(const FileTypeEntry* kind, GPathName& folder) {
    folder = GPathName(IsActionListKind(kind) ? kDefaultFolder : GpevDBClient::kDefaultFolder);
}

void GmvDatabaseToolClient::GetIconNames(const FileTypeEntry* kind, QString& readOnlyCategory,
                                         QString& readOnlyFile, QString& category, QString& file) {
    if (!IsActionListKind(kind)) {
        GpevDBClient::MakeIconNames(readOnlyCategory, readOnlyFile, category, file);
        return;
    }
    readOnlyCategory = QStringLiteral("LumPdfUI_ReadOnlyActionListCategory");
    readOnlyFile = QStringLiteral("LumPdfUI_ReadOnlyActionList");
    category = QStringLiteral("LumPdfUI_ActionListCategory");
    file = QStringLiteral("LumPdfUI_ActionList");
}

void GmvDatabaseToolClient::EntryChanged(GfmFileProperties*) {}
