/*
 * Checks the tables behind popup menus: builders that map a popup index to a setting's value, and
 * two lists that pair version texts with codes. A shared helper runs a builder on a dictionary
 * that is already in use and flattens the result into pairs, so maps with different value types
 * can be compared in one table. The version tests go through both lists and then look codes up in
 * reverse, including codes that belong to neither list.
 */
#include "ui/paneframework/GalvValueMaps.h"
#include "ui/paneframework/GalvVersionLists.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Every entry of a map, as (index, value) in index order, after the builder ran on a dictionary
// that already held a stray entry.
template <typename T>
std::vector<std::pair<int32_t, int32_t>>
ValueMapEntries(GDict<int32_t, T>& (*build)(GDict<int32_t, T>&)) {
    GDict<int32_t, T> values;
    // The builder has to discard what the dictionary held. If it merely added its entries, (99, 1)
    // would turn up in the result, since the scan below runs up to 99.
    values.Set(99, static_cast<T>(1));
    GDict<int32_t, T>& result = build(values);
    EXPECT_EQ(&result, &values) << "the builder returns the caller's dictionary";
    std::vector<std::pair<int32_t, int32_t>> entries;
    // Looking the indexes up in ascending order makes the result independent of the order in which
    // the dictionary stores them.
    for (int32_t index = 0; index < 100; ++index)
        if (const T* value = values.Find(index))
            entries.emplace_back(index, static_cast<int32_t>(*value));
    // The scan sees keys 0 to 99 only. A negative or larger key would make the dictionary's count
    // exceed the number of entries found.
    EXPECT_EQ(static_cast<int32_t>(entries.size()), values.Count());
    return entries;
}

// The values run on from first while the indexes start at 0: Counting(5, 1) gives (0, 1) up to (4,
// 5).
std::vector<std::pair<int32_t, int32_t>> Counting(int32_t count, int32_t first) {
    std::vector<std::pair<int32_t, int32_t>> entries;
    for (int32_t i = 0; i < count; ++i)
        entries.emplace_back(i, first + i);
    return entries;
}

TEST(GalvValueMapsTest, EachBuilderFillsExactlyItsEntries) {
    using Entry = std::vector<std::pair<int32_t, int32_t>>;
    // The builders fill dictionaries of different value types. Wrapping each call in a
    // std::function with a common result lets them share one table; a bool appears as 0 or 1, so
    // the inverted map reads (0, 1), (1, 0).
    const struct {
        const char* name;
        std::function<Entry()> build;
        Entry expected;
    } cases[] = {
        {"bool inverted",
         [] { return ValueMapEntries(&MakeIndexBoolMapInverted); },
         {{0, 1}, {1, 0}}},
        {"bool", [] { return ValueMapEntries(&MakeIndexBoolMap); }, {{0, 0}, {1, 1}}},
        {"1 to 6", [] { return ValueMapEntries(&MakeIndexValueMap_1to6); }, Counting(6, 1)},
        {"operator", [] { return ValueMapEntries(&MakeIndexOperatorMap); }, Counting(6, 1)},
        {"1 to 5", [] { return ValueMapEntries(&MakeIndexValueMap_1to5); }, Counting(5, 1)},
        {"1 to 2", [] { return ValueMapEntries(&MakeIndexValueMap_1to2); }, Counting(2, 1)},
        {"identity 14", [] { return ValueMapEntries(&MakeIndexValueMap_Identity14); },
         Counting(14, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.build(), c.expected);
    }
}

TEST(GalvValueMapsTest, OperatorAndBindingMapsHoldTheirEnumerations) {
    GDict<int32_t, GComparatorBase::Operator> operators;
    MakeIndexOperatorMap(operators);
    // The table test above compares numbers, where index 0 holds 1 and index 5 holds 6. Naming the
    // enumerators at both ends also ties those numbers to their meaning.
    EXPECT_EQ(*operators.Find(0), GComparatorBase::kLessThan);
    EXPECT_EQ(*operators.Find(5), GComparatorBase::kGreaterThan);
    GDict<int32_t, GODocument::Binding> bindings;
    MakeIndexValueMap_1to2(bindings);
    EXPECT_EQ(*bindings.Find(0), GODocument::kLeftToRight);
    EXPECT_EQ(*bindings.Find(1), GODocument::kRightToLeft);
}

TEST(GalvValueMapsTest, VersionListsHoldTheirItemsAndCodes) {
    const char* const viewerTexts[] = {"2.1", "3.0", "4.0", "5.0", "6.0", "7.0",
                                       "8.0", "8.1", "9.0", "9.1", "X"};
    // Paired with the texts by position, so 6.0 at index 4 has code 10. The codes have gaps
    // because the PDF list uses the numbers in between; together the two lists cover 1 to 25
    // without a duplicate.
    const int32_t viewerCodes[] = {1, 2, 3, 4, 10, 12, 14, 16, 17, 18, 19};
    const char* const pdfTexts[] = {"1.1",
                                    "1.2",
                                    "1.3",
                                    "1.4",
                                    "1.5",
                                    "1.6",
                                    "1.7",
                                    "1.7 (No Adobe Extensions)",
                                    "1.7 (Adobe Extension 1)",
                                    "1.7 (Adobe Extension 3)",
                                    "1.7 (Adobe Extension 5)",
                                    "1.7 (Adobe Extension 6)",
                                    "1.7 (Adobe Extension 8)",
                                    "2.0"};
    // The order is that of the popup, not of the codes: 2.0 comes last at index 13 with code 15,
    // after the extension entries 20 to 25.
    const int32_t pdfCodes[] = {5, 6, 7, 8, 9, 11, 13, 20, 21, 22, 23, 24, 25, 15};
    // Fatal on purpose: the loops below run to these counts, and a longer list would read past the
    // end of the local arrays.
    ASSERT_EQ(kViewerVersionCount, 11);
    ASSERT_EQ(kPDFVersionCount, 14);
    for (int32_t i = 0; i < kViewerVersionCount; ++i) {
        SCOPED_TRACE(i);
        // Wrapped in std::string so that the characters are compared and not the pointers.
        EXPECT_EQ(std::string(kViewerVersionItems[i].text), viewerTexts[i]);
        EXPECT_EQ(kViewerVersionItems[i].code, viewerCodes[i]);
        // The index counts within the code's own list, so it does not identify a version by
        // itself. Codes 1 and 5 both give 0, and IsPDFVersionCode tells which list is meant.
        EXPECT_EQ(GetVersionPopupIndex(viewerCodes[i]), i);
        EXPECT_FALSE(IsPDFVersionCode(viewerCodes[i]));
    }
    for (int32_t i = 0; i < kPDFVersionCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(kPDFVersionItems[i].text), pdfTexts[i]);
        EXPECT_EQ(kPDFVersionItems[i].code, pdfCodes[i]);
        EXPECT_EQ(GetVersionPopupIndex(pdfCodes[i]), i);
        EXPECT_TRUE(IsPDFVersionCode(pdfCodes[i]));
    }
}

TEST(GalvValueMapsTest, VersionCodesFindTheirPopupIndex) {
    // The codes 0, 26 and -1 lie just outside 1 to 25 or below it. They yield index -1 and do not
    // count as PDF versions, so a false answer alone does not prove that a code is a viewer
    // version.
    const struct {
        int32_t code;
        int32_t index;
        bool pdf;
    } cases[] = {{15, 13, true}, {19, 10, false}, {1, 0, false},   {5, 0, true},
                 {25, 12, true}, {0, -1, false},  {26, -1, false}, {-1, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GetVersionPopupIndex(c.code), c.index);
        EXPECT_EQ(IsPDFVersionCode(c.code), c.pdf);
    }
}

} // namespace
