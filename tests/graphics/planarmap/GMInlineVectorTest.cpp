#include "graphics/planarmap/GMInlineVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace GeoMapper;

namespace {

std::vector<int> ElementsOf(const TInlineVector<int>& v) {
    std::vector<int> out;
    for (uint32_t i = 0; i < v.Size(); ++i)
        out.push_back(v[i]);
    return out;
}

} // namespace

// Truncate keeps the first elements of inline and heap storage alike, and the elements pushed
// after it follow them, as in a std::vector cut to the same size.
TEST(InlineVector, TruncateKeepsTheFirstElementsAndLaterPushesFollowThem) {
    struct Case {
        uint32_t size;
        uint32_t keep;
    } cases[] = {
        {0, 0}, {1, 0}, {1, 1}, {1, 4}, {2, 0}, {2, 1}, {2, 2},
        {5, 0}, {5, 1}, {5, 2}, {5, 4}, {5, 5}, {5, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size << " elements, keep " << c.keep);
        TInlineVector<int> v;
        std::vector<int> model;
        for (uint32_t i = 0; i < c.size; ++i) {
            v.PushBack(int(10 * i + 1));
            model.push_back(int(10 * i + 1));
        }
        v.Truncate(c.keep);
        model.resize(std::min<size_t>(model.size(), c.keep));
        EXPECT_EQ(ElementsOf(v), model);
        for (int pushed : {-1, -2}) {
            v.PushBack(pushed);
            model.push_back(pushed);
        }
        EXPECT_EQ(ElementsOf(v), model);
        v.Erase(0);
        model.erase(model.begin());
        EXPECT_EQ(ElementsOf(v), model);
    }
}
