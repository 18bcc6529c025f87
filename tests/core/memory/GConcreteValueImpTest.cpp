// Counted typed values: the type codes that stored settings and panes rely on, typed access that
// refuses another type, and sharing through handles.
#include "core/memory/GConcreteValueImp.h"

#include "core/memory/GSharedObject.h"

#include <gtest/gtest.h>

namespace {

template <typename T>
int32_t CodeOf(const T& value) {
    const GSharedObject<GValueImp> held(new GConcreteValueImp<T>(value));
    return held->GetType();
}

TEST(GConcreteValueImpTest, TypeCodesOfTheGeneralTypes) {
    struct Case {
        const char* type;
        int32_t code;
        int32_t expected;
    };
    const Case cases[] = {
        {"bool", CodeOf(true), 0},
        {"GBuffer", CodeOf(GBuffer("k")), 2},
        {"operator", CodeOf(GComparatorBase::Operator(0)), 3},
        {"text and bool", CodeOf(std::make_pair(GString("a"), true)), 5},
        {"GRange", CodeOf(GRange()), 6},
        {"GString", CodeOf(GString("a")), 7},
        {"table of GBuffer", CodeOf(GTable<GBuffer>()), 8},
        {"table of long", CodeOf(GTable<int32_t>()), 9},
        {"table of GString", CodeOf(GTable<GString>()), 10},
        {"long", CodeOf(int32_t(5)), 12},
        {"double", CodeOf(2.5), 14},
        {"point", CodeOf(GPointBase<double>()), 16},
        {"rectangle", CodeOf(GRectBase<double>()), 17},
        {"table of double", CodeOf(GTable<double>()), 20},
        {"path", CodeOf(GPathName()), 26},
        {"two bools", CodeOf(std::make_pair(true, false)), 27},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, c.expected) << c.type;
}

TEST(GConcreteValueImpTest, TypedAccessAndSharing) {
    GSharedObject<GValueImp> value(new GConcreteValueImp<int32_t>(42));
    ASSERT_NE(GetValueAs<int32_t>(value.Get()), nullptr);
    EXPECT_EQ(*GetValueAs<int32_t>(value.Get()), 42);
    // A double is not a long, and null holds nothing.
    EXPECT_EQ(GetValueAs<double>(value.Get()), nullptr);
    EXPECT_EQ(GetValueAs<int32_t>(nullptr), nullptr);

    GSharedObject<GValueImp> other = value;
    EXPECT_EQ(value->GetRefCount(), 2);
    value = new GConcreteValueImp<int32_t>(7);
    EXPECT_EQ(*GetValueAs<int32_t>(other.Get()), 42);
    EXPECT_EQ(other->GetRefCount(), 1);
}

} // namespace
