#pragma once

#include "ui/filemanagerviews/GfmvFileDatabaseToolClientImp.h"

#include <cstdint>

class GPathName;
class GString;
class QString;

// What the file manager's clients for the editors' document kinds (action lists, preflight
// profiles) share: the questions about removing, exporting and saving a document, the text for a
// file of another kind, the default folder and the icons, each worded for the kind.
class GfmvDocumentToolClientBase : public GfmvFileDatabaseToolClientImp {
public:
    // The words and places of one document kind.
    struct DocumentKind {
        // "Action List", "Preflight Profile".
        const char* name;
        // The name with its article: "an Action List".
        const char* nameWithArticle;
        // The special folder of the kind's "Local" documents.
        int32_t defaultFolder;
        // The kind's icon names: read-only category, read-only file, category, file.
        const char* icons[4];
        // Whether the document at the path is protected with a password; a document that cannot
        // be read is not.
        bool (*isProtected)(const GPathName& path);
        // The remembered answer to the export question, and storing it.
        int32_t (*exportPolicy)();
        void (*setExportPolicy)(int32_t policy);
    };

    // The remove question for an entry of that name on that path; a file on a network share is
    // removed at once and the text says so.
    static void MakeRemoveTexts(const DocumentKind& kind, const GString& name,
                                const GPathName& path, GString& title, GString& text);
    static void MakeNotOfKindText(const DocumentKind& kind, const GPathName& path, GString& text);
    // True when the document at the path is protected, or the user (or the remembered answer)
    // agrees to hand it out unprotected.
    static bool ConfirmExport(const DocumentKind& kind, const GPathName& path);
    static void MakeReadOnlySaveQuestion(const DocumentKind& kind, GString& text);
    static void MakeIconNames(const DocumentKind& kind, QString& readOnlyCategory,
                              QString& readOnlyFile, QString& category, QString& file);

    // Nothing to do when an entry changes.
    void EntryChanged(GfmFileProperties* object) override;
};
