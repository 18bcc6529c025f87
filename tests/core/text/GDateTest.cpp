#include "core/text/GDate.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

struct Fields {
    int32_t day, month, year, hour, minute, second;
};

struct Zone {
    int32_t sign, hours, minutes;
};

Zone ZoneOf(const GDate& d) {
    return {d.GetZoneSign(), d.GetZoneHours(), d.GetZoneMinutes()};
}

void ExpectFields(const GDate& d, const Fields& f) {
    EXPECT_EQ(d.GetYear(), f.year);
    EXPECT_EQ(d.GetMonth(), f.month);
    EXPECT_EQ(d.GetDay(), f.day);
    EXPECT_EQ(d.GetHour(), f.hour);
    EXPECT_EQ(d.GetMinute(), f.minute);
    EXPECT_EQ(d.GetSecond(), f.second);
}

void ExpectZone(const GDate& d, const Zone& z) {
    EXPECT_EQ(d.GetZoneSign(), z.sign);
    EXPECT_EQ(d.GetZoneHours(), z.hours);
    EXPECT_EQ(d.GetZoneMinutes(), z.minutes);
}

std::string PdfText(const GDate& d) {
    GBuffer out;
    d.ToPDFString(out);
    return GBuffer::ToStdString(out);
}

std::string DateUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

GDate DateRead(const char* text) {
    GDate d;
    EXPECT_GT(d.FromPDFString(GBuffer(text)), 0) << text;
    return d;
}

// Runs a test under a fixed time zone, so that local-time conversions do not depend on the
// machine the tests run on. Only the tests change the variable; the code never does.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        const char* old = std::getenv("TZ");
        mHadOld = old != nullptr;
        if (old)
            mOld = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (mHadOld)
            setenv("TZ", mOld.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool mHadOld;
    std::string mOld;
};

// Universal fields of a date as seconds since 1970, through the C library, to check the
// conversions against an independent calendar.
int64_t SecondsOf(const GDate& d) {
    struct tm t = {};
    t.tm_year = d.GetYear() - 1900;
    t.tm_mon = d.GetMonth() - 1;
    t.tm_mday = d.GetDay();
    t.tm_hour = d.GetHour();
    t.tm_min = d.GetMinute();
    t.tm_sec = d.GetSecond();
    return static_cast<int64_t>(timegm(&t));
}

TEST(GDateTest, ReadsAndWritesPdfDates) {
    struct Case {
        const char* text;
        int result;
        Fields universal;
        Zone zone;
        const char* written;
    };
    const Case cases[] = {
        {"D:2024", 1, {1, 1, 2024, 0, 0, 0}, {1, 0, 0}, "D:20240101000000Z"},
        {"2024", 1, {1, 1, 2024, 0, 0, 0}, {1, 0, 0}, "D:20240101000000Z"},
        {"D:20240230", 1, {1, 3, 2024, 0, 0, 0}, {1, 0, 0}, "D:20240301000000Z"},
        {"D:20230229", 1, {1, 3, 2023, 0, 0, 0}, {1, 0, 0}, "D:20230301000000Z"},
        {"D:20240229", 1, {29, 2, 2024, 0, 0, 0}, {1, 0, 0}, "D:20240229000000Z"},
        {"D:20240131235900+01'00'",
         1,
         {31, 1, 2024, 22, 59, 0},
         {1, 1, 0},
         "D:20240131235900+01'00'"},
        {"D:20240101003000+01'30'",
         1,
         {31, 12, 2023, 23, 0, 0},
         {1, 1, 30},
         "D:20240101003000+01'30'"},
        {"D:20240101000000-05'00'",
         1,
         {1, 1, 2024, 5, 0, 0},
         {-1, 5, 0},
         "D:20240101000000-05'00'"},
        {"D:20241231200000-09'30'",
         1,
         {1, 1, 2025, 5, 30, 0},
         {-1, 9, 30},
         "D:20241231200000-09'30'"},
        // Minutes are read only after an apostrophe.
        {"D:20240101000000+0130",
         1,
         {31, 12, 2023, 23, 0, 0},
         {1, 1, 0},
         "D:20240101000000+01'00'"},
        {"D:20240101120000Zjunk", 1, {1, 1, 2024, 12, 0, 0}, {1, 0, 0}, "D:20240101120000Z"},
        {"D:20240101120000-00'00'", 1, {1, 1, 2024, 12, 0, 0}, {-1, 0, 0}, "D:20240101120000Z"},
        {"D:20240101120000+", 1, {1, 1, 2024, 12, 0, 0}, {1, 0, 0}, "D:20240101120000Z"},
        // Reading stops at the first field that does not fit; white space before a field is
        // skipped as the C library's number reading does.
        {"D:202406x", 1, {1, 6, 2024, 0, 0, 0}, {1, 0, 0}, "D:20240601000000Z"},
        {"D:2024 0615", 1, {15, 6, 2024, 0, 0, 0}, {1, 0, 0}, "D:20240615000000Z"},
        // Five-digit years of old software: "19" followed by the years since 1900.
        {"D:191000101120000Z", 2, {1, 1, 2000, 12, 0, 0}, {1, 0, 0}, "D:20000101120000Z"},
        {"D:19123", 2, {1, 1, 2023, 0, 0, 0}, {1, 0, 0}, "D:20230101000000Z"},
        {"D:1912412", 2, {1, 12, 2024, 0, 0, 0}, {1, 0, 0}, "D:20241201000000Z"},
        // Genuine years 1910 to 1919 share the leading digits and stay as written.
        {"D:19100101120000Z", 1, {1, 1, 1910, 12, 0, 0}, {1, 0, 0}, "D:19100101120000Z"},
        {"D:19191231235959Z", 1, {31, 12, 1919, 23, 59, 59}, {1, 0, 0}, "D:19191231235959Z"},
        {"D:1915", 1, {1, 1, 1915, 0, 0, 0}, {1, 0, 0}, "D:19150101000000Z"},
        {"D:191506", 1, {1, 6, 1915, 0, 0, 0}, {1, 0, 0}, "D:19150601000000Z"},
        // The ends of the four-digit range cross a year boundary in universal time.
        {"D:00000101000000+01'00'",
         1,
         {31, 12, -1, 23, 0, 0},
         {1, 1, 0},
         "D:00000101000000+01'00'"},
        {"D:99991231230000-02'00'",
         1,
         {1, 1, 10000, 1, 0, 0},
         {-1, 2, 0},
         "D:99991231230000-02'00'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GDate d;
        EXPECT_EQ(d.FromPDFString(GBuffer(c.text)), c.result);
        ExpectFields(d, c.universal);
        ExpectZone(d, c.zone);
        EXPECT_EQ(PdfText(d), c.written);
    }
}

TEST(GDateTest, RejectsMalformedTextsAndLeavesTheDate) {
    const char* const texts[] = {
        "",
        "D",
        "D:",
        "Dx2024",
        "D:202",
        "D:12+01'00'",
        "Z2024",
        "D:abcd",
        " :2024",
        "D:20241301",
        "D:20240001",
        "D:20240100",
        "D:20240132",
        "D:2024010124",
        "D:202401011260",
        "D:20240101120060",
        // A digit run of even length with the five-digit prefix is a four-digit year.
        "D:1910001011",
    };
    const GDate before(5, 6, 2021, 7, 8, 9, -1, 3, 30);
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        GDate d(before);
        EXPECT_EQ(d.FromPDFString(GBuffer(text)), 0);
        EXPECT_EQ(d.Compare(before), 0);
        ExpectZone(d, ZoneOf(before));
    }
}

TEST(GDateTest, TextWithoutZoneKeepsDigitsAndZone) {
    GDate d(1, 1, 2000, 0, 0, 0, 1, 2, 0);
    EXPECT_EQ(d.FromPDFString(GBuffer("D:20240101120000")), 1);
    ExpectFields(d, {1, 1, 2024, 12, 0, 0});
    ExpectZone(d, {1, 2, 0});
    EXPECT_EQ(PdfText(d), "D:20240101140000+02'00'");
}

TEST(GDateTest, ReadsBytesOnlyWithinTheBuffer) {
    // Borrowed without a terminator: the zone digits must not be read past the end.
    const char text[] = {'D', ':', '2', '0', '2', '4', '0', '1', '0', '1', '+', '0'};
    GBuffer input;
    input.AssignBorrowed(text, sizeof text);
    GDate d;
    EXPECT_EQ(d.FromPDFString(input), 1);
    ExpectFields(d, {1, 1, 2024, 0, 0, 0});
}

TEST(GDateTest, ComparesByInstantAcrossZones) {
    const GDate newYork = DateRead("D:20240101000000-05'00'");
    const GDate utc = DateRead("D:20240101050000Z");
    const GDate delhi = DateRead("D:20240101103000+05'30'");
    EXPECT_EQ(newYork.Compare(utc), 0);
    EXPECT_EQ(utc.Compare(delhi), 0);
    EXPECT_TRUE(newYork.IsSameTime(delhi));

    struct Case {
        const char* earlier;
        const char* later;
    };
    const Case cases[] = {
        {"D:20231231235959Z", "D:20240101000000Z"},
        {"D:20240101000000Z", "D:20240201000000Z"},
        {"D:20240101000000Z", "D:20240102000000Z"},
        {"D:20240101000000Z", "D:20240101010000Z"},
        {"D:20240101000000Z", "D:20240101000100Z"},
        {"D:20240101000000Z", "D:20240101000001Z"},
        // Written later on the clock but earlier in universal time.
        {"D:20240101010000+02'00'", "D:20240101000000Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.earlier) + " < " + c.later);
        const GDate a = DateRead(c.earlier);
        const GDate b = DateRead(c.later);
        EXPECT_EQ(a.Compare(b), -1);
        EXPECT_EQ(b.Compare(a), 1);
        EXPECT_FALSE(a.IsSameTime(b));
    }
}

TEST(GDateTest, NormalizesLikeACalendar) {
    struct Case {
        const char* name;
        Fields given;
        Fields expected;
    };
    const Case cases[] = {
        {"hour 25 of new year's eve", {31, 12, 2023, 25, 0, 0}, {1, 1, 2024, 1, 0, 0}},
        {"31 February", {31, 2, 2023, 0, 0, 0}, {3, 3, 2023, 0, 0, 0}},
        {"31 February of a leap year", {31, 2, 2024, 0, 0, 0}, {2, 3, 2024, 0, 0, 0}},
        {"29 February 1900", {29, 2, 1900, 0, 0, 0}, {1, 3, 1900, 0, 0, 0}},
        {"29 February 2000", {29, 2, 2000, 0, 0, 0}, {29, 2, 2000, 0, 0, 0}},
        {"second 60", {31, 12, 2023, 23, 59, 60}, {1, 1, 2024, 0, 0, 0}},
        {"second -1", {1, 1, 2024, 0, 0, -1}, {31, 12, 2023, 23, 59, 59}},
        {"month 0", {15, 0, 2024, 0, 0, 0}, {15, 12, 2023, 0, 0, 0}},
        {"month 25", {15, 25, 2024, 0, 0, 0}, {15, 1, 2026, 0, 0, 0}},
        {"day 0", {0, 3, 2024, 0, 0, 0}, {29, 2, 2024, 0, 0, 0}},
        {"day 366", {366, 1, 2024, 0, 0, 0}, {31, 12, 2024, 0, 0, 0}},
        {"a million minutes", {1, 1, 2024, 0, 1000000, 0}, {25, 11, 2025, 10, 40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Fields& g = c.given;
        const GDate made(g.day, g.month, g.year, g.hour, g.minute, g.second, 1, 0, 0);
        ExpectFields(made, c.expected);

        GDate set;
        set.SetDateTime(g.day, g.month, g.year, g.hour, g.minute, g.second, true);
        ExpectFields(set, c.expected);
    }
}

TEST(GDateTest, ZoneConstructorStoresUniversalTime) {
    const GDate d(1, 1, 2024, 0, 30, 0, 1, 1, 30);
    ExpectFields(d, {31, 12, 2023, 23, 0, 0});
    ExpectZone(d, {1, 1, 30});
    EXPECT_EQ(PdfText(d), "D:20240101003000+01'30'");

    // Any negative sign is west, anything else east.
    ExpectZone(GDate(1, 1, 2024, 0, 0, 0, -7, 2, 0), {-1, 2, 0});
    ExpectZone(GDate(1, 1, 2024, 0, 0, 0, 0, 2, 0), {1, 2, 0});
}

TEST(GDateTest, DefaultAndUniversalDayConstructors) {
    const GDate epoch;
    ExpectFields(epoch, {1, 1, 1980, 0, 0, 0});
    ExpectZone(epoch, {1, 0, 0});

    const GDate day(5, 3, 2024, true);
    ExpectFields(day, {5, 3, 2024, 12, 0, 0});
    ExpectZone(day, {1, 0, 0});

    GDate copy;
    copy = day;
    EXPECT_EQ(copy.Compare(day), 0);
}

TEST(GDateTest, YearsBeyondThirtyTwoBitsThrow) {
    try {
        GDate d(1, 13, INT32_MAX, 0, 0, 0, 1, 0, 0);
        FAIL() << "no exception";
    } catch (const GException& e) {
        EXPECT_EQ(e.GetErrorId(), GException::kBufferTooLong);
    }
    // The largest offsets and fields still carry without overflow.
    const GDate far(INT32_MAX, INT32_MAX, 2024, INT32_MAX, INT32_MAX, INT32_MAX, -1, INT32_MAX,
                    INT32_MAX);
    EXPECT_GT(far.GetYear(), 2024);
}

TEST(GDateTest, AddZoneOffsetCarries) {
    struct Case {
        const char* name;
        Fields given;
        Zone zone;
        Fields expected;
    };
    const Case cases[] = {
        {"east across midnight", {31, 12, 2023, 23, 0, 0}, {1, 1, 30}, {1, 1, 2024, 0, 30, 0}},
        {"west across midnight", {1, 3, 2024, 2, 0, 0}, {-1, 5, 0}, {29, 2, 2024, 21, 0, 0}},
        {"zero", {1, 3, 2024, 2, 0, 0}, {-1, 0, 0}, {1, 3, 2024, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fields f = c.given;
        AddZoneOffset(f.day, f.month, f.year, f.hour, f.minute, f.second, c.zone.sign, c.zone.hours,
                      c.zone.minutes);
        ExpectFields(GDate(f.day, f.month, f.year, f.hour, f.minute, f.second, 1, 0, 0),
                     c.expected);
    }
}

// The display texts come from the string tables, as the core's start leaves them.
class GDateFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitLocalization();
        RegisterDateStrings();
    }
    void TearDown() override { TerminateLocalization(); }
};

TEST_F(GDateFormatTest, FormatsInWordsFromTheStringTables) {
    GString out;
    const GDate march(5, 3, 2024, 7, 4, 9, 1, 0, 0);
    march.FormatDate(out, false, GString(), GString("enUS"));
    EXPECT_EQ(DateUtf8(out), "March 5, 2024");
    march.FormatDate(out, false, GString(), GString());
    EXPECT_EQ(DateUtf8(out), "March 5, 2024") << "an empty language is the current one";
    march.FormatDate(out, false, GString("%1. %2 %3"), GString("enUS"));
    EXPECT_EQ(DateUtf8(out), "5. March 2024");
    march.FormatTime(out, false, GString());
    EXPECT_EQ(DateUtf8(out), "07:04:09");

    // Shown in its own zone unless universal time is asked for.
    const GDate late = DateRead("D:20240305003000+01'00'");
    late.FormatDate(out, false, GString(), GString("enUS"));
    EXPECT_EQ(DateUtf8(out), "March 5, 2024");
    late.FormatDate(out, true, GString(), GString("enUS"));
    EXPECT_EQ(DateUtf8(out), "March 4, 2024");
    late.FormatTime(out, false, GString());
    EXPECT_EQ(DateUtf8(out), "00:30:00");
    late.FormatTime(out, true, GString("%3h%2"));
    EXPECT_EQ(DateUtf8(out), "23h30");
}

TEST_F(GDateFormatTest, TakesTheLanguageAskedForWithEnglishForWhatItLacks) {
    // German knows the format and March, not December.
    const GStringTableBuiltInEntry german[] = {{2403, "M\xE4rz"}, {2413, "%1. %2 %3"}};
    RegisterStringTable("deDE", "WinAnsiEncoding", german, 2, false);
    GString out;
    GDate(5, 3, 2024, 12, 0, 0, 1, 0, 0).FormatDate(out, false, GString(), GString("deDE"));
    EXPECT_EQ(DateUtf8(out), "5. M\xC3\xA4rz 2024");
    GDate(24, 12, 2024, 12, 0, 0, 1, 0, 0).FormatDate(out, false, GString(), GString("deDE"));
    EXPECT_EQ(DateUtf8(out), "24. December 2024");
    GDate(24, 12, 2024, 12, 0, 0, 1, 0, 0).FormatDate(out, false, GString(), GString("frFR"));
    EXPECT_EQ(DateUtf8(out), "December 24, 2024") << "a language without texts is English";

    GetLocalizedStringWithFallback(GString("deDE"), 2414, out);
    EXPECT_EQ(DateUtf8(out), "%3:%2:%1");
    GetLocalizedStringWithFallback(GString("deDE"), 999999, out);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(GDateTest, LocalZoneOffset) {
    struct Case {
        const char* tz;
        Zone zone;
    };
    const Case cases[] = {
        {"UTC0", {1, 0, 0}},
        {"XXX-5:30", {1, 5, 30}},
        {"XXX+3", {-1, 3, 0}},
        {"XXX+9:30", {-1, 9, 30}},
        // Seconds of an offset are dropped.
        {"XXX-1:00:59", {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz);
        const ScopedTimeZone zone(c.tz);
        Zone z{};
        GetLocalZoneOffset(z.sign, z.hours, z.minutes);
        EXPECT_EQ(z.sign, c.zone.sign);
        EXPECT_EQ(z.hours, c.zone.hours);
        EXPECT_EQ(z.minutes, c.zone.minutes);
    }
}

TEST(GDateTest, NowIsThePresentInstantWithTheLocalZone) {
    const ScopedTimeZone zone("XXX-1:30");
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const GDate now(true);
    const int64_t after = static_cast<int64_t>(std::time(nullptr));
    EXPECT_GE(SecondsOf(now), before);
    EXPECT_LE(SecondsOf(now), after);
    ExpectZone(now, {1, 1, 30});
}

TEST(GDateTest, LocalTimeConvertsWithTheOffsetOfThatDate) {
    // New York: five hours behind in winter, four in summer.
    const ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    Zone present{};
    GetLocalZoneOffset(present.sign, present.hours, present.minutes);

    const GDate winter(15, 1, 2024, false);
    ExpectFields(winter, {15, 1, 2024, 17, 0, 0});
    ExpectZone(winter, present);
    const GDate summer(15, 7, 2024, false);
    ExpectFields(summer, {15, 7, 2024, 16, 0, 0});

    GDate d(1, 1, 2000, 0, 0, 0, 1, 2, 0);
    d.SetDateTime(31, 12, 2023, 23, 30, 0, false);
    ExpectFields(d, {1, 1, 2024, 4, 30, 0});
    ExpectZone(d, {1, 2, 0});
    d.SetDateTime(10, 3, 2024, 12, 0, 0, false);
    ExpectFields(d, {10, 3, 2024, 16, 0, 0});
    // Just after the clocks went forward that night: the offset of the hour before the change
    // is the wrong first guess.
    d.SetDateTime(10, 3, 2024, 3, 30, 0, false);
    ExpectFields(d, {10, 3, 2024, 7, 30, 0});
}

} // namespace
