#pragma once

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"

class GODocument;
class GOPage;

// Page objects kept under a name (the ID) inside a model document: they live as ordinary content
// objects on the document's second page, each wrapped in a "TOLK:Repository" marked-content
// entry whose property list names its ID, so the repository travels with the document's file.
// Used by the action-list file for settings that are page objects rather than numbers or texts.
class GOObjectRepository {
public:
    static constexpr const char* kRepositoryTag = "TOLK:Repository";

    // Keeps the document (not owned) and gives it pages of the rectangle at the front until it
    // has two, so that the second page can hold the objects. A document whose page count cannot
    // be read, or that takes no new page, raises GOSimpleException 1119002 or 1119001.
    GOObjectRepository(GODocument* document, const GRectBase<double>& pageRect, bool save,
                       bool saveToPath);
    GOObjectRepository(const GOObjectRepository&) = delete;
    GOObjectRepository& operator=(const GOObjectRepository&) = delete;
    ~GOObjectRepository();

    GODocument* GetDocument() const { return mDocument; }
    // The file saved to when saving to a path.
    void SetPath(const GPathName& path) { mPath = path; }
    const GPathName& GetPath() const { return mPath; }

    // Every ID once, in the order first met in the content; the list is emptied first.
    void ReadRepository(GTable<GBuffer>& ids);
    bool HasID(const GBuffer& name);
    // Appends to the (empty) text "__", the local date and time as YYYYMMDDHHmmSS, "_" and the
    // smallest n from 1 that gives a text no ID has.
    void MakeUniqueID(GBuffer& id);
    // Turns the name into an ID nobody uses: a name that already ends in "__", fourteen
    // characters, "_" and a number loses that number; any other gains "__" and the date and
    // time; then "_" and the smallest free n from 1 follow.
    void MakeUniqueName(GBuffer& name);
    // Deletes every object of the repository page, writes the page back and saves.
    void Clear();

private:
    // The second page; its content lives as long as the caller holds it.
    GSharedObject<GOPage> RepositoryPage();
    // Every ID once, in content order, with no progress section or document context around.
    void CollectIDs(GTable<GBuffer>& ids);
    // Appends "_" and the smallest n from 1 for which the text is no ID.
    void AppendFreeNumber(GBuffer& text);
    void SaveDocument();

    GODocument* mDocument;
    GPathName mPath;
    bool mSave;
    bool mSaveToPath;
};
