#pragma once

#include "ui/filemanagerviews/GfmvDocumentToolClientBase.h"

#include <cstdint>

class QString;

// The file manager's client for preflight profiles: opens a profile in its editor window and
// words the questions about removing, exporting and saving profiles, and names the default
// folder and the icons of the kind. The action-list client answers for profiles with the same
// helpers.
class GpevDBClient : public GfmvDocumentToolClientBase {
public:
    // The special folder of the "Local" profiles.
    static constexpr int32_t kDefaultFolder = 18;
    // The profile words, folder and protection test.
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

    // The profile wording of the base's texts and icons.
    static void MakeRemoveTexts(const GString& name, const GPathName& path, GString& title,
                                GString& text);
    static void MakeNotOfKindText(const GPathName& path, GString& text);
    // True when the profile at the path is protected, or the user (or the remembered answer)
    // agrees to hand it out unprotected.
    static bool ConfirmExport(const GPathName& path);
    static void MakeReadOnlySaveQuestion(GString& text);
    static void MakeIconNames(QString& readOnlyCategory, QString& readOnlyFile, QString& category,
                              QString& file);
};
