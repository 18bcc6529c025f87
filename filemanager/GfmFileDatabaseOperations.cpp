// The file operations of the file database: new documents, folders and links, copy and move,
// import, export, deletion and renaming. Each changes the disk first and then the tree, and
// answers false instead of throwing; a failure on the disk leaves the tree as it was.
#include "filemanager/GfmFileDatabase.h"

#include "core/containers/GTreeChange.h"
#include "core/containers/GTreeNode.h"
#include "core/files/FileTypeEntry.h"
#include "core/files/GFileSystemIterator.h"
#include "core/streams/GException.h"
#include "filemanager/GfmAcquiredFile.h"
#include "filemanager/GfmDatabaseFiles.h"
#include "filemanager/GfmFactoryClientRegistry.h"
#include "filemanager/GfmFileChecks.h"
#include "filemanager/GfmFileCollection.h"
#include "filemanager/GfmFileLink.h"
#include "filemanager/GfmFileProperties.h"
#include "filemanager/GfmFileSingle.h"
#include "filemanager/GfmFolderSynchronizer.h"
#include "filemanager/GfmReadOnlyFiles.h"
#include "filemanager/GfmSortStrategy.h"

#include <vector>

namespace {

constexpr int32_t kGfmFileDatabaseOperationsWindowsNames = 255;
constexpr int32_t kGfmFileDatabaseOperationsNetworkDrive = 2;
constexpr int32_t kGfmFileDatabaseOperationsUniqueNameFailed = 40063;
// Exported folders keep to the length older systems allow for a folder name.
constexpr int32_t kExportFolderMaximum = 31;
// Deeper than real folder trees go; a bound on the walks over imported and exported folders.
constexpr int32_t kGfmFileDatabaseOperationsMaxDepth = 256;
// More numbered names than anybody keeps beside one another; past it the operation gives up.
constexpr int32_t kMaxNumbering = 10000;
// Report masks of the folder walk: files and folders, and the same with links and hidden items.
constexpr int32_t kGfmFileDatabaseOperationsFilesAndFolders = 1 | 2;
constexpr int32_t kEverything = 1 | 2 | 4 | 8;
// Delete mask: files, folders, links (as links), hidden items; descend into every real folder,
// never through a link.
constexpr int32_t kGfmFileDatabaseOperationsDeleteEverything = 1 | 2 | 4 | 8;
constexpr int32_t kDescendRealFolders = 2 | 8;

// Stands in for an empty name, both when a name is made and when siblings are compared, so a
// nameless sibling occupies "Untitled" too.
GString Untitled() {
    return GString("Untitled");
}

// The empty case is settled before sanitizing. Code that compares a title with a file name must
// compare against this form, since the name on disk was made with it.
GString FileSafe(const GString& name) {
    GString safe(name.IsEmpty() ? Untitled() : name);
    SanitizeFileName(safe, kGfmFileDatabaseOperationsWindowsNames, u'_');
    return safe;
}

// Counts two-byte units, not characters: "abc" is six bytes once converted and gives 3. The
// conversion works in place, so it is done on a copy and the caller's string keeps its encoding.
int32_t UnitCount(const GString& text) {
    GString copy(text);
    copy.MakeUnicode();
    return copy.Bytes().Length() / 2;
}

// Callers compare UnitCount with the limit first and cut just the names that exceed it.
GString FirstUnits(GString text, int32_t count) {
    return text.Mid(0, count);
}

GString NameOf(const GfmFileBase& entry) {
    GString name;
    entry.GetName(name);
    return name;
}

// {0,3,2} gives {0,3}; an empty path stays empty, so the result can be used without a check of its
// own.
GTreePath ParentOf(const GTreePath& path) {
    GTreePath parent(path);
    if (parent.GetCount() > 0)
        parent.RemoveLast();
    return parent;
}

// Answers -1 for an empty path, a value that no child position can have.
int32_t LastOf(const GTreePath& path) {
    return path.GetCount() > 0 ? path[path.GetCount() - 1] : -1;
}

// The lengths are compared first, so {0,1} and {0,1,0} differ at once and the loop stays inside
// both paths.
bool SamePath(const GTreePath& a, const GTreePath& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// Code looking for a free name asks IsLinkOnDisk as well, so that a link occupying the name counts
// even if it passes as neither file nor folder here.
bool ExistsOnDisk(const GPathName& path) {
    return path.IsFileNoThrow() || path.IsFolderNoThrow();
}

// The shortcut test can throw. A failure counts as "not a link", which lets this be used inside
// conditions without a try block of their own.
bool IsLinkOnDisk(const GPathName& path) {
    try {
        return path.IsShortcut();
    } catch (const GException&) {
        return false;
    }
}

// The rule of the collections' DeleteItem for items that have no collection above them: a
// network drive deletes at once, elsewhere the item goes to the trash. A recursive delete never
// walks through a link.
void DeleteFromDisk(const GPathName& path) {
    const bool network = path.GetDriveType(false) == kGfmFileDatabaseOperationsNetworkDrive;
    // A link to a folder must not enter this branch: it goes to the one below, which removes the
    // path itself and leaves the linked folder's contents alone.
    if (path.IsFolderNoThrow() && !IsLinkOnDisk(path)) {
        if (network)
            path.DeleteFolder(kGfmFileDatabaseOperationsDeleteEverything, kDescendRealFolders);
        else
            path.MoveToRecycleBin();
    } else if (path.IsFileNoThrow() || IsLinkOnDisk(path)) {
        // A path that is neither file, folder nor link reaches no branch, so deleting something
        // already gone does nothing here.
        if (network)
            path.DeleteFile();
        else
            path.MoveToRecycleBin();
    }
}

// A parent collection decides how its own items are deleted. With a null parent, or one that is
// not a collection, the rule above applies; the kind check is what makes the cast valid.
void DeleteItemOf(GfmFileBase* parent, const GPathName& path) {
    if (parent && parent->GetEntryKind() == GfmFileBase::kCollection)
        static_cast<GfmFileCollection*>(parent)->DeleteItem(path);
    else
        DeleteFromDisk(path);
}

// The items of a folder, taken before anything is added to it; links and hidden items included.
std::vector<GPathName> ItemsOf(const GPathName& folder, int32_t reportMask) {
    // The complete list has to exist before the caller acts on it: TransferOnDisk moves items out
    // of this same folder while it goes through the result, which would disturb a running
    // iterator.
    std::vector<GPathName> items;
    const GFileSystemIterator end;
    for (GFileSystemIterator it(folder, reportMask, 0); it.IsNotEqual(end); it.Next())
        items.push_back(it.GetCurrent());
    return items;
}

// Collects a subtree with parents ahead of their children. The shared references keep the entries
// alive independently of the nodes. A null node adds nothing, and levels deeper than 256 are left
// out.
void ForEachEntry(GTreeNode* node, std::vector<GSharedObject<GfmFileBase>>& out, int32_t depth) {
    if (!node || depth > kGfmFileDatabaseOperationsMaxDepth)
        return;
    // A node without an entry is passed over, but its children are still visited.
    if (GfmFileBase* entry = EntryOfNode(node))
        out.emplace_back(entry);
    for (int32_t i = 0; i < node->GetChildren().GetCount(); ++i)
        ForEachEntry(node->GetChildren()[i], out, depth + 1);
}

// Empties the database's importing slot when the import ends, however it ends.
class ImportingSlot {
public:
    // Keeps a reference, so the slot must outlive this object. Copying is disabled because a
    // second destructor would empty the slot while the import is still using it.
    explicit ImportingSlot(GAutoPtr<GfmAcquiredFile>& slot) : mSlot(slot) {}
    ImportingSlot(const ImportingSlot&) = delete;
    ImportingSlot& operator=(const ImportingSlot&) = delete;
    ~ImportingSlot() { mSlot.Reset(); }

private:
    GAutoPtr<GfmAcquiredFile>& mSlot;
};

} // namespace

// --- Helpers

GString GfmFileDatabase::MakeUniqueSiblingName(const GTreeNode* folder, const GString& name) const {
    // Compares the wanted name with the children and, on a hit, takes the next numbered name and
    // starts over with the whole list, because the new name may be taken as well. Without a folder
    // there is nothing to collide with and the name is returned unchecked. After 10000 rounds it
    // throws.
    GString unique(name.IsEmpty() ? Untitled() : name);
    if (!folder)
        return unique;
    const GTable<GTreeNode*>& children = folder->GetChildren();
    for (int32_t round = 0; round < kMaxNumbering; ++round) {
        bool taken = false;
        for (int32_t i = children.GetCount() - 1; i >= 0 && !taken; --i) {
            const GfmFileBase* entry = EntryOfNode(children[i]);
            if (!entry)
                continue;
            GString childName = NameOf(*entry);
            // A nameless child is compared as "Untitled"; otherwise a new document without a name
            // would get the same title as the nameless one beside it.
            if (childName.IsEmpty())
                childName = Untitled();
            taken = childName == unique;
        }
        if (!taken)
            return unique;
        unique.NextNumbered(0);
    }
    throw GSimpleException(kGfmFileDatabaseOperationsUniqueNameFailed);
}

// Finds a path that is free in the tree and on the disk, numbering the base name so that the
// extension survives. A maximum of 0 means no limit; a positive one counts the whole file name,
// dot and extension included.
GPathName GfmFileDatabase::MakeUniqueFilePath(const GPathName& path, int32_t maximum) {
    GPathName unique(path);
    const GString extension = unique.GetExtension();
    // The extra 1 is the dot. With a maximum of 31 and the extension "txt" the suffix is 4, which
    // leaves 27 units for the base name.
    const int32_t suffix = extension.IsEmpty() ? 0 : UnitCount(extension) + 1;
    const int32_t baseMaximum = maximum > 0 ? maximum - suffix : 0;
    if (maximum > 0 && baseMaximum > 0 && UnitCount(unique.GetBaseName()) > baseMaximum)
        unique.SetBaseName(FirstUnits(unique.GetBaseName(), baseMaximum));
    for (int32_t round = 0; round < kMaxNumbering; ++round) {
        // The tree is asked as well as the disk: a path that still has an entry counts as taken
        // even if its file has disappeared.
        if (FindEntry(unique, false).IsNull() && !ExistsOnDisk(unique) && !IsLinkOnDisk(unique))
            return unique;
        GString base = unique.GetBaseName();
        // The limit is passed on so that the added number does not push the name past the maximum
        // again; 0 leaves the length free.
        base.NextNumbered(baseMaximum > 0 ? baseMaximum : 0);
        unique.SetBaseName(base);
    }
    throw GSimpleException(kGfmFileDatabaseOperationsUniqueNameFailed);
}

// The counterpart for folders. It numbers the complete name instead of a base name, so a folder
// called "Plan 1.2" is not split at its dot.
GPathName GfmFileDatabase::MakeUniqueFolderPath(const GPathName& path, int32_t maximum) {
    GPathName unique(path);
    GString name = unique.GetFileName();
    // With a maximum of 31, a name of 40 units is cut to 31 first, and the numbering below then
    // keeps within the same 31.
    if (maximum > 0 && UnitCount(name) > maximum) {
        name = FirstUnits(name, maximum);
        unique = GPathName(unique.GetParent(), GPathName(name));
    }
    for (int32_t round = 0; round < kMaxNumbering; ++round) {
        if (FindCollection(unique).IsNull() && !ExistsOnDisk(unique) && !IsLinkOnDisk(unique))
            return unique;
        name.NextNumbered(maximum > 0 ? maximum : 0);
        unique = GPathName(unique.GetParent(), GPathName(name));
    }
    throw GSimpleException(kGfmFileDatabaseOperationsUniqueNameFailed);
}

// Checks that a new child can be put at this path and answers its folder's node, or null. Callers
// cast the node's entry to GfmFileCollection without asking again, so the kind check here must
// stay.
GTreeNode* GfmFileDatabase::InsertionFolder(const GTreePath& at) {
    // A path needs a folder and a position in it. A single index names a place at the top level,
    // where nothing is inserted this way.
    if (at.GetCount() < 2)
        return nullptr;
    // The parent is looked up as it stands, without going through a link, so a link to a folder
    // fails the kind check and takes no children.
    GTreeNode* folder = NodeAt(ParentOf(at), false);
    GfmFileBase* entry = EntryOfNode(folder);
    if (!entry || entry->GetEntryKind() != GfmFileBase::kCollection)
        return nullptr;
    const int32_t position = LastOf(at);
    // A position equal to the child count is allowed and means "at the end": a folder with three
    // children accepts 0 to 3.
    if (position < 0 || position > folder->GetChildren().GetCount())
        return nullptr;
    return folder;
}

// Hands the node over to the change, so callers take what they need from it beforehand. The links
// are maintained after the insertion because they have to be matched against a tree that already
// holds the new entry.
void GfmFileDatabase::InsertNode(const GTreePath& at, GAutoPtr<GTreeNode>& node) {
    GTreeChange change(GTreeChange::kInsert);
    change.mToPath = at;
    change.mNode = node;
    ApplyChange(change);
    MaintainLinks(change);
}

// To be called after the change has been applied: the strategy receives the child's index within
// its folder, and that index must already refer to the new child. A folder without a strategy
// needs no notice.
void GfmFileDatabase::TellInserted(const GTreePath& at, bool added) {
    if (std::unique_ptr<GfmSortStrategy> strategy = GetSortStrategy(ParentOf(at))) {
        if (added)
            strategy->ChildAdded(LastOf(at));
        else
            strategy->ChildInserted(LastOf(at));
    }
}

void GfmFileDatabase::NotifyImporting() {
    try {
        Notify(kImporting);
    } catch (const GException&) {
        // An observer that cannot show the document does not stop the import.
    }
}

// --- Creation

bool GfmFileDatabase::NewFile(const GTreePath& at, const GString& name, GPathName& out) {
    out.Clear();
    try {
        EnsureLoaded();
        GTreeNode* folder = InsertionFolder(at);
        if (!folder)
            return false;
        GfmFileCollection* collection = static_cast<GfmFileCollection*>(EntryOfNode(folder));
        // The title is made unique among the siblings before the collection creates the file, so
        // the document is written with its final title.
        const GString unique = MakeUniqueSiblingName(folder, name);
        GPathName filePath;
        if (!collection->CreateNewFile(unique, filePath))
            return false;
        const GSharedObject<GfmFileBase> entry =
            CreateEntryForPath(filePath, collection->GetFileType());
        // Up to this point the tree is unchanged; a file that yields no entry gets no node.
        if (entry.IsNull())
            return false;
        GAutoPtr<GTreeNode> node(new GTreeNode(entry.Get()));
        InsertNode(at, node);
        TellInserted(at, false);
        out = entry->GetPathName();
        return true;
    } catch (const GException&) {
        return false;
    }
}

bool GfmFileDatabase::NewFolder(const GTreePath& at, const GString& name, GPathName& out) {
    out.Clear();
    try {
        EnsureLoaded();
        GTreeNode* folder = InsertionFolder(at);
        // The folder is tested for being read-only, not the path itself, because nothing exists at
        // that path yet.
        if (!folder || IsReadOnlyAt(ParentOf(at)))
            return false;
        GfmFileCollection* collection = static_cast<GfmFileCollection*>(EntryOfNode(folder));
        GPathName folderPath;
        // The name is passed as given. The path of the folder really made comes back in
        // folderPath, and the steps below use that path, not the requested name.
        collection->CreateSubfolder(name, folderPath);
        const GSharedObject<GfmFileBase> entry =
            CreateEntryForPath(folderPath, collection->GetFileType());
        if (entry.IsNull())
            return false;
        GAutoPtr<GTreeNode> node(new GTreeNode(entry.Get()));
        InsertNode(at, node);
        TellInserted(at, false);
        out = entry->GetPathName();
        return true;
    } catch (const GException&) {
        return false;
    }
}

// Writes a link file into the folder of the path and inserts a node for it. The file is named
// after the title of the linked entry: "Plan" becomes "Plan.ln_", with a number if that is taken.
bool GfmFileDatabase::CreateLink(const GTreePath& at, const GTreePath& linked, GPathName& out) {
    out.Clear();
    try {
        EnsureLoaded();
        GTreeNode* folder = InsertionFolder(at);
        const GfmFileBase* original = EntryOfNode(NodeAt(linked, false));
        if (!folder || !original || linked.GetCount() == 0)
            return false;
        // FileSafe is applied to the title alone, before the ending is added, so the ending stays
        // as it is whatever the title contains.
        const GPathName linkPath =
            MakeUniqueFilePath(GPathName(EntryOfNode(folder)->GetPathName(),
                                         GPathName(FileSafe(NameOf(*original)) + GString(".ln_"))),
                               0);
        const GSharedObject<GfmFileLink> link = CreateLinkFile(linkPath, *original);
        if (link.IsNull())
            return false;
        out = linkPath;
        GAutoPtr<GTreeNode> node(new GTreeNode(link.Get()));
        InsertNode(at, node);
        TellInserted(at, false);
        return true;
    } catch (const GException&) {
        return false;
    }
}

bool GfmFileDatabase::LinkEntry(const GTreePath& at, const GPathName& entryPath, GPathName& out) {
    out.Clear();
    // Index paths hold just until the tree changes, so the entry's path is translated right before
    // it is used.
    GTreePath linked;
    if (!FindIndexPathOf(entryPath, linked))
        return false;
    return CreateLink(at, linked, out);
}

bool GfmFileDatabase::LinkIntoFolder(const GPathName& folder, const GPathName& entryPath) {
    GTreePath linked;
    if (!FindIndexPathOf(entryPath, linked))
        return false;
    // The caller asked for success or failure alone, so the path of the new link is dropped.
    GPathName out;
    return LinkIntoFolderAt(folder, linked, out);
}

bool GfmFileDatabase::LinkIntoFolderAt(const GPathName& folder, const GTreePath& entry,
                                       GPathName& out) {
    out.Clear();
    GTreePath at;
    if (!FindIndexPathOf(folder, at))
        return false;
    GTreeNode* node = NodeAt(at, false);
    if (!node)
        return false;
    // The child count is the position after the last child: a folder at {0,2} with four children
    // gives {0,2,4}, which InsertionFolder accepts.
    at.Append(node->GetChildren().GetCount());
    return CreateLink(at, entry, out);
}

// --- Copy and move

bool GfmFileDatabase::CopyEntryAt(const GTreePath& from, const GTreePath& to, GPathName& out) {
    return Transfer(from, to, out, false);
}

bool GfmFileDatabase::CopyEntry(const GPathName& path, const GTreePath& to, GPathName& out) {
    out.Clear();
    GTreePath from;
    if (!FindIndexPathOf(path, from))
        return false;
    return Transfer(from, to, out, false);
}

bool GfmFileDatabase::MoveEntry(const GTreePath& from, const GTreePath& to, GPathName& out) {
    return Transfer(from, to, out, true);
}

// Shared body of copy and move. After the checks, the item is transferred on the disk, an entry is
// made from the new file, the tree is changed, and finally the file name is matched to the title.
// A move within one folder leaves early, since it changes nothing but the order.
bool GfmFileDatabase::Transfer(const GTreePath& from, const GTreePath& to, GPathName& out,
                               bool move) {
    out.Clear();
    try {
        EnsureLoaded();
        const GSharedObject<GfmFileBase> entry = GetEntryAt(from, false);
        // An entry at the top level has a path of one index and can be neither copied nor moved.
        if (entry.IsNull() || from.GetCount() < 2)
            return false;
        const GTreePath fromFolder = ParentOf(from);
        const GTreePath toFolder = ParentOf(to);
        // Dropping an item onto itself, or just after itself, leaves it where it is. A copy
        // dropped there is a duplicate and is made.
        if (move && SamePath(fromFolder, toFolder) &&
            (LastOf(to) == LastOf(from) || LastOf(to) == LastOf(from) + 1)) {
            out = entry->GetPathName();
            return true;
        }
        GTreeNode* folderNode = InsertionFolder(to);
        if (!folderNode || IsReadOnlyAt(toFolder))
            return false;
        const GSharedObject<GfmFileCollection> destination = GetCollectionAt(toFolder);
        // Both sides must have the same file type; a collection takes no entries of another type.
        if (destination.IsNull() || destination->GetFileType() != entry->GetFileType())
            return false;
        const GPathName& source = entry->GetPathName();
        // A folder never goes into itself: the walk would copy what it is making.
        if (destination->GetPathName().IsSameOrInside(source))
            return false;
        // Reordering needs no work on the disk. The sort strategy moves the child, and the root is
        // marked as changed before SaveAll.
        if (move && SamePath(fromFolder, toFolder)) {
            if (std::unique_ptr<GfmSortStrategy> strategy = GetSortStrategy(toFolder))
                strategy->MoveChildTo(LastOf(from), LastOf(to));
            if (GfmRootContext* context = GetRootContext(from[0]))
                context->mChanged = true;
            SaveAll();
            out = source;
            return true;
        }
        // The new file is named after the title, not after the old file. A document "Plan" whose
        // type text is "abc" becomes "Plan.abc", a link "Plan.ln_", and a folder stays "Plan".
        GString fileName = FileSafe(NameOf(*entry));
        if (entry->GetEntryKind() == GfmFileBase::kSingle) {
            const GString extension = FileTypeText(entry->GetFileType());
            if (!extension.IsEmpty())
                fileName += GString(".") + extension;
        } else if (entry->GetEntryKind() == GfmFileBase::kLink) {
            fileName += GString(".ln_");
        }
        // Passed by reference: TransferOnDisk may number the name, and from then on newPath is the
        // path that really exists.
        GPathName newPath(destination->GetPathName(), GPathName(fileName));
        if (!TransferOnDisk(source, newPath, move))
            return false;
        // Runs before the tree changes, so the title is compared with the siblings as they were,
        // without the new item among them.
        const GSharedObject<GfmFileBase> adopted =
            AdoptFile(newPath, entry->GetFileType(), entry->GetEntryKind(), to);
        if (adopted.IsNull())
            return false;
        GTreePath placed(to);
        const bool isFolder = adopted->GetEntryKind() == GfmFileBase::kCollection;
        if (!move) {
            // InsertNode is not used here because a copied folder needs its contents between the
            // two steps: the new node has no children until ResyncSubtree supplies them, and the
            // links are maintained after that.
            GAutoPtr<GTreeNode> node(new GTreeNode(adopted.Get()));
            GTreeChange change(GTreeChange::kInsert);
            change.mToPath = to;
            change.mNode = node;
            ApplyChange(change);
            if (isFolder)
                ResyncSubtree(placed);
            MaintainLinks(change);
        } else {
            // A move takes two changes. The first shifts the existing node to its new place; the
            // second replaces it with one whose entry carries the new path on the disk.
            GTreeChange shift(GTreeChange::kMove);
            shift.mFromPath = from;
            shift.mToPath = to;
            ApplyChange(shift);
            // Taking the node out can shift the target. When {0,1} moves to {0,4,2}, the folder at
            // index 4 slides to 3 and the node ends up at {0,3,2}. The steps below must use the
            // path left in the change, not the requested one.
            placed = shift.mToPath;
            GTreeChange replace(GTreeChange::kReplace);
            replace.mToPath = placed;
            replace.mNode = GAutoPtr<GTreeNode>(new GTreeNode(adopted.Get()));
            ApplyChange(replace);
            if (isFolder)
                ResyncSubtree(placed);
            MaintainLinks(replace);
        }
        TellInserted(placed, false);
        // AdoptFile may have given the document a numbered title, so the file name is matched once
        // more. The result is the final path; for folders and links it is newPath unchanged.
        out = SyncFileNameWithTitle(newPath);
        SaveAll();
        return true;
    } catch (const GException&) {
        return false;
    }
}

// Copies or moves one file or folder. On return, destination holds the path really used, which can
// differ from the one passed in. Exceptions end here and become false.
bool GfmFileDatabase::TransferOnDisk(const GPathName& source, GPathName& destination, bool move) {
    try {
        if (source.IsFileNoThrow() && !source.IsFolderNoThrow()) {
            destination = MakeUniqueFilePath(destination, 0);
            source.CopyFile(destination, false, false);
            // The original is deleted after the copy has succeeded; a copy that throws skips this
            // line and leaves the source in place.
            if (move)
                source.DeleteFile();
            return true;
        }
        // A link to a folder is refused as a source, since going through its items would reach
        // content outside the tree.
        if (!source.IsFolderNoThrow() || IsLinkOnDisk(source))
            return false;
        destination = MakeUniqueFolderPath(destination, 0);
        const std::vector<GPathName> items = ItemsOf(source, kEverything);
        // The folder is made empty and filled item by item, because its name may have been
        // numbered and no longer match the source's.
        destination.CreateFolder();
        for (const GPathName& item : items) {
            // Links are carried over as links: nothing outside the folder is copied or moved.
            const bool folder = item.IsFolderNoThrow() && !IsLinkOnDisk(item);
            if (move && folder) {
                GPathName target;
                item.MoveFolderIntoFolder(destination, target, false);
            } else if (move) {
                item.MoveFileIntoFolder(destination, false);
            } else if (folder) {
                GPathName target;
                item.CopyFolder(destination, target, false);
            } else {
                item.CopyFile(GPathName(destination, GPathName(item.GetFileName())), false, false);
            }
        }
        // Reached when the loop has finished without an exception. If an item fails to move, the
        // source folder is kept together with whatever is still in it.
        if (move)
            source.DeleteFolder(kGfmFileDatabaseOperationsDeleteEverything, kDescendRealFolders);
        return true;
    } catch (const GException&) {
        return false;
    }
}

// Makes the entry for a file that has just arrived. Folders and links are built from their kind
// alone; a document is opened first, so that a title already used in the target folder can be
// changed inside the file.
GSharedObject<GfmFileBase> GfmFileDatabase::AdoptFile(const GPathName& path,
                                                      const FileTypeEntry* kind, int32_t entryKind,
                                                      const GTreePath& to) {
    if (entryKind != GfmFileBase::kSingle)
        return CreateEntryOfKind(path, kind, entryKind);
    GAutoPtr<GfmAcquiredFile> acquired;
    GfmFactoryClientRegistry::Instance().AcquireFile(acquired, path, kind);
    // A copied file can arrive write-protected, and Commit below has to write to it.
    if (path.IsFileNoThrow() && !path.IsWritable())
        path.SetWritable(true);
    if (!acquired.Get())
        return CreateEntryForPath(path, kind);
    if (GfmFileProperties* properties = acquired->GetObject()) {
        GString name;
        properties->GetName(name);
        // For a copy made beside its original, the original is one of the siblings, so the copy
        // receives the next numbered title.
        const GString unique = MakeUniqueSiblingName(NodeAt(ParentOf(to), true), name);
        // Commit is skipped when the title was free, so the file is not rewritten without need.
        if (unique != name) {
            properties->SetName(unique);
            acquired->Commit();
        }
    }
    return CreateEntryForPath(acquired->GetSourcePath(), kind);
}

// --- Import and export

bool GfmFileDatabase::Import(const GPathName& outside, const GTreePath& to, GPathName& out) {
    // For callers that do not need the reason; ImportFile's failure code is dropped.
    int32_t failure = kImportDone;
    return ImportFile(outside, to, out, failure);
}

bool GfmFileDatabase::ImportFile(const GPathName& outside, const GTreePath& to, GPathName& out,
                                 int32_t& failure) {
    out.Clear();
    // Set in advance, so an unsuitable item or an exception caught below already carries a reason.
    failure = kImportNotTaken;
    try {
        EnsureLoaded();
        // FIFOs and devices are never opened: they could stall the program.
        if (IsRegularFile(outside))
            return ImportSingleFile(outside, to, out, failure);
        if (outside.IsFolderNoThrow() && !IsLinkOnDisk(outside)) {
            const bool imported = ImportFolder(outside, to, out);
            failure = imported ? kImportDone : kImportNotTaken;
            return imported;
        }
    } catch (const GException&) {
    }
    return false;
}

// Imports one document and records why it failed: a read-only folder, an unreadable file or an
// exception while copying gives kImportNotAllowed, a bad target kImportNoFolder, and a file that
// no client takes kImportNotTaken.
bool GfmFileDatabase::ImportSingleFile(const GPathName& outside, const GTreePath& to,
                                       GPathName& out, int32_t& failure) {
    const GTreePath folderPath = ParentOf(to);
    if (IsReadOnlyAt(folderPath) || !CanReadPath(outside)) {
        failure = kImportNotAllowed;
        return false;
    }
    GTreeNode* folder = InsertionFolder(to);
    if (!folder) {
        failure = kImportNoFolder;
        return false;
    }
    GfmFileCollection* collection = static_cast<GfmFileCollection*>(EntryOfNode(folder));
    // Declared before the slot is filled, so each return below and an exception alike empty it
    // again.
    ImportingSlot slot(mImportingFile);
    // The outside file is opened on trial before anything is copied; a refused file therefore
    // leaves nothing behind in the collection.
    GfmFactoryClientRegistry::Instance().AcquireFile(mImportingFile, outside,
                                                     collection->GetFileType());
    if (!mImportingFile.Get()) {
        failure = kImportNotTaken;
        return false;
    }
    // Sent while the slot still holds the opened document, so that observers can reach it.
    NotifyImporting();
    GSharedObject<GfmFileBase> entry;
    GPathName newPath;
    // This inner try exists for the reason: an exception that got through to ImportFile would be
    // reported as kImportNotTaken.
    try {
        collection->CopyInto(outside, newPath);
        entry = AdoptFile(newPath, collection->GetFileType(), GfmFileBase::kSingle, to);
        if (entry.IsNull()) {
            failure = kImportNotTaken;
            return false;
        }
        GAutoPtr<GTreeNode> node(new GTreeNode(entry.Get()));
        InsertNode(to, node);
        TellInserted(to, false);
    } catch (const GException&) {
        failure = kImportNotAllowed;
        return false;
    }
    out = entry->GetPathName();
    failure = kImportDone;
    SaveAll();
    return true;
}

bool GfmFileDatabase::ImportFolder(const GPathName& outside, const GTreePath& to, GPathName& out) {
    GTreeNode* folder = InsertionFolder(to);
    if (!folder || IsReadOnlyAt(ParentOf(to)))
        return false;
    GfmFileCollection* collection = static_cast<GfmFileCollection*>(EntryOfNode(folder));
    // Refuses a folder that contains the target collection, as the import would otherwise be
    // copying into its own source.
    if (collection->GetPathName().IsSameOrInside(outside))
        return false;
    // The whole subtree is built apart from the database's tree and inserted as one change, so the
    // links are maintained once. InsertionFolder has already ensured that to[0] exists.
    GAutoPtr<GTreeNode> node = ImportFolderTree(*collection, outside, to[0], 0);
    if (!node.Get())
        return false;
    // Read before InsertNode, which takes the node over.
    out = EntryOfNode(node.Get())->GetPathName();
    InsertNode(to, node);
    TellInserted(to, false);
    SaveAll();
    return true;
}

// Makes the folder on the disk, then imports its items and calls itself for subfolders. An empty
// result means too deep or no entry, and the caller leaves that child out. Exceptions are not
// caught here; they end the whole import in ImportFile.
GAutoPtr<GTreeNode> GfmFileDatabase::ImportFolderTree(GfmFileCollection& parent,
                                                      const GPathName& outside,
                                                      int32_t topLevelIndex, int32_t depth) {
    if (depth > kGfmFileDatabaseOperationsMaxDepth)
        return GAutoPtr<GTreeNode>();
    GPathName made;
    parent.CreateSubfolder(outside.GetFileName(), made);
    const GSharedObject<GfmFileBase> folderEntry =
        CreateCollectionEntry(made, parent.GetFileType(), true, true);
    if (folderEntry.IsNull())
        return GAutoPtr<GTreeNode>();
    GAutoPtr<GTreeNode> node(new GTreeNode(folderEntry.Get()));
    GfmFileCollection& folder = static_cast<GfmFileCollection&>(*folderEntry);
    // Hidden items and links stay behind: a link could lead out of the folder or above it.
    for (const GPathName& item : ItemsOf(outside, kGfmFileDatabaseOperationsFilesAndFolders)) {
        GAutoPtr<GTreeNode> child;
        if (item.IsFolderNoThrow()) {
            child = ImportFolderTree(folder, item, topLevelIndex, depth + 1);
        } else if (IsRegularFile(item)) {
            // One slot per file: it is emptied at the end of this block, before the next item is
            // opened.
            ImportingSlot slot(mImportingFile);
            GfmFactoryClientRegistry::Instance().AcquireFile(mImportingFile, item,
                                                             parent.GetFileType());
            // A file that no client takes is skipped, and the rest of the folder is still
            // imported.
            if (!mImportingFile.Get())
                continue;
            NotifyImporting();
            GPathName copied;
            folder.CopyInto(item, copied);
            const GSharedObject<GfmFileBase> entry =
                CreateEntryForPath(copied, parent.GetFileType());
            if (!entry.IsNull())
                child = GAutoPtr<GTreeNode>(new GTreeNode(entry.Get()));
        }
        if (!child.Get())
            continue;
        GTreePath at;
        // The path is relative to the detached node, and skipped items leave no gaps: with two
        // children so far, the next goes to {2}.
        at.Append(node->GetChildren().GetCount());
        GTreeNode::InsertAt(node.Get(), at, child);
    }
    // Sorting waits until the children are in place, so that it is done once for the folder.
    if (std::unique_ptr<GfmSortStrategy> strategy =
            SortStrategyFor(node.Get(), topLevelIndex, false))
        strategy->Sort();
    return node;
}

bool GfmFileDatabase::Export(const GPathName& entryPath, const GPathName& destination,
                             bool overwrite) {
    try {
        GTreeNode* node = NodeForPath(entryPath, false);
        GfmFileBase* entry = EntryOfNode(node);
        if (!entry)
            return false;
        if (entry->GetEntryKind() == GfmFileBase::kCollection) {
            if (IsReadOnlyPath(destination))
                return false;
            // A folder goes into a newly named folder, so overwrite has no part in it. Failures
            // are handled inside the walk; true here means that the walk has run.
            ExportFolderTree(*node, destination, 0);
            return true;
        }
        if (entry->GetEntryKind() != GfmFileBase::kSingle)
            return false;
        GPathName target(destination);
        // A destination without an extension is taken as a folder and receives the entry's own
        // file name: "out" becomes "out/Plan.abc", while "out/Copy.abc" is used as the file
        // itself.
        if (!target.HasExtension())
            target = GPathName(destination, GPathName(entry->GetPathName().GetFileName()));
        return ExportFile(*node, target, overwrite);
    } catch (const GException&) {
        return false;
    }
}

// Creates one folder and exports its children, calling itself for subfolders. The try block
// belongs to the level, so a failure in a subfolder does not stop its siblings.
void GfmFileDatabase::ExportFolderTree(GTreeNode& node, const GPathName& destination,
                                       int32_t depth) {
    if (depth > kGfmFileDatabaseOperationsMaxDepth)
        return;
    try {
        const GfmFileBase* entry = EntryOfNode(&node);
        // Numbering respects the 31 units too, so two long names that become equal when cut still
        // get different folders.
        const GPathName folder = MakeUniqueFolderPath(
            GPathName(destination, GPathName(FileSafe(NameOf(*entry)))), kExportFolderMaximum);
        folder.CreateFolder();
        for (int32_t i = 0; i < node.GetChildren().GetCount(); ++i) {
            GTreeNode* child = node.GetChildren()[i];
            const GfmFileBase* childEntry = EntryOfNode(child);
            if (!childEntry)
                continue;
            if (childEntry->GetEntryKind() == GfmFileBase::kCollection) {
                ExportFolderTree(*child, folder, depth + 1);
                continue;
            }
            // Links keep the file name they have; a document is named after its title plus the
            // extension of its type, as in Transfer.
            GString fileName = childEntry->GetPathName().GetFileName();
            if (childEntry->GetEntryKind() == GfmFileBase::kSingle) {
                const GString extension = FileTypeText(childEntry->GetFileType());
                fileName = NameOf(*childEntry);
                if (!extension.IsEmpty())
                    fileName += GString(".") + extension;
            }
            // Two documents with the same title would otherwise share one file, and the second
            // would replace the first, since the export below may overwrite.
            const GPathName target =
                MakeUniqueFilePath(GPathName(folder, GPathName(FileSafe(fileName))), 0);
            ExportFile(*child, target, true);
        }
    } catch (const GException&) {
        // This level stops here; the levels above go on with their next children.
    }
}

// Writes a single entry to the destination. The folder part is kept as given and just the file
// name is sanitized; without overwrite, a name already taken is numbered instead of replaced.
bool GfmFileDatabase::ExportFile(GTreeNode& node, const GPathName& destination, bool overwrite) {
    try {
        const GfmFileBase* entry = EntryOfNode(&node);
        if (!entry || IsReadOnlyPath(destination))
            return false;
        GPathName target(destination.GetParent(), GPathName(FileSafe(destination.GetFileName())));
        if (!overwrite)
            target = MakeUniqueFilePath(target, 0);
        GfmFileBase* parent = EntryOfNode(node.GetParent());
        // The collection above the entry does the copying if there is one; a plain file copy
        // serves the remaining entries.
        if (parent && parent->GetEntryKind() == GfmFileBase::kCollection)
            static_cast<GfmFileCollection*>(parent)->CopyFile(entry->GetPathName(), target,
                                                              overwrite);
        else
            entry->GetPathName().CopyFile(target, overwrite, true);
        return true;
    } catch (const GException&) {
        return false;
    }
}

// --- Deletion

bool GfmFileDatabase::DeleteAt(const GTreePath& at, bool withLinks) {
    try {
        EnsureLoaded();
        GTreeNode* node = NodeAt(at, false);
        GfmFileBase* entry = EntryOfNode(node);
        if (!entry || at.GetCount() == 0 || IsReadOnlyAt(at))
            return false;
        // A copy of the path, so that it does not depend on the entry staying in the tree.
        const GPathName path = entry->GetPathName();
        // Comes before the change to the tree: if the deletion throws, the node remains and still
        // matches the disk.
        DeleteItemOf(EntryOfNode(node->GetParent()), path);
        GTreeChange change(GTreeChange::kRemove);
        change.mToPath = at;
        ApplyChange(change);
        // Without withLinks, the links to the removed documents stay and MaintainLinks deals with
        // them. Otherwise their files are found and deleted below.
        if (!withLinks) {
            MaintainLinks(change);
            SaveAll();
            return true;
        }
        std::vector<GSharedObject<GfmFileBase>> removed;
        // After a removal the change holds the detached subtree. It is searched in full, because
        // deleting a folder also removes the documents inside it, and each of them may have links
        // elsewhere.
        ForEachEntry(change.mNode.Get(), removed, 0);
        std::vector<GPathName> links;
        for (const GSharedObject<GfmFileBase>& gone : removed) {
            if (gone->GetEntryKind() != GfmFileBase::kSingle)
                continue;
            // The links are first collected as file paths: removing nodes during the iteration
            // would change the tree under it, and index paths would shift with each removal.
            GfmLinkIterator iterator(*this, *gone, false);
            while (iterator.Next())
                links.push_back(iterator.GetLink()->GetPathName());
        }
        for (auto it = links.rbegin(); it != links.rend(); ++it) {
            GTreePath linkPath;
            // Looked up afresh for each link. One that lay inside the deleted folder has already
            // left the tree and is skipped.
            if (!FindIndexPathOf(*it, linkPath))
                continue;
            // Each link has its own try, so one that fails does not keep the others from being
            // removed.
            try {
                DeleteItemOf(EntryOfNode(NodeAt(ParentOf(linkPath), false)), *it);
                GTreeChange removal(GTreeChange::kRemove);
                removal.mToPath = linkPath;
                ApplyChange(removal);
            } catch (const GException&) {
                // A link file that cannot go stays; its document is gone all the same.
            }
        }
        SaveAll();
        return true;
    } catch (const GException&) {
        return false;
    }
}

bool GfmFileDatabase::Delete(const GPathName& path, bool withLinks) {
    GTreePath at;
    if (!FindIndexPathOf(path, at))
        return false;
    return DeleteAt(at, withLinks);
}

bool GfmFileDatabase::DeleteLink(const GPathName& path) {
    GTreePath at;
    if (!FindIndexPathOf(path, at))
        return false;
    const GfmFileBase* entry = EntryOfNode(NodeAt(at, false));
    // The kind is checked first, so a path that belongs to a document or folder is refused instead
    // of deleted.
    if (!entry || entry->GetEntryKind() != GfmFileBase::kLink)
        return false;
    return DeleteAt(at, false);
}

// --- Renaming

bool GfmFileDatabase::RenameEntry(const GTreePath& at, const GString& name) {
    GPathName out;
    return RenameEntryAt(at, name, out);
}

// Renames a folder on the disk, or a document by writing the new title into its file and then
// matching the file name. An empty name is refused.
bool GfmFileDatabase::RenameEntryAt(const GTreePath& at, const GString& name, GPathName& out) {
    out.Clear();
    if (name.IsEmpty())
        return false;
    try {
        EnsureLoaded();
        // Here links are followed: renaming a link renames its original. For that reason nodePath
        // is taken from the node found and can differ from at.
        GTreeNode* node = NodeAt(at, true);
        const GSharedObject<GfmFileBase> entry(EntryOfNode(node));
        if (entry.IsNull() || IsReadOnlyPath(entry->GetPathName()))
            return false;
        GTreePath nodePath;
        node->GetIndexPath(nodePath);
        if (nodePath.GetCount() < 2)
            return false;
        const GPathName oldPath = entry->GetPathName();
        const FileTypeEntry* kind = entry->GetFileType();
        if (entry->GetEntryKind() == GfmFileBase::kCollection) {
            GPathName newPath(oldPath.GetParent(), GPathName(FileSafe(name)));
            // Must come before the search for a free name, which would find the folder itself in
            // the way and number it. The comparison uses the sanitized name, so a change that
            // disappears in sanitizing counts as no change.
            if (newPath == oldPath) {
                out = oldPath;
                return true;
            }
            newPath = MakeUniqueFolderPath(newPath, 0);
            GPathName renamed(oldPath);
            renamed.RenameFolder(newPath.GetFileName());
            const GSharedObject<GfmFileBase> fresh =
                CreateCollectionEntry(newPath, kind, false, true);
            // The folder already has its new name on the disk, so a node with the old path would
            // point nowhere; it is taken out.
            if (fresh.IsNull()) {
                GTreeChange removal(GTreeChange::kRemove);
                removal.mToPath = nodePath;
                ApplyChange(removal);
                MaintainLinks(removal);
                return false;
            }
            GTreeChange replace(GTreeChange::kReplace);
            replace.mToPath = nodePath;
            replace.mNode = GAutoPtr<GTreeNode>(new GTreeNode(fresh.Get()));
            ApplyChange(replace);
            // The replacement node starts without children. They are read again because their
            // paths contain the folder's new name.
            ResyncSubtree(nodePath);
            MaintainLinks(replace);
            TellInserted(nodePath, false);
            out = newPath;
            SaveAll();
            return true;
        }
        if (entry->GetEntryKind() != GfmFileBase::kSingle)
            return false;
        GAutoPtr<GfmAcquiredFile> acquired;
        GfmFactoryClientRegistry::Instance().AcquireFile(acquired, oldPath, kind);
        GfmFileProperties* properties = acquired.Get() ? acquired->GetObject() : nullptr;
        if (!properties)
            return false;
        if (oldPath.IsFileNoThrow() && !oldPath.IsWritable())
            oldPath.SetWritable(true);
        properties->SetName(name);
        // The title is stored in the document itself. If it cannot be written, the tree and the
        // file name stay as they were.
        if (!acquired->Commit())
            return false;
        GfmRootContext* context = GetRootContext(nodePath[0]);
        if (!context)
            return false;
        const GSharedObject<GfmFileBase> fresh = GetOrCreateEntry(oldPath, kind, *context);
        if (fresh.IsNull())
            return false;
        GTreeChange replace(GTreeChange::kReplace);
        replace.mToPath = nodePath;
        replace.mNode = GAutoPtr<GTreeNode>(new GTreeNode(fresh.Get()));
        ApplyChange(replace);
        MaintainLinks(replace);
        TellInserted(nodePath, false);
        // Needs the replaced node, because it takes the title from the entry in the tree.
        const GPathName synced = SyncFileNameWithTitle(oldPath);
        if (SamePath(nodePath, at)) {
            out = synced;
        } else {
            // A link was renamed through its original; the link keeps its own file.
            GfmFileBase* link = EntryOfNode(NodeAt(at, false));
            out = link ? link->GetPathName() : synced;
        }
        SaveAll();
        return true;
    } catch (const GException&) {
        return false;
    }
}

// Gives a document's file the name of its title and answers the path the file has afterwards.
// Entries not in the tree, folders and links keep their path, and so does a file whose name
// already fits.
GPathName GfmFileDatabase::SyncFileNameWithTitle(const GPathName& path) {
    try {
        GTreePath at;
        if (!FindIndexPathOf(path, at))
            return path;
        const GSharedObject<GfmFileBase> entry = GetEntryAt(at, false);
        if (entry.IsNull() || entry->GetEntryKind() != GfmFileBase::kSingle)
            return path;
        const GString title = FileSafe(NameOf(*entry));
        if (path.GetBaseName() == title)
            return path;
        GPathName renamed(path);
        renamed.SetBaseName(title);
        // The base name is read back to make sure the path can hold the title exactly. A name
        // already taken is not numbered here: the file just keeps its old name.
        if (renamed.GetBaseName() != title || ExistsOnDisk(renamed) || IsLinkOnDisk(renamed))
            return path;
        // Renaming is done on a copy, so path still holds the old name for the answer in the catch
        // block.
        GPathName onDisk(path);
        onDisk.RenameFile(renamed.GetFileName());
        const GSharedObject<GfmFileBase> fresh =
            CreateEntryOfKind(renamed, entry->GetFileType(), GfmFileBase::kSingle);
        // The file already has its new name, so the folder is read again from the disk and the new
        // path is still the right answer.
        if (fresh.IsNull()) {
            ResyncPath(renamed.GetParent());
            return renamed;
        }
        GTreeChange replace(GTreeChange::kReplace);
        replace.mToPath = at;
        replace.mNode = GAutoPtr<GTreeNode>(new GTreeNode(fresh.Get()));
        ApplyChange(replace);
        MaintainLinks(replace);
        TellInserted(at, true);
        return renamed;
    } catch (const GException&) {
        return path;
    }
}
