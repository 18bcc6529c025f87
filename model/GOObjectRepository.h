#pragma once

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"

#include <memory>
#include <vector>

class GOContentObject;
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
    // Replaces everything stored under the name by copies of the objects (borrowed), in their
    // order; resources the copies share, or that the document already has, exist once. The page
    // is written back and the document saved.
    void StoreObject(const GBuffer& name, const GOContentObject& object);
    void StoreObjects(const GBuffer& name, const GTable<GOContentObject*>& objects);
    // As StoreObjects, each object first wrapped in a marked-content level with the tag.
    void StoreObjectsWithTag(const GBuffer& name, const GTable<GOContentObject*>& objects,
                             const GBuffer& tag);
    // Appends copies of the objects stored under the name, without the repository's level, in
    // content order; the caller owns them.
    void LoadObjects(const GBuffer& name, std::vector<std::unique_ptr<GOContentObject>>& out);
    // As LoadObjects, each copy also losing the tag level StoreObjectsWithTag gave it.
    void LoadObjectsWithTag(const GBuffer& name,
                            std::vector<std::unique_ptr<GOContentObject>>& out);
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
    // Copies of the objects stored under the name, each without its outermost levels.
    void LoadCopies(const GBuffer& name, int32_t levelsToDrop,
                    std::vector<std::unique_ptr<GOContentObject>>& out);

    GODocument* mDocument;
    GPathName mPath;
    bool mSave;
    bool mSaveToPath;
};
