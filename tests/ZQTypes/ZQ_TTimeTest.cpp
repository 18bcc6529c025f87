// Time and interval: normalisation and arithmetic, unsigned comparison, the packed bytes (as
// Python's struct gives them), local and UTC calendar fields under Europe/Berlin against
// Python's datetime with zoneinfo across both summer-time changes, and the text forms.

#include "ZQPackedTestSupport.h"
#include "tests/TestTools.h"

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_thumanreadablestream.h"
#include "ZQTypes/zq_ttime.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>

namespace {

class ZQ_TTimeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ZQPackedInitialize();
        ASSERT_TRUE(ZQ_TTime::StaticClassInfo()->Initialize());
        ASSERT_TRUE(ZQ_TInterval::StaticClassInfo()->Initialize());
    }
    // Every test runs in Berlin time; the process's zone comes back afterwards.
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        m_hadZone = zone != nullptr;
        m_zone = zone != nullptr ? zone : "";
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    void TearDown() override {
        if (m_hadZone) {
            setenv("TZ", m_zone.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool m_hadZone = false;
    std::string m_zone;
};

std::string ZQTTimeTestPacked(const ZQ_IPackable& value) {
    ZQ_TMemoryStream memory;
    ZQ_TDataStream stream(&memory);
    value.Pack(stream);
    return ZQPackedHex(memory.GetBuffer(), memory.GetSize());
}

std::string ZQTTimeTestText(const ZQ_IHumanReadable& value) {
    ZQ_TMemoryStream memory;
    ZQ_THumanReadableStream stream(&memory);
    stream.WriteObject(value);
    return std::string(reinterpret_cast<const char*>(memory.GetBuffer()), memory.GetSize());
}

std::unique_ptr<ZQ_IHumanReadable> ZQTTimeTestRead(const std::string& text) {
    ZQ_TMemoryStream memory;
    memory.Write(text.data(), static_cast<ZQ_TUInt32>(text.size()));
    memory.Seek(0);
    ZQ_THumanReadableStream stream(&memory);
    return std::unique_ptr<ZQ_IHumanReadable>(stream.ReadValue());
}

std::string ZQTTimeTestPython(const std::string& script) {
    char name[] = "/tmp/zqtimeXXXXXX";
    const int fd = mkstemp(name);
    close(fd);
    {
        std::FILE* file = std::fopen(name, "w");
        std::fputs(script.c_str(), file);
        std::fclose(file);
    }
    std::string out;
    if (std::FILE* pipe = popen(("/usr/bin/python3 " + std::string(name)).c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
            out.append(buffer, n);
        }
        pclose(pipe);
    }
    std::remove(name);
    return out;
}

} // namespace

TEST_F(ZQ_TTimeTest, ArithmeticNormalisesBothFields) {
    const ZQ_TTime carried(ZQ_TUInt64(10), 2500000u);
    EXPECT_EQ(carried.GetSeconds(), 12u);
    EXPECT_EQ(carried.GetMicrosecond(), 500000u);
    EXPECT_EQ(ZQ_TTime(ZQ_TUInt64(10), 1000000u).GetMicrosecond(), 1000000u);

    const struct {
        ZQ_TTime time;
        ZQ_TInterval interval;
        bool add;
        ZQ_TUInt64 seconds;
        ZQ_TUInt32 micro;
    } times[] = {
        {ZQ_TTime(ZQ_TUInt64(10), 900000u), ZQ_TInterval(0, 200000), true, 11, 100000},
        {ZQ_TTime(ZQ_TUInt64(10), 100000u), ZQ_TInterval(0, 200000), false, 9, 900000},
        {ZQ_TTime(ZQ_TUInt64(10), 100000u), ZQ_TInterval(-1, -200000), true, 8, 900000},
        {ZQ_TTime(ZQ_TUInt64(10), 0u), ZQ_TInterval(0, -500000), false, 10, 500000},
    };
    for (const auto& c : times) {
        const ZQ_TTime result = c.add ? c.time + c.interval : c.time - c.interval;
        EXPECT_EQ(result.GetSeconds(), c.seconds);
        EXPECT_EQ(result.GetMicrosecond(), c.micro);
        if (c.add) {
            EXPECT_TRUE(c.interval + c.time == result);
        }
    }

    const ZQ_TTime later(ZQ_TUInt64(100), 100000u);
    const ZQ_TTime earlier(ZQ_TUInt64(97), 600000u);
    const struct {
        ZQ_TInterval interval;
        ZQ_TInt64 seconds;
        ZQ_TInt32 micro;
        const char* text;
    } intervals[] = {
        {later - earlier, 2, 500000, "0\":02.500000'"},
        {earlier - later, -2, -500000, "-0\":02.500000'"},
        {ZQ_TInterval(5, 100000) - ZQ_TInterval(1, 200000), 3, 900000, "0\":03.900000'"},
        {ZQ_TInterval().SetMicroseconds(2500000), 2, 500000, "0\":02.500000'"},
        {ZQ_TInterval(-1, -300000).SetSeconds(5), 5, 700000, "0\":05.700000'"},
        {ZQ_TInterval().SetMicroseconds(-500000), 0, -500000, "-0\":00.500000'"},
        {ZQ_TInterval(59, 999999), 59, 999999, "0\":59.999999'"},
        {ZQ_TInterval(90, 500000), 90, 500000, "1\":30.500000'"},
        {ZQ_TInterval(-90, -500000), -90, -500000, "-1\":30.500000'"},
        {ZQ_TInterval(-1, 300000), 0, -700000, "-0\":00.700000'"},
        {ZQ_TInterval(0, -1500000), -1, -500000, "-0\":01.500000'"},
        {ZQ_TInterval(1, -1000000), 0, 0, "0\":00.000000'"},
    };
    for (const auto& c : intervals) {
        EXPECT_EQ(c.interval.GetSeconds(), c.seconds) << c.text;
        EXPECT_EQ(c.interval.GetMicroseconds(), c.micro) << c.text;
        EXPECT_EQ(c.interval.ToString(), c.text);
    }
    EXPECT_TRUE(ZQ_TInterval(0, -500000) < ZQ_TInterval(0, 100000));
    EXPECT_TRUE(ZQ_TInterval(-1, -500000) < ZQ_TInterval(0, -500000));

    EXPECT_TRUE(
        ZQ_TTime(ZQ_TUInt64(100), 900000u).IsWithinOneSecond(ZQ_TTime(ZQ_TUInt64(101), 100000u)));
    EXPECT_TRUE(
        ZQ_TTime(ZQ_TUInt64(101), 100000u).IsWithinOneSecond(ZQ_TTime(ZQ_TUInt64(100), 900000u)));
    EXPECT_FALSE(ZQ_TTime(ZQ_TUInt64(100), 0u).IsWithinOneSecond(ZQ_TTime(ZQ_TUInt64(101), 0u)));
    EXPECT_FALSE(ZQ_TTime(ZQ_TUInt64(100), 0u).IsWithinOneSecond(ZQ_TTime(ZQ_TUInt64(103), 0u)));
    EXPECT_THROW(ZQ_TTime(ZQ_TInt64(-1)), ZQ_EIllegalTime);
    // Before 1970 there are no seconds to hold.
    EXPECT_THROW(ZQ_TTime(1, 1969, 12, 31, 23, 59, 58, 0), ZQ_EIllegalTime);
    EXPECT_THROW(ZQTTimeTestRead("ZQ_TTime { 1/1/1960 10:00 }"), ZQ_EIllegalTime);
    EXPECT_EQ(ZQ_TTime(1, 1970, 1, 1, 0, 0, 0, 0).GetSeconds(), 0u);
    EXPECT_THROW(ZQ_TInterval(INT64_MIN, 0).ToString(), ZQ_EStringFormatException);
}

TEST_F(ZQ_TTimeTest, ComparesUnsignedAndRefusesCalendarFieldsBeyondRange) {
    const ZQ_TTime huge(ZQ_TUInt64(1) << 63, 0u);
    const ZQ_TTime ordinary(ZQ_TUInt64(4000000000u), 999999u);
    EXPECT_TRUE(huge > ordinary);
    EXPECT_TRUE(ordinary < huge);
    EXPECT_TRUE(ordinary <= ordinary);
    EXPECT_TRUE(ZQ_TTime(ZQ_TUInt64(5), 2u) > ZQ_TTime(ZQ_TUInt64(5), 1u));
    EXPECT_FALSE(ZQ_TTime(ZQ_TUInt64(5), 2u) == ZQ_TTime(ZQ_TUInt64(5), 1u));
    try {
        huge.GetYear();
        ADD_FAILURE() << "no exception";
    } catch (const ZQ_EIllegalTime& e) {
        EXPECT_EQ(e.GetMessage(), "overflow");
        EXPECT_TRUE(e.GetDetail() == ZQ_TAny(ZQ_TUInt64(1) << 63));
        EXPECT_EQ(e.GetFile(), "ZQTypes/Private/Source/zq_ttime");
    }
    EXPECT_THROW(huge.FormatUTC("%Y"), ZQ_EIllegalTime);
    EXPECT_THROW(ZQ_TTime(huge).SetUTCDay(1), ZQ_EIllegalTime);
    EXPECT_THROW(ZQTTimeTestText(huge), ZQ_EIllegalTime);
    EXPECT_EQ(ZQ_TTime(ZQ_TUInt64(0), 0u).FormatUTC("%Y-%m-%d"), "1970-01-01");
    EXPECT_EQ(ZQ_TTime(ZQ_TUInt64(0), 0u).FormatUTC(""), "");
}

TEST_F(ZQ_TTimeTest, PacksSecondsByTheirSizeAndChecksTheTag) {
    const struct {
        const ZQ_IPackable* value;
        const char* hex;
    } cases[] = {
        {new ZQ_TTime(ZQ_TUInt64(1709251170), 123u), "07 65 e1 1a 62 07 00 00 00 7b"},
        {new ZQ_TTime(ZQ_TUInt64(4294967296), 0u), "08 00 00 00 01 00 00 00 00 07 00 00 00 00"},
        {new ZQ_TInterval(1, 500000), "04 00 00 00 00 00 00 00 01 03 00 07 a1 20"},
        {new ZQ_TInterval(-2, -500000), "04 ff ff ff ff ff ff ff fe 03 ff f8 5e e0"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<const ZQ_IPackable> owner(c.value);
        EXPECT_EQ(ZQTTimeTestPacked(*c.value), c.hex);
        ZQPackedReader reader{std::string(c.hex)};
        std::unique_ptr<ZQ_IPackable> back(c.value->Clone());
        if (auto* time = static_cast<ZQ_TTime*>(back->CastTo("ZQ_TTime"))) {
            *time = ZQ_TTime(ZQ_TUInt64(1), 1u);
        } else {
            *static_cast<ZQ_TInterval*>(back->CastTo("ZQ_TInterval")) = ZQ_TInterval(9, 9);
        }
        back->Unpack(reader.Unpacker());
        EXPECT_TRUE(back->IsEqual(c.value)) << c.hex;
    }
    // A time packed as an object goes by index 72; an interval by its class name.
    EXPECT_EQ(ZQPackedObjectHex(ZQ_TTime(ZQ_TUInt64(5), 6u)), "48 07 00 00 00 05 07 00 00 00 06");
    EXPECT_EQ(ZQPackedObjectHex(ZQ_TInterval(7, 0)),
              "0d 00 00 00 0c 5a 51 5f 54 49 6e 74 65 72 76 61 6c 04 00 00 00 00 00 00 00 07 03 "
              "00 00 00 00 ff");
    // A 32-bit seconds item reads into an interval too.
    ZQPackedReader small{std::string("03 ff ff ff fe 03 00 00 00 05")};
    ZQ_TInterval interval;
    interval.Unpack(small.Unpacker());
    EXPECT_EQ(interval.GetSeconds(), -2);
    EXPECT_EQ(interval.GetMicroseconds(), 5);
    ZQPackedReader wrong{std::string("04 00 00 00 00 00 00 00 01 03 00 07 a1 20")};
    ZQ_TTime time(ZQ_TUInt64(3), 0u);
    try {
        time.Unpack(wrong.Unpacker());
        ADD_FAILURE() << "no exception";
    } catch (const ZQ_EWrongPackedType& e) {
        EXPECT_TRUE(e.GetDetail() == ZQ_TAny(ZQ_TUInt8(4)));
    }
    EXPECT_EQ(time.GetSeconds(), 3u);
}

TEST_F(ZQ_TTimeTest, CalendarFieldsMatchPythonsZoneinfoAcrossSummerTime) {
    if (!testtools::CanCompareWith({"python3"})) {
        return;
    }
    // Around both changes of 2024 (31 March and 27 October, 01:00 UTC), a leap day and 1970.
    const ZQ_TUInt64 instants[] = {0,          1709251170, 1711846799, 1711846800, 1711850400,
                                   1729990799, 1729990800, 1729994400, 1735689599};
    std::string list;
    for (ZQ_TUInt64 instant : instants) {
        list += std::to_string(instant) + ",";
    }
    const std::string out = ZQTTimeTestPython(
        "from datetime import datetime, timezone\n"
        "from zoneinfo import ZoneInfo\n"
        "berlin = ZoneInfo('Europe/Berlin')\n"
        "for t in [" +
        list +
        "]:\n"
        "    for d in (datetime.fromtimestamp(t, berlin), datetime.fromtimestamp(t, "
        "timezone.utc)):\n"
        "        print(d.day, d.month, d.year, d.hour, d.minute, d.second, d.isoweekday() % 7 + 1,"
        " end=' ')\n"
        "    print()\n");
    std::istringstream lines(out);
    for (ZQ_TUInt64 instant : instants) {
        const ZQ_TTime time(instant, 0u);
        int field[14] = {};
        for (int& f : field) {
            ASSERT_TRUE(lines >> f) << out;
        }
        const int local[] = {time.GetDay(),    time.GetMonth(),  time.GetYear(),     time.GetHour(),
                             time.GetMinute(), time.GetSecond(), time.GetDayOfWeek()};
        const int utc[] = {time.GetUTCDay(),      time.GetUTCMonth(),  time.GetUTCYear(),
                           time.GetUTCHour(),     time.GetUTCMinute(), time.GetUTCSecond(),
                           time.GetUTCDayOfWeek()};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(local[i], field[i]) << instant << " local field " << i;
            EXPECT_EQ(utc[i], field[7 + i]) << instant << " UTC field " << i;
        }
    }
    // Fields back to seconds: local ones on either side of the changes, and UTC ones.
    const std::string back = ZQTTimeTestPython(
        "from datetime import datetime, timezone\n"
        "from zoneinfo import ZoneInfo\n"
        "berlin = ZoneInfo('Europe/Berlin')\n"
        "for f in [(2024, 3, 31, 1, 59, 59), (2024, 3, 31, 3, 0, 0), (2024, 10, 27, 4, 0, 0),"
        " (2024, 7, 1, 12, 0, 0), (2024, 3, 2, 9, 0, 0)]:\n"
        "    print(int(datetime(*f, tzinfo=berlin).timestamp()),"
        " int(datetime(*f, tzinfo=timezone.utc).timestamp()))\n");
    std::istringstream values(back);
    const int fields[][6] = {{2024, 3, 31, 1, 59, 59},
                             {2024, 3, 31, 3, 0, 0},
                             {2024, 10, 27, 4, 0, 0},
                             {2024, 7, 1, 12, 0, 0},
                             {2024, 3, 2, 9, 0, 0}};
    for (const auto& f : fields) {
        long long local = 0;
        long long utc = 0;
        ASSERT_TRUE(values >> local >> utc) << back;
        EXPECT_EQ(
            ZQ_TTime(static_cast<ZQ_TUInt16>(f[0]), f[1], f[2], f[3], f[4], f[5], 0).GetSeconds(),
            static_cast<ZQ_TUInt64>(local));
        EXPECT_EQ(ZQ_TTime(1, static_cast<ZQ_TUInt16>(f[0]), f[1], f[2], f[3], f[4], f[5], 0)
                      .GetSeconds(),
                  static_cast<ZQ_TUInt64>(utc));
    }
    // Setters: 31 January with month 2 rolls over to 2 March 2024, 09:00 local as set.
    ZQ_TTime rolled(2024, 1, 31, 9, 0, 0, 7);
    rolled.SetMonth(2);
    EXPECT_EQ(rolled.GetDay(), 2);
    EXPECT_EQ(rolled.GetMonth(), 3);
    EXPECT_EQ(rolled.GetMicrosecond(), 7u);
    EXPECT_EQ(rolled.GetSeconds(), ZQ_TTime(2024, 3, 2, 9, 0, 0, 0).GetSeconds());
    ZQ_TTime utc(1, 2024, 3, 31, 0, 30, 0, 0);
    utc.SetUTCHour(2).SetUTCMinute(0);
    EXPECT_EQ(utc.GetSeconds(), ZQ_TTime(1, 2024, 3, 31, 2, 0, 0, 0).GetSeconds());
    EXPECT_EQ(utc.GetHour(), 4);
}

TEST_F(ZQ_TTimeTest, TextFormsReadAndWriteOneLine) {
    const ZQ_TTime leap = ZQ_TTime(2024, 2, 29, 23, 59, 30, 250000);
    const auto read = ZQTTimeTestRead("ZQ_TTime { 29/2/2024 23:59:30.25 }");
    const auto* time = static_cast<const ZQ_TTime*>(read->CastTo("ZQ_TTime"));
    ASSERT_NE(time, nullptr);
    EXPECT_TRUE(*time == leap);
    EXPECT_EQ(time->GetDay(), 29);
    EXPECT_EQ(time->GetMicrosecond(), 250000u);
    EXPECT_EQ(ZQTTimeTestText(leap), "ZQ_TTime { 29/2/2024 23:59:30.250000 }");

    const auto noSeconds = ZQTTimeTestRead("ZQ_TTime { 5/3/2024 10:00 }");
    const auto* ten = static_cast<const ZQ_TTime*>(noSeconds->CastTo("ZQ_TTime"));
    ASSERT_NE(ten, nullptr);
    EXPECT_TRUE(*ten == ZQ_TTime(2024, 3, 5, 10, 0, 0, 0));
    EXPECT_EQ(ten->GetSecond(), 0);

    for (const char* bad : {"ZQ_TTime { 32/1/2024 10:00 }", "ZQ_TTime { 1/13/2024 10:00 }",
                            "ZQ_TTime { 1/0/2024 10:00 }", "ZQ_TTime { 1-1/2024 10:00 }",
                            "ZQ_TTime { 1/1/2024 24:00 }", "ZQ_TTime { 1/1/2024 10:60 }",
                            "ZQ_TTime { 1/1/2024 10.00 }", "ZQ_TTime { 1/1/2024 10:00:99 }",
                            "ZQ_TInterval { 1e300 }"}) {
        EXPECT_THROW(ZQTTimeTestRead(bad), ZQ_EHRSyntaxError) << bad;
    }

    EXPECT_EQ(ZQTTimeTestText(ZQ_TInterval(90, 500000)), "ZQ_TInterval { 90.500000 }");
    EXPECT_EQ(ZQTTimeTestText(ZQ_TInterval(0, -500000)), "ZQ_TInterval { -0.500000 }");
    const ZQ_IPackable* values[] = {new ZQ_TInterval(90, 500000),
                                    new ZQ_TInterval(0, -500000),
                                    new ZQ_TInterval(1, 1),
                                    new ZQ_TInterval(-7, -999999),
                                    new ZQ_TInterval(123456789, 10),
                                    new ZQ_TTime(2024, 10, 27, 12, 0, 0, 1),
                                    new ZQ_TTime(2024, 3, 31, 3, 30, 5, 999999)};
    for (const ZQ_IPackable* value : values) {
        std::unique_ptr<const ZQ_IPackable> owner(value);
        const auto* readable =
            static_cast<const ZQ_IHumanReadable*>(value->CastTo("ZQ_IHumanReadable"));
        const std::string text = ZQTTimeTestText(*readable);
        const auto back = ZQTTimeTestRead(text);
        EXPECT_TRUE(static_cast<const ZQ_IPackable*>(back->CastTo("ZQ_IPackable"))->IsEqual(value))
            << text;
    }
}
