#include "model/native/GONativeBookmarkImp.h"

#include "model/native/GOBookmark.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GANumber.h"

#include <cstdlib>
#include <unordered_set>

namespace {

bool IsOutlineDict(const GAObject& object) {
    return object.IsValid() && object.GetType() == GAObjectImp::kDict;
}

int32_t OutlineCount(const GADict& item) {
    const GAObject count = item.Get("Count");
    return count.GetType() == GAObjectImp::kNumber ? GANumber(count).GetInt() : 0;
}

void PutOutlineCount(const GADict& item, int64_t count) {
    item.Put("Count",
             GANumber(item.GetDoc(), static_cast<double>(count), GAObjectImp::kCreateDirect));
}

} // namespace

int32_t GONativeBookmarkImp::CountVisible(const GADict& item) {
    std::unordered_set<GAObjectImp*> seen;
    int64_t total = 0;
    for (GAObject child = item.Get("First"); IsOutlineDict(child);
         child = GADict(child).Get("Next")) {
        if (!seen.insert(child.GetImp()).second)
            throw GAExWrongObjectType();
        const int64_t count = OutlineCount(GADict(child));
        total += count > 0 ? 1 + count : 1;
        if (total > INT32_MAX)
            throw GAExWrongObjectType();
    }
    return static_cast<int32_t>(total);
}

void GONativeBookmarkImp::UpdateCounts(const GADict& item) {
    UpdateCounts(item, -1);
}

int64_t GONativeBookmarkImp::UpdateCounts(const GADict& item, int64_t parentTotal) {
    std::unordered_set<GAObjectImp*> seen{item.GetImp()};
    GAObject ancestor = item.Get("Parent");
    int64_t first = -1;
    while (IsOutlineDict(ancestor)) {
        if (!seen.insert(ancestor.GetImp()).second)
            throw GAExWrongObjectType();
        const GADict node(ancestor);
        const int64_t total = first < 0 && parentTotal >= 0 ? parentTotal : CountVisible(node);
        if (total > INT32_MAX)
            throw GAExWrongObjectType();
        if (first < 0)
            first = total;
        const bool isRoot = !IsOutlineDict(node.Get("Parent"));
        if (!isRoot && OutlineCount(node) < 0) {
            // A closed item hides its descendants: its count changes, the outer ones do not.
            PutOutlineCount(node, -total);
            return first;
        }
        PutOutlineCount(node, total);
        if (isRoot)
            return first;
        ancestor = node.Get("Parent");
    }
    return first;
}

void GONativeBookmarkImp::RememberParentTotal(const GADict& parent, int64_t total) {
    mTotalParent = parent.GetImp();
    mParentTotal = total;
}

namespace {

// What an item adds to its parent's count: 1, and its own count when it is open.
int64_t OutlineWeight(const GADict& item) {
    const int64_t count = OutlineCount(item);
    return count > 0 ? 1 + count : 1;
}

GONativeBookmarkImp* NativeImpOf(GOBookmark& bookmark) {
    return dynamic_cast<GONativeBookmarkImp*>(bookmark.GetImp());
}

} // namespace

void GONativeBookmarkImp::AppendChild(GOBookmark& child) {
    const GADict& self = mBookmark->GetDict();
    if (const GSharedObject<GOBookmark> last = mBookmark->GetLast(); !last.IsNull()) {
        last->InsertAfter(child);
        return;
    }
    const GADict& item = child.GetDict();
    item.Put("Parent", self);
    self.Put("Last", item);
    self.Put("First", item);
    const int64_t total = UpdateCounts(item, -1);
    if (GONativeBookmarkImp* imp = NativeImpOf(child))
        imp->RememberParentTotal(self, total);
}

void GONativeBookmarkImp::InsertAfter(GOBookmark& item) {
    const GADict& self = mBookmark->GetDict();
    const GADict parent(self.Get("Parent"));
    const GADict& added = item.GetDict();
    const GAObject next = self.Get("Next");
    const bool atEnd = !IsOutlineDict(next);
    // Appending after the last child whose append left the parent's total here: that total,
    // still the parent's count, plus the new item, without counting every sibling again.
    int64_t known = -1;
    if (atEnd && mParentTotal >= 0 && mTotalParent == parent.GetImp() &&
        std::llabs(static_cast<long long>(OutlineCount(parent))) == mParentTotal &&
        parent.Get("Last").GetImp() == self.GetImp())
        known = mParentTotal + OutlineWeight(added);
    if (!atEnd) {
        GADict(next).Put("Prev", added);
        added.Put("Next", next);
    } else {
        parent.Put("Last", added);
    }
    self.Put("Next", added);
    added.Put("Prev", self);
    added.Put("Parent", parent);
    const int64_t total = UpdateCounts(added, known);
    mParentTotal = -1;
    if (GONativeBookmarkImp* imp = atEnd ? NativeImpOf(item) : nullptr)
        imp->RememberParentTotal(parent, total);
}

void GONativeBookmarkImp::InsertBefore(GOBookmark& item) {
    const GADict& self = mBookmark->GetDict();
    const GADict parent(self.Get("Parent"));
    const GADict& added = item.GetDict();
    const GAObject prev = self.Get("Prev");
    if (IsOutlineDict(prev)) {
        GADict(prev).Put("Next", added);
        added.Put("Prev", prev);
    } else {
        parent.Put("First", added);
    }
    self.Put("Prev", added);
    added.Put("Next", self);
    added.Put("Parent", parent);
    UpdateCounts(added);
}

void GONativeBookmarkImp::Detach(const GADict& item) {
    item.Remove("Parent");
    item.Remove("Prev");
    item.Remove("Next");
}

GSharedObject<GOBookmark> GONativeBookmarkImp::RemoveNeighbour(const char* key, const char* back,
                                                               const char* end) {
    const GSharedObject<GOBookmark> removed = mBookmark->GetLinked(key);
    if (removed.IsNull())
        return removed;
    const GADict& self = mBookmark->GetDict();
    const GADict& gone = removed->GetDict();
    if (gone == self)
        throw GAExWrongObjectType();
    const GAObject beyond = gone.Get(key);
    if (IsOutlineDict(beyond)) {
        GADict(beyond).Put(back, self);
        self.Put(key, beyond);
    } else {
        const GAObject parent = self.Get("Parent");
        if (IsOutlineDict(parent))
            GADict(parent).Put(end, self);
        self.Remove(key);
    }
    // The removed item still names the parent, so the recount starts there.
    UpdateCounts(gone);
    Detach(gone);
    return removed;
}

GSharedObject<GOBookmark> GONativeBookmarkImp::RemoveNext() {
    return RemoveNeighbour("Next", "Prev", "Last");
}

GSharedObject<GOBookmark> GONativeBookmarkImp::RemovePrev() {
    return RemoveNeighbour("Prev", "Next", "First");
}

GSharedObject<GOBookmark> GONativeBookmarkImp::RemoveEndChild(const char* key, const char* sibling,
                                                              bool fromFirst) {
    const GSharedObject<GOBookmark> child = mBookmark->GetLinked(key);
    if (child.IsNull())
        return child;
    if (const GSharedObject<GOBookmark> neighbour = child->GetLinked(sibling); !neighbour.IsNull())
        return fromFirst ? neighbour->RemovePrev() : neighbour->RemoveNext();
    const GADict& self = mBookmark->GetDict();
    self.Remove("First");
    self.Remove("Last");
    UpdateCounts(child->GetDict());
    Detach(child->GetDict());
    return child;
}

GSharedObject<GOBookmark> GONativeBookmarkImp::RemoveFirstChild() {
    return RemoveEndChild("First", "Next", true);
}

GSharedObject<GOBookmark> GONativeBookmarkImp::RemoveLastChild() {
    return RemoveEndChild("Last", "Prev", false);
}

void GONativeBookmarkImp::SetOpen(bool open) {
    const int32_t count = mBookmark->GetCount();
    if (count == 0 || (open && count > 0) || (!open && count < 0))
        return;
    PutOutlineCount(mBookmark->GetDict(), -static_cast<int64_t>(count));
    UpdateCounts(mBookmark->GetDict());
}

void GONativeBookmarkImp::SetFlags(int32_t flags) {
    const GADict& self = mBookmark->GetDict();
    self.Put("F", GANumber(self.GetDoc(), flags, GAObjectImp::kCreateDirect));
}

void GONativeBookmarkImp::SetColor(const GORGBValue& color) {
    const GADict& self = mBookmark->GetDict();
    const GADoc doc = self.GetDoc();
    double c[3];
    color.GetComponents(c[0], c[1], c[2]);
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    for (double component : c)
        array.Append(GANumber(doc, component, GAObjectImp::kCreateDirect));
    self.Put("C", array);
}
