/*
 * Pins down how an array object treats padding, out-of-range indices, object identity and changes
 * made while an iterator is walking it. The array handles are const, yet writes through them
 * change the underlying array, and an iterator built earlier on that array sees those changes. So
 * the iterator tests step to an element, alter the array through its own handle, then ask the
 * iterator for its index and let it go on.
 */
#include "pdf/objects/GAArray.h"

#include "pdf/objects/GAArrayIterator.h"
#include "pdf/objects/GANumber.h"
#include "tests/pdf/objects/GATestDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

class GAArrayTest : public ::testing::Test {
protected:
    GANumber Number(double value) { return GANumber(mTest.mDoc, value, 0); }

    // Element i holds the value i, so a value read later tells which position the element had at
    // first, even after removals have shifted it.
    GAArray Numbers(int32_t n) {
        const GAArray array(mTest.mDoc, 0);
        for (int32_t i = 0; i < n; ++i)
            array.Append(Number(i));
        return array;
    }

    // GoogleTest builds a new fixture for each test, so each one works on its own GATestDocument.
    GATestDocument mTest;
};

TEST_F(GAArrayTest, PutAndInsertPastTheEndPadWithNull) {
    const GAArray array(mTest.mDoc, 0);
    array.Put(5, Number(9));
    ASSERT_EQ(array.GetCount(), 6);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(array.Get(i).GetType(), GAObjectImp::kNull) << i;
    EXPECT_EQ(array.GetNumber(5).GetInt(), 9);

    const GAArray three = Numbers(3);
    // The array ends at index 2, so positions 3 to 6 are padded and 42 lands at 7, giving a count
    // of 8.
    three.Insert(7, Number(42));
    ASSERT_EQ(three.GetCount(), 8);
    EXPECT_EQ(three.GetNumber(7).GetInt(), 42);
    three.Insert(0, Number(-1));
    EXPECT_EQ(three.GetNumber(0).GetInt(), -1);
    EXPECT_EQ(three.GetNumber(1).GetInt(), 0);
}

TEST_F(GAArrayTest, OutOfRangeReadsAndWritesAreHarmless) {
    const GAArray array = Numbers(2);
    EXPECT_EQ(array.Get(2).GetType(), GAObjectImp::kNull);
    EXPECT_EQ(array.Get(-1).GetType(), GAObjectImp::kNull);
    array.RemoveAt(2);
    array.RemoveAt(-1);
    // A negative index from outside data must not write before the elements.
    array.Put(-1, Number(5));
    array.Insert(-3, Number(5));
    EXPECT_EQ(array.GetCount(), 2);
}

TEST_F(GAArrayTest, RemoveTakesTheSameObjectNotAnEqualOne) {
    const GAArray array(mTest.mDoc, 0);
    const GANumber one = Number(1);
    array.Append(Number(1));
    array.Append(one);
    // This is a third object with the value 1. It is neither of the stored ones, so nothing goes.
    array.Remove(Number(1));
    EXPECT_EQ(array.GetCount(), 2);
    array.Remove(one);
    ASSERT_EQ(array.GetCount(), 1);
    // The element left also has the value 1, so this holds only because == on handles compares
    // identity, not value.
    EXPECT_FALSE(array.Get(0) == one);
    array.RemoveAll();
    EXPECT_EQ(array.GetCount(), 0);
}

TEST_F(GAArrayTest, IteratorsWalkBothWaysAndSurviveRemoval) {
    const GAArray array = Numbers(3);
    GAArrayIterator backward(array, true);
    GAObject element;
    int32_t expected = 2;
    while (backward.Next(element)) {
        EXPECT_EQ(backward.GetIndex(), expected);
        EXPECT_EQ(GANumber(element).GetInt(), expected);
        --expected;
    }
    // Reaching -1 shows that the walk gave 2, 1 and 0 and did not stop early.
    EXPECT_EQ(expected, -1);
    EXPECT_EQ(backward.GetIndex(), -1);

    const GAArray five = Numbers(5);
    GAArrayIterator forward(five);
    EXPECT_EQ(forward.GetIndex(), -1);
    int32_t values[5];
    int32_t seen = 0;
    while (forward.Next(element)) {
        values[seen++] = GANumber(element).GetInt();
        if (GANumber(element).GetInt() == 1) {
            // Removing index 1 slides the value 2 into its place. The next step must return that
            // element rather than skip to 3.
            five.RemoveAt(forward.GetIndex());
            EXPECT_EQ(forward.GetIndex(), -1);
        }
    }
    // Has to stop the test on a short walk, since the loop below would read slots of values that
    // were never filled.
    ASSERT_EQ(seen, 5);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(values[i], i);
    EXPECT_EQ(five.GetCount(), 4);
}

// GetIndex tells whether the current element is still there by its position, not by what
// object now sits beside the gap: the same object may be stored more than once.
TEST_F(GAArrayTest, IteratorIndexAfterChangesToTheArray) {
    const struct {
        const char* name;
        // Equal letters stand for the same object.
        const char* elements;
        bool reverse;
        // Counted from zero in walk order, not as an array index: going backward over "baa", 1
        // means the second element visited, which is also index 1 (3 - 1 - 1).
        int32_t stopAt;
        std::function<void(const GAArray&, int32_t, const GAObject&)> change;
        // The index after the change: -1 once the current element is gone, otherwise its new
        // position. With "abc" stopped at 2, removing element 0 gives 1.
        int32_t expected;
        // What the walk gives after the change.
        const char* rest;
    } cases[] = {
        {"removed after the same object", "aab", false, 1,
         [](const GAArray& array, int32_t at, const GAObject&) { array.RemoveAt(at); }, -1, "b"},
        {"removed backward before the same object", "baa", true, 1,
         [](const GAArray& array, int32_t at, const GAObject&) { array.RemoveAt(at); }, -1, "b"},
        {"removed between other objects", "abc", false, 1,
         [](const GAArray& array, int32_t at, const GAObject&) { array.RemoveAt(at); }, -1, "c"},
        {"removed through the object", "aab", false, 1,
         [](const GAArray& array, int32_t, const GAObject& a) { array.Remove(a); }, -1, "b"},
        {"emptied and refilled with the same object", "a", false, 0,
         [](const GAArray& array, int32_t, const GAObject& a) {
             array.RemoveAll();
             // Index 0 is filled again, and by the same object, but the iterator must not take it
             // for its old element, nor visit either new one.
             array.Append(a);
             array.Append(a);
         },
         -1, ""},
        {"replaced in place", "abc", false, 1,
         [](const GAArray& array, int32_t at, const GAObject& a) { array.Put(at, a); }, 1, "c"},
        {"an earlier element removed", "abc", false, 2,
         [](const GAArray& array, int32_t, const GAObject&) { array.RemoveAt(0); }, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<char, GAObject> objects;
        // Reverse lookup by implementation pointer, so the walk's results are matched by identity.
        std::map<GAObjectImp*, char> letters;
        const GAArray array(mTest.mDoc, 0);
        for (const char* letter = c.elements; *letter; ++letter) {
            if (!objects.count(*letter)) {
                objects[*letter] = Number(*letter);
                letters[objects[*letter].GetImp()] = *letter;
            }
            array.Append(objects[*letter]);
        }
        GAArrayIterator it(array, c.reverse);
        GAObject element;
        int32_t steps = 0;
        // The count is tested before Next, so the iterator is not moved one element too far: with
        // stopAt 1, Next runs twice.
        while (steps <= c.stopAt && it.Next(element))
            ++steps;
        ASSERT_EQ(steps, c.stopAt + 1);
        const int32_t at = it.GetIndex();
        ASSERT_EQ(at, c.reverse
                          ? static_cast<int32_t>(std::string(c.elements).size()) - 1 - c.stopAt
                          : c.stopAt);
        // Every case's elements include an 'a'; without one, operator[] would insert an empty
        // handle here.
        c.change(array, at, objects['a']);
        EXPECT_EQ(it.GetIndex(), c.expected);
        std::string rest;
        while (it.Next(element)) {
            // An element that is not one of this case's objects shows up as '?' and fails the
            // comparison below.
            rest += letters.count(element.GetImp()) ? letters[element.GetImp()] : '?';
            EXPECT_GE(it.GetIndex(), 0);
        }
        EXPECT_EQ(rest, c.rest);
    }
}

} // namespace
