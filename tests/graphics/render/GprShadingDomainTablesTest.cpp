#include "graphics/render/GprShadingDomainTables.h"

#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace gprshadingdomaintablestest {

using namespace objectcolourtest;

class GprShadingDomainTablesTest : public ObjectColourTest {
protected:
    static GprShadingDomainTables::Key KeyOf(GOColorSpaceResource* space,
                                             std::vector<double> values) {
        GprShadingDomainTables::Key key;
        key.space = GSharedObject<GOColorSpaceResource>(space);
        key.values = std::move(values);
        return key;
    }
};

// A key takes the table kept under the same space and values, bit for bit; any other space or
// value (0 against -0 too, one NaN against another) takes one of its own.
TEST_F(GprShadingDomainTablesTest, KeysMatchBitForBit) {
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    GOColorSpaceResource* rgb = DeviceSpace("DeviceRGB");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double otherNan = -std::numeric_limits<double>::quiet_NaN();
    const struct Case {
        const char* name;
        GOColorSpaceResource* firstSpace;
        std::vector<double> first;
        GOColorSpaceResource* secondSpace;
        std::vector<double> second;
        bool same;
    } cases[] = {
        {"equal", cmyk, {1, 0.5, 3}, cmyk, {1, 0.5, 3}, true},
        {"one value off", cmyk, {1, 0.5, 3}, cmyk, {1, 0.5000001, 3}, false},
        {"shorter", cmyk, {1, 0.5, 3}, cmyk, {1, 0.5}, false},
        {"another space", cmyk, {1, 0.5, 3}, rgb, {1, 0.5, 3}, false},
        {"zero and minus zero", cmyk, {0.0}, cmyk, {-0.0}, false},
        {"the same NaN", cmyk, {nan}, cmyk, {nan}, true},
        {"another NaN", cmyk, {nan}, cmyk, {otherNan}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GprShadingDomainTables tables;
        const std::shared_ptr<GprShadingDomainTables::Table> a =
            tables.Take(KeyOf(c.firstSpace, c.first));
        const std::shared_ptr<GprShadingDomainTables::Table> b =
            tables.Take(KeyOf(c.secondSpace, c.second));
        ASSERT_TRUE(a && b);
        EXPECT_EQ(c.same, a == b);
        EXPECT_EQ(c.same ? 1 : 2, tables.GetCount());
    }
}

// The store keeps at most kMaxEntries tables, the least recently taken let go first, and lets
// tables go once those kept hold more than kMaxBytes; a table whose halving was refused, or
// whose halved and unmade cells pass the room of the cache taking it, is not handed out again.
TEST_F(GprShadingDomainTablesTest, StoreStaysBounded) {
    GOColorSpaceResource* cmyk = DeviceSpace("DeviceCMYK");
    constexpr int32_t kMost = GprShadingDomainTables::kMaxEntries;
    {
        SCOPED_TRACE("entries");
        GprShadingDomainTables tables;
        std::vector<std::shared_ptr<GprShadingDomainTables::Table>> taken;
        for (int32_t k = 0; k < kMost; ++k)
            taken.push_back(tables.Take(KeyOf(cmyk, {double(k)})));
        // Key 0 taken again is the most recent: key 1 goes first.
        EXPECT_EQ(taken[0], tables.Take(KeyOf(cmyk, {0.0})));
        tables.Take(KeyOf(cmyk, {double(kMost)}));
        EXPECT_EQ(kMost, tables.GetCount());
        EXPECT_EQ(taken[0], tables.Take(KeyOf(cmyk, {0.0})));
        EXPECT_NE(taken[1], tables.Take(KeyOf(cmyk, {1.0})));
        EXPECT_EQ(kMost, tables.GetCount());
    }
    // The bytes of a table's points' channels in zeroed vectors, and in pool storage, those of
    // its points and of its halved cells.
    const struct {
        const char* name;
        bool inPool;
        bool halved;
    } held[] = {{"bytes", false, false},
                {"bytes of points in pool storage", true, false},
                {"bytes of halved cells in pool storage", true, true}};
    for (const auto& h : held) {
        SCOPED_TRACE(h.name);
        GprShadingDomainTables tables;
        const std::shared_ptr<GprShadingDomainTables::Table> big = tables.Take(KeyOf(cmyk, {0.0}));
        big->inPool = h.inPool;
        const size_t values = GprShadingDomainTables::kMaxBytes / sizeof(double) + 1;
        if (h.halved)
            big->ResizeHalved(values);
        else
            big->SizePoints(values);
        EXPECT_GT(tables.GetBytes(), GprShadingDomainTables::kMaxBytes);
        tables.Take(KeyOf(cmyk, {1.0}));
        EXPECT_EQ(1, tables.GetCount());
        EXPECT_LE(tables.GetBytes(), GprShadingDomainTables::kMaxBytes);
        EXPECT_NE(big, tables.Take(KeyOf(cmyk, {0.0})));
    }
    {
        SCOPED_TRACE("refused halving");
        GprShadingDomainTables tables;
        const std::shared_ptr<GprShadingDomainTables::Table> refused =
            tables.Take(KeyOf(cmyk, {0.0}));
        refused->halvingRefused = true;
        const std::shared_ptr<GprShadingDomainTables::Table> again =
            tables.Take(KeyOf(cmyk, {0.0}));
        EXPECT_NE(refused, again);
        EXPECT_FALSE(again->halvingRefused);
        EXPECT_EQ(again, tables.Take(KeyOf(cmyk, {0.0})));
        EXPECT_EQ(1, tables.GetCount());
    }
    {
        // A table of 10 cells, 3 of them halved (and so made) and 2 not made yet, is handed
        // out to a cache that may halve 5 cells or more, and to none that may halve fewer;
        // an empty one to any.
        SCOPED_TRACE("halved and unmade cells");
        const struct {
            int64_t room;
            bool shared;
        } cases[] = {{5, true}, {6, true}, {4, false}, {0, false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.room);
            GprShadingDomainTables tables;
            const std::shared_ptr<GprShadingDomainTables::Table> built =
                tables.Take(KeyOf(cmyk, {0.0}), c.room);
            built->cells = {1, 4, 4, 4, 2, 0, 1, 0, 1, 1};
            built->halvedQuarters.assign(3 * 4, 1);
            EXPECT_EQ(c.shared, built == tables.Take(KeyOf(cmyk, {0.0}), c.room));
            EXPECT_EQ(1, tables.GetCount());
        }
        GprShadingDomainTables tables;
        const std::shared_ptr<GprShadingDomainTables::Table> empty =
            tables.Take(KeyOf(cmyk, {0.0}), 0);
        EXPECT_EQ(empty, tables.Take(KeyOf(cmyk, {0.0}), 0));
    }
}

} // namespace gprshadingdomaintablestest
