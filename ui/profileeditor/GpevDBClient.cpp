#include "ui/profileeditor/GpevDBClient.h"

#include "actiontool/GmtDialogStates.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileBase.h"
#include "profiles/GmAcquiredProfile.h"
#include "profiles/GmProfile.h"
#include "ui/GQUIPrefAlertDialogBase.h"
#include "ui/GQUIStringConversion.h"
#include "ui/profileeditor/GpevEditorViewMgr.h"

#include <QString>

namespace {

// Files on a network share bypass the desktop trash: removing them is final.
constexpr int32_t kGpevDBClientNetworkDrive = 2;

GString GpevDBClientText(const char* utf8) {
    return GStringFromQString(QString::fromUtf8(utf8), false);
}

} // namespace

void GpevDBClient::OpenForEdit(GfmFileManagerSet* set, const GPathName& path, bool open) {
    GpevEditorViewMgr::Instance().OpenEditor(set, path, open ? 1 : 0);
}

void GpevDBClient::MakeRemoveTexts(const GString& name, const GPathName& path, GString& title,
                                   GString& text) {
    title = GpevDBClientText("Remove Preflight Profile");
    if (path.GetDriveType(false) == kGpevDBClientNetworkDrive)
        text = GpevDBClientText("Are you sure you want to remove the Preflight Profile '%1'? It will be "
                    "removed immediately.  If a favorite is associated with it, the favorite is "
                    "also deleted.");
    else
        text = GpevDBClientText("Are you sure you want to remove the Preflight Profile '%1'? It will be moved "
                    "to the Recycle Bin or Trash while it might still be used by other Ostrivo "
                    "tools or applications. If a favorite is associated with it, the favorite "
                    "is deleted immediately.");
    text.ReplaceArgs(name.IsEmpty() ? GpevDBClientText("Untitled") : name);
}

void GpevDBClient::GetRemoveTexts(const GSharedObject<GfmFileBase>& entry, GString& title,
                                  GString& text) {
    GString name;
    entry->GetName(name);
    MakeRemoveTexts(name, entry->GetPathName(), title, text);
}

void GpevDBClient::MakeNotOfKindText(const GPathName& path, GString& text) {
    text = GpevDBClientText("The selected file, %1, is not a Preflight Profile.");
    text.ReplaceArgs(path.GetString());
}

void GpevDBClient::GetNotOfKindText(const GSharedObject<GfmFileBase>&, const GPathName& path,
                                    GString& text) {
    MakeNotOfKindText(path, text);
}

bool GpevDBClient::ConfirmExport(const GPathName& path) {
    bool locked = false;
    try {
        GmAcquiredProfile acquired(path);
        const GmProfile* profile = acquired.GetProfile();
        locked = profile && profile->GetLockMode() != 0;
    } catch (const GException&) {
    }
    if (locked)
        return true;
    GmtDialogStates& states = GmtDialogStates::Instance();
    return ConfirmUnprotectedExport(
        GpevDBClientText("Export"),
        GpevDBClientText("This Preflight Profile is not protected with a password.\nAny user of the "
             "Preflight Profile will be able to edit it.\nDo you want to continue anyway ?"),
        GpevDBClientText("Don't show this message again"),
        [&states] { return states.GetExportProfileWithoutPassword(); },
        [&states](int32_t state) { states.SetExportProfileWithoutPassword(state); });
}

bool GpevDBClient::ConfirmUnprotected(const GSharedObject<GfmFileBase>& entry) {
    return ConfirmExport(entry->GetPathName());
}

void GpevDBClient::MakeReadOnlySaveQuestion(GString& text) {
    text = GpevDBClientText("Changes cannot be saved in a read-only location. Do you want to save the "
                "Preflight Profile in the \"Local\" category instead?");
}

void GpevDBClient::GetReadOnlySaveQuestion(const GSharedObject<GfmFileBase>&, GString& text) {
    MakeReadOnlySaveQuestion(text);
}

void GpevDBClient::GetDefaultFolder(const FileTypeEntry*, GPathName& folder) {
    folder = GPathName(kDefaultFolder);
}

void GpevDBClient::MakeIconNames(QString& readOnlyCategory, QString& readOnlyFile,
                                 QString& category, QString& file) {
    readOnlyCategory = QStringLiteral("LumPdfUI_ReadOnlyProfileCategory");
    readOnlyFile = QStringLiteral("LumPdfUI_ReadOnlyProfile");
    category = QStringLiteral("LumPdfUI_ProfileCategory");
    file = QStringLiteral("LumPdfUI_Profile");
}

void GpevDBClient::GetIconNames(const FileTypeEntry*, QString& readOnlyCategory,
                                QString& readOnlyFile, QString& category, QString& file) {
    MakeIconNames(readOnlyCategory, readOnlyFile, category, file);
}

void GpevDBClient::EntryChanged(GfmFileProperties*) {}
