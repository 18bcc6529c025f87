/*
 * Edits the page tree, page labels and outline entry of a PDF document in place, and copies pages
 * in from another document. Page positions are found by going down from the catalog's /Pages and
 * adding up /Count, while splits go up from a page by /Parent. An insertion therefore has two
 * halves: the way down places the page and raises the counts, the way up divides nodes that became
 * too wide. An import reads its source pages first, then inserts blank ones, and fills them only
 * when all are in place.
 */
#include "model/native/GONativeDocumentImp.h"

#include "core/memory/GSharedObject.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOPageLabel.h"
#include "model/native/GONativeFormMerge.h"
#include "model/native/GONativeOCMerge.h"
#include "model/native/GONumberTree.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Deeper trees are taken for damaged ones: a balanced tree of 10 kids per node needs 10 levels
// for two thousand million pages, and the walks below recurse once per level.
constexpr int32_t kMaxDepth = 256;

using Seen = std::unordered_set<GAObjectImp*>;

// The type is tested before the value is read as a name, so a missing entry or one of another type
// simply answers false. FindPath counts on this for nodes without a /Type.
bool IsNamed(const GAObject& object, const char* name) {
    return object.GetType() == GAObjectImp::kName && GAName(object).EqualsChars(name);
}

// Removal, insertion and splitting require a name /Type on every kid.
bool IsPagesKid(const GADict& kid) {
    return kid.GetName("Type").EqualsChars("Pages");
}

// /Count is the number of pages beneath a node at any depth, not the number of its kids: a root
// over two nodes of 3 and 4 pages has two kids and a Count of 7.
int32_t CountOf(const GADict& node) {
    return node.GetNumber("Count").GetInt();
}

// Takes 64 bits because callers widen the old count before they add or subtract, so the sum itself
// cannot overflow at the int32 limits.
void PutCount(const GADict& node, int64_t count) {
    node.Put("Count",
             GANumber(node.GetDoc(), static_cast<double>(count), GAObjectImp::kCreateDirect));
}

// Has to be called for each node a walk steps into. The walk starts at depth 0, so depth 257
// throws, and so does meeting a node twice, as when a kid points back to an ancestor.
void Enter(Seen& seen, const GADict& node, int32_t depth) {
    if (depth > kMaxDepth || !seen.insert(node.GetImp()).second)
        throw GAExWrongObjectType();
}

// Searches depth first for the page and answers whether it was taken out. The tree changes only
// once the page is found, and no further node is entered after that, so a damaged tree that trips
// the guard is left as it was.
bool Remove(const GADict& node, const GAObject& page, Seen& seen, int32_t depth) {
    Enter(seen, node, depth);
    const GAArray kids = node.GetArray("Kids");
    const int32_t count = kids.GetCount();
    bool found = false;
    for (int32_t i = 0; i < count && !found; ++i) {
        const GADict kid = kids.GetDict(i);
        if (kid == page) {
            kids.RemoveAt(i);
            found = true;
        } else if (IsPagesKid(kid)) {
            found = Remove(kid, page, seen, depth + 1);
            // A node that has just lost its last page leaves its parent as well. The root has no
            // caller to do this for it and stays with a Count of 0, a state InsertPage handles.
            if (found && CountOf(kid) == 0)
                kids.RemoveAt(i);
        }
    }
    // Each level lowers its own count as the recursion returns, so precisely the nodes above the
    // page change.
    if (found)
        PutCount(node, static_cast<int64_t>(CountOf(node)) - 1);
    return found;
}

// Places the page so that it becomes number index, where before is the number of pages ahead of
// the current kid. It sets the page's /Parent and raises the count of each node on the way, but
// may leave a node with too many kids until SplitUpwards has run.
void Insert(const GADict& node, int64_t before, const GADict& page, int64_t index, Seen& seen,
            int32_t depth) {
    Enter(seen, node, depth);
    const GAArray kids = node.GetArray("Kids");
    const int32_t count = kids.GetCount();
    bool placed = false;
    for (int32_t i = 0; i < count && !placed; ++i) {
        const GADict kid = kids.GetDict(i);
        if (IsPagesKid(kid)) {
            const int64_t pages = CountOf(kid);
            // With kids A (3 pages) and B (4 pages), index 5 skips A, since 3 < 5, and enters B
            // with before = 3. Index 3 enters A because of the "or equal", finds no page to stand
            // before and is appended there, so a page on the border joins the earlier node.
            if (before + pages >= index) {
                Insert(kid, before, page, index, seen, depth + 1);
                placed = true;
            } else {
                before += pages;
            }
        } else if (before == index) {
            kids.Insert(i, page);
            page.Put("Parent", node);
            placed = true;
        } else {
            before += 1;
        }
    }
    // Reached when the position lies behind the last kid, which includes a node without kids.
    if (!placed) {
        kids.Append(page);
        page.Put("Parent", node);
    }
    PutCount(node, static_cast<int64_t>(CountOf(node)) + 1);
}

// Moves the last kSplitKids kids of an overfull node into a new sibling, which is answered.
GADict Split(const GADict& node) {
    const GAArray kids = node.GetArray("Kids");
    const int32_t n = kids.GetCount();
    // An invalid dictionary tells the caller that nothing was split.
    if (n <= GONativeDocumentImp::kMaxKids)
        return GADict();
    const GADoc doc = node.GetDoc();
    GADict sibling(doc, GAObjectImp::kCreateIndirect);
    sibling.Put("Type", GAName(doc, GBuffer("Pages"), GAObjectImp::kCreateDirect));
    GAArray siblingKids(doc, GAObjectImp::kCreateDirect);
    sibling.Put("Kids", siblingKids);
    int64_t moved = 0;
    for (int32_t t = 0; t < GONativeDocumentImp::kSplitKids; ++t) {
        // The index stays the same in each round because every removal moves the next kid into its
        // place. With 11 kids, from is 6 five times: kids 6 to 10 move in their order and the node
        // keeps six.
        const int32_t from = n - GONativeDocumentImp::kSplitKids;
        const GADict kid = kids.GetDict(from);
        kids.RemoveAt(from);
        siblingKids.Append(kid);
        kid.Put("Parent", sibling);
        // A moved node brings all its pages, a moved page just itself; counting kids instead would
        // make both counts wrong.
        moved += IsPagesKid(kid) ? CountOf(kid) : 1;
    }
    PutCount(sibling, moved);
    PutCount(node, CountOf(node) - moved);
    return sibling;
}

// Compares the entries with the object by equality and answers -1 when none matches.
int32_t PositionIn(const GAArray& kids, const GAObject& object) {
    const int32_t count = kids.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        if (kids.Get(i) == object)
            return i;
    }
    return -1;
}

// Splits every overfull node from the object's parent up to the root; a full root gets a new
// root above it.
void SplitUpwards(GADict object, const GADict& catalog) {
    Seen seen;
    // Starts at the page itself, which has no /Kids and is passed over, and then climbs. A split
    // adds a kid to the parent, so the parent has to be looked at after its child.
    for (int32_t depth = 0;; ++depth) {
        Enter(seen, object, depth);
        if (!object.HasKey("Parent")) {
            const GADict sibling = Split(object);
            if (!sibling.IsValid())
                return;
            const GADoc doc = object.GetDoc();
            GADict root(doc, GAObjectImp::kCreateIndirect);
            root.Put("Type", GAName(doc, GBuffer("Pages"), GAObjectImp::kCreateDirect));
            GAArray kids(doc, GAObjectImp::kCreateDirect);
            kids.Append(object);
            kids.Append(sibling);
            root.Put("Kids", kids);
            // The pages were only shared out between the two halves, so their counts add up to the
            // old total. The catalog must then lead to the new root, or the sibling's pages could
            // not be reached.
            PutCount(root, static_cast<int64_t>(CountOf(object)) + CountOf(sibling));
            object.Put("Parent", root);
            sibling.Put("Parent", root);
            catalog.Put("Pages", root);
            return;
        }
        const GADict parent = object.GetDict("Parent");
        if (object.HasKey("Kids")) {
            const GADict sibling = Split(object);
            if (sibling.IsValid()) {
                const GAArray parentKids = parent.GetArray("Kids");
                // The sibling holds the pages that followed those left in the object, so it must
                // stand directly behind it to keep the page order. The parent's count stays right,
                // as no page was added.
                parentKids.Insert(PositionIn(parentKids, object) + 1, sibling);
                sibling.Put("Parent", parent);
            }
        }
        object = parent;
    }
}

struct PathStep {
    GADict mNode;
    int32_t mPosition;
};

// The nodes from the root down to the page at the index, each with the position in its Kids
// where the path goes on. False when there is no such page.
bool FindPath(const GADict& catalog, int64_t index, std::vector<PathStep>& path) {
    path.clear();
    const GADict root = catalog.GetDict("Pages");
    const int64_t total = CountOf(root);
    int64_t counted = 0;
    Seen seen;
    GADict current = root;
    for (;;) {
        const GAObject type = current.Get("Type");
        // A node without /Type is accepted when it has /Kids; a kid with neither a usable type nor
        // /Kids throws below.
        const bool isNode = IsNamed(type, "Pages") || (type.IsNull() && current.HasKey("Kids"));
        // Take a root over A (3 pages) and B (4 pages) and index 4. The root is entered as 4 < 7,
        // A is skipped as 4 >= 3, and B is entered with 3 pages counted. B's first page raises
        // that to 4 and its second is the one, so the path is root at 1, B at 1.
        if (isNode && index < counted + CountOf(current)) {
            Enter(seen, current, static_cast<int32_t>(path.size()));
            path.push_back({current, 0});
            current = current.GetArray("Kids").GetDict(0);
            continue;
        }
        if (isNode) {
            counted += CountOf(current);
        } else {
            if (!IsNamed(type, "Page"))
                throw GAExWrongObjectType();
            if (path.empty())
                return false;
            if (counted == index)
                return true;
            counted += 1;
        }
        // An empty path here means that the root itself does not reach the index. Otherwise the
        // search goes on with the next kid of the node entered last.
        if (counted >= total || path.empty())
            return false;
        PathStep& last = path.back();
        ++last.mPosition;
        current = last.mNode.GetArray("Kids").GetDict(last.mPosition);
    }
}

} // namespace

GADict GONativeDocumentImp::Root() const {
    return mDocument->GetPDFDoc().GetRoot();
}

// False means that the page is not in the tree, which is then unchanged.
bool GONativeDocumentImp::RemovePage(GOPage& page) {
    Seen seen;
    return Remove(Root().GetDict("Pages"), page.GetPageDict(), seen, 0);
}

void GONativeDocumentImp::InsertPage(int32_t index, GOPage& page) {
    mDocument->PurgePageCache();
    const GADict catalog = Root();
    const GADict root = catalog.GetDict("Pages");
    if (mDocument->GetPageCount() == 0) {
        const GADoc doc = root.GetDoc();
        // A document without pages may still have empty nodes below its root; fresh /Kids drop
        // them, so the new page hangs directly on the root.
        root.Put("Kids", GAArray(doc, GAObjectImp::kCreateDirect));
        PutCount(root, 0);
    }
    // Must come before the tree changes: the nodes made by splitting carry no inheritable entries,
    // so pages moved below them would lose what they took from their old parents.
    mDocument->PushDownInheritedAttributes();
    Seen seen;
    Insert(root, 0, page.GetPageDict(), index, seen, 0);
    // Needs the /Parent that Insert has just set, as it climbs from the page.
    SplitUpwards(page.GetPageDict(), catalog);
}

void GONativeDocumentImp::InsertNewPage(int32_t index, const GRectBase<double>& mediaBox) {
    const GSharedObject<GOPage> page(new GOPage(mDocument, mediaBox));
    InsertPage(index, *page);
}

bool GONativeDocumentImp::MovePage(int32_t destination, int32_t source) {
    mDocument->PushDownInheritedAttributes();
    const GADict catalog = Root();
    std::vector<PathStep> to;
    std::vector<PathStep> from;
    // Both paths are found before anything is changed, because they hold positions in the /Kids
    // arrays as they were.
    if (!FindPath(catalog, destination, to) || !FindPath(catalog, source, from))
        return false;
    const PathStep& sourceStep = from.back();
    const GAArray sourceKids = sourceStep.mNode.GetArray("Kids");
    const GADict page = sourceKids.GetDict(sourceStep.mPosition);
    sourceKids.RemoveAt(sourceStep.mPosition);
    const PathStep& targetStep = to.back();
    const bool sameKids = sourceStep.mNode == targetStep.mNode;
    // Taking out an earlier page moves the later ones down by one. With A holding pages 0 to 2 and
    // B pages 3 to 6, moving 1 to 4 has to insert behind old page 4, at position 2 of B, to end up
    // as number 4. Within one array the removal has already shifted the kids, so the plain
    // position is right.
    const int32_t at =
        source > destination || sameKids ? targetStep.mPosition : targetStep.mPosition + 1;
    targetStep.mNode.GetArray("Kids").Insert(at, page);
    page.Put("Parent", targetStep.mNode);
    if (sameKids)
        return true;
    // Nodes shared by both paths lose one page and gain one, so only the counts below the last
    // common node change.
    size_t common = 0;
    while (common < from.size() && common < to.size() && from[common].mNode == to[common].mNode)
        ++common;
    for (size_t i = common; i < from.size(); ++i) {
        const GADict& node = from[i].mNode;
        const int64_t count = static_cast<int64_t>(CountOf(node)) - 1;
        // An emptied node is taken out of its parent instead of being kept with a Count of 0.
        if (count <= 0 && i > 0)
            from[i - 1].mNode.GetArray("Kids").Remove(node);
        else
            PutCount(node, count);
    }
    for (size_t i = common; i < to.size(); ++i)
        PutCount(to[i].mNode, static_cast<int64_t>(CountOf(to[i].mNode)) + 1);
    // Only the target side can have grown, so the climb starts at the page's new place.
    SplitUpwards(page, catalog);
    return true;
}

namespace {

// One source page of an import, read before the target changes (the source may be the target).
struct ImportedPage {
    GADict mSource;
    GRectBase<double> mMediaBox;
    GOPageLabel mLabel;
    GADict mCopy;
};

// The value of the key in the page or the nearest node above it; false when none has it.
bool FindInheritedPageValue(const GADict& page, const char* key, GAObject& value) {
    // Starts with the page's own entry, so a value there hides those above. A /Parent that is no
    // dictionary ends the climb, and the value is then null.
    Seen seen;
    GADict node = page;
    for (int32_t depth = 0;; ++depth) {
        Enter(seen, node, depth);
        value = node.Get(key);
        if (!value.IsNull())
            return true;
        const GAObject parent = node.Get("Parent");
        if (parent.GetType() != GAObjectImp::kDict)
            return false;
        node = GADict(parent);
    }
}

GAObject CopyForImport(const GAObject& value, GACloneStrategy& strategy, const GADoc& target) {
    strategy.ResetTopLevel();
    // Clone works on the object it is called on, so it gets a local one and the caller's value
    // stays the source's.
    GAObject copy = value;
    copy.Clone(strategy, target);
    return copy;
}

void CopyPageEntries(const ImportedPage& page, GACloneStrategy& strategy, const GADoc& target) {
    // The entries are gathered before any is cloned, so the iterator is finished by the time
    // objects are created, which matters when source and target are the same document.
    std::vector<std::pair<GName, GAObject>> entries;
    {
        GADictIterator iterator(page.mSource);
        GName key;
        GAObject value;
        while (iterator.Next(key, value)) {
            // Copying /Parent would replace the link to the target's tree that the insertion has
            // set.
            if (key != GName("Parent") && key != GName("DPart"))
                entries.emplace_back(key, value);
        }
    }
    for (const auto& [key, value] : entries)
        page.mCopy.Put(key, CopyForImport(value, strategy, target));
    // Values the page takes from its tree would be lost with the source's nodes.
    for (const char* key : {"Resources", "CropBox", "Rotate"}) {
        // /MediaBox is not in this list because the new page was already made with the box read
        // from the source page.
        GAObject inherited;
        if (!page.mSource.HasKey(key) && FindInheritedPageValue(page.mSource, key, inherited))
            page.mCopy.Put(key, CopyForImport(inherited, strategy, target));
    }
}

} // namespace

void GONativeDocumentImp::InsertPages(int32_t index, GODocument& source, int32_t first,
                                      int32_t count, bool mergeForms,
                                      GADeepCloneStrategy& strategy) {
    const bool labelled = source.HasPageLabels();
    const int32_t available = source.GetPageCount();
    if (first < 0 || count <= 0 || first >= available)
        return;
    // The sum is taken in 64 bits, so a huge count is cut to the pages there are: first 5 with the
    // largest int32 count in a document of 8 pages gives end 8.
    const int32_t end =
        static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(first) + count, available));
    std::vector<ImportedPage> pages;
    pages.reserve(static_cast<size_t>(end - first));
    for (int32_t i = first; i < end; ++i) {
        const GSharedObject<GOPage> page = source.GetPage(i);
        ImportedPage imported;
        imported.mSource = page->GetPageDict();
        imported.mMediaBox = page->GetBox(GOPage::kMediaBox, false, 0);
        if (labelled) {
            // Serves as the default when no label is read for the page: its plain number, so page
            // index 0 is 1.
            imported.mLabel = GOPageLabel(GOPageLabel::kDecimal, GString(), i + 1);
            source.ReadPageLabels(i, imported.mLabel);
        }
        pages.push_back(imported);
    }
    const GADoc target = mDocument->GetPDFDoc();
    GONativeOCMerge layers(*mDocument, source, strategy);
    int32_t position = index;
    for (ImportedPage& page : pages) {
        const GSharedObject<GOPage> made(new GOPage(mDocument, page.mMediaBox));
        InsertPage(position, *made);
        // The insertion of the next page asks for the count.
        mDocument->ReadPageCount();
        page.mCopy = made->GetPageDict();
        // Has to be done for every page before the first entry is copied, which is why the copying
        // has a loop of its own: a link on the first page may lead to the last.
        strategy.RegisterCopy(page.mSource, page.mCopy);
        if (labelled)
            SetPageLabel(position, page.mLabel);
        GAObject resources;
        if (FindInheritedPageValue(page.mSource, "Resources", resources) &&
            resources.GetType() == GAObjectImp::kDict)
            layers.MergePage(GADict(resources));
        ++position;
    }
    for (const ImportedPage& page : pages)
        CopyPageEntries(page, strategy, target);
    // Comes last so that the strategy already knows the new pages and the copies made for them.
    if (mergeForms)
        GONativeFormMerge(target, strategy).Merge(source.GetPDFDoc());
}

GOBookmark* GONativeDocumentImp::GetOutlineRoot(bool create) {
    const GADict catalog = Root();
    GAObject outlines = catalog.Get("Outlines");
    // Without create a missing /Outlines is passed on as it is. With it, anything that is not a
    // dictionary is replaced by a new empty one.
    if (create && outlines.GetType() != GAObjectImp::kDict) {
        const GADict made(catalog.GetDoc(), GAObjectImp::kCreateIndirect);
        catalog.Put("Outlines", made);
        outlines = made;
    }
    GOObjectFactory* factory = GOObjectFactory::Instance();
    return factory != nullptr ? factory->GetBookmark(outlines) : nullptr;
}

void GONativeDocumentImp::RemovePageLabels() {
    Root().Remove("PageLabels");
}

namespace {

// Falls back to decimal 1 when the document gives no label for the page.
GOPageLabel LabelOfPage(const GODocument& document, int32_t pageIndex) {
    GOPageLabel label(GOPageLabel::kDecimal, GString(), 1);
    document.ReadPageLabels(pageIndex, label);
    return label;
}

} // namespace

void GONativeDocumentImp::SetPageLabel(int32_t pageIndex, const GOPageLabel& label) {
    const GADict catalog = Root();
    const GADoc doc = catalog.GetDoc();
    // The new tree stays in the catalog even when the label turns out to equal the default one and
    // the method returns below.
    if (!mDocument->HasPageLabels()) {
        const GADict labels(doc, GAObjectImp::kCreateIndirect);
        GONumberTree fresh(labels);
        fresh.Insert(0, GOPageLabel(GOPageLabel::kDecimal, GString(), 1).WriteTo(doc));
        catalog.Put("PageLabels", labels);
    }
    const GOPageLabel current = LabelOfPage(*mDocument, pageIndex);
    if (current == label)
        return;
    GONumberTree tree(catalog.GetDict("PageLabels"));
    int32_t first = 0;
    int32_t last = 0;
    if (!GODocument::FindPageLabelRange(tree, pageIndex, first, last))
        return;
    tree.Insert(pageIndex, label.WriteTo(doc));
    // If pages 0 to 9 count from 1 and page 4 gets another label, key 4 takes that label and key 5
    // the old numbering from 6. When the page is the last of its range, the next page already has
    // a key of its own.
    const bool endsRange = pageIndex == last;
    if (!endsRange) {
        // The old numbering goes on from the next page.
        if (current.GetNumber() == std::numeric_limits<int32_t>::max())
            throw GAExWrongObjectType();
        GOPageLabel advanced = current;
        advanced.SetNumber(current.GetNumber() + 1);
        tree.Insert(pageIndex + 1, advanced.WriteTo(doc));
    } else if (pageIndex < std::numeric_limits<int32_t>::max() &&
               label.IsContinuedBy(LabelOfPage(*mDocument, pageIndex + 1))) {
        // The next page's key adds nothing once the new label runs on into it.
        tree.Remove(pageIndex + 1);
    }
    // Only the first page of a range can be merged backwards: inside a range the page before leads
    // to the old label, and the new one differs from that.
    if (pageIndex > 0 && pageIndex == first &&
        LabelOfPage(*mDocument, pageIndex - 1).IsContinuedBy(label))
        tree.Remove(pageIndex);
}

void GONativeDocumentImp::Save(const GADocSaveParams& params) {
    mDocument->GetPDFDoc().Save(params);
}
