/*
 * Checks how the concrete colour values compare, assign, report their components and clone through
 * their common base GOColorValue. The table-driven tests keep factories in their rows and build
 * the values inside the loop, so no object is shared between rows. Components are read back
 * through one helper that turns a value's table into a std::vector, which lets different kinds be
 * compared with plain lists. Equality depends on a tolerance shared by the whole process, so the
 * test that changes it has to put it back before other comparisons run.
 */
#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOIndexedValue.h"
#include "model/resources/GOLabValue.h"
#include "model/resources/GORGBValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using OColorValueValuePtr = std::unique_ptr<GOColorValue>;

OColorValueValuePtr N(std::initializer_list<double> components) {
    return std::make_unique<GOColorNValue>(GTable<double>(components));
}

// The table starts empty on purpose: one-component values append to it and the others replace its
// content, and from an empty table both give the same result. The elements are copied out, so the
// vector outlives the table.
std::vector<double> OColorValueComponents(const GOColorValue& value) {
    GTable<double> table;
    value.GetComponents(table);
    return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
}

TEST(GOColorValueTest, EqualityIsPerKindAndWithinTheTolerance) {
    struct Case {
        const char* name;
        // A std::function lets lambdas that return different subclasses share one field type, and
        // each call yields a fresh object.
        std::function<OColorValueValuePtr()> a;
        std::function<OColorValueValuePtr()> b;
        bool equal;
    };
    const Case cases[] = {
        {"rgb within 1.6e-5", [] { return std::make_unique<GORGBValue>(0.1, 0.2, 0.3); },
         [] { return std::make_unique<GORGBValue>(0.100001, 0.2, 0.3); }, true},
        {"rgb apart", [] { return std::make_unique<GORGBValue>(0.1, 0.2, 0.3); },
         [] { return std::make_unique<GORGBValue>(0.1, 0.2, 0.31); }, false},
        {"rgb is no lab", [] { return std::make_unique<GORGBValue>(0.1, 0.2, 0.3); },
         [] { return std::make_unique<GOLabValue>(0.1, 0.2, 0.3); }, false},
        {"cmyk within", [] { return std::make_unique<GOCMYKValue>(0, 0, 0, 1); },
         [] { return std::make_unique<GOCMYKValue>(0, 0, 0.00001, 1); }, true},
        {"cmyk black", [] { return std::make_unique<GOCMYKValue>(); },
         [] { return std::make_unique<GOCMYKValue>(0, 0, 0, 0.9); }, false},
        {"tint", [] { return std::make_unique<GOTintValue>(0.5); },
         [] { return std::make_unique<GOTintValue>(0.50001); }, true},
        {"index exact", [] { return std::make_unique<GOIndexedValue>(2); },
         [] { return std::make_unique<GOIndexedValue>(3); }, false},
        {"index same", [] { return std::make_unique<GOIndexedValue>(2); },
         [] { return std::make_unique<GOIndexedValue>(2); }, true},
        {"tint is no index", [] { return std::make_unique<GOTintValue>(2); },
         [] { return std::make_unique<GOIndexedValue>(2); }, false},
        {"n within",
         [] {
             return N({0.1, 0.2});
         },
         [] {
             // The first components differ by 1e-5, which the default tolerance still accepts.
             return N({0.10001, 0.2});
         },
         true},
        {"n count differs",
         [] {
             return N({0.1, 0.2});
         },
         [] {
             // The extra component is 0, yet it is not treated as padding: N values of two and
             // three components are unequal whatever the numbers are.
             return N({0.1, 0.2, 0});
         },
         false},
        {"n is no rgb",
         [] {
             // The three numbers match the RGB value exactly, so only the difference in kind can
             // make the result false.
             return N({0.1, 0.2, 0.3});
         },
         [] { return std::make_unique<GORGBValue>(0.1, 0.2, 0.3); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OColorValueValuePtr a = c.a();
        const OColorValueValuePtr b = c.b();
        EXPECT_EQ(a->IsEqual(*b), c.equal);
        // Asked from both sides, so a kind that accepted a foreign one in one direction would fail
        // here.
        EXPECT_EQ(b->IsEqual(*a), c.equal);
        // The temporary clone lives until the whole expression has been evaluated, so IsEqual may
        // read it.
        EXPECT_TRUE(a->IsEqual(*a->Clone()));
    }
}

// The tolerance is the process's: a caller that narrows it for a while sees values apart that
// the default calls equal.
TEST(GOColorValueTest, EqualityFollowsTheProcessTolerance) {
    const GORGBValue a(0.1, 0.2, 0.3);
    const GORGBValue b(0.100001, 0.2, 0.3);
    const double saved = GComparisonTolerance::GetTolerance();
    GComparisonTolerance::SetTolerance(1e-7);
    // The result is stored instead of being checked here, so the old tolerance is back before any
    // assertion can report. The values differ by 1e-6, which is more than 1e-7 but within the
    // default.
    const bool narrow = a.IsEqual(b);
    GComparisonTolerance::SetTolerance(saved);
    EXPECT_FALSE(narrow);
    EXPECT_TRUE(a.IsEqual(b));
}

TEST(GOColorValueTest, AssignTakesTheSameKindOrLeadingComponentsOfAnNValue) {
    struct Case {
        const char* name;
        std::function<OColorValueValuePtr()> target;
        std::function<OColorValueValuePtr()> source;
        // Compared with exact double equality, not with the tolerance. That works because
        // components are carried over without arithmetic, and a truncated index is a whole number.
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"rgb from n",
         [] { return std::make_unique<GORGBValue>(); },
         [] {
             // RGB takes the first three components, and the fourth, 1, is dropped.
             return N({0.5, 0.25, 0.75, 1});
         },
         {0.5, 0.25, 0.75}},
        {"rgb from rgb",
         [] { return std::make_unique<GORGBValue>(); },
         [] { return std::make_unique<GORGBValue>(0.1, 0.2, 0.3); },
         {0.1, 0.2, 0.3}},
        {"lab from n",
         [] { return std::make_unique<GOLabValue>(); },
         [] {
             return N({50, -20, 30});
         },
         {50, -20, 30}},
        {"index truncates",
         [] { return std::make_unique<GOIndexedValue>(); },
         [] { return N({2.9}); },
         {2}},
        {"index toward zero",
         [] { return std::make_unique<GOIndexedValue>(); },
         [] { return N({-2.9}); },
         {-2}},
        // Beyond the int range the index stays as it was.
        {"index out of range",
         [] { return std::make_unique<GOIndexedValue>(7); },
         [] { return N({1e300}); },
         {7}},
        {"cmyk from n",
         [] { return std::make_unique<GOCMYKValue>(); },
         [] {
             return N({0.1, 0.2, 0.3, 0.4});
         },
         {0.1, 0.2, 0.3, 0.4}},
        {"tint from n",
         [] { return std::make_unique<GOTintValue>(); },
         [] { return N({0.3}); },
         {0.3}},
        {"n from tint",
         [] {
             // The target shrinks from three components to one, so assigning to an N value takes
             // over the source's count and leaves no old 1 behind.
             return N({1, 1, 1});
         },
         [] { return std::make_unique<GOTintValue>(0.4); },
         {0.4}},
        {"n from n",
         [] { return N({1}); },
         [] {
             // Here the target grows from one component to two.
             return N({0.1, 0.2});
         },
         {0.1, 0.2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The const fixes the pointer, not the value it points to, so Assign can still change the
        // target.
        const OColorValueValuePtr target = c.target();
        // The source is a temporary destroyed at the end of this statement, so the target must
        // hold its own copy of the components by the time they are read.
        target->Assign(*c.source());
        EXPECT_EQ(OColorValueComponents(*target), c.expected);
    }
}

TEST(GOColorValueTest, KindsCountsAndComponentTables) {
    struct Case {
        const char* name;
        std::function<OColorValueValuePtr()> make;
        // The expected kinds are written as plain numbers, so renumbering the kinds fails this
        // test.
        int32_t kind;
        // These are the components of a freshly made value. CMYK starts as black, 0 0 0 1, and not
        // as all zeros.
        std::vector<double> components;
        // One-component values append to the table; the others replace it.
        bool appends;
    };
    const Case cases[] = {
        {"rgb", [] { return std::make_unique<GORGBValue>(); }, 0, {0, 0, 0}, false},
        {"cmyk", [] { return std::make_unique<GOCMYKValue>(); }, 1, {0, 0, 0, 1}, false},
        {"tint", [] { return std::make_unique<GOTintValue>(); }, 2, {0}, true},
        {"lab", [] { return std::make_unique<GOLabValue>(); }, 3, {0, 0, 0}, false},
        {"indexed", [] { return std::make_unique<GOIndexedValue>(); }, 4, {0}, true},
        {"n of three", [] { return std::make_unique<GOColorNValue>(3); }, 5, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OColorValueValuePtr value = c.make();
        EXPECT_EQ(value->GetKind(), c.kind);
        EXPECT_EQ(value->GetComponentCount(), static_cast<int32_t>(c.components.size()));
        EXPECT_EQ(OColorValueComponents(*value), c.components);
        // The table starts with one foreign element to tell appending from replacing. A tint
        // leaves 1 + 1 = 2 elements, while RGB leaves 3 because the 9 is gone.
        GTable<double> table{9.0};
        value->GetComponents(table);
        EXPECT_EQ(table.GetCount(),
                  static_cast<int32_t>(c.components.size()) + (c.appends ? 1 : 0));
    }
}

TEST(GOColorValueTest, ClonesAreIndependent) {
    GORGBValue original(0.1, 0.2, 0.3);
    const OColorValueValuePtr copy = original.Clone();
    // Changed after cloning: the copy must still give the old numbers.
    original.SetComponents(1, 1, 1);
    EXPECT_EQ(OColorValueComponents(*copy), (std::vector<double>{0.1, 0.2, 0.3}));
    GOColorNValue n(GTable<double>{0.5});
    const OColorValueValuePtr nCopy = n.Clone();
    // The N value keeps a table, so this also changes the count from one to two. The clone must
    // keep its single 0.5, which it could not do if both shared one table.
    n.SetComponents(GTable<double>{0.7, 0.8});
    EXPECT_EQ(OColorValueComponents(*nCopy), std::vector<double>{0.5});
}

} // namespace
