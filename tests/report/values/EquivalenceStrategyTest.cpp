// The equivalence strategies of the PDF layer as the report values rely on them: colour spaces
// compare with the default strategy, viewing modes with a freshly made fuzzy strategy.

#include "pdf/objects/GADefaultEquivStrategy.h"
#include "pdf/objects/GAFuzzyEquivStrategy.h"
#include "pdf/objects/GAPartialEquivalenceStrategy.h"
#include "tests/report/values/ReportValueFixture.h"

#include <gtest/gtest.h>

namespace {

using reportvalues::ReportValueTest;

TEST_F(ReportValueTest, PartialStrategyLeavesOutAnExcludedKey) {
    const auto dict = [&](double length, bool withLength) {
        const GADict d = Dict();
        d.Put("N", Number(3));
        if (withLength)
            d.Put("Length", Number(length));
        return d;
    };
    struct Case {
        const char* name;
        GADict other;
        bool compareCounts;
        bool equivalent;
    };
    const Case cases[] = {
        {"other length, counts not compared", dict(20, true), false, true},
        {"other length, counts compared", dict(20, true), true, true},
        {"no length, counts not compared", dict(0, false), false, true},
        {"no length, counts compared", dict(0, false), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GAPartialEquivalenceStrategy strategy;
        strategy.IgnoreKey("Length");
        strategy.SetCompareCounts(c.compareCounts);
        EXPECT_EQ(dict(10, true)->IsEquivalent(c.other, strategy), c.equivalent);
    }
}

TEST_F(ReportValueTest, ExcludedObjectHeldOnce) {
    const GADict excluded = Dict();
    const int32_t before = excluded.GetImp()->GetRefCount();
    {
        GAPartialEquivalenceStrategy strategy;
        strategy.IgnoreObject(excluded);
        strategy.IgnoreObject(excluded);
        EXPECT_EQ(excluded.GetImp()->GetRefCount(), before + 1);
    }
    EXPECT_EQ(excluded.GetImp()->GetRefCount(), before);
}

TEST_F(ReportValueTest, DefaultStrategyHasNoPath) {
    const GADict a = Dict();
    const GADict b = Dict();
    const GAArray values = Array();
    values.Append(Number(1));
    a.Put("Values", values);
    const GAArray otherValues = Array();
    otherValues.Append(Number(2));
    b.Put("Values", otherValues);
    GADefaultEquivStrategy strategy;
    EXPECT_FALSE(a->IsEquivalent(b, strategy));
    GBuffer path("not cleared");
    strategy.GetPath(path);
    EXPECT_TRUE(path.IsEmpty());
}

// As a viewing mode makes it: tolerant numbers, dictionaries compared key by key with equal
// counts.
TEST_F(ReportValueTest, FreshFuzzyStrategyAsViewingModesUseIt) {
    struct Case {
        const char* name;
        double a;
        double b;
        bool equivalent;
    };
    const Case cases[] = {
        {"within 3e-5", 1.0, 1.00002, true},
        {"relative difference below 1e-6", 100000.0, 100000.09, true},
        {"too far apart", 1.0, 1.001, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GAFuzzyEquivStrategy strategy;
        EXPECT_EQ(Number(c.a)->IsEquivalent(Number(c.b), strategy), c.equivalent);
    }
    const GADict a = Dict();
    a.Put("F1", Name("Helvetica"));
    const GADict renamed = Dict();
    renamed.Put("F2", Name("Helvetica"));
    GAFuzzyEquivStrategy byKey;
    EXPECT_FALSE(a->IsEquivalent(renamed, byKey));
    const GADict more = Dict();
    more.Put("F1", Name("Helvetica"));
    more.Put("F2", Name("Helvetica"));
    GAFuzzyEquivStrategy counting;
    EXPECT_FALSE(a->IsEquivalent(more, counting));
}

} // namespace
