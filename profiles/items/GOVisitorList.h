#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

class GOVisitorBase;

// The visitors a profile item makes for its check or fix, in the order the item appended them.
// An owning list deletes them when it is emptied; its maker chooses.
class GOVisitorList {
public:
    explicit GOVisitorList(bool owning) : mOwning(owning) {}
    ~GOVisitorList() { DeleteAll(); }
    GOVisitorList(const GOVisitorList&) = delete;
    GOVisitorList& operator=(const GOVisitorList&) = delete;

    bool IsOwning() const { return mOwning; }
    int32_t GetCount() const { return mVisitors.GetCount(); }
    GOVisitorBase* At(int32_t index) const { return mVisitors[index]; }
    const GTable<GOVisitorBase*>& GetVisitors() const { return mVisitors; }

    // An owning list takes the visitor over.
    void Add(GOVisitorBase* visitor);
    void AddAll(const GTable<GOVisitorBase*>& visitors);
    // Appends a clone of each visitor of the other list (a null entry stays null).
    void AddClones(const GOVisitorList& other);
    // Empties the list; an owning list deletes its visitors, the last appended first. The list
    // may be filled again afterwards.
    void DeleteAll();
    // Hands every visitor to the caller, in order: the list is empty afterwards and deletes
    // nothing of them.
    GTable<GOVisitorBase*> Release();

private:
    bool mOwning;
    GTable<GOVisitorBase*> mVisitors;
};
