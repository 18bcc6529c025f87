#pragma once

#include <cstdint>

// A stack of 32 selection results, top at bit 0, that select actions combine like a small
// boolean stack machine. Pops shift the sign bit in from the top, so a full stack of true
// entries keeps answering true.
class GOSelectable {
public:
    static constexpr int32_t kDepth = 32;

    GOSelectable() = default;
    GOSelectable(const GOSelectable&) = default;
    GOSelectable& operator=(const GOSelectable&) = default;
    virtual ~GOSelectable() = default;

    virtual void PushSelection(bool selected);
    virtual void PopAnd();
    virtual void PopOr();
    virtual void PopXor();
    virtual void Invert();
    virtual bool IsSelected() const;
    virtual void Pop();
    virtual void DuplicateTop();
    // Rotates the top n entries so that the entry k deep becomes the top. n and k come from
    // settings: an n outside 1..32 changes nothing and k is taken modulo n.
    virtual void Roll(int32_t count, int32_t shift);
    virtual void CopyFrom(const GOSelectable& other);
    virtual void Clear();

    int32_t GetSelectionStack() const { return mStack; }

private:
    // Shifts on the unsigned pattern: a left shift of a negative int is undefined, and the
    // right shift must copy bit 31 down whatever the compiler does with signed values.
    static int32_t ShiftedUp(int32_t s);
    static int32_t ShiftedDown(int32_t s);

    int32_t mStack = 0;
};
