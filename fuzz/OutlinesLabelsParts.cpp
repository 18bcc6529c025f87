// Opens the input bytes as a model document and runs the three catalog structures the model
// edits in place: the outline (a bounded walk through the factory's items, then appends,
// insertions, removals and open-state changes), the page-label number tree (keys, lookups, the
// label text of the first pages, insertions and removals) and the document-part tree (reading,
// walks with and without a level filter, ranges, metadata moves, a child's removal and a page
// deletion that moves a range). Hostile links (loops through /Next, /Parent, /Kids, /DParts),
// wrong kinds and extreme numbers may only end in the object layer's or the model's exceptions:
// never a crash, a hang or unbounded memory.
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOPageLabel.h"
#include "model/native/GOBookmark.h"
#include "model/native/GODPartNode.h"
#include "model/native/GODPartTree.h"
#include "model/native/GONumberTree.h"
#include "model/resources/GORGBValue.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAString.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace {

constexpr int32_t kMaxItems = 2000;
constexpr int32_t kMaxLabelPages = 16;
// Letter labels repeat a letter once for every 26 numbers: the text is asked only for numbers
// whose text stays small.
constexpr int32_t kMaxLabelNumber = 100000;

using Bookmark = GSharedObject<GOBookmark>;

template <class Step>
void Try(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

Bookmark NewItem(const GADoc& doc, const char* title) {
    const GADict dict(doc, GAObjectImp::kCreateIndirect);
    dict.Put("Title", GAString(doc, GBuffer(title), GAObjectImp::kCreateDirect));
    return Bookmark(GOObjectFactory::Instance()->GetBookmark(dict));
}

// Depth first through First and Next, each item once, at most kMaxItems of them.
void WalkOutline(const Bookmark& root) {
    std::unordered_set<GOBookmark*> seen;
    std::vector<Bookmark> pending{root};
    while (!pending.empty() && static_cast<int32_t>(seen.size()) < kMaxItems) {
        const Bookmark item = pending.back();
        pending.pop_back();
        if (item.IsNull() || !seen.insert(item.Get()).second)
            continue;
        item->GetCount();
        item->GetLast();
        item->GetPrev();
        item->GetParent();
        pending.push_back(item->GetNext());
        pending.push_back(item->GetFirst());
    }
}

void RunOutline(const GADoc& file) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    const Bookmark root(factory->GetBookmark(file.GetRoot().Get("Outlines")));
    if (root.IsNull())
        return;
    WalkOutline(root);
    Try([&] { root->AppendChild(*NewItem(file, "appended")); });
    Try([&] {
        const Bookmark first = root->GetFirst();
        if (first.IsNull())
            return;
        first->InsertAfter(*NewItem(file, "after"));
        first->InsertBefore(*NewItem(file, "before"));
        first->SetOpen(!first->IsOpen());
        first->SetFlags(2);
        first->SetColor(GORGBValue(0, 0.5, 1));
        const Bookmark child = first->GetFirst();
        if (!child.IsNull())
            child->AppendChild(*NewItem(file, "grandchild"));
    });
    Try([&] { root->RemoveLastChild(); });
    Try([&] {
        const Bookmark first = root->GetFirst();
        if (!first.IsNull())
            first->RemoveNext();
    });
    Try([&] { root->RemoveFirstChild(); });
    WalkOutline(root);
}

void RunLabels(const GADoc& file) {
    const GAObject labels = file.GetRoot().Get("PageLabels");
    if (labels.GetType() != GAObjectImp::kDict)
        return;
    GONumberTree tree(labels);
    GTable<int32_t> keys;
    Try([&] { tree.GetKeys(keys); });
    for (int32_t page = 0; page < kMaxLabelPages; ++page) {
        Try([&] {
            int32_t first = -1;
            for (int32_t i = 0; i < keys.GetCount(); ++i)
                if (keys[i] <= page && keys[i] > first)
                    first = keys[i];
            GAObject value;
            if (first < 0 || !tree.Lookup(first, value) || value.GetType() != GAObjectImp::kDict)
                return;
            GOPageLabel label;
            label.ReadFrom(GADict(value), page - first);
            if (label.GetNumber() < kMaxLabelNumber)
                label.GetText();
            label.WriteTo(file);
        });
    }
    Try([&] {
        for (int32_t key : {0, 1, 7, 150, -3})
            tree.Insert(key, GOPageLabel(GOPageLabel::kDecimal, GString("x"), 2).WriteTo(file));
        for (int32_t i = 0; i < 120; ++i)
            tree.Insert(1000 + i, GANumber(file, i, GAObjectImp::kCreateDirect));
    });
    Try([&] {
        for (int32_t key : {1, 1005, 42})
            tree.Remove(key);
        tree.GetKeys(keys);
    });
}

void RunParts(GODocument& doc) {
    GSharedObject<GODPartTree> tree;
    Try([&] { tree = doc.GetDPartTree(); });
    if (tree.IsNull() || tree->GetRoot() == nullptr)
        return;
    GODPartNode* root = tree->GetRoot();
    Try([&] {
        int32_t steps = 0;
        for (auto it = tree->Begin(root, GString()); it != tree->End() && steps < kMaxItems;
             tree->Next(it), ++steps) {
            int32_t first = 0;
            int32_t last = 0;
            Try([&] { it->GetPageRange(first, last); });
            it->GetName();
            it->HasManagedMetadata();
        }
    });
    Try([&] {
        const GTable<GString>& names = tree->GetLevelNames();
        if (names.GetCount() == 0)
            return;
        int32_t steps = 0;
        for (auto it = tree->Begin(root, names[names.GetCount() - 1]);
             it != tree->End() && steps < kMaxItems; tree->Next(it), ++steps)
            Try([&] { it->MarkManagedMetadataSuspect(); });
    });
    Try([&] {
        const int32_t pages = std::min(doc.GetPageCount(), 8);
        for (int32_t i = 0; i < pages; ++i)
            Try([&] { doc.GetPage(i)->GetDPart(); });
    });
    Try([&] { doc.DeletePage(std::max(0, doc.GetPageCount() - 1)); });
    Try([&] {
        if (root->GetChildCount() > 0)
            root->RemoveChild(0, false);
    });
    Try([&] { root->GetSuspectMetadata(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-outlineslabelsparts");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        {
            GODocument doc(file, false);
            Try([&] { RunOutline(file); });
            Try([&] { RunLabels(file); });
            Try([&] { RunParts(doc); });
            doc.ClearCaches(true);
        }
    });
    return 0;
}
