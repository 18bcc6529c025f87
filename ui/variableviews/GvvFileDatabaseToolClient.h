#pragma once

#include "ui/filemanagerviews/GfmvFileDatabaseToolClientImp.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <utility>
#include <vector>

class QWidget;

// The file manager's client for variable sets: opens a set in its editor window (one window per
// file), words the questions about removing and exporting sets, and names the default folder and
// icons of the kind.
class GvvFileDatabaseToolClient : public QObject, public GfmvFileDatabaseToolClientImp {
    Q_OBJECT
public:
    GvvFileDatabaseToolClient();
    ~GvvFileDatabaseToolClient() override;

    // Files a new client under the variable-set file type (42).
    static void Register();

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
    void EntryChanged(GfmFileProperties* object) override;

    // The open editor window of the path, null when none.
    QWidget* FindWindow(const GPathName& path) const;
    int GetWindowCount() const { return int(mWindows.size()); }

    // The texts of the remove question for an entry of that name and path.
    static void MakeRemoveTexts(const GString& name, const GPathName& path, GString& title,
                                GString& text);
    static void MakeNotOfKindText(const GPathName& path, GString& text);

private:
    void EditorFinished();

    std::vector<std::pair<QString, QPointer<QWidget>>> mWindows;
};
