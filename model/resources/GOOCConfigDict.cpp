/*
 * Wraps an optional-content configuration dictionary and keeps two things from it in memory: the
 * applications of "AS" and the tree of "Order". The base state, the ON and OFF lists, the name and
 * the locked groups are read from the dictionary at each call, so edits to those keys show at
 * once. A change to the tree reaches the dictionary only when the order is written, and a direct
 * edit of "Order" reaches the tree only through ReloadOrder. The owner turns group dictionaries
 * into group objects.
 */
#include "model/resources/GOOCConfigDict.h"

#include "core/containers/GDict.h"
#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOOCGroup.h"
#include "model/native/GONativeObjectImpFactory.h"
#include "model/native/GOOCConfigDictImp.h"
#include "model/resources/GOOCProperties.h"
#include "model/resources/GOOCUsageApplication.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAString.h"

#include <deque>

namespace {

// Deeper orders are not read: no layer panel nests this far.
constexpr int32_t kMaxOrderDepth = 64;

GAObject MakeOCName(const GADoc& doc, const char* name) {
    return GAName(doc, GBuffer(name), GAObjectImp::kCreateDirect);
}

// The type is tested first, so a missing or differently typed entry simply does not match.
bool IsOCNameValue(const GAObject& value, const char* name) {
    return value.GetType() == GAObjectImp::kName && GAName(value).EqualsChars(name);
}

GAObject MakeOCTextString(const GADoc& doc, const GString& text, int32_t choice) {
    GBuffer bytes;
    GAString::EncodeText(text, choice, bytes);
    return GAString(doc, bytes, GAObjectImp::kCreateDirect);
}

} // namespace

// Reading the order asks the owner for each group, so the owner must already be able to find its
// groups when it builds a configuration.
GOOCConfigDict::GOOCConfigDict(GOOCProperties* owner, const GADict& dict)
    : mOwner(owner), mDict(dict),
      mImp(GONativeObjectImpFactory::Instance()->CreateOCConfigDictImp(this)) {
    ReadUsageApplications();
    ReloadOrder();
}

// The applications and the native imp were both given a pointer to this object, so they go before
// the tree and the label.
GOOCConfigDict::~GOOCConfigDict() {
    mUsageApplications.clear();
    mImp.reset();
    mChildren.clear();
    mLabel.Clear();
}

// Appends without clearing the list, so a second call would hold every application twice.
void GOOCConfigDict::ReadUsageApplications() {
    const GAObject applications = mDict.Get("AS");
    if (applications.GetType() != GAObjectImp::kArray)
        return;
    const GAArray list(applications);
    const int32_t count = list.GetCount();
    for (int32_t i = 0; i < count; ++i)
        mUsageApplications.push_back(std::make_unique<GOOCUsageApplication>(this, list.GetDict(i)));
}

int32_t GOOCConfigDict::GetBaseState() const {
    const GAObject state = mDict.Get("BaseState");
    if (IsOCNameValue(state, "OFF"))
        return kBaseOff;
    if (IsOCNameValue(state, "Unchanged"))
        return kBaseUnchanged;
    // A missing or unknown BaseState counts as on, the default in PDF.
    return kBaseOn;
}

bool GOOCConfigDict::ArrayListsGroup(const GName& key, const GOOCGroup* group) const {
    const GAObject value = mDict.Get(key);
    if (value.GetType() != GAObjectImp::kArray)
        return false;
    const GAArray list(value);
    const int32_t count = list.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        if (list.Get(i) == group->GetDict())
            return true;
    }
    return false;
}

// With base on, a group is on unless OFF lists it. With another base it is on only when ON lists
// it.
bool GOOCConfigDict::IsGroupOn(const GOOCGroup* group) const {
    if (GetBaseState() == kBaseOn)
        return !ArrayListsGroup("OFF", group);
    return ArrayListsGroup("ON", group);
}

// Gives every group the base state first, then reverses the listed exceptions. With base OFF,
// groups A and B and an ON array holding B, the result is A false, B true. The passes cannot be
// swapped, or the base would overwrite the exceptions.
void GOOCConfigDict::GetGroupStates(GDict<GOOCGroup*, bool>& out) const {
    GTable<GOOCGroup*> all;
    mOwner->GetOCGroups(all);
    const bool baseOff = GetBaseState() == kBaseOff;
    GTable<GOOCGroup*> exceptions;
    mOwner->GetGroupsFromArray(exceptions, mDict.Get(baseOff ? "ON" : "OFF"));
    out.RemoveAll();
    for (int32_t i = 0; i < all.GetCount(); ++i) {
        if (all[i] != nullptr)
            out.Set(all[i], !baseOff);
    }
    for (int32_t i = 0; i < exceptions.GetCount(); ++i) {
        if (exceptions[i] != nullptr)
            out.Set(exceptions[i], baseOff);
    }
}

void GOOCConfigDict::RemoveGroupFromArray(const GName& key, GOOCGroup* group) {
    const GAObject value = mDict.Get(key);
    if (value.GetType() != GAObjectImp::kArray)
        return;
    const GAArray list(value);
    // Going backwards keeps the indexes still to be visited valid after a removal, and every
    // duplicate entry is removed too.
    for (int32_t i = list.GetCount() - 1; i >= 0; --i) {
        if (list.Get(i) == group->GetDict())
            list.RemoveAt(i);
    }
}

void GOOCConfigDict::AddGroupToArray(const GName& key, GOOCGroup* group) {
    GAObject value = mDict.Get(key);
    if (value.GetType() != GAObjectImp::kArray) {
        value = GAArray(mDict.GetDoc(), GAObjectImp::kCreateDirect);
        mDict.Put(key, value);
    }
    // Removing the group before appending it leaves exactly one entry, at the end of the array.
    RemoveGroupFromArray(key, group);
    GAArray(value).Append(group->GetDict());
}

// Keeps a group out of the opposite array and lists it only where the base state does not already
// say the same. With base ON, switching off moves the group to OFF, and switching on just takes it
// out again. With base Unchanged the group is listed in one array or the other each time. The
// group is notified before the arrays change.
void GOOCConfigDict::SetGroupState(GOOCGroup* group, bool on) {
    const int32_t base = GetBaseState();
    group->NotifyVisibilityChanged(on);
    if (on) {
        RemoveGroupFromArray("OFF", group);
        if (base != kBaseOn)
            AddGroupToArray("ON", group);
    } else {
        RemoveGroupFromArray("ON", group);
        if (base != kBaseOff)
            AddGroupToArray("OFF", group);
    }
}

void GOOCConfigDict::GetLockedGroups(GTable<GOOCGroup*>& out) const {
    mOwner->GetGroupsFromArray(out, mDict.Get("Locked"));
}

GString GOOCConfigDict::GetName() const {
    const GAObject name = mDict.Get("Name");
    if (name.GetType() != GAObjectImp::kString)
        return GString();
    return GAString(name).GetText();
}

void GOOCConfigDict::SetName(const GString& name) {
    mDict.Put("Name", MakeOCTextString(mDict.GetDoc(), name, 0));
}

// Appends to what out already holds. The pointers stay owned by this configuration.
void GOOCConfigDict::GetUsageApplications(GTable<GOOCUsageApplication*>& out) const {
    for (const auto& application : mUsageApplications)
        out.Append(application.get());
}

// Collects the categories of each "Print" application that lists the group, each category once, in
// order of first appearance.
void GOOCConfigDict::GetPrintCategories(const GOOCGroup* group, GTable<GBuffer>& out) const {
    out.RemoveAll();
    for (const auto& application : mUsageApplications) {
        GBuffer event;
        application->GetEvent(event);
        if (!(event == GBuffer("Print")) || !application->ListsGroup(group))
            continue;
        GTable<GBuffer> categories;
        application->GetCategories(categories);
        for (int32_t i = 0; i < categories.GetCount(); ++i) {
            if (out.IndexOf(categories[i]) < 0)
                out.Append(categories[i]);
        }
    }
}

// Categories of just "Print" pass; "Print" together with another category, or none at all, does
// not.
bool GOOCConfigDict::HasPrintOnlyCategory(const GOOCGroup* group) const {
    GTable<GBuffer> categories;
    GetPrintCategories(group, categories);
    return categories.GetCount() == 1 && categories[0] == GBuffer("Print");
}

// The group's own print usage counts only when a print-only application covers it; otherwise the
// state is reported as not set.
int32_t GOOCConfigDict::GetPrintState(GOOCGroup* group) const {
    return HasPrintOnlyCategory(group) ? group->GetPrintUsage() : GOOCGroup::kUsageNotSet;
}

// Keeps two places in step: the applications that list the group and the print usage stored in the
// group itself. Setting a state makes sure the group is covered by "Print" alone, so that
// GetPrintState will report it. kUsageNotSet only takes the group out of its Print applications.
bool GOOCConfigDict::SetPrintUsage(GOOCGroup* group, int32_t state) {
    bool changed = false;
    // Decided before anything is removed, because removal changes the answer. A group already
    // covered by "Print" alone keeps its applications as they are.
    const bool covered = state != GOOCGroup::kUsageNotSet && HasPrintOnlyCategory(group);
    if (!covered) {
        // A group listed under, say, "Print" and "Zoom" leaves all its Print applications first;
        // otherwise the old categories would still be collected along with the new one.
        for (const auto& application : mUsageApplications) {
            GBuffer event;
            application->GetEvent(event);
            if (event == GBuffer("Print") && application->RemoveGroup(group))
                changed = true;
        }
        if (state != GOOCGroup::kUsageNotSet) {
            const GADoc doc = mDict.GetDoc();
            GAObject applications = mDict.Get("AS");
            if (applications.GetType() != GAObjectImp::kArray) {
                applications = GAArray(doc, GAObjectImp::kCreateDirect);
                mDict.Put("AS", applications);
            }
            const GADict application(doc, GAObjectImp::kCreateDirect);
            application.Put("Event", MakeOCName(doc, "Print"));
            const GAArray groups(doc, GAObjectImp::kCreateDirect);
            groups.Append(group->GetDict());
            application.Put("OCGs", groups);
            const GAArray categories(doc, GAObjectImp::kCreateDirect);
            categories.Append(MakeOCName(doc, "Print"));
            application.Put("Category", categories);
            GAArray(applications).Append(application);
            // The application goes into both the "AS" array and the list in memory, since the list
            // is not read again from the dictionary.
            mUsageApplications.push_back(std::make_unique<GOOCUsageApplication>(this, application));
            changed = true;
        }
    }
    if (group->SetPrintUsage(static_cast<GOOCGroup::Usage>(state)))
        changed = true;
    return changed;
}

// The native imp was created for this configuration and does the change to the order; without one
// the call does nothing.
void GOOCConfigDict::AddGroup(GOOCGroup* group) {
    if (mImp)
        mImp->AddToOrder(group);
}

void GOOCConfigDict::CommitOrder() {
    if (mImp)
        mImp->WriteOrder();
}

// Writes to the dictionary only. The tree in memory does not show the group until ReloadOrder, and
// writing the tree before that would lose the entry.
void GOOCConfigDict::AppendGroupToOrder(GOOCGroup* group) {
    GAObject order = mDict.Get("Order");
    if (order.GetType() != GAObjectImp::kArray) {
        order = GAArray(mDict.GetDoc(), GAObjectImp::kCreateIndirect);
        mDict.Put("Order", order);
    }
    GAArray(order).Append(group->GetDict());
}

// The tree and label are cleared before the type test, so a missing "Order" leaves an empty tree
// instead of the old one. Each reload starts with a fresh set of seen arrays.
void GOOCConfigDict::ReloadOrder() {
    mChildren.clear();
    mLabel.Clear();
    const GAObject order = mDict.Get("Order");
    if (order.GetType() != GAObjectImp::kArray)
        return;
    GSet<GAObjectImp*> seen;
    ParseOrder(*this, GAArray(order), 0, seen);
}

// Turns one array into the children of node. For [A [B C] [(L) D]] the root gets A, with B and C
// beneath it, and then a node without a group, labelled L, with D beneath it. The seen set stops
// an array that contains itself; an array used twice is read only the first time.
void GOOCConfigDict::ParseOrder(GOOCOrderNode& node, const GAArray& array, int32_t depth,
                                GSet<GAObjectImp*>& seen) {
    if (depth >= kMaxOrderDepth || !seen.Add(array.GetImp()))
        return;
    const int32_t count = array.GetCount();
    if (count == 0)
        return;
    int32_t start = 0;
    const GAObject first = array.Get(0);
    // A string counts as the label only in first place; strings further on are skipped.
    if (first.GetType() == GAObjectImp::kString) {
        node.mLabel = GAString(first).GetText();
        start = 1;
    }
    for (int32_t i = start; i < count; ++i) {
        const GAObject element = array.Get(i);
        const int32_t type = element.GetType();
        if (type == GAObjectImp::kDict) {
            GOOCGroup* group = mOwner->FindGroup(GADict(element));
            if (group != nullptr)
                node.AppendChild(group);
        } else if (type == GAObjectImp::kArray) {
            const GAArray sub(element);
            // An array that opens with a string gets its own groupless node; another array nests
            // under the child added last, and is dropped when there is none yet.
            if (sub.Get(0).GetType() == GAObjectImp::kString)
                ParseOrder(*node.AppendChild(nullptr), sub, depth + 1, seen);
            else if (!node.mChildren.empty())
                ParseOrder(*node.mChildren.back(), sub, depth + 1, seen);
        }
    }
}

// Reverses ParseOrder: label first, then each group followed by an array of its children. A
// groupless node adds only the array, whose opening string is its label.
void GOOCConfigDict::WriteOrderNode(const GOOCOrderNode& node, const GAArray& array) const {
    const GADoc doc = mDict.GetDoc();
    GString label = node.mLabel;
    // Only the copy is converted, for the emptiness test; the text written comes from the node's
    // own label.
    label.MakeUnicode();
    if (!label.IsEmpty())
        array.Append(MakeOCTextString(doc, node.mLabel, 1));
    for (const auto& child : node.mChildren) {
        if (child->mGroup != nullptr)
            array.Append(child->mGroup->GetDict());
        if (!child->mChildren.empty()) {
            const GAArray sub(doc, GAObjectImp::kCreateDirect);
            array.Append(sub);
            WriteOrderNode(*child, sub);
        }
    }
}

GAObject GOOCConfigDict::WriteOrder() {
    const GAObject order = mDict.Get("Order");
    if (order.GetType() == GAObjectImp::kArray) {
        if (!mChildren.empty()) {
            const GAArray list(order);
            // An existing array is emptied and refilled in place, so it stays the same object for
            // anything else that refers to it.
            list.RemoveAll();
            WriteOrderNode(*this, list);
        } else {
            mDict.Remove("Order");
        }
    } else if (!mChildren.empty()) {
        const GAArray list(mDict.GetDoc(), GAObjectImp::kCreateDirect);
        mDict.Put("Order", list);
        WriteOrderNode(*this, list);
    }
    return mDict.Get("Order");
}

// Searches breadth first, so the match nearest the root goes first, together with everything
// nested under it. The group must not be null, since label nodes have a null group and would
// match.
bool GOOCConfigDict::RemoveFirstOrderNodeOf(const GOOCGroup* group) {
    std::deque<GOOCOrderNode*> queue;
    queue.push_back(this);
    while (!queue.empty()) {
        GOOCOrderNode* node = queue.front();
        queue.pop_front();
        for (size_t i = 0; i < node->mChildren.size(); ++i) {
            if (node->mChildren[i]->mGroup == group) {
                node->mChildren.erase(node->mChildren.begin() + static_cast<std::ptrdiff_t>(i));
                // Returns at once because the erase shifts the children being walked; the caller
                // repeats the search for further matches.
                return true;
            }
        }
        for (const auto& child : node->mChildren)
            queue.push_back(child.get());
    }
    return false;
}

void GOOCConfigDict::RemoveGroup(GOOCGroup* group) {
    group->RemoveReferenceFrom(mDict, "ON", true);
    group->RemoveReferenceFrom(mDict, "OFF", true);
    bool removed = false;
    // A group can stand in several places in the order, so the search repeats until it finds none.
    // The order is written once afterwards, and only if a node was removed.
    while (RemoveFirstOrderNodeOf(group))
        removed = true;
    if (removed)
        CommitOrder();
    for (const auto& application : mUsageApplications)
        application->RemoveGroup(group);
}
