/*
 * Supplies the preflight-profile side of a document tool whose texts, icon names and export
 * question are built by GfmvDocumentToolClientBase. What is particular to profiles sits in kKind,
 * which the Make functions and ConfirmExport hand to the base class. The Get functions and
 * ConfirmUnprotected adapt calls made with a file entry or file type to these. Opening a profile
 * goes to the editor view manager instead.
 */
#include "ui/profileeditor/GpevDBClient.h"

#include "actiontool/GmtDialogStates.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileBase.h"
#include "profiles/GmAcquiredProfile.h"
#include "profiles/GmProfile.h"
#include "ui/profileeditor/GpevEditorViewMgr.h"

#include <QString>

namespace {

// Any nonzero lock mode counts as protected. A file that yields no profile, or whose loading
// throws a GException, gives false, so a caller asking about an arbitrary path gets an answer
// rather than that exception.
bool IsProtectedProfile(const GPathName& path) {
    try {
        GmAcquiredProfile acquired(path);
        const GmProfile* profile = acquired.GetProfile();
        return profile && profile->GetLockMode() != 0;
    } catch (const GException&) {
        return false;
    }
}

// A plain function, so that kKind can hold a pointer to it. The dialog state is read when the
// policy is asked for, not when the table is built, so a choice stored through
// SetProfileExportPolicy is seen by the next question.
int32_t ProfileExportPolicy() {
    return GmtDialogStates::Instance().GetExportProfileWithoutPassword();
}

void SetProfileExportPolicy(int32_t policy) {
    GmtDialogStates::Instance().SetExportProfileWithoutPassword(policy);
}

} // namespace

// Entries are matched by position, so their order has to follow DocumentKind. The four icon names
// stand in the same order as the parameters of MakeIconNames: category and file for read-only,
// then category and file for the rest.
const GfmvDocumentToolClientBase::DocumentKind GpevDBClient::kKind = {
    "Preflight Profile",
    "a Preflight Profile",
    GpevDBClient::kDefaultFolder,
    {"LumPdfUI_ReadOnlyProfileCategory", "LumPdfUI_ReadOnlyProfile", "LumPdfUI_ProfileCategory",
     "LumPdfUI_Profile"},
    IsProtectedProfile,
    ProfileExportPolicy,
    SetProfileExportPolicy};

void GpevDBClient::OpenForEdit(GfmFileManagerSet* set, const GPathName& path, bool open) {
    GpevEditorViewMgr::Instance().OpenEditor(set, path, open ? 1 : 0);
}

void GpevDBClient::MakeRemoveTexts(const GString& name, const GPathName& path, GString& title,
                                   GString& text) {
    GfmvDocumentToolClientBase::MakeRemoveTexts(kKind, name, path, title, text);
}

void GpevDBClient::MakeNotOfKindText(const GPathName& path, GString& text) {
    GfmvDocumentToolClientBase::MakeNotOfKindText(kKind, path, text);
}

void GpevDBClient::MakeReadOnlySaveQuestion(GString& text) {
    GfmvDocumentToolClientBase::MakeReadOnlySaveQuestion(kKind, text);
}

void GpevDBClient::MakeIconNames(QString& readOnlyCategory, QString& readOnlyFile,
                                 QString& category, QString& file) {
    GfmvDocumentToolClientBase::MakeIconNames(kKind, readOnlyCategory, readOnlyFile, category,
                                              file);
}

// The name and path are read from the entry without a test, so it must not be null.
void GpevDBClient::GetRemoveTexts(const GSharedObject<GfmFileBase>& entry, GString& title,
                                  GString& text) {
    GString name;
    entry->GetName(name);
    MakeRemoveTexts(name, entry->GetPathName(), title, text);
}

// The path handed in is what the text is about; the entry plays no part, so its state does not
// matter here.
void GpevDBClient::GetNotOfKindText(const GSharedObject<GfmFileBase>&, const GPathName& path,
                                    GString& text) {
    MakeNotOfKindText(path, text);
}

bool GpevDBClient::ConfirmExport(const GPathName& path) {
    return GfmvDocumentToolClientBase::ConfirmExport(kKind, path);
}

// Asks the same question as an export, about the entry's own path; the entry must not be null.
bool GpevDBClient::ConfirmUnprotected(const GSharedObject<GfmFileBase>& entry) {
    return ConfirmExport(entry->GetPathName());
}

void GpevDBClient::GetReadOnlySaveQuestion(const GSharedObject<GfmFileBase>&, GString& text) {
    MakeReadOnlySaveQuestion(text);
}

// The file type is ignored: each one gets the same default folder, just as GetIconNames below
// gives each the same icons.
void GpevDBClient::GetDefaultFolder(const FileTypeEntry*, GPathName& folder) {
    folder = GPathName(kDefaultFolder);
}

void GpevDBClient::GetIconNames(const FileTypeEntry*, QString& readOnlyCategory,
                                QString& readOnlyFile, QString& category, QString& file) {
    MakeIconNames(readOnlyCategory, readOnlyFile, category, file);
}
