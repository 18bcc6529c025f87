#include "filemanager/GfmSortStrategy.h"

#include "core/containers/GTreeChange.h"
#include "core/streams/GException.h"
#include "filemanager/GfmFileBase.h"
#include "filemanager/GfmFileTree.h"
#include "filemanager/GfmSortingInfo.h"

#include <algorithm>
#include <vector>

namespace {

GfmFileBase* GfmSortStrategyEntryOf(const GTreeNode* node) {
    return static_cast<GfmFileBase*>(node->GetData().Get());
}

} // namespace

bool GfmNameBefore(const GString& a, const GString& b) {
    const int32_t order = GString::CompareLocale(a, b, true);
    if (order == -2)
        return a < b;
    return order < 0;
}

int32_t GfmNamePlace(const GTreeNode& folder, const GfmFileBase& entry) {
    GString name;
    entry.GetName(name);
    const GTable<GTreeNode*>& children = folder.GetChildren();
    // An entry without a name (the views show a placeholder) goes after the named ones.
    if (name.IsEmpty())
        return children.GetCount();
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        const GfmFileBase* child = GfmSortStrategyEntryOf(children[i]);
        if (!child)
            continue;
        GString other;
        child->GetName(other);
        if (GfmNameBefore(name, other))
            return i;
    }
    return children.GetCount();
}

int32_t GfmPlaceOfNewChild(const GTreeNode& folder, const GfmFileBase& entry) {
    const GTable<GTreeNode*>& children = folder.GetChildren();
    GString previous;
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        const GfmFileBase* child = GfmSortStrategyEntryOf(children[i]);
        if (!child)
            continue;
        GString name;
        child->GetName(name);
        if (i > 0 && GfmNameBefore(name, previous))
            return children.GetCount();
        previous = name;
    }
    return GfmNamePlace(folder, entry);
}

GfmSortStrategy::~GfmSortStrategy() = default;

void GfmSortStrategy::MoveChild(int32_t from, int32_t to) {
    if (mTree) {
        GTreeChange change(GTreeChange::kMove);
        mNode->GetIndexPath(change.mFromPath);
        change.mToPath = change.mFromPath;
        change.mFromPath.Append(from);
        change.mToPath.Append(to);
        mTree->Apply(change);
        return;
    }
    GTreePath fromPath;
    GTreePath toPath;
    mNode->GetIndexPath(fromPath);
    toPath = fromPath;
    fromPath.Append(from);
    toPath.Append(to);
    // Move lowers the target by one when the child comes from before it.
    GTreeNode* root = mNode;
    while (root->GetParent())
        root = root->GetParent();
    GTreeNode::Move(root, fromPath, toPath);
}

void GfmAlphabeticSortStrategy::Sort() {
    const GTable<GTreeNode*>& children = mNode->GetChildren();
    const int32_t count = children.GetCount();
    struct Item {
        GfmFileBase* entry;
        GString name;
    };
    std::vector<Item> sorted;
    sorted.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        Item item{GfmSortStrategyEntryOf(children[i]), GString()};
        if (item.entry)
            item.entry->GetName(item.name);
        sorted.push_back(item);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const Item& a, const Item& b) { return GfmNameBefore(a.name, b.name); });
    int32_t previous = -1;
    for (int32_t k = 0; k < count; ++k) {
        int32_t b = previous + 1;
        for (int32_t step = 0; step < count; ++step, ++b) {
            if (b >= count)
                b = 0;
            if (GfmSortStrategyEntryOf(mNode->GetChildren()[b]) == sorted[static_cast<size_t>(k)].entry)
                break;
        }
        if (b != k)
            MoveChild(b, k);
        previous = k;
    }
}

void GfmManualSortStrategy::ChildInserted(int32_t) {
    mSetting.SetOrderFromNode(*mNode);
}

void GfmManualSortStrategy::ChildAdded(int32_t) {
    mSetting.SetOrderFromNode(*mNode);
}

void GfmManualSortStrategy::MoveChildTo(int32_t from, int32_t to) {
    MoveChild(from, to);
    mSetting.SetOrderFromNode(*mNode);
}

void GfmManualSortStrategy::Sort() {
    const GTable<GString> names = mSetting.GetOrderList();
    const int32_t startCount = mNode->GetChildren().GetCount();
    const GfmFileBase* folderEntry = GfmSortStrategyEntryOf(mNode);
    const GPathName folder = folderEntry ? folderEntry->GetPathName() : GPathName();
    int32_t missing = 0;
    int32_t previous = -1;
    for (int32_t j = 0; j < names.GetCount(); ++j) {
        GString wanted;
        try {
            wanted = GPathName(folder, GPathName(names[j])).GetString();
        } catch (const GException&) {
            ++missing;
            previous = -1;
            continue;
        }
        const GTable<GTreeNode*>& children = mNode->GetChildren();
        const int32_t count = children.GetCount();
        int32_t found = -1;
        int32_t a = previous + 1;
        for (int32_t step = 0; step < count; ++step, ++a) {
            if (a >= count)
                a = 0;
            const GfmFileBase* entry = GfmSortStrategyEntryOf(children[a]);
            if (entry && entry->GetPathName().GetString() == wanted) {
                found = a;
                break;
            }
        }
        if (found < 0) {
            ++missing;
            previous = -1;
            continue;
        }
        if (found != j - missing)
            MoveChild(found, j - missing);
        previous = j - missing;
    }
    if (names.GetCount() != startCount || missing > 0)
        mSetting.SetOrderFromNode(*mNode);
}
