#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

class GOVisitorBase;
class GOVRunContext;
class GString;

// The run list of an action list: the visitors in the order they run over a document, each with
// its node, the visitor of the action-list line the entry came from. The table owns every
// visitor it creates or is given and binds each visitor it takes in to its run context.
//
// Removing an entry deletes its visitor and node at once when no entry still holds them; other
// visitors the table stops listing (those replaced by Expand) live until Clear or destruction.
// Indexes are the caller's to keep in range, as for GTable.
class GOVTable {
public:
    // Results of Validate.
    enum : int32_t { kValid = 0, kStackError = 1, kActionError = 2 };

    GOVTable();
    GOVTable(const GOVTable&) = delete;
    GOVTable& operator=(const GOVTable&) = delete;
    virtual ~GOVTable();

    // The table takes ownership of the visitors.
    virtual void AppendVisitors(const GTable<GOVisitorBase*>& visitors);
    virtual void AppendVisitor(GOVisitorBase* visitor);
    // The list keeps its visitors; the table takes in a clone of each.
    virtual void AppendClones(const GTable<GOVisitorBase*>& visitors);
    // Appends clones of the other table's entries; a visitor that stands in several entries, or
    // as visitor and node, is cloned once, so the copy shares it the same way.
    virtual void CopyFrom(const GOVTable& other);
    virtual void InsertVisitor(int32_t index, GOVisitorBase* visitor);
    virtual void RemoveAt(int32_t index);
    // A run that does not start with a select acts on everything: this makes that explicit with a
    // select-all operator belonging to the first line.
    virtual void EnsureLeadingSelect();
    // Replaces every entry by its run entries, under a fresh run context; the replaced visitors
    // keep theirs until Clear or destruction.
    virtual void Expand();
    // Merges each run of two or more consecutive mergeable operators (select all, OR, AND, XOR,
    // remove top, duplicate top) into one visitor; answers the number of entries afterwards.
    virtual int32_t CombineSelectOperators();
    virtual void Clear();
    virtual const GTable<GOVisitorBase*>& Visitors() const;
    virtual const GTable<GOVisitorBase*>& Nodes() const;
    // Narrows the selection to what the user marked wherever an action follows a run of
    // selections: a select-from-user and an AND are inserted before it.
    virtual void InsertUserSelections();

    // Checks the list against the selection stack: kValid with "Correct" and line -1, or the
    // first failing line (1-based) and its text. Strict checks the stack depth, otherwise only
    // the actions' own validation is asked.
    int32_t Validate(GString& message, int32_t& line, bool strict) const;
    // The same check over a sequence the caller keeps, without taking the visitors in.
    static int32_t ValidateVisitors(const GTable<GOVisitorBase*>& visitors, GString& message,
                                    int32_t& line, bool strict);

    GOVRunContext* GetRunContext() const { return mRunContext; }

private:
    void TakeIn(int32_t index, GOVisitorBase* visitor);
    void Own(GOVisitorBase* visitor);
    // Deletes an owned visitor that no entry holds any more.
    void ReleaseIfUnreferenced(GOVisitorBase* visitor);
    void ReplaceRunContext();

    GTable<GOVisitorBase*> mVisitors;
    GTable<GOVisitorBase*> mNodes;
    GTable<GOVisitorBase*> mOwned;
    bool mOwnsRunContext;
    GOVRunContext* mRunContext;
    // Contexts Expand replaced: the visitors it replaced stay owned (they remain the entries'
    // nodes) and still point at them, so they live as long as those visitors.
    GTable<GOVRunContext*> mRetiredContexts;
};
