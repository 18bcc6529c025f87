#include "graphics/planarmap/GMSnapKeyList.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

using namespace GeoMapper;

namespace {

// Distinct keys that are never dereferenced.
TSegment2* KeyAt(std::vector<char>& space, size_t i) {
    return reinterpret_cast<TSegment2*>(space.data() + i);
}

// A list reads its first keys from its own inline room: a copy or a move that took the other's
// reading pointer along would read the other list's room, freed or refilled.
static_assert(!std::is_copy_constructible_v<TSnapKeyList> &&
              !std::is_move_constructible_v<TSnapKeyList> &&
              !std::is_copy_assignable_v<TSnapKeyList> && !std::is_move_assignable_v<TSnapKeyList>);

std::vector<TSegment2*> KeysOf(const TSnapKeyList& list) {
    std::vector<TSegment2*> out;
    for (size_t i = 0; i < list.size(); ++i)
        out.push_back(list[i]);
    return out;
}

} // namespace

// Lists filed past their inline room and past each growth, emptied and filed again with fewer or
// more keys, each filing begun by clear or by reset with its first key: every reading step gives
// the keys in the order filed, as a vector filed alike.
TEST(SnapKeyList, KeysReadBackInTheirOrderAcrossGrowthAndRefills) {
    struct TCase {
        size_t first;
        size_t second;
    } cases[] = {{0, 0}, {1, 1}, {7, 9}, {8, 1}, {9, 8}, {16, 17}, {17, 3}, {40, 70}, {3, 33}};
    std::vector<char> space(128);
    for (const bool byReset : {false, true}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.first << " then " << c.second << (byReset ? ", by reset" : ""));
            TSnapKeyList list;
            EXPECT_TRUE(list.empty());
            for (const size_t filing : {0, 1}) {
                const size_t count = filing == 0 ? c.first : c.second;
                // A reset drops the earlier filing's keys itself.
                if (!byReset || count == 0)
                    list.clear();
                std::vector<TSegment2*> expected;
                // The second filing starts further on, so that a key left from the first shows.
                const size_t offset = filing * 50;
                for (size_t i = 0; i < count; ++i) {
                    if (byReset && i == 0)
                        list.reset(KeyAt(space, offset));
                    else
                        list.push_back(KeyAt(space, offset + i));
                    expected.push_back(KeyAt(space, offset + i));
                }
                ASSERT_EQ(list.size(), count);
                EXPECT_EQ(list.empty(), count == 0);
                EXPECT_EQ(KeysOf(list), expected);
                EXPECT_EQ(std::vector<TSegment2*>(list.begin(), list.end()), expected);
                EXPECT_EQ(list.ToVector(), expected);
                EXPECT_TRUE(list == expected);
                if (count > 0) {
                    EXPECT_EQ(list.front(), expected.front());
                    EXPECT_EQ(list.back(), expected.back());
                    // One key more or less is not equal.
                    std::vector<TSegment2*> shorter(expected.begin(), expected.end() - 1);
                    EXPECT_FALSE(list == shorter);
                }
                std::vector<TSegment2*> longer = expected;
                longer.push_back(nullptr);
                EXPECT_FALSE(list == longer);
            }
        }
    }
}
