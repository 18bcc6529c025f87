#pragma once

#include <cstdint>

class GTableBase;

// An iteration over a GTable that registers with the table, so that elements inserted or
// removed while it runs (typically by a callback it invokes) are neither skipped nor visited
// twice. Lives on the stack for one loop:
//
//     GTableIterator it(table);
//     while (it.Next())
//         Visit(table[it.GetIndex()]);
//
// Destroying the table detaches the iterator: the next step ends without touching the table.
class GTableIterator {
public:
    // A forward iteration starts before the first element, a backward one after the last.
    explicit GTableIterator(GTableBase& table, bool backward = false);
    ~GTableIterator();

    GTableIterator(const GTableIterator&) = delete;
    GTableIterator& operator=(const GTableIterator&) = delete;

    // Steps to the next element; false at the end, which also unregisters the iterator.
    bool Next();

    int32_t GetIndex() const { return mIndex; }
    bool IsDetached() const { return mState == kDetached; }
    // False once the element of the last step has been removed, until the next step.
    bool IsOnElement() const { return mState == kLive; }

private:
    friend class GTableBase;
    template <typename T>
    friend class GTable;

    enum : int32_t { kLive = 0, kDetached = 1, kRemoved = 2 };

    void Unregister();

    GTableBase* mTable;
    bool mBackward;
    int32_t mIndex;
    int32_t mState;
    GTableIterator* mNext;
};
