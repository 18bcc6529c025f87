/*
 * Keeps a run list and rewrites it in place before a run. mVisitors and mNodes are parallel: entry
 * i of mNodes is the action to which entry i of mVisitors belongs, so both must be changed
 * together. mOwned lists each visitor to delete once, however many entries name it. Expand
 * replaces actions by their parts, InsertUserSelections narrows selections to the user's marks,
 * and CombineSelectOperators merges neighbouring operators. Validation leaves the list alone and
 * follows the depth of the selection stack in a counter.
 */
#include "visitors/framework/GOVTable.h"

#include "core/containers/GDict.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVCombinedSelectOperators.h"
#include "visitors/framework/GOVRunContext.h"
#include "visitors/framework/GOVSelectFromUser.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorBase.h"

#include <memory>

namespace {

// Visitor ids the run list treats specially.
constexpr int32_t kSelectAllID = 1215;
constexpr int32_t kOrID = 1216;
constexpr int32_t kAndID = 1217;
constexpr int32_t kNotID = 1218;
constexpr int32_t kRemoveTopID = 1219;
constexpr int32_t kDuplicateTopID = 4199;
constexpr int32_t kXorID = 4200;
constexpr int32_t kCosmeticGroupID = 4724;
constexpr int32_t kRollID = 4824;
constexpr int32_t kSaveSelectionID = 4830;
constexpr int32_t kSplitActionListID = 4882;

// Texts of the validation.
constexpr int32_t kCorrectMessage = 14700;
constexpr int32_t kIncompleteActionMessage = 14710;
constexpr int32_t kNeedsSelectMessage = 14716;

// What a selection-stack operation needs below it and leaves behind. An id not listed pushes.
struct StackStep {
    int32_t mVisitorID;
    int32_t mNeededDepth; // -1: the visitor's operand count
    int32_t mDepthChange;
    int32_t mErrorMessage;
};

constexpr StackStep kStackSteps[] = {
    {kOrID, 2, -1, 14701},          {kAndID, 2, -1, 14702},          {kXorID, 2, -1, 14705},
    {kNotID, 1, 0, 14713},          {kSaveSelectionID, 1, 0, 14714}, {kRemoveTopID, 1, -1, 14711},
    {kDuplicateTopID, 1, 1, 14712}, {kRollID, -1, 0, 14715},
};

const StackStep* FindStackStep(int32_t visitorID) {
    for (const StackStep& step : kStackSteps)
        if (step.mVisitorID == visitorID)
            return &step;
    return nullptr;
}

// NOT has its own handling of sub-paths and CLEAR pushes: neither joins a merged run.
GOVSelectOperator* AsMergeableOperator(GOVisitorBase* visitor) {
    GOVSelectOperator* op = dynamic_cast<GOVSelectOperator*>(visitor);
    if (!op)
        return nullptr;
    switch (op->GetID()) {
    case kSelectAllID:
    case kOrID:
    case kAndID:
    case kRemoveTopID:
    case kDuplicateTopID:
    case kXorID:
        return op;
    default:
        return nullptr;
    }
}

// kValid, or kStackError with the message set; depth is updated.
int32_t CheckStackStep(const GOVisitorBase& visitor, int32_t& depth, GString& message) {
    const int32_t id = visitor.GetID();
    // The part after a split starts without a selection, so a change there needs a select of its
    // own first.
    if (id == kSplitActionListID) {
        depth = 0;
        return GOVTable::kValid;
    }
    // Such an action needs an entry but does not use it up: depth stays the same, and several
    // changes may follow one select.
    if (visitor.GetKind() != GOVisitorBase::kSelect) {
        if (depth > 0 || visitor.GetKind() == GOVisitorBase::kControl || id == kCosmeticGroupID)
            return GOVTable::kValid;
        LookupLocalizedString(kNeedsSelectMessage, message);
        return GOVTable::kStackError;
    }
    const StackStep* step = FindStackStep(id);
    if (!step) {
        ++depth;
        return GOVTable::kValid;
    }
    // Two selects and an OR pass, with depth going from 2 to 1. One select and an OR fail, because
    // 1 is below the needed 2.
    const int32_t needed = step->mNeededDepth < 0 ? visitor.OperandCount() : step->mNeededDepth;
    if (depth < needed) {
        LookupLocalizedString(step->mErrorMessage, message);
        return GOVTable::kStackError;
    }
    depth += step->mDepthChange;
    return GOVTable::kValid;
}

} // namespace

GOVTable::GOVTable() : mOwnsRunContext(true), mRunContext(new GOVRunContext) {}

// The current context is deleted before the visitors that were given it, so a visitor's destructor
// must not use its run context.
GOVTable::~GOVTable() {
    if (mOwnsRunContext)
        delete mRunContext;
    mOwned.DeleteAll();
    mRetiredContexts.DeleteAll();
}

void GOVTable::Own(GOVisitorBase* visitor) {
    // A visitor given twice stands in two entries but must be deleted once.
    if (mOwned.IndexOf(visitor) < 0)
        mOwned.Append(visitor);
}

// A visitor taken in this way is its own node, and from here on the table deletes it. The index
// may equal the count, which appends.
void GOVTable::TakeIn(int32_t index, GOVisitorBase* visitor) {
    visitor->SetRunContext(mRunContext);
    mVisitors.InsertAt(index, visitor);
    mNodes.InsertAt(index, visitor);
    Own(visitor);
}

void GOVTable::AppendVisitors(const GTable<GOVisitorBase*>& visitors) {
    for (int32_t i = 0; i < visitors.GetCount(); ++i)
        TakeIn(mVisitors.GetCount(), visitors[i]);
}

void GOVTable::AppendVisitor(GOVisitorBase* visitor) {
    TakeIn(mVisitors.GetCount(), visitor);
}

void GOVTable::AppendClones(const GTable<GOVisitorBase*>& visitors) {
    for (int32_t i = 0; i < visitors.GetCount(); ++i) {
        std::unique_ptr<GOVisitorBase> clone(visitors[i]->Clone());
        // TakeIn puts the clone into mOwned; until it returns, the unique_ptr remains responsible
        // for it.
        TakeIn(mVisitors.GetCount(), clone.get());
        clone.release();
    }
}

// The dictionary keeps the sharing of the source: an original that stands in several entries, or
// as visitor and node at once, gets one clone that takes all its places.
void GOVTable::CopyFrom(const GOVTable& other) {
    GDict<const GOVisitorBase*, GOVisitorBase*> clones(5);
    auto cloneOnce = [&](const GOVisitorBase* original) {
        if (GOVisitorBase* const* seen = clones.Find(original))
            return *seen;
        std::unique_ptr<GOVisitorBase> clone(original->Clone());
        Own(clone.get());
        clones.Set(original, clone.get());
        return clone.release();
    };
    // Copying a table into itself reads only the entries it had.
    const int32_t count = other.mVisitors.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        GOVisitorBase* visitor = cloneOnce(other.mVisitors[i]);
        // Given to the visitors that run; a clone that serves purely as a node gets no context
        // here.
        visitor->SetRunContext(mRunContext);
        mVisitors.Append(visitor);
        mNodes.Append(cloneOnce(other.mNodes[i]));
    }
}

void GOVTable::InsertVisitor(int32_t index, GOVisitorBase* visitor) {
    TakeIn(index, visitor);
}

// Both pointers are read before the entry goes, and released afterwards, because the release looks
// for remaining entries and would otherwise still find this one.
void GOVTable::RemoveAt(int32_t index) {
    GOVisitorBase* visitor = mVisitors[index];
    GOVisitorBase* node = mNodes[index];
    mVisitors.RemoveAt(index);
    mNodes.RemoveAt(index);
    ReleaseIfUnreferenced(visitor);
    if (node != visitor)
        ReleaseIfUnreferenced(node);
}

// Deletes a visitor once no entry names it, either as visitor or as node. If an action was
// expanded into three parts, their common node survives the removal of two of them.
void GOVTable::ReleaseIfUnreferenced(GOVisitorBase* visitor) {
    const int32_t owned = mOwned.IndexOf(visitor);
    if (owned < 0 || mVisitors.IndexOf(visitor) >= 0 || mNodes.IndexOf(visitor) >= 0)
        return;
    mOwned.RemoveAt(owned);
    delete visitor;
}

void GOVTable::EnsureLeadingSelect() {
    if (mVisitors.GetCount() == 0 || mVisitors[0]->GetKind() == GOVisitorBase::kSelect)
        return;
    std::unique_ptr<GOVSelectOperator> selectAll(
        new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    selectAll->SetRunContext(mRunContext);
    // The added SELECT ALL shares the node of the entry it precedes, so it counts as part of that
    // action. An empty list gets no select.
    GOVisitorBase* const firstNode = mNodes[0];
    mVisitors.InsertAt(0, selectAll.get());
    mNodes.InsertAt(0, firstNode);
    mOwned.Append(selectAll.release());
}

// The old context is set aside and not deleted, since visitors from before may still point to it;
// Clear or the destructor frees it.
void GOVTable::ReplaceRunContext() {
    std::unique_ptr<GOVRunContext> fresh(new GOVRunContext);
    if (mOwnsRunContext)
        mRetiredContexts.Append(mRunContext);
    mRunContext = fresh.release();
    mOwnsRunContext = true;
}

void GOVTable::Expand() {
    ReplaceRunContext();
    GTable<GOVisitorBase*> visitors;
    GTable<GOVisitorBase*> nodes;
    // Results are gathered in local tables, so the entries stay as they were if an expansion
    // throws. An action that expands into three parts yields three entries, all with that action's
    // node.
    for (int32_t i = 0; i < mVisitors.GetCount(); ++i) {
        const int32_t first = visitors.GetCount();
        try {
            mVisitors[i]->ExpandInto(visitors);
        } catch (...) {
            // Parts of the failing action are not yet in mOwned and have to be deleted here; those
            // of earlier actions are owned already.
            while (visitors.GetCount() > first) {
                delete visitors[visitors.GetCount() - 1];
                visitors.RemoveLast();
            }
            throw;
        }
        for (int32_t j = first; j < visitors.GetCount(); ++j) {
            Own(visitors[j]);
            visitors[j]->SetRunContext(mRunContext);
            nodes.Append(mNodes[i]);
        }
    }
    // The replaced visitors remain in mOwned, which keeps the nodes that name them valid.
    mVisitors = visitors;
    mNodes = nodes;
}

// Merges runs of two or more operators and returns the new length. SELECT ALL, OR, AND in a row
// become one entry, while a NOT in between ends the run.
int32_t GOVTable::CombineSelectOperators() {
    for (int32_t i = 0; i + 1 < mVisitors.GetCount(); ++i) {
        GOVSelectOperator* head = AsMergeableOperator(mVisitors[i]);
        if (!head || !AsMergeableOperator(mVisitors[i + 1]))
            continue;
        std::unique_ptr<GOVCombinedSelectOperators> combined(new GOVCombinedSelectOperators(*head));
        while (i + 1 < mVisitors.GetCount()) {
            GOVSelectOperator* next = AsMergeableOperator(mVisitors[i + 1]);
            if (!next)
                break;
            // The operator is taken over before RemoveAt, which may delete it. The list then
            // closes up, so the next candidate is again at i + 1.
            combined->Append(*next);
            RemoveAt(i + 1);
        }
        // The head's node is saved before it is overwritten, and both table entries are replaced
        // before the release, which would otherwise find the head still in use. The merged visitor
        // is its own node.
        GOVisitorBase* const headNode = mNodes[i];
        mVisitors[i] = combined.get();
        mNodes[i] = combined.get();
        Own(combined.release());
        ReleaseIfUnreferenced(head);
        if (headNode != head)
            ReleaseIfUnreferenced(headNode);
    }
    return mVisitors.GetCount();
}

// The current run context is kept, so the table can be filled again at once.
void GOVTable::Clear() {
    mVisitors.RemoveAll();
    mNodes.RemoveAll();
    mOwned.DeleteAll();
    mRetiredContexts.DeleteAll();
}

const GTable<GOVisitorBase*>& GOVTable::Visitors() const {
    return mVisitors;
}

const GTable<GOVisitorBase*>& GOVTable::Nodes() const {
    return mNodes;
}

// State holds the kind last seen that matters, so one pair is added per run of selections. Select,
// change, change becomes select, user marks, AND, change, change: the second change finds the
// state already moved on. A saved selection does not set the state.
void GOVTable::InsertUserSelections() {
    int32_t state = 0;
    for (int32_t i = 0; i < mVisitors.GetCount(); ++i) {
        GOVisitorBase* const visitor = mVisitors[i];
        const int32_t kind = visitor->GetKind();
        if (kind == GOVisitorBase::kSelect && visitor->GetID() != kSaveSelectionID) {
            state = GOVisitorBase::kSelect;
            continue;
        }
        if (kind < GOVisitorBase::kChange || kind > GOVisitorBase::kAdd ||
            state != GOVisitorBase::kSelect)
            continue;
        std::unique_ptr<GOVisitorBase> fromUser(new GOVSelectFromUser);
        mVisitors.InsertAt(i, fromUser.get());
        mNodes.InsertAt(i, fromUser.get());
        mOwned.Append(fromUser.release());
        std::unique_ptr<GOVisitorBase> narrow(new GOVSelectOperator(GOVSelectOperator::kAnd));
        mVisitors.InsertAt(i + 1, narrow.get());
        mNodes.InsertAt(i + 1, narrow.get());
        mOwned.Append(narrow.release());
        // The change has moved up by two places; this steps onto it, and the loop then goes past
        // it.
        i += 2;
        state = kind;
    }
}

int32_t GOVTable::Validate(GString& message, int32_t& line, bool strict) const {
    return ValidateVisitors(mVisitors, message, line, strict);
}

int32_t GOVTable::ValidateVisitors(const GTable<GOVisitorBase*>& visitors, GString& message,
                                   int32_t& line, bool strict) {
    LookupLocalizedString(kCorrectMessage, message);
    line = -1;
    // A list that does not begin with a select is counted as if EnsureLeadingSelect had put SELECT
    // ALL in front, so it starts with one entry.
    int32_t depth =
        visitors.GetCount() > 0 && visitors[0]->GetKind() == GOVisitorBase::kSelect ? 0 : 1;
    for (int32_t i = 0; i < visitors.GetCount(); ++i) {
        LookupLocalizedString(kCorrectMessage, message);
        line = -1;
        const GOVisitorBase& visitor = *visitors[i];
        int32_t result = kValid;
        GString why;
        // An action's own complaint comes before the stack check, which is made in strict mode
        // alone. The first failure ends the validation.
        if (!visitor.Validate(why)) {
            message = why;
            result = kActionError;
        } else if (strict) {
            result = CheckStackStep(visitor, depth, message);
        }
        if (result == kValid)
            continue;
        if (message.IsEmpty())
            LookupLocalizedString(kIncompleteActionMessage, message);
        line = i + 1;
        message.ReplaceArgs(GString(line));
        return result;
    }
    return kValid;
}
