// Groupings: the text of all the values one placeholder key received, and their stored forms.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "report/values/GrGroupAll.h"
#include "report/values/GrGroupInstances.h"
#include "report/values/GrGroupOne.h"
#include "report/values/GrGroupRange.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueTable.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/values/ReportKindsFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using reportkinds::ReportKindsTest;
using reportvalues::PathOf;
using reportvalues::Utf8;

GrValue* Num(double value) {
    return new GrValueNumber(value);
}

GrValue* Str(const char* text) {
    return new GrValueString(GString(text));
}

// The text starts empty, so a grouping that has nothing to show gives an empty string.
std::string Shown(const GrValueGroup& group) {
    GString text;
    group.GetText(text);
    return Utf8(text);
}

// Each value is held by the grouping only, as the finding path hands it over.
void AddAll(GrValueGroup& group, std::initializer_list<GrValue*> values, int32_t page = -1) {
    for (GrValue* value : values) {
        // Takes a reference for this one pass and gives it up at the end. A value the grouping
        // keeps lives on through the grouping's own reference; one it drops is freed.
        const GrValueRef held(value);
        group.Add(value, page);
    }
}

TEST_F(ReportKindsTest, InstanceTexts) {
    struct Case {
        const char* name;
        std::vector<int32_t> pages;
        const char* text;
    };
    // Pages go in counted from 0 and are shown counted from 1, with neighbours joined: 0, 1, 2, 4
    // becomes "1-3,5". Page -1 means no page; it adds to the count but not to the list, so -1 and
    // 2 give "2x on page 3". Up to ten ranges are listed, and an eleventh shortens the list to the
    // first and last page, "1...21". A single occurrence without a page shows nothing.
    const Case cases[] = {
        {"three on no page", {-1, -1, -1}, "(3x)"},
        {"once on no page", {-1}, ""},
        {"nothing", {}, ""},
        {"several pages", {0, 1, 2, 4}, "(4x on pages 1-3,5)"},
        {"one page", {6}, "(1x on page 7)"},
        {"no page and one page", {-1, 2}, "(2x on page 3)"},
        {"twice on one page", {3, 3}, "(2x on page 4)"},
        {"eleven ranges", {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20}, "(11x on pages 1...21)"},
        {"ten ranges",
         {0, 2, 4, 6, 8, 10, 12, 14, 16, 18},
         "(10x on pages 1,3,5,7,9,11,13,15,17,19)"},
        {"no page among several", {-1, 0, 1}, "(3x on pages 1-2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GrGroupInstances group;
        // The value may be null: this grouping counts occurrences and pages and needs no value for
        // that.
        for (const int32_t page : c.pages)
            group.Add(nullptr, page);
        EXPECT_EQ(Shown(group), c.text);
    }
    // A table counts each element as one occurrence on the same page.
    GrGroupInstances group;
    // Shared between the handle and the group call, so the handle must outlive the Add below.
    GrValueTable* table = new GrValueTable();
    const GrValueRef held(table);
    table->Append(Num(1));
    table->Append(Num(2));
    table->Append(Num(3));
    group.Add(table, 4);
    EXPECT_EQ(group.GetOccurrences(), 3);
    EXPECT_EQ(Shown(group), "(3x on page 5)");
}

TEST_F(ReportKindsTest, RangeAllAndOneTexts) {
    GrGroupRange range;
    // The extremes arrive in the middle, so both ends have to move: 3 takes the low end from 5,
    // then 8 takes the high end, and 6 changes nothing.
    AddAll(range, {Num(5), Num(3), Num(8), Num(6)});
    EXPECT_TRUE(range.GetLowest()->Equals(GrValueNumber(3)));
    EXPECT_TRUE(range.GetHighest()->Equals(GrValueNumber(8)));
    EXPECT_EQ(Shown(range), "3...8");
    GrGroupRange same;
    AddAll(same, {Num(5), Num(5)});
    // With both ends equal the value is shown once, not as "5...5".
    EXPECT_EQ(Shown(same), "5");
    GrGroupRange lower;
    // The second value is below the first, so 5 has to become the high end rather than be lost
    // when 2 takes the low end.
    AddAll(lower, {Num(5), Num(2)});
    EXPECT_EQ(Shown(lower), "2...5");
    EXPECT_EQ(Shown(GrGroupRange()), "");

    GrGroupAll all;
    AddAll(all, {Str("b"), Str("a"), Str("b")});
    // The second "b" is equal to the first and is not kept. The text lists "a" first although "b"
    // was added first.
    EXPECT_EQ(all.GetCount(), 2);
    EXPECT_EQ(Shown(all), "a, b");
    // An empty grouping of this kind shows a visible marker, unlike an empty range, which shows
    // nothing.
    EXPECT_EQ(Shown(GrGroupAll()), "<MISSING VALUE!!>");

    GrGroupOne one;
    EXPECT_EQ(Shown(one), "<MISSING VALUE!!>");
    // While it is empty it takes a value without comparing; once it holds 1, only an equal value
    // is accepted.
    EXPECT_TRUE(one.Accepts(GrValueNumber(1)));
    AddAll(one, {Num(1)});
    EXPECT_TRUE(one.Accepts(GrValueNumber(1)));
    EXPECT_FALSE(one.Accepts(GrValueNumber(2)));
    // Add does not ask Accepts: it replaces 1 by 2. Whoever must not lose the first value has to
    // call Accepts beforehand.
    AddAll(one, {Num(2)});
    EXPECT_EQ(Shown(one), "2");

    // Clones share the values and keep counting on their own.
    GrGroupInstances instances;
    instances.Add(nullptr, 0);
    const GrValueGroupPtr clone = instances.Clone();
    clone->Add(nullptr, 1);
    EXPECT_EQ(Shown(instances), "(1x on page 1)");
    EXPECT_EQ(Shown(*clone), "(2x on pages 1-2)");
}

TEST_F(ReportKindsTest, GroupStoredFormsAsQpdfReadsThem) {
    QZV_NEED_TOOLS("qpdf", "/usr/bin/python3");
    GrGroupAll all;
    AddAll(all, {Str("b"), Str("a")});
    GrGroupInstances instances;
    for (const int32_t page : {-1, 0, 1, 2, 4})
        instances.Add(nullptr, page);
    GrGroupRange range;
    AddAll(range, {Num(5), Num(3)});
    GrGroupRange lowOnly;
    AddAll(lowOnly, {Num(5)});
    GrGroupOne one;
    AddAll(one, {Num(7)});
    struct Case {
        const GrValueGroup* group;
        const char* stored;
    };
    const GrGroupOne emptyOne;
    // The stored page range is shifted up by one, so no page is written as 0: -1, 0, 1, 2, 4
    // becomes "0-3,5". A range that saw a single value leaves HighestValue out, and an empty
    // GroupOne leaves Value out. AllValues keeps the order of adding, unlike the shown text.
    const Case cases[] = {
        {&all, "<</AllValues [string (b), string (a)] /Type name /GroupAll>>"},
        {&instances, "<</Occurrences number 5 /Range string (0-3,5) /Type name /GroupInstances>>"},
        {&range, "<</HighestValue number 5 /LowestValue number 3 /Type name /GroupRange>>"},
        {&lowOnly, "<</LowestValue number 5 /Type name /GroupRange>>"},
        {&one, "<</Type name /GroupOne /Value number 7>>"},
        {&emptyOne, "<</Type name /GroupOne>>"},
    };
    const GAArray stored = Array();
    for (const Case& c : cases)
        stored.Append(c.group->Write(mDoc));
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("groups.pdf");
    const std::vector<std::string> described = SaveAndDescribe(stored, file);
    // Must hold before the loop, which uses one index for the descriptions, the cases and the
    // stored array.
    ASSERT_EQ(described.size(), sizeof cases / sizeof cases[0]);
    for (size_t i = 0; i < described.size(); ++i) {
        SCOPED_TRACE(cases[i].stored);
        EXPECT_EQ(described[i], cases[i].stored);
        // Read back, a grouping shows what the written one showed.
        const GrValueGroupPtr read = ReadValueGroup(stored.Get(static_cast<int32_t>(i)));
        EXPECT_EQ(read->GetType(), cases[i].group->GetType());
        EXPECT_EQ(Shown(*read), Shown(*cases[i].group));
    }
}

TEST_F(ReportKindsTest, UnusableStoredGroupsReadEmpty) {
    const GADict notAName = Dict();
    notAName.Put("Type", Text("GroupOne"));
    // An unknown type name, a type given as text instead of a name, and objects that are not
    // dictionaries all give the empty grouping rather than an exception.
    const GAObject cases[] = {Typed("GroupEmpty"), Typed("GroupMany"), notAName,
                              Number(1),           GAObject(),         Array()};
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SCOPED_TRACE(i);
        const GrValueGroupPtr read = ReadValueGroup(cases[i]);
        EXPECT_EQ(read->GetType(), GrValueGroup::kEmpty);
        // An empty grouping writes a null object, so it does not turn into a dictionary without a
        // usable type.
        EXPECT_TRUE(read->Write(mDoc).IsNull());
        EXPECT_EQ(Shown(*read), "");
    }
    // Here the type is known, so a required entry that is missing or of the wrong kind is an
    // error. Compare the cases above, where the type itself could not be used.
    const GADict noOccurrences = Typed("GroupInstances");
    noOccurrences.Put("Range", Text("1-3"));
    const GADict rangeNotText = Typed("GroupInstances");
    rangeNotText.Put("Occurrences", Number(2));
    rangeNotText.Put("Range", Number(3));
    const GADict allNotArray = Typed("GroupAll");
    allNotArray.Put("AllValues", Number(1));
    for (const GADict& dict : {noOccurrences, rangeNotText, allNotArray})
        EXPECT_THROW(ReadValueGroup(dict), GAExWrongObjectType);
}

} // namespace
