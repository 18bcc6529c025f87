/*
 * Checks the selection stack of GOSelectable as one 32-bit word in which bit 0 is the top entry
 * and bit 31 the deepest. A helper builds any starting word out of pushes, tables of cases apply
 * one operation to it, and the resulting word is compared as a whole, so damage to deeper entries
 * shows as well. Because the helper relies on PushSelection, a broken push upsets nearly every
 * case.
 */
#include "model/GOSelectable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// The stack written as bits, deepest entry first, as the examples of the selection machine are
// written; an all-ones word is written -1.
GOSelectable WithStack(int32_t stack) {
    GOSelectable s;
    // Bit 31 goes in first and bit 0 last, which leaves bit 0 on top: 0b110 becomes 29 false
    // pushes, then true, true, false. The cast to unsigned makes the shift bring in zeros for
    // negative words too.
    for (int32_t bit = 31; bit >= 0; --bit)
        s.PushSelection(((static_cast<uint32_t>(stack) >> bit) & 1u) != 0);
    return s;
}

TEST(GOSelectableTest, StackOperations) {
    struct Case {
        const char* name;
        int32_t before;
        std::function<void(GOSelectable&)> step;
        int32_t after;
    };
    // Several starting words carry an extra deeper bit to show that it moves correctly. In 0b100
    // the top two entries are 0 and 0; their OR is 0, and the 1 above them drops one place, giving
    // 0b10. A pop refills bit 31 with its old value, which is why -1 stays -1.
    const Case cases[] = {
        {"push true", 0, [](GOSelectable& s) { s.PushSelection(true); }, 0b1},
        {"push false", 0b1, [](GOSelectable& s) { s.PushSelection(false); }, 0b10},
        {"a 33rd push loses the deepest entry", INT32_MIN,
         [](GOSelectable& s) { s.PushSelection(true); }, 0b1},
        {"pop and of 11", 0b11, [](GOSelectable& s) { s.PopAnd(); }, 0b1},
        {"pop and of 10", 0b10, [](GOSelectable& s) { s.PopAnd(); }, 0b0},
        {"pop and of 01", 0b01, [](GOSelectable& s) { s.PopAnd(); }, 0b0},
        {"pop and keeps deeper entries", 0b1011, [](GOSelectable& s) { s.PopAnd(); }, 0b101},
        {"pop or of 10", 0b10, [](GOSelectable& s) { s.PopOr(); }, 0b1},
        {"pop or of 01", 0b01, [](GOSelectable& s) { s.PopOr(); }, 0b1},
        {"pop or of 00", 0b100, [](GOSelectable& s) { s.PopOr(); }, 0b10},
        {"pop xor of 11", 0b11, [](GOSelectable& s) { s.PopXor(); }, 0b0},
        {"pop xor of 10", 0b10, [](GOSelectable& s) { s.PopXor(); }, 0b1},
        {"pop xor of 01", 0b01, [](GOSelectable& s) { s.PopXor(); }, 0b1},
        {"invert", 0b10, [](GOSelectable& s) { s.Invert(); }, 0b11},
        {"pop", 0b110, [](GOSelectable& s) { s.Pop(); }, 0b11},
        {"pop of all set", -1, [](GOSelectable& s) { s.Pop(); }, -1},
        {"pop copies the deepest entry down", INT32_MIN, [](GOSelectable& s) { s.Pop(); },
         static_cast<int32_t>(0xC0000000u)},
        {"duplicate true", 0b1, [](GOSelectable& s) { s.DuplicateTop(); }, 0b11},
        {"duplicate false", 0b10, [](GOSelectable& s) { s.DuplicateTop(); }, 0b100},
        {"clear", -1, [](GOSelectable& s) { s.Clear(); }, 0},
        {"copy", 0b101, [](GOSelectable& s) { s.CopyFrom(WithStack(0b1110)); }, 0b1110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOSelectable s = WithStack(c.before);
        // Confirms the starting word before the step is judged. ASSERT ends the whole test here,
        // since a result from a wrong start would mean nothing.
        ASSERT_EQ(s.GetSelectionStack(), c.before);
        c.step(s);
        EXPECT_EQ(s.GetSelectionStack(), c.after);
        EXPECT_EQ(s.IsSelected(), (c.after & 1) != 0);
    }
}

// Follows one stack through a chain: true and false give 0b10, OR leaves 1, another false gives
// 0b10 again, and AND leaves 0.
TEST(GOSelectableTest, CombiningResultsOfSeveralConditions) {
    GOSelectable s;
    s.PushSelection(true);
    s.PushSelection(false);
    s.PopOr();
    EXPECT_EQ(s.GetSelectionStack(), 1);
    EXPECT_TRUE(s.IsSelected());
    s.PushSelection(false);
    s.PopAnd();
    EXPECT_EQ(s.GetSelectionStack(), 0);
    EXPECT_FALSE(s.IsSelected());
}

// Roll's count and shift come from settings: a count of the whole stack must roll all 32
// entries, and counts outside the stack change nothing.
TEST(GOSelectableTest, Roll) {
    struct Case {
        int32_t before;
        int32_t count;
        int32_t shift;
        int32_t after;
    };
    // A positive shift rotates the lowest count bits to the right, so the top entry goes to the
    // deepest place of the group: 110 by 1 gives 011. The shift works modulo the count, negative
    // values included. In the last case INT32_MIN modulo 5 comes to 2, so the low five bits 11000
    // become 00110 and 0x78 turns into 0x66.
    const Case cases[] = {
        {0b0110, 3, 1, 0b0011},
        {0b0110, 3, 2, 0b0101},
        {0b0110, 3, 0, 0b0110},
        {0b0110, 3, 3, 0b0110},
        {0b0110, 3, 4, 0b0011},
        {0b0110, 3, -1, 0b0101},
        {0b1011, 1, 1, 0b1011},
        {0b1011, 1, 5, 0b1011},
        {0b1101, 2, 1, 0b1110},
        // The bits above the count stay where they are.
        {static_cast<int32_t>(0xF0000006u), 3, 1, static_cast<int32_t>(0xF0000003u)},
        // The whole stack.
        {0b1, 32, 1, INT32_MIN},
        {INT32_MIN, 32, 31, 0b1},
        {0x12345678, 32, 4, static_cast<int32_t>(0x81234567u)},
        {0x12345678, 32, 0, 0x12345678},
        {0x12345678, 32, 32, 0x12345678},
        // Counts outside the stack.
        {0x12345678, 0, 1, 0x12345678},
        {0x12345678, -3, 1, 0x12345678},
        {0x12345678, 33, 1, 0x12345678},
        {0x12345678, 64, 1, 0x12345678},
        {0x12345678, INT32_MIN, INT32_MIN, 0x12345678},
        {0x12345678, 5, INT32_MIN, 0x12345666},
    };
    for (const Case& c : cases) {
        // These cases have no name, so the trace identifies them by their input, printed in
        // decimal: the word with only bit 31 set reads -2147483648.
        SCOPED_TRACE(std::to_string(c.before) + " Roll(" + std::to_string(c.count) + ", " +
                     std::to_string(c.shift) + ")");
        GOSelectable s = WithStack(c.before);
        s.Roll(c.count, c.shift);
        EXPECT_EQ(s.GetSelectionStack(), c.after);
    }
}

} // namespace
