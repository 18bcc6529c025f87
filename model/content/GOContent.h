#pragma once

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "model/GOObject.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class GOCloneStrategy;
class GOContainer;
class GOContentObject;
class GOObjectKindSet;
class GOVisitor;

// The in-memory form of one content stream: its content objects in painting order, owned here.
// Every content kind (page, form, soft mask, appearance, tiling pattern, Type 3 glyph,
// process-once) derives from it.
//
// Walks tolerate edits: ProcessChildren walks through a live iterator that the child list
// fixes up, so a visitor may insert, remove and replace children of the content it walks.
// Every edit marks the content changed while change tracking is on; an owner writes a content
// back only when it is changed and complete.
class GOContent : public GOObject {
public:
    // Not changed, tracking on, complete, text-object numbers from 1, no issues.
    explicit GOContent(GOContainer* container);
    // Takes the source's selection, user flags, changed and complete flags and counter; clones
    // the children with the strategy. Has no container and no issues. Copying never marks the
    // copy changed. When a child's clone throws, the children cloned so far are deleted and the
    // exception passes on.
    GOContent(const GOContent& source, GOCloneStrategy& strategy);
    GOContent(const GOContent&) = delete;
    GOContent& operator=(const GOContent&) = delete;
    // Deletes the children, last first.
    ~GOContent() override;

    // Kinds 1 and 5.
    const GOObjectKindSet& GetKindSet() const override;

    virtual void Append(std::unique_ptr<GOContentObject> object);
    // Inserts right before (before true) or right behind the reference child. A reference that
    // is no child changes nothing and leaves the object with the caller: answers false.
    virtual bool InsertRelative(const GOContentObject* reference,
                                std::unique_ptr<GOContentObject>&& object, bool before);
    // 0 <= index <= count.
    virtual void InsertAt(int32_t index, std::unique_ptr<GOContentObject> object);
    // The removed child, now the caller's; 0 <= index < count.
    virtual std::unique_ptr<GOContentObject> RemoveAt(int32_t index);
    // Null when the object is no child.
    virtual std::unique_ptr<GOContentObject> Remove(GOContentObject* object);
    virtual void DeleteAt(int32_t index);
    // An object that is no child is left alone.
    virtual void Delete(GOContentObject* object);
    // Every object right behind its reference child, where InsertRelative(reference, object,
    // false) one after the other would put it (of several behind one reference the last comes
    // first), in one pass over the children instead of one search each. An object whose
    // reference is no child stays in the list, the caller's; references are children from before
    // the call (an object this call inserts is no reference yet). Answers how many went in.
    int32_t InsertBehindEach(
        std::vector<std::pair<const GOContentObject*, std::unique_ptr<GOContentObject>>>& objects);
    // Deletes the listed children as Delete one after the other would, in one pass; objects that
    // are no children (and repeats) are left alone.
    void DeleteEach(const std::vector<GOContentObject*>& objects);
    // Puts the new object in the old one's entry and hands the old one back. The position of a
    // running walk stays, so the walk does not visit the replacement. An old object that is no
    // child changes nothing and leaves the new object with the caller: answers null.
    virtual std::unique_ptr<GOContentObject> Replace(GOContentObject* old,
                                                     std::unique_ptr<GOContentObject>&& object);

    virtual int32_t GetCount() const;
    virtual GOContentObject* GetAt(int32_t index) const;
    // The child the innermost running walk of this content is at, or -1 (no walk, or its child
    // was removed).
    virtual int32_t GetCurrentIndex() const;
    virtual int32_t IndexOf(const GOContentObject* object) const;
    // Null exactly when GetCurrentIndex is -1.
    virtual GOContentObject* GetCurrent() const;

    // Has an effect only while tracking is on.
    virtual void SetChanged();
    virtual void ClearChanged();
    virtual void EnableChangeTracking();
    virtual void DisableChangeTracking();
    virtual GOContainer* GetContainer() const;
    virtual bool IsComplete() const;
    virtual void SetComplete(bool complete);

    bool IsChanged() const { return mChanged; }
    bool IsTrackingChanges() const { return mTracking; }
    // 1, 2, 3 ...: runs on through the negative numbers after the largest and never gives 0.
    int32_t NextTextObjectNumber();
    // Codes found while reading the stream; a code is kept once.
    void AddIssue(int32_t code);
    bool HasIssue(int32_t code) const;
    int32_t GetIssueCount() const;

    // Walks the children for a processing strategy, forward or backward, calling each child's
    // Process. Opens a progress section around the walk and an empty one before every 1000th
    // child, where a requested stop ends the walk with GAbortException. A visitor that destroys
    // this content during the walk ends it at once.
    void ProcessChildren(GOVisitor& visitor, bool backward);

protected:
    // Process of a content the walk meets by itself (an appearance, a soft mask's group): pushed
    // on the context stack, entered, its children offered to the strategy, left; failures of
    // entering and leaving go to the visitor's handler.
    void ProcessAsOwnContext(GOVisitor& visitor);
    // Re-points the owner; the owner reference is not counted.
    void SetContainer(GOContainer* container) { mContainer = container; }

private:
    struct Walk;

    void Adopt(GOContentObject* object);
    // Deletes the children cloned so far when a clone fails half way.
    void CloneChildren(const GOContent& source, GOCloneStrategy& strategy);

    GOContainer* mContainer;
    GTable<GOContentObject*> mChildren;
    bool mChanged;
    bool mTracking;
    bool mComplete;
    int32_t mNextTextObjectNumber;
    GSet<int32_t> mIssues;
    // The innermost running walk; each walk's frame links to the one it interrupted.
    Walk* mInnermostWalk;
};
