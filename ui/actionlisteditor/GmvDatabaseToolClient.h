#pragma once

#include "ui/filemanagerviews/GfmvDocumentToolClientBase.h"

#include <cstdint>

class QString;

// The file manager's client for action lists: opens a list in its editor window and words the
// questions about removing, exporting and saving lists. The views also reach it for profile
// entries, which get the profile wording.
class GmvDatabaseToolClient : public GfmvDocumentToolClientBase {
public:
    // The special folder of the "Local" action lists.
    static constexpr int32_t kDefaultFolder = 20;
    // The action-list words, folder and protection test.
    static const DocumentKind kKind;

    void OpenForEdit(GfmFileManagerSet* set, const GPathName& path, bool open) override;
    void GetRemoveTexts(const GSharedObject<GfmFileBase>& entry, GString& title,
                        GString& text) override;
    void GetNotOfKindText(const GSharedObject<GfmFileBase>& entry, const GPathName& path,
                          GString& text) override;
    bool ConfirmUnprotected(const GSharedObject<GfmFileBase>& entry) override;
    void GetReadOnlySaveQuestion(const GSharedObject<GfmFileBase>& entry, GString& text) override;
    void GetDefaultFolder(const FileTypeEntry* kind, GPathName& folder) override;
    void GetIconNames(const FileTypeEntry* kind, QString& readOnlyCategory, QString& readOnlyFile,
                      QString& category, QString& file) override;

    static void MakeRemoveTexts(const GString& name, const GPathName& path, GString& title,
                                GString& text);
    // True when the list at the path is protected, or the user (or the remembered answer) agrees
    // to hand it out unprotected.
    static bool ConfirmExport(const GPathName& path);
};
