/*
 * Keeps the ordered children of a content, which it owns through raw pointers, and runs visitors
 * over them. A child that enters the list is told its owner through Adopt, and edits report to
 * SetChanged, which sets the flag only while tracking is on. ProcessAsOwnContext brackets the
 * strategy's work with the context stack and the visitor's enter and leave calls; ProcessChildren
 * walks the list with a live iterator. Running walks form a chain from mInnermostWalk: the bulk
 * edits consult it before they replace the whole table, and the current child is derived from it.
 */
#include "model/content/GOContent.h"

#include "core/containers/GTableIterator.h"
#include "core/localization/GProgressSection.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/GOVisitor.h"
#include "model/content/GOContentObject.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// How often a walk polls the progress center for a request to stop.
constexpr int32_t kChildrenPerPoll = 1000;

} // namespace

// A running walk: its live iterator and the walk it interrupted. The frame leaves the content's
// chain on every exit, except when the content died under the walk (its child list then
// detached the iterator before the walk ended).
struct GOContent::Walk {
    Walk(GOContent& content, bool backward)
        : mContent(content), mIterator(content.mChildren, backward),
          mOuter(content.mInnermostWalk) {
        content.mInnermostWalk = this;
    }
    ~Walk() {
        // A detached iterator in an unfinished walk means that the content is gone, so mContent
        // must not be touched. mFinished covers the walk that ran to its end with the content
        // alive, where the chain is restored whatever the iterator says.
        if (mFinished || !mIterator.IsDetached())
            mContent.mInnermostWalk = mOuter;
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    GOContent& mContent;
    GTableIterator mIterator;
    Walk* mOuter;
    bool mFinished = false;
};

GOContent::GOContent(GOContainer* container)
    : mContainer(container), mChanged(false), mTracking(true), mComplete(true),
      mNextTextObjectNumber(1), mIssues(5), mInnermostWalk(nullptr) {}

// The copy takes over the changed and complete flags and the text object counter, but has no
// container and does not take the source's issues. Tracking is off while the children are cloned,
// because Append calls SetChanged: the copy of an unchanged content would otherwise start out as
// changed.
GOContent::GOContent(const GOContent& source, GOCloneStrategy& strategy)
    : GOObject(source), mContainer(nullptr), mChanged(source.mChanged), mTracking(false),
      mComplete(source.mComplete), mNextTextObjectNumber(source.mNextTextObjectNumber), mIssues(5),
      mInnermostWalk(nullptr) {
    CloneChildren(source, strategy);
    mTracking = true;
}

void GOContent::CloneChildren(const GOContent& source, GOCloneStrategy& strategy) {
    try {
        for (int32_t i = 0; i < source.mChildren.GetCount(); ++i) {
            std::unique_ptr<GOObject> clone = source.mChildren[i]->Clone(strategy);
            // A content object's Clone makes an object of its own class.
            Append(
                std::unique_ptr<GOContentObject>(static_cast<GOContentObject*>(clone.release())));
        }
    } catch (...) {
        // This runs inside the constructor, so after a failure the destructor is not called and
        // the children cloned so far would leak.
        mChildren.DeleteAll();
        throw;
    }
}

GOContent::~GOContent() {
    mChildren.DeleteAll();
}

const GOObjectKindSet& GOContent::GetKindSet() const {
    static const GOObjectKindSet kinds = GOObjectKindSet(1) | GOObjectKindSet(5);
    return kinds;
}

void GOContent::Adopt(GOContentObject* object) {
    object->SetOwnerContent(this);
}

void GOContent::Append(std::unique_ptr<GOContentObject> object) {
    SetChanged();
    // The pointer is released only after the table has taken it; if the table throws, the
    // unique_ptr still deletes the object.
    mChildren.Append(object.get());
    Adopt(object.release());
}

bool GOContent::InsertRelative(const GOContentObject* reference,
                               std::unique_ptr<GOContentObject>&& object, bool before) {
    // When the reference is not a child, the object has not been moved from and stays with the
    // caller.
    const int32_t index = IndexOf(reference);
    if (index < 0)
        return false;
    InsertAt(before ? index : index + 1, std::move(object));
    return true;
}

void GOContent::InsertAt(int32_t index, std::unique_ptr<GOContentObject> object) {
    SetChanged();
    mChildren.InsertAt(index, object.get());
    Adopt(object.release());
}

int32_t GOContent::InsertBehindEach(
    std::vector<std::pair<const GOContentObject*, std::unique_ptr<GOContentObject>>>& objects) {
    int32_t inserted = 0;
    // A running walk's iterator follows every single insertion.
    if (mInnermostWalk != nullptr) {
        // Entries with the same reference end up in reverse order, as each goes directly behind
        // it: x and then y behind A give A, y, x.
        for (auto& entry : objects)
            if (entry.second && InsertRelative(entry.first, std::move(entry.second), false))
                ++inserted;
        return inserted;
    }
    std::unordered_map<const GOContentObject*, std::vector<size_t>> behind;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].second)
            behind[objects[i].first].push_back(i);
    if (behind.empty())
        return 0;
    GTable<GOContentObject*> children;
    children.Reserve(mChildren.GetCount() + int32_t(objects.size()));
    // Both reserved up front: nothing allocates once objects leave the caller's list.
    std::vector<GOContentObject*> adopted;
    adopted.reserve(objects.size());
    for (int32_t i = 0; i < mChildren.GetCount(); ++i) {
        GOContentObject* child = mChildren[i];
        children.Append(child);
        const auto found = behind.find(child);
        if (found == behind.end())
            continue;
        // Backward, to match the order of single insertions: with x and y listed for A, y is
        // appended first and the result is A, y, x.
        for (auto k = found->second.rbegin(); k != found->second.rend(); ++k) {
            GOContentObject* object = objects[*k].second.release();
            children.Append(object);
            adopted.push_back(object);
        }
        behind.erase(found);
    }
    // Entries whose reference was not met keep their object in the caller's list and are not
    // counted.
    if (adopted.empty())
        return 0;
    SetChanged();
    mChildren = children;
    // The owner is set once the new table is in place, so each object already is a child when it
    // is told.
    for (GOContentObject* object : adopted)
        Adopt(object);
    return int32_t(adopted.size());
}

void GOContent::DeleteEach(const std::vector<GOContentObject*>& objects) {
    // Deleted one by one during a walk, so that its iterator can follow each removal.
    if (mInnermostWalk != nullptr) {
        for (GOContentObject* object : objects)
            Delete(object);
        return;
    }
    std::unordered_set<const GOContentObject*> doomed(objects.begin(), objects.end());
    GTable<GOContentObject*> children;
    children.Reserve(mChildren.GetCount());
    std::vector<GOContentObject*> deleted;
    for (int32_t i = 0; i < mChildren.GetCount(); ++i) {
        GOContentObject* child = mChildren[i];
        // Erasing from the set tests and ticks off in one step. An object listed twice is deleted
        // once, and pointers that are not children are ignored.
        if (doomed.erase(child) != 0)
            deleted.push_back(child);
        else
            children.Append(child);
    }
    if (deleted.empty())
        return;
    // Out of the table before they die, as DeleteAt has it.
    mChildren = children;
    for (GOContentObject* object : deleted) {
        delete object;
        SetChanged();
    }
}

std::unique_ptr<GOContentObject> GOContent::RemoveAt(int32_t index) {
    std::unique_ptr<GOContentObject> object(mChildren[index]);
    // The caller becomes the owner of the object, which leaves the table first and then loses its
    // link to this content.
    mChildren.RemoveAt(index);
    SetChanged();
    object->SetOwnerContent(nullptr);
    return object;
}

std::unique_ptr<GOContentObject> GOContent::Remove(GOContentObject* object) {
    const int32_t index = IndexOf(object);
    if (index < 0)
        return nullptr;
    return RemoveAt(index);
}

void GOContent::DeleteAt(int32_t index) {
    GOContentObject* object = mChildren[index];
    // Out of the table first, so that nothing finds the object in the list while its destructor
    // runs.
    mChildren.RemoveAt(index);
    delete object;
    SetChanged();
}

void GOContent::Delete(GOContentObject* object) {
    const int32_t index = IndexOf(object);
    if (index >= 0)
        DeleteAt(index);
}

std::unique_ptr<GOContentObject> GOContent::Replace(GOContentObject* old,
                                                    std::unique_ptr<GOContentObject>&& object) {
    const int32_t index = IndexOf(old);
    if (index < 0)
        return nullptr;
    // Overwrites the slot instead of removing and inserting, so the other children keep their
    // indexes. If old is not a child, the new object stays with the caller.
    mChildren[index] = object.get();
    SetChanged();
    old->SetOwnerContent(nullptr);
    Adopt(object.release());
    return std::unique_ptr<GOContentObject>(old);
}

int32_t GOContent::GetCount() const {
    return mChildren.GetCount();
}

GOContentObject* GOContent::GetAt(int32_t index) const {
    return mChildren[index];
}

int32_t GOContent::GetCurrentIndex() const {
    const Walk* walk = mInnermostWalk;
    // With nested walks the innermost one answers. Between elements, or with an index outside the
    // list, there is no current child.
    if (!walk || !walk->mIterator.IsOnElement())
        return -1;
    const int32_t index = walk->mIterator.GetIndex();
    return index >= 0 && index < mChildren.GetCount() ? index : -1;
}

int32_t GOContent::IndexOf(const GOContentObject* object) const {
    return mChildren.IndexOf(const_cast<GOContentObject*>(object));
}

GOContentObject* GOContent::GetCurrent() const {
    const int32_t index = GetCurrentIndex();
    return index < 0 ? nullptr : mChildren[index];
}

void GOContent::SetChanged() {
    if (mTracking)
        mChanged = true;
}

void GOContent::ClearChanged() {
    mChanged = false;
}

void GOContent::EnableChangeTracking() {
    mTracking = true;
}

void GOContent::DisableChangeTracking() {
    mTracking = false;
}

GOContainer* GOContent::GetContainer() const {
    return mContainer;
}

bool GOContent::IsComplete() const {
    return mComplete;
}

void GOContent::SetComplete(bool complete) {
    mComplete = complete;
}

int32_t GOContent::NextTextObjectNumber() {
    const int32_t number = mNextTextObjectNumber;
    // Unsigned, so that the step past the largest number is defined and lands on the smallest.
    int32_t next = static_cast<int32_t>(static_cast<uint32_t>(number) + 1u);
    // Skips 0, so that number is never handed out: 2147483647 is followed by -2147483648, and -1
    // by 1.
    mNextTextObjectNumber = next == 0 ? 1 : next;
    return number;
}

void GOContent::AddIssue(int32_t code) {
    mIssues.Add(code);
}

bool GOContent::HasIssue(int32_t code) const {
    return mIssues.Contains(code);
}

int32_t GOContent::GetIssueCount() const {
    return mIssues.Count();
}

void GOContent::ProcessAsOwnContext(GOVisitor& visitor) {
    // Pops the context on every exit, also when an exception passes out of the strategy or the
    // handler.
    struct Scope {
        GOContextStack::Token mToken;
        ~Scope() { GOContextStack::Pop(mToken); }
    } const scope{GOContextStack::PushContent(this)};
    try {
        // A GException from entering goes to the handler; if that returns, the content is still
        // processed and left.
        visitor.EnterContent(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
    // Not guarded: a failure here passes out and LeaveContent is not called.
    visitor.GetProcessingStrategy().ProcessContent(*this, visitor);
    try {
        visitor.LeaveContent(this);
    } catch (const GException&) {
        visitor.GetExceptionHandler().HandleException();
    }
}

void GOContent::ProcessChildren(GOVisitor& visitor, bool backward) {
    GProgressSection section(0.0);
    Walk walk(*this, backward);
    int32_t steps = 0;
    while (walk.mIterator.Next()) {
        // The counter restarts at each poll: 2500 children give polls just before the 1000th and
        // the 2000th.
        if (++steps == kChildrenPerPoll) {
            steps = 0;
            GProgressSection poll(0.0);
        }
        // The index is read from the iterator for every child, because processing a child may
        // insert or remove others.
        mChildren[walk.mIterator.GetIndex()]->Process(visitor);
        // Processing the child may have destroyed this content. Returning without mFinished keeps
        // the walk's destructor from writing to it, and no member may be used after this point.
        if (walk.mIterator.IsDetached())
            return;
    }
    walk.mFinished = true;
}
