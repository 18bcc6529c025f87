/*
 * These tests pin down the contract that value kinds share: equality, hashing, ordering, visiting
 * and their use as dictionary keys. Small helper functions wrap fresh values in GrValueRef
 * handles, and table-driven loops run them through Equals, Hash, Less and Accept. The parts depend
 * on one another, since the dictionary test works only if equal values hash alike, and sorting
 * only if Less handles mixed kinds. Tests that read message texts or touch preferences use the
 * ReportValueTest fixture, whose SetUp registers the texts; the others need no document.
 */
#include "report/values/GrValue.h"

#include "core/containers/GDict.h"
#include "core/localization/GLengthUnits.h"
#include "core/settings/GPrefMemoryModule.h"
#include "core/settings/GPreferences.h"
#include "core/text/GString.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueEmpty.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueReader.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "report/values/GrValueVisitor.h"
#include "report/values/GrValueWithUnit.h"
#include "tests/report/values/ReportValueFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using reportvalues::ReportValueTest;
using reportvalues::Utf8;

GrValueRef ValueTestNum(double value) {
    return GrValueRef(new GrValueNumber(value));
}
GrValueRef ValueTestStr(const char* text) {
    return GrValueRef(new GrValueString(GString(text)));
}
GrValueRef Buf(const char* bytes) {
    return GrValueRef(new GrValueBuffer(GBuffer(bytes)));
}
// The handle takes the new table before anything is appended, so the table has an owner throughout
// the loop. The handles in the initializer list are temporaries of the caller, so the table has to
// keep its elements alive by itself once Append returns.
GrValueRef ValueTestTable(std::initializer_list<GrValueRef> elements) {
    GrValueTable* table = new GrValueTable();
    GrValueRef handle(table);
    for (const GrValueRef& element : elements)
        table->Append(element.Get());
    return handle;
}
// The argument is usually a temporary handle that is gone by the time a test reads the measure, so
// the measure must hold on to its inner value itself.
GrValueRef Unit(const GrValueRef& inner) {
    return GrValueRef(new GrValueWithUnit(inner.Get()));
}

// Covers pairs within one kind first, then pairs across kinds whose contents look alike, such as
// number 1 and true. One row compares the shared true with a separately built one, so equality has
// to rest on the content and not on the instance.
TEST(GrValueTest, EqualityAndHashOfEachKind) {
    // Under IEEE rules NaN compares unequal to itself, so two number values that hold it are
    // expected to be unequal too.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        GrValueRef a;
        GrValueRef b;
        // The expected answer in both directions, for IsEquivalent as well as Equals.
        bool equal;
    };
    const Case cases[] = {
        {"zero and negative zero", ValueTestNum(0.0), ValueTestNum(-0.0), true},
        {"different numbers", ValueTestNum(1.0), ValueTestNum(1.5), false},
        {"NaN and NaN", ValueTestNum(nan), ValueTestNum(nan), false},
        {"equal texts", ValueTestStr("abc"), ValueTestStr("abc"), true},
        {"texts that differ in case", ValueTestStr("abc"), ValueTestStr("ABC"), false},
        {"equal bytes", Buf("Sep"), Buf("Sep"), true},
        {"a prefix of bytes", Buf("Sep"), Buf("Separation"), false},
        {"true and true", GrValueRef(GrValueBool::Get(true)), GrValueRef(new GrValueBool(true)),
         true},
        {"true and false", GrValueRef(GrValueBool::Get(true)), GrValueRef(GrValueBool::Get(false)),
         false},
        {"same comparator", GrValueRef(new GrValueComparator(GrValueComparator::kGreater)),
         GrValueRef(new GrValueComparator(GrValueComparator::kGreater)), true},
        {"other comparator", GrValueRef(new GrValueComparator(GrValueComparator::kGreater)),
         GrValueRef(new GrValueComparator(GrValueComparator::kLess)), false},
        {"same message id", GrValueRef(new GrValueStringID(12)),
         GrValueRef(new GrValueStringID(12)), true},
        {"empty and empty", GrValueRef(new GrValueEmpty()), GrValueRef(new GrValueEmpty()), true},
        {"same table", ValueTestTable({ValueTestNum(1), ValueTestStr("x")}),
         ValueTestTable({ValueTestNum(1), ValueTestStr("x")}), true},
        {"table in another order", ValueTestTable({ValueTestNum(1), ValueTestStr("x")}),
         ValueTestTable({ValueTestStr("x"), ValueTestNum(1)}), false},
        {"table with one more", ValueTestTable({ValueTestNum(1)}),
         ValueTestTable({ValueTestNum(1), ValueTestNum(1)}), false},
        {"same measure", Unit(ValueTestNum(72)), Unit(ValueTestNum(72)), true},
        {"other measure", Unit(ValueTestNum(72)), Unit(ValueTestNum(73)), false},
        {"measure without value", GrValueRef(new GrValueWithUnit()),
         GrValueRef(new GrValueWithUnit()), true},
        {"measure with and without", Unit(ValueTestNum(0)), GrValueRef(new GrValueWithUnit()),
         false},
        // Kinds differ: never equal, whatever the fields hold.
        {"number 0 and empty", ValueTestNum(0), GrValueRef(new GrValueEmpty()), false},
        {"number 1 and true", ValueTestNum(1), GrValueRef(GrValueBool::Get(true)), false},
        {"text and bytes", ValueTestStr("Sep"), Buf("Sep"), false},
        {"measure and its number", Unit(ValueTestNum(5)), ValueTestNum(5), false},
        {"message id 3 and comparator 3",
         GrValueRef(new GrValueStringID(GrValueComparator::kEqual)),
         GrValueRef(new GrValueComparator(GrValueComparator::kEqual)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asking both ways round catches a comparison that checks the kind or the length on one
        // side only, for example bytes "Sep" against "Separation".
        EXPECT_EQ(c.a->Equals(*c.b), c.equal);
        EXPECT_EQ(c.b->Equals(*c.a), c.equal);
        EXPECT_EQ(c.a->IsEquivalent(*c.b), c.equal);
        // Hashes are compared just for equal pairs, because unequal values may share one: number 0
        // and the empty value both hash to 0 and still differ.
        if (c.equal) {
            EXPECT_EQ(c.a->Hash(), c.b->Hash());
        }
    }
}

// Fixes concrete hash codes rather than mere agreement. The two reordered tables must share a hash
// although the equality test holds such tables to be unequal; that is a permitted collision which
// Equals has to resolve.
TEST(GrValueTest, HashesThatTheKindsState) {
    EXPECT_EQ(ValueTestNum(0.0)->Hash(), 0u);
    // Negative zero differs from zero in its sign bit but compares equal, so hashing the raw bits
    // would break the rule that equal values hash alike.
    EXPECT_EQ(ValueTestNum(-0.0)->Hash(), 0u);
    EXPECT_EQ(GrValueRef(new GrValueEmpty())->Hash(), 0u);
    EXPECT_EQ(GrValueBool::Get(false)->Hash(), 0u);
    EXPECT_EQ(GrValueBool::Get(true)->Hash(), 1u);
    EXPECT_EQ(GrValueRef(new GrValueStringID(5201014))->Hash(), 5201014u);
    EXPECT_EQ(GrValueRef(new GrValueComparator(GrValueComparator::kAlmostEqual))->Hash(), 9u);
    // The hash of a table does not depend on the order of its elements.
    EXPECT_EQ(ValueTestTable({ValueTestNum(1), ValueTestStr("x"), Buf("y")})->Hash(),
              ValueTestTable({Buf("y"), ValueTestNum(1), ValueTestStr("x")})->Hash());
    EXPECT_EQ(ValueTestTable({})->Hash(), 0u);
    // Inverting all bits of the inner hash means that a measure never has the same hash as the
    // bare value inside it.
    EXPECT_EQ(Unit(ValueTestNum(72))->Hash(), ~ValueTestNum(72)->Hash());
}

// A grouping sorts the values of one key, and a stored table may mix kinds there: values of
// different kinds order by their type codes and never read each other's fields.
TEST(GrValueTest, LessOrdersKindsByTypeCode) {
    // Where a kind occurs twice, the greater value goes in first: 2 before -1, "z" before "a",
    // true before false. Since a stable sort keeps ties in input order, a Less that ignored the
    // contents would leave these pairs reversed and the checks on single positions would fail.
    std::vector<GrValueRef> values = {
        Unit(ValueTestNum(3)),
        Buf("b"),
        ValueTestTable({ValueTestNum(1)}),
        ValueTestNum(2),
        GrValueRef(new GrValueComparator(GrValueComparator::kEqual)),
        ValueTestStr("z"),
        GrValueRef(GrValueBool::Get(true)),
        ValueTestNum(-1),
        GrValueRef(new GrValueEmpty()),
        Buf("a"),
        GrValueRef(new GrValueWithUnit()),
        GrValueRef(GrValueBool::Get(false)),
        ValueTestStr("a"),
    };
    // Sorting needs a strict weak ordering over the whole mixed list, so Less must give consistent
    // answers across kinds and must be false for a value against its equal.
    std::stable_sort(values.begin(), values.end(),
                     [](const GrValueRef& a, const GrValueRef& b) { return a->Less(*b); });
    std::vector<int32_t> types;
    for (const GrValueRef& value : values)
        types.push_back(value->GetType());
    // The thirteen kinds in the order their type codes impose. The casts further down pick
    // positions 1, 3, 5, 7 and 11 from this sequence, each being the first of a pair, so a change
    // to the input list has to be carried through to those indexes.
    const std::vector<int32_t> expectedTypes = {
        GrValue::kEmpty,   GrValue::kNumber,     GrValue::kNumber, GrValue::kString,
        GrValue::kString,  GrValue::kBool,       GrValue::kBool,   GrValue::kBuffer,
        GrValue::kBuffer,  GrValue::kComparator, GrValue::kTable,  GrValue::kWithUnit,
        GrValue::kWithUnit};
    EXPECT_EQ(types, expectedTypes);
    // Within a kind, the kind's own order.
    EXPECT_EQ(static_cast<GrValueNumber*>(values[1].Get())->GetValue(), -1);
    EXPECT_EQ(Utf8(static_cast<GrValueString*>(values[3].Get())->GetText()), "a");
    EXPECT_FALSE(static_cast<GrValueBool*>(values[5].Get())->GetValue());
    EXPECT_EQ(static_cast<GrValueBuffer*>(values[7].Get())->GetBytes(), GBuffer("a"));
    // A measure without an inner value sorts ahead of one that has a number.
    EXPECT_EQ(static_cast<GrValueWithUnit*>(values[11].Get())->GetInner(), nullptr);

    struct Case {
        const char* name;
        GrValueRef a;
        GrValueRef b;
        // The result of a.Less(b) alone. The reverse is not derived from it, so rows that matter
        // both ways, such as false and true, appear twice.
        bool less;
    };
    // The byte 0xE9 is 233 unsigned but -23 as a signed char, so a signed comparison would wrongly
    // put it before "a", which is 97. Comparators 1 and 2 give false, so a sort treats them as
    // ties. Measures with different inner kinds follow the kind of the inner value: a measure of
    // 100 comes before one of "a" because numbers precede texts.
    const Case cases[] = {
        {"bytes: a proper prefix first", Buf("ab"), Buf("abc"), true},
        {"bytes: unsigned", Buf("a"), Buf("\xe9"), true},
        {"texts", ValueTestStr("apple"), ValueTestStr("banana"), true},
        {"numbers", ValueTestNum(2), ValueTestNum(1), false},
        {"false before true", GrValueRef(GrValueBool::Get(false)),
         GrValueRef(GrValueBool::Get(true)), true},
        {"true not before false", GrValueRef(GrValueBool::Get(true)),
         GrValueRef(GrValueBool::Get(false)), false},
        {"comparators have no order", GrValueRef(new GrValueComparator(1)),
         GrValueRef(new GrValueComparator(2)), false},
        {"measures by their numbers", Unit(ValueTestNum(1)), Unit(ValueTestNum(2)), true},
        {"a measure of a number against one of a text", Unit(ValueTestNum(100)),
         Unit(ValueTestStr("a")), true},
        {"a text measure against a number one", Unit(ValueTestStr("a")), Unit(ValueTestNum(100)),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a->Less(*c.b), c.less);
    }
}

// Records the calls of a walk over a value.
class RecordingVisitor : public GrValueVisitor {
public:
    // Grows by one entry per callback in call order, so comparing the whole vector checks order,
    // nesting and the absence of extra calls at once.
    std::vector<std::string> mCalls;

    void VisitViewingMode(const GrValueViewingMode&) override { mCalls.push_back("ViewingMode"); }
    void VisitReportItemString(const GrValueReportItemString&) override {
        mCalls.push_back("ReportItemString");
    }
    // Containers are recorded as an Enter and Leave pair, which lets the flat list show where each
    // nested value begins and ends.
    void EnterWithUnit(const GrValueWithUnit&) override { mCalls.push_back("EnterWithUnit"); }
    void VisitObjectInfo(const GrValueObjectInfo&) override { mCalls.push_back("ObjectInfo"); }
    void VisitInkCoverage(const GrValueInkCoverage&) override { mCalls.push_back("InkCoverage"); }
    void VisitFileInfo(const GrValueFileInfo&) override { mCalls.push_back("FileInfo"); }
    void VisitColorSpace(const GrValueColorSpace&) override { mCalls.push_back("ColorSpace"); }
    void VisitSize(const GrValueSize&) override { mCalls.push_back("Size"); }
    void EnterTable(const GrValueTable&) override { mCalls.push_back("EnterTable"); }
    void VisitComparator(const GrValueComparator& value) override {
        mCalls.push_back("Comparator " + std::to_string(value.GetCode()));
    }
    void VisitRect(const GrValueRect&) override { mCalls.push_back("Rect"); }
    void VisitBuffer(const GrValueBuffer& value) override {
        mCalls.push_back("Buffer " + GBuffer::ToStdString(value.GetBytes()));
    }
    void VisitBool(const GrValueBool& value) override {
        mCalls.push_back(value.GetValue() ? "Bool true" : "Bool false");
    }
    void VisitStringID(const GrValueStringID& value) override {
        mCalls.push_back("StringID " + std::to_string(value.GetID()));
    }
    void VisitString(const GrValueString& value) override {
        mCalls.push_back("String " + Utf8(value.GetText()));
    }
    // The cast to int gives "72" where to_string on a double would give "72.000000". It drops
    // fractions, so rows that use this visitor should stick to whole numbers.
    void VisitNumber(const GrValueNumber& value) override {
        mCalls.push_back("Number " + std::to_string(static_cast<int>(value.GetValue())));
    }
    void VisitEmpty(const GrValueEmpty&) override { mCalls.push_back("Empty"); }
    void LeaveWithUnit(const GrValueWithUnit&) override { mCalls.push_back("LeaveWithUnit"); }
    void LeaveTable(const GrValueTable&) override { mCalls.push_back("LeaveTable"); }
};

// Checks that a container announces itself, passes the visitor to its contents in stored order and
// then closes. In the first row the inner table's LeaveTable comes before the outer one's.
// Containers with nothing inside still produce both calls, and a measure without a value makes no
// call for the missing one.
TEST(GrValueTest, VisitorSeesNestedValuesInOrder) {
    struct Case {
        const char* name;
        GrValueRef value;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"a table of 1 and a table of 2 and 3",
         ValueTestTable({ValueTestNum(1), ValueTestTable({ValueTestNum(2), ValueTestNum(3)})}),
         {"EnterTable", "Number 1", "EnterTable", "Number 2", "Number 3", "LeaveTable",
          "LeaveTable"}},
        {"a measure", Unit(ValueTestNum(72)), {"EnterWithUnit", "Number 72", "LeaveWithUnit"}},
        {"a measure without value",
         GrValueRef(new GrValueWithUnit()),
         {"EnterWithUnit", "LeaveWithUnit"}},
        {"an empty table", ValueTestTable({}), {"EnterTable", "LeaveTable"}},
        {"each simple kind",
         ValueTestTable({GrValueRef(new GrValueEmpty()), ValueTestStr("s"), Buf("b"),
                         GrValueRef(GrValueBool::Get(true)), GrValueRef(new GrValueStringID(7)),
                         GrValueRef(new GrValueComparator(GrValueComparator::kNotEqual))}),
         {"EnterTable", "Empty", "String s", "Buffer b", "Bool true", "StringID 7", "Comparator 4",
          "LeaveTable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh visitor for each row, because the recorded calls are never cleared.
        RecordingVisitor visitor;
        c.value->Accept(visitor);
        EXPECT_EQ(visitor.mCalls, c.calls);
    }
}

// Get hands out one instance per truth value, so the first two checks compare pointers, not
// contents.
TEST(GrValueTest, SharedTruthValues) {
    EXPECT_EQ(GrValueBool::Get(true), GrValueBool::Get(true));
    EXPECT_NE(GrValueBool::Get(true), GrValueBool::Get(false));
    EXPECT_TRUE(GrValueBool::Get(true)->GetValue());
    EXPECT_FALSE(GrValueBool::Get(false)->GetValue());
    {
        // Holders come and go; the shared instance stays.
        const GSharedObject<GrValueBool> held(GrValueBool::Get(true));
        EXPECT_EQ(held->GetValue(), true);
    }
    // The holder above has released its reference by now, so this read shows that the release did
    // not end the shared instance.
    EXPECT_TRUE(GrValueBool::Get(true)->GetValue());
}

// Needs the fixture because the texts come from the string table that its SetUp fills.
TEST_F(ReportValueTest, TextsOfTruthValuesAndComparators) {
    EXPECT_EQ(Utf8(GrValueBool::Get(true)->GetText()), "true");
    EXPECT_EQ(Utf8(GrValueBool::Get(false)->GetText()), "false");
    struct Case {
        int32_t code;
        const char* text;
    };
    // Codes 1 to 6 have a text; 0, 7 to 11 and -1 lie outside that range and must give an empty
    // text rather than a neighbouring message.
    const Case cases[] = {
        {0, ""},
        {1, "less than"},
        {2, "less than or equal to"},
        {3, "equal to"},
        {4, "not equal to"},
        {5, "more than or equal to"},
        {6, "more than"},
        {7, ""},
        {8, ""},
        {9, ""},
        {10, ""},
        {11, ""},
        {-1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Utf8(GrValueComparator(c.code).GetText()), c.text);
    }
}

// The suffix names the user's unit, the one the text visitor converts measures into.
TEST_F(ReportValueTest, UnitSuffixNamesTheUsersUnit) {
    // The user's choice needs a user level of the preferences to live in.
    if (!GetPreferenceModule(kPrefLevelUser))
        RegisterPreferenceModule(kPrefLevelUser, new GPrefMemoryModule, true);
    struct Case {
        int32_t unit;
        const char* text;
    };
    // The unit index selects the suffix and the number stays 12 in all rows: appending a suffix
    // converts nothing.
    const Case cases[] = {{0, "12 pt"}, {1, "12 p"}, {2, "12 in"}, {3, "12 cm"},
                          {4, "12 mm"}, {5, "12 m"}, {6, "12 ft"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetDefaultUnit(c.unit);
        // Built anew for each row because the suffix is appended in place; a reused text would
        // collect the suffixes of earlier rows.
        GString text("12");
        GrValueWithUnit::AppendUnitSuffix(text);
        EXPECT_EQ(Utf8(text), c.text);
    }
    // Preferences outlive the test, and the loop ends with feet selected. Removing the entry keeps
    // that choice from leaking into later tests in the same binary.
    RemovePreferenceAtLevel(kPrefLevelUser, GBuffer("General"), GBuffer("UnitV3"));
}

// Records and groupings keep values in dictionaries keyed by value: equal values are one key
// whichever instance is asked with.
TEST(GrValueTest, DictionaryKeyedByValue) {
    GDict<GrValueRef, int32_t> counts;
    // Ten keys of which three repeat an earlier one: negative zero, the second text "a" and the
    // second message id 5. That leaves seven entries.
    const GrValueRef keys[] = {ValueTestNum(0.0),
                               ValueTestNum(-0.0),
                               ValueTestStr("a"),
                               ValueTestStr("a"),
                               Buf("a"),
                               GrValueRef(new GrValueStringID(5)),
                               GrValueRef(new GrValueStringID(5)),
                               ValueTestTable({ValueTestNum(1), ValueTestNum(2)}),
                               ValueTestTable({ValueTestNum(2), ValueTestNum(1)}),
                               Unit(ValueTestNum(1))};
    for (const GrValueRef& key : keys) {
        // Find gives a pointer to the stored count, or null for a new key, so a repeated key is
        // incremented in place without a second Set.
        int32_t* count = counts.Find(key);
        if (count)
            ++*count;
        else
            counts.Set(key, 1);
    }
    EXPECT_EQ(counts.Count(), 7);
    EXPECT_EQ(*counts.Find(ValueTestNum(0.0)), 2);
    EXPECT_EQ(*counts.Find(ValueTestStr("a")), 2);
    EXPECT_EQ(*counts.Find(Buf("a")), 1);
    EXPECT_EQ(*counts.Find(GrValueRef(new GrValueStringID(5))), 2);
    // The tables (1, 2) and (2, 1) have the same hash, so a count of 1 shows that the dictionary
    // also compares keys by equality.
    EXPECT_EQ(*counts.Find(ValueTestTable({ValueTestNum(1), ValueTestNum(2)})), 1);
    // The number 1 occurs inside two tables and a measure but was never a key itself, so the
    // lookup must find nothing.
    EXPECT_EQ(counts.Find(ValueTestNum(1)), nullptr);
}

} // namespace
