#include "core/localization/GRange.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The intervals as "start..end" items; relative bounds as "R<n>", open ends as "*".
std::string Intervals(const GRange& range) {
    std::string text;
    for (int32_t i = 0; i < range.GetIntervalCount(); ++i) {
        if (i > 0)
            text += ",";
        const GRange::Bound& start = range.StartAt(i);
        const GRange::Bound& end = range.EndAt(i);
        if (!start.mRelative && start.mValue == GRange::kOpenStart)
            text += "*";
        else
            text += (start.mRelative ? "R" : "") + std::to_string(start.mValue);
        text += "..";
        if (!end.mRelative && end.mValue == GRange::kOpenEnd)
            text += "*";
        else
            text += (end.mRelative ? "R" : "") + std::to_string(end.mValue);
    }
    return text;
}

std::string RangeText(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

int ParseText(GRange& range, const std::string& text) {
    return range.Parse(GBuffer(text.data(), static_cast<int32_t>(text.size())));
}

std::string Written(const GRange& range, int32_t offset = 0) {
    GString out("stale");
    range.ToText(out, offset, GString(","), GString("-"));
    return RangeText(out);
}

TEST(GRangeTest, ParsesTheGrammar) {
    struct Case {
        const char* text;
        int answer;
        const char* intervals;
    };
    const Case cases[] = {
        {"1-3, 7 ,10-", 0, "1..3,7..7,10..*"},
        {"5-2", 0, "2..5"},
        {"1,2,3", 0, "1..3"},
        {"\t4 2 ", 0, "42..42"},
        {"007", 0, "7..7"},
        {"R1", 0, "R1..R1"},
        {"r2", 0, "R2..R2"},
        {"R3-R1", 0, "R1..R3"},
        {"5-R1", 0, "R1..5"},
        {"R2-", 0, "R2..*"},
        {"-5", 0, "-5..-5"},
        {"-5-7", 0, "-5..7"},
        {"3--2", 0, "-2..3"},
        {"-", 0, "*..*"},
        {"--4", 0, "*..-4"},
        {"-5-", 0, "-5..*"},
        {"1,-", 0, "*..*"},
        // Errors: items read before the error stay.
        {"1;2", 1, ""},
        {"1-\xe2\x80\x93", 1, ""},
        {"1,,2", 2, "1..1"},
        {"1,", 2, "1..1"},
        {",1", 2, ""},
        {"", 2, ""},
        {"  \t ", 2, ""},
        {"1-2-3", 2, ""},
        {"4,1-2-3", 2, "4..4"},
        {"R", 2, ""},
        {"R0", 2, ""},
        {"R1R", 2, ""},
        {"1R2", 2, ""},
        {"-R2", 2, ""},
        {"-5-R3", 2, ""},
        {"--R3", 2, ""},
        {"--", 2, ""},
        {"---1", 2, ""},
        {"1--", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GRange range;
        range.Add(99);
        EXPECT_EQ(ParseText(range, c.text), c.answer);
        EXPECT_EQ(Intervals(range), c.intervals);
    }
}

// Numbers too large for 32 bits are refused, and so are the two values that stand for the open
// ends: a page number must never turn into "to the very last".
TEST(GRangeTest, RefusesNumbersThatOverflowOrWouldForgeAnOpenEnd) {
    struct Case {
        const char* text;
        int answer;
        const char* intervals;
    };
    const Case cases[] = {
        {"2147483645", 0, "2147483645..2147483645"},
        {"-2147483646", 0, "-2147483646..-2147483646"},
        {"2147483646", 2, ""},
        {"1-2147483646", 2, ""},
        {"-2147483647", 2, ""},
        {"--2147483647", 2, ""},
        {"R2147483646", 2, ""},
        {"4294967297", 2, ""},
        {"99999999999999999999999", 2, ""},
        {"3,18446744073709551617", 2, "3..3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GRange range;
        EXPECT_EQ(ParseText(range, c.text), c.answer);
        EXPECT_EQ(Intervals(range), c.intervals);
    }
}

TEST(GRangeTest, ParsesTextStringsThroughAscii) {
    GRange range;
    EXPECT_EQ(range.Parse(GString("2-4")), 0);
    EXPECT_EQ(Intervals(range), "2..4");
    const GString enDash("1\xe2\x80\x93"
                         "3",
                         GUtf8EncodingGet(), false);
    EXPECT_EQ(range.Parse(enDash), 1);
}

TEST(GRangeTest, AddBoundsAnswersAndMerges) {
    struct Case {
        const char* before;
        int32_t first;
        int32_t last;
        int answer;
        const char* after;
    };
    const Case cases[] = {
        {"1-3,5-10", 2, 7, 3, "1..10"},
        {"1-10", 4, 4, 0, "1..10"},
        {"1-3,5-10", 4, 4, 3, "1..10"},
        {"1-3", 5, 6, 1, "1..3,5..6"},
        {"5-6", 1, 3, 1, "1..3,5..6"},
        {"1-3,8-9", 5, 6, 1, "1..3,5..6,8..9"},
        {"1-3", 4, 6, 3, "1..6"},
        {"4-6", 1, 3, 3, "1..6"},
        {"1-3,8-9", 2, 5, 3, "1..5,8..9"},
        {"1-3,8-9", 2, 7, 3, "1..9"},
        {"1-3,8-9", 5, 8, 3, "1..3,5..9"},
        {"2-3,5-6,8-9", 1, 10, 3, "1..10"},
        {"2-3,5-6,8-9", 4, 7, 3, "2..9"},
        {"1-3,7-9", 9, 1, 3, "1..9"},
        // Only bounds with equal flags are compared.
        {"R1-R3", 2, 2, 1, "R1..R3,2..2"},
        {"2-2", 1, 3, 3, "1..3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " + " + std::to_string(c.first) + "-" +
                     std::to_string(c.last));
        GRange range;
        ASSERT_EQ(ParseText(range, c.before), 0);
        EXPECT_EQ(range.AddFirstLast(c.first, c.last), c.answer);
        EXPECT_EQ(Intervals(range), c.after);
    }
}

TEST(GRangeTest, AddRangeAndAddSet) {
    GRange range;
    EXPECT_EQ(range.AddRange(5, 3), 1);
    EXPECT_EQ(range.AddRange(20, -2), 1);
    EXPECT_EQ(range.AddRange(40, 0), 0);
    EXPECT_EQ(Intervals(range), "5..7,19..20");
    // Counts near the limits stay numbers instead of overflowing.
    GRange edge;
    edge.AddRange(2147483640, 1000);
    edge.AddRange(-2147483640, -1000);
    EXPECT_EQ(Intervals(edge), "-2147483646..-2147483640,2147483640..2147483645");

    GRange other;
    ASSERT_EQ(ParseText(other, "8,R2"), 0);
    EXPECT_EQ(range.AddSet(other), 3);
    EXPECT_EQ(Intervals(range), "5..8,19..20,R2..R2");

    GRange all;
    all.SetAll();
    EXPECT_EQ(range.AddSet(all), 3);
    EXPECT_TRUE(range.IsAll());
    EXPECT_EQ(range.GetIntervalCount(), 0);
    EXPECT_EQ(range.AddSet(other), 0);
    EXPECT_EQ(range.Add(3), 0);
}

TEST(GRangeTest, ResolvesRelativeBounds) {
    struct Case {
        const char* text;
        int32_t last;
        const char* resolved;
    };
    const Case cases[] = {
        {"R1", 20, "20..20"},        {"R3-R1", 20, "18..20"}, {"5-R1", 20, "5..20"},
        {"R2-, 1", 10, "1..1,9..*"}, {"1-3,R1", 4, "1..4"},   {"R5-R1,1-2", 3, "-1..3"},
        {"1-2,5", 9, "1..2,5..5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GRange range;
        ASSERT_EQ(ParseText(range, c.text), 0);
        range.ResolveRelative(c.last);
        EXPECT_FALSE(range.HasRelativeBounds());
        EXPECT_EQ(Intervals(range), c.resolved);
    }
}

TEST(GRangeTest, Queries) {
    GRange range;
    ASSERT_EQ(ParseText(range, "1-3,7-9"), 0);
    EXPECT_EQ(range.GetNext(3), 7);
    EXPECT_EQ(range.GetNext(9), 9);
    EXPECT_EQ(range.GetNext(-5), 1);
    EXPECT_EQ(range.GetNext(7), 8);
    EXPECT_EQ(range.GetCount(), 6);
    EXPECT_TRUE(range.Contains(2));
    EXPECT_FALSE(range.Contains(5));

    int32_t minimum = 0;
    int32_t maximum = 0;
    range.GetBounds(minimum, maximum);
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 9);

    int32_t first = -7;
    int64_t length = -7;
    range.GetRange(1, first, length);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(length, 3);
    first = -7;
    range.GetRange(2, first, length);
    range.GetRange(-1, first, length);
    EXPECT_EQ(first, -7);

    GRange empty;
    empty.GetBounds(minimum, maximum);
    EXPECT_EQ(minimum, -1);
    EXPECT_EQ(maximum, -1);
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(empty.GetNext(4), 4);

    GRange all;
    all.SetAll();
    EXPECT_EQ(all.GetCount(), 2147483647);
    EXPECT_TRUE(all.Contains(-2147483647 - 1));
    EXPECT_EQ(all.GetNext(4), 5);
    EXPECT_EQ(all.GetNext(2147483647), 2147483647);
}

// A 32-bit sum wraps the span from the open start to the open end to a negative count.
TEST(GRangeTest, CountsInSixtyFourBits) {
    GRange range;
    ASSERT_EQ(ParseText(range, "-"), 0);
    EXPECT_EQ(range.GetCount(), 4294967294LL);
    int32_t first = 0;
    int64_t length = 0;
    range.GetRange(0, first, length);
    EXPECT_EQ(first, GRange::kOpenStart);
    EXPECT_EQ(length, 4294967294LL);

    ASSERT_EQ(ParseText(range, "-2000000000--1000000000, 1000000000-2000000000"), 0);
    EXPECT_EQ(range.GetCount(), 2000000002LL);
    ASSERT_EQ(ParseText(range, "-2000000000-2000000000"), 0);
    EXPECT_EQ(range.GetCount(), 4000000001LL);
}

TEST(GRangeTest, Compare) {
    struct Case {
        const char* self;
        const char* other;
        int answer;
    };
    const Case cases[] = {
        {"2-3", "1-5", 0},     {"1-5", "1-5", 1},     {"1-6", "1-5", 2},
        {"1-2,4", "1-5", 0},   {"1-5", "1-2,4-5", 2}, {"1-2,4-5", "1-2,4-5", 1},
        {"1-2", "1-2,4-5", 0}, {"R1", "R1", 2},       {"1-5", "R1,1-9", 2},
        {"", "", 1},           {"", "1-5", 0},        {"3", "all", 0},
        {"", "all", 0},        {"all", "all", 1},     {"all", "1-5", 2},
        {"all", "", 2},
    };
    auto build = [](const char* text) {
        GRange range;
        if (std::string(text) == "all") {
            range.SetAll();
        } else if (*text) {
            EXPECT_EQ(ParseText(range, text), 0);
        }
        return range;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.self) + " vs " + c.other);
        EXPECT_EQ(build(c.self).Compare(build(c.other)), c.answer);
    }
}

TEST(GRangeTest, Intersect) {
    GRange a;
    GRange b;
    ASSERT_EQ(ParseText(a, "1-5,8-12,20"), 0);
    ASSERT_EQ(ParseText(b, "3-9,11-30"), 0);
    EXPECT_EQ(Intervals(a.Intersect(b)), "3..5,8..9,11..12,20..20");
    EXPECT_EQ(Intervals(b.Intersect(a)), "3..5,8..9,11..12,20..20");

    GRange all;
    all.SetAll();
    EXPECT_EQ(Intervals(all.Intersect(a)), "1..5,8..12,20..20");
    EXPECT_EQ(Intervals(a.Intersect(all)), "1..5,8..12,20..20");
    EXPECT_TRUE(all.Intersect(all).IsAll());
    EXPECT_EQ(Intervals(a.Intersect(GRange())), "");
}

TEST(GRangeTest, OffsetLeavesOpenEndsAndRelativeBounds) {
    GRange range;
    ASSERT_EQ(ParseText(range, "--3, 1-2, R2, 9-"), 0);
    range.Offset(10);
    EXPECT_EQ(Intervals(range), "*..7,11..12,R2..R2,19..*");

    // Values pressed against the limits stay numbers and merge when they meet.
    GRange high;
    ASSERT_EQ(ParseText(high, "2147483640-2147483641,2147483643"), 0);
    high.Offset(100);
    EXPECT_EQ(Intervals(high), "2147483645..2147483645");
    high.Offset(-2147483647 - 1);
    high.Offset(-2147483647 - 1);
    EXPECT_EQ(Intervals(high), "-2147483646..-2147483646");
}

TEST(GRangeTest, RemoveAt) {
    GRange range;
    ASSERT_EQ(ParseText(range, "1,3,5,7"), 0);
    range.RemoveAt(1, 2);
    EXPECT_EQ(Intervals(range), "1..1,7..7");
    range.RemoveAt(1, 50);
    EXPECT_EQ(Intervals(range), "1..1");
    range.RemoveAt(5, 1);
    range.RemoveAt(-1, 1);
    EXPECT_EQ(Intervals(range), "1..1");
}

TEST(GRangeTest, WritesText) {
    GRange range;
    ASSERT_EQ(ParseText(range, "1-3, 7 ,10-"), 0);
    EXPECT_EQ(Written(range), "1-3,7,10-");
    EXPECT_EQ(Written(range, 1), "2-4,8,11-");

    ASSERT_EQ(ParseText(range, "--4,R3-R1,8"), 0);
    EXPECT_EQ(Written(range), "--4,R1-R3,8");
    ASSERT_EQ(ParseText(range, "-"), 0);
    EXPECT_EQ(Written(range), "-");
    EXPECT_EQ(Written(GRange()), "");

    GString out;
    range.Clear();
    range.Add(2147483645);
    range.ToText(out, 10, GString(","), GString("-"));
    EXPECT_EQ(RangeText(out), "2147483655");

    const GString enDash("\xe2\x80\x93", GUtf8EncodingGet(), false);
    ASSERT_EQ(ParseText(range, "0-2,4,6-9"), 0);
    range.ToText(out, 1, GString("; "), enDash);
    EXPECT_EQ(RangeText(out), "1\xe2\x80\x93"
                              "3; 5; 7\xe2\x80\x93"
                              "10");

    range.ToShortText(out, 2, GString(" to "), 1, GString(","), GString("-"));
    EXPECT_EQ(RangeText(out), "1 to 10");
    range.ToShortText(out, 3, GString(" to "), 1, GString(","), GString("-"));
    EXPECT_EQ(RangeText(out), "1-3,5,7-10");
    ASSERT_EQ(ParseText(range, "--2,5-"), 0);
    range.ToShortText(out, 1, GString("~"), 0, GString(","), GString("-"));
    EXPECT_EQ(RangeText(out), "~");
    GRange().ToShortText(out, -1, GString("~"), 0, GString(","), GString("-"));
    EXPECT_EQ(RangeText(out), "");
}

} // namespace
