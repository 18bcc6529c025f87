/*
 * Checks how a kind code becomes a set of bits spread over three 32-bit words, and how such sets
 * are combined, compared and turned back into lists. Codes 1 to 81 and 92 to 96 stand for one bit
 * each, 82 to 91 for a union of several kinds, and 0 or a code outside the range for the empty
 * set. The expected results are literal tables, so a change in numbering shows up as a failed row.
 * The tests share no state; the helpers convert between code lists and sets so that both can be
 * compared directly.
 */
#include "model/GOObjectKindSet.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

// Both ends are included, so Range(55, 69) gives fifteen codes; a first above last gives an empty
// list.
std::vector<int32_t> Range(int32_t first, int32_t last) {
    std::vector<int32_t> kinds;
    for (int32_t kind = first; kind <= last; ++kind)
        kinds.push_back(kind);
    return kinds;
}

// Appends the parts in the order given, without sorting or removing duplicates. The result is
// compared element by element with what GetKinds lists, so the parts must be written in ascending
// order and must not overlap.
std::vector<int32_t> Join(std::vector<std::vector<int32_t>> parts) {
    std::vector<int32_t> kinds;
    for (const auto& part : parts)
        kinds.insert(kinds.end(), part.begin(), part.end());
    return kinds;
}

std::vector<int32_t> KindsOf(const GOObjectKindSet& set) {
    std::vector<int32_t> kinds;
    set.GetKinds(kinds);
    return kinds;
}

// Builds the set one code at a time with |=, as a class with several kinds would carry it. A union
// code in the list would bring in all its members.
GOObjectKindSet SetOf(std::initializer_list<int32_t> kinds) {
    GOObjectKindSet set;
    for (int32_t kind : kinds)
        set |= GOObjectKindSet(kind);
    return set;
}

TEST(GOObjectKindSetTest, SingleKindsSitAtTheirStoredBits) {
    struct Case {
        int32_t code;
        int32_t word;
        int32_t bit;
    };
    // The word is (code - 1) / 32 and the bit is (code - 1) % 32. Code 50 gives 49, so word 1 and
    // bit 17; codes 32 and 33 lie on either side of a word boundary.
    const Case cases[] = {
        {1, 0, 0},
        {5, 0, 4},
        {32, 0, 31},
        {33, 1, 0},
        {50, 1, 17},
        {64, 1, 31},
        {65, 2, 0},
        {71, 2, 6},
        {81, 2, 16},
        // Codes above the named kinds still follow the formula up to the last bit.
        {92, 2, 27},
        {96, 2, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const GOObjectKindSet set(c.code);
        // Every word is compared, not just the expected one, so a stray bit elsewhere fails too.
        for (int32_t word = 0; word < GOObjectKindSet::kWordCount; ++word)
            EXPECT_EQ(set.GetWord(word), word == c.word ? uint32_t{1} << c.bit : 0u) << word;
    }
}

TEST(GOObjectKindSetTest, UnionCodesExpandToTheirMembers) {
    const std::vector<int32_t> colourSpaces = Join({{32}, Range(55, 69), {72, 73, 74}});
    const std::vector<int32_t> painting = {15, 17, 18, 19, 21, 23, 25, 27, 28, 29, 30};
    struct Case {
        int32_t code;
        std::vector<int32_t> kinds;
    };
    const Case cases[] = {
        {0, {}},
        {82, Range(1, 81)},
        {83, Join({Range(5, 10), {81}})},
        {84, {6, 7}},
        {85, {8, 9, 10}},
        {86, Join({Range(31, 46), {55}, Range(56, 69), {72, 73, 74}})},
        {87, colourSpaces},
        {88, Join({Range(12, 30), {47, 54}})},
        {89, painting},
        {90, painting},
        {91, {22, 26, 47, 48, 49}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(KindsOf(GOObjectKindSet(c.code)), c.kinds);
    }
    EXPECT_EQ(GOObjectKindSet(90), GOObjectKindSet(89));
    // The union of all kinds fills all 96 bits, although GetKinds lists only 81 codes for it. The
    // list comparison above cannot see the extra bits, so the words are checked as well.
    for (int32_t word = 0; word < GOObjectKindSet::kWordCount; ++word)
        EXPECT_EQ(GOObjectKindSet(82).GetWord(word), 0xFFFFFFFFu) << word;
}

TEST(GOObjectKindSetTest, IntersectionsOfClassSetsAndUnions) {
    // Shares 22 and 47 with union 91 and also 12 and 20 with union 88, but has nothing in union
    // 89, which skips 20 and 22.
    const GOObjectKindSet clipPath = SetOf({1, 12, 20, 22, 47});
    const GOObjectKindSet subPath = SetOf({1, 12, 17});
    const GOObjectKindSet deviceRgb = SetOf({1, 31, 32, 55, 63, 66});
    const GOObjectKindSet emptyPattern = SetOf({1, 31, 32, 70, 71});
    struct Case {
        const char* name;
        GOObjectKindSet a;
        GOObjectKindSet b;
        bool intersects;
    };
    // Unions 86 and 87 leave out 70 and 71, so the pattern codes alone miss them. The set
    // emptyPattern still meets 87, but only through kind 32.
    const Case cases[] = {
        {"empty with itself", GOObjectKindSet(0), GOObjectKindSet(0), false},
        {"empty with all", GOObjectKindSet(0), GOObjectKindSet(82), false},
        {"all with one kind", GOObjectKindSet(82), GOObjectKindSet(77), true},
        {"all with unnamed bits", GOObjectKindSet(82), GOObjectKindSet(96), true},
        {"colour spaces with empty pattern", GOObjectKindSet(87), GOObjectKindSet(70), false},
        {"colour spaces with pattern", GOObjectKindSet(87), GOObjectKindSet(71), false},
        {"resources with empty pattern", GOObjectKindSet(86), GOObjectKindSet(70), false},
        {"resources with pattern", GOObjectKindSet(86), GOObjectKindSet(71), false},
        {"contents with process-once", GOObjectKindSet(83), GOObjectKindSet(11), false},
        {"contents with appearance", GOObjectKindSet(83), GOObjectKindSet(81), true},
        {"clip path with clipping objects", clipPath, GOObjectKindSet(91), true},
        {"clip path with content objects", clipPath, GOObjectKindSet(88), true},
        {"clip path with painting elements", clipPath, GOObjectKindSet(89), false},
        {"subpath with painting elements", subPath, GOObjectKindSet(89), true},
        {"subpath with content objects", subPath, GOObjectKindSet(88), true},
        {"DeviceRGB with colour spaces", deviceRgb, GOObjectKindSet(87), true},
        {"empty pattern space with colour spaces", emptyPattern, GOObjectKindSet(87), true},
        {"DeviceRGB with contents", deviceRgb, GOObjectKindSet(83), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asked in both directions, because the answer must not depend on which set is the
        // receiver.
        EXPECT_EQ(c.a.Intersects(c.b), c.intersects);
        EXPECT_EQ(c.b.Intersects(c.a), c.intersects);
    }
}

// Settings keep a kind set as its list of codes; the list must rebuild the same set, and the
// bits that only the union of all kinds sets are not listed.
TEST(GOObjectKindSetTest, StoredKindListsRebuildTheSet) {
    const GOObjectKindSet sets[] = {GOObjectKindSet(0), GOObjectKindSet(86), GOObjectKindSet(88),
                                    SetOf({1, 33, 64, 65, 81})};
    for (const GOObjectKindSet& set : sets) {
        SCOPED_TRACE(::testing::PrintToString(KindsOf(set)));
        EXPECT_EQ(GOObjectKindSet::FromKinds(KindsOf(set)), set);
    }
    std::vector<int32_t> kinds = {7};
    GOObjectKindSet(82).GetKinds(kinds);
    // The 7 already in the vector stays and 81 codes follow it, which makes 82; the second 7 is
    // not merged with the first.
    EXPECT_EQ(kinds.size(), 82u) << "GetKinds appends";
    // The unnamed bits 82..96 of the union of all kinds do not survive the list.
    const GOObjectKindSet rebuiltAll = GOObjectKindSet::FromKinds(KindsOf(GOObjectKindSet(82)));
    EXPECT_EQ(rebuiltAll.GetWord(0), 0xFFFFFFFFu);
    EXPECT_EQ(rebuiltAll.GetWord(1), 0xFFFFFFFFu);
    // Kinds 65 to 81 are the 17 low bits of the third word, hence 0x0001FFFF.
    EXPECT_EQ(rebuiltAll.GetWord(2), 0x0001FFFFu);
}

// A kind code read from damaged settings may name no bit at all; it must not reach past the
// third word.
TEST(GOObjectKindSetTest, CodesWithoutABitGiveTheEmptySet) {
    // 97 is the first code past the last bit and would land at bit 0 of a fourth word. INT_MIN is
    // included because subtracting 1 from it overflows a signed int, so the range has to be
    // checked before the bit is computed.
    for (int32_t code : {-1, -32, 97, 128, 1000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(code);
        const GOObjectKindSet set(code);
        EXPECT_EQ(set, GOObjectKindSet());
        EXPECT_FALSE(set.Intersects(GOObjectKindSet(82)));
    }
}

} // namespace
