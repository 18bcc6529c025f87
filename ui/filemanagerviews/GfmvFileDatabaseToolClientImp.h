#pragma once

class FileTypeEntry;
class GPathName;
class GString;
class GfmFileProperties;
class GfmFileBase;
class GfmFileManagerSet;
class QString;
template <typename T>
class GSharedObject;

// What the views need of the editor of one document kind: its module registers one per kind, and
// the views reach that kind's editor, texts, questions, default folder and icons only through
// it. The order of the operations is fixed: editor modules built apart from the views implement
// it.
class GfmvFileDatabaseToolClientImp {
public:
    virtual ~GfmvFileDatabaseToolClientImp() = default;
    // Opens the file in the kind's editor; open is true when the file was just made or imported.
    virtual void OpenForEdit(GfmFileManagerSet* set, const GPathName& path, bool open) = 0;
    // A ready-to-show title and yes/no question for removing the entry.
    virtual void GetRemoveTexts(const GSharedObject<GfmFileBase>& entry, GString& title,
                                GString& text) = 0;
    virtual void GetNotOfKindText(const GSharedObject<GfmFileBase>& entry, const GPathName& path,
                                  GString& text) = 0;
    // False when the user declines to go on with a file without password protection.
    virtual bool ConfirmUnprotected(const GSharedObject<GfmFileBase>& entry) = 0;
    virtual void GetReadOnlySaveQuestion(const GSharedObject<GfmFileBase>& entry,
                                         GString& text) = 0;
    virtual void GetDefaultFolder(const FileTypeEntry* kind, GPathName& folder) = 0;
    virtual void GetIconNames(const FileTypeEntry* kind, QString& readOnlyCategory,
                              QString& readOnlyFile, QString& category, QString& file) = 0;
    // The database is importing the object; every kind of this program ignores it.
    virtual void EntryChanged(GfmFileProperties* object) = 0;
};
