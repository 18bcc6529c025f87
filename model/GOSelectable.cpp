/*
 * Keeps a stack of booleans in one word: a push shifts left, a pop shifts right. The combining
 * pops read bit 0, shift it away and fold it into the new bit 0. A push onto a full stack drops
 * the deepest entry.
 */
#include "model/GOSelectable.h"

int32_t GOSelectable::ShiftedUp(int32_t s) {
    return static_cast<int32_t>(static_cast<uint32_t>(s) << 1);
}

int32_t GOSelectable::ShiftedDown(int32_t s) {
    const uint32_t bits = static_cast<uint32_t>(s);
    return static_cast<int32_t>((bits >> 1) | (bits & 0x80000000u));
}

void GOSelectable::PushSelection(bool selected) {
    mStack = ShiftedUp(mStack) | (selected ? 1 : 0);
}

void GOSelectable::PopAnd() {
    const int32_t top = mStack & 1;
    mStack = ShiftedDown(mStack);
    // The AND may touch only bit 0, so the deeper entries are masked around it: 0b110 has top 0,
    // shifts to 0b11 and ends as 0b10.
    mStack = (mStack & ~1) | (mStack & top);
}

void GOSelectable::PopOr() {
    const int32_t top = mStack & 1;
    mStack = ShiftedDown(mStack);
    mStack |= top;
}

void GOSelectable::PopXor() {
    mStack = ShiftedDown(mStack) ^ (mStack & 1);
}

void GOSelectable::Invert() {
    mStack ^= 1;
}

bool GOSelectable::IsSelected() const {
    return (mStack & 1) != 0;
}

void GOSelectable::Pop() {
    mStack = ShiftedDown(mStack);
}

void GOSelectable::DuplicateTop() {
    mStack = ShiftedUp(mStack) | (mStack & 1);
}

void GOSelectable::Roll(int32_t count, int32_t shift) {
    if (count < 1 || count > kDepth)
        return;
    // 64-bit arithmetic: with 32-bit words both 2^32 - 1 and a shift by n - k = 32 would be
    // undefined for a roll of the whole stack.
    const int64_t k = ((int64_t{shift} % count) + count) % count;
    const uint64_t mask = (uint64_t{1} << count) - 1;
    const uint64_t bits = static_cast<uint32_t>(mStack);
    const uint64_t low = bits & mask;
    // With count 3, k 1 and low 0b110, the left part is 0 and the right part 0b011: the entry one
    // deep is now the top.
    const uint64_t rolled = ((low << (count - k)) & mask) | (low >> k);
    mStack = static_cast<int32_t>(static_cast<uint32_t>((bits & ~mask) | rolled));
}

void GOSelectable::CopyFrom(const GOSelectable& other) {
    mStack = other.mStack;
}

void GOSelectable::Clear() {
    mStack = 0;
}
