/*
 * Holds a moment as unsigned seconds since 1970 plus microseconds, and a signed interval between
 * two moments. Calendar fields are not stored: the getters break the seconds down through the C
 * library, in local time or UTC, and the setters break down, change one field and compose the
 * seconds again. Seconds and microseconds are carried into each other after arithmetic, and an
 * interval keeps both parts on the same side of zero. Both types also have a packed form and a
 * text form, whose readers and writers must keep the same order of fields.
 */
#include "ZQTypes/zq_ttime.h"

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_thumanreadablestream.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <ostream>

namespace {

constexpr ZQ_TInt32 kZQTTimeMillion = 1000000;
// 2 to the power 63, the first count that no longer fits a signed 64-bit number of seconds.
constexpr ZQ_TUInt64 kZQTTimeFirstIllegal = ZQ_TUInt64(1) << 63;

// The one-time reading of the time-zone setting, shared by the current time and the UTC
// conversions.
void ZQTTimeInitializeZone() {
    static bool initialized = false;
    if (!initialized) {
        tzset();
        initialized = true;
    }
}

[[noreturn]] void ZQTTimeIllegal(ZQ_TUInt32 line) {
    ZQ_Raise<ZQ_EIllegalTime>(kZQ_SourceTTime, line);
}

[[noreturn]] void ZQTTimeIllegal(const char* message, ZQ_TUInt64 seconds, ZQ_TUInt32 line) {
    ZQ_EIllegalTime exception{ZQ_TString(message), ZQ_TAny(seconds)};
    exception.SetOrigin(line, kZQ_SourceTTime).Throw();
    // Tells the compiler that Throw does not return, as [[noreturn]] promises.
    __builtin_unreachable();
}

// Guards the casts to time_t: a larger count would turn negative there and name a date before
// 1970.
void ZQTTimeCheck(ZQ_TUInt64 seconds) {
    if (seconds >= kZQTTimeFirstIllegal) {
        ZQTTimeIllegal("overflow", seconds, __LINE__);
    }
}

// The breakdown of the seconds; false when the runtime library cannot make one.
bool ZQTTimeBreakDown(ZQ_TUInt64 seconds, bool utc, std::tm& fields) {
    const auto t = static_cast<std::time_t>(seconds);
    // localtime_r, unlike localtime, need not read the zone setting itself, so it is read first.
    ZQTTimeInitializeZone();
    return (utc ? gmtime_r(&t, &fields) : localtime_r(&t, &fields)) != nullptr;
}

// Local fields through mktime (daylight saving as the fields say, or decided when -1), UTC
// fields through timegm; -1 raises.
ZQ_TUInt64 ZQTTimeCompose(std::tm& fields, bool utc) {
    ZQTTimeInitializeZone();
    const std::time_t t = utc ? timegm(&fields) : std::mktime(&fields);
    // A time before 1970 has no seconds of its own: it would wrap to one that no calendar
    // field and no text form can give back.
    if (t < 0) {
        ZQTTimeIllegal(__LINE__);
    }
    return static_cast<ZQ_TUInt64>(static_cast<ZQ_TInt64>(t));
}

// Converts calendar numbers to the offsets of std::tm: year 2024 becomes 124 and month 3 becomes
// 2. Only the low eight bits of the fields after the year are used, so 256 counts as 0.
std::tm ZQTTimeFields(ZQ_TUInt16 year, ZQ_TUInt32 month, ZQ_TUInt32 day, ZQ_TUInt32 hour,
                      ZQ_TUInt32 minute, ZQ_TUInt32 second) {
    std::tm fields{};
    fields.tm_year = static_cast<int>(year) - 1900;
    fields.tm_mon = static_cast<int>(month & 0xFF) - 1;
    fields.tm_mday = static_cast<int>(day & 0xFF);
    fields.tm_hour = static_cast<int>(hour & 0xFF);
    fields.tm_min = static_cast<int>(minute & 0xFF);
    fields.tm_sec = static_cast<int>(second & 0xFF);
    // -1 lets mktime work out whether daylight saving applies on that date.
    fields.tm_isdst = -1;
    return fields;
}

ZQ_TObject* ZQTTimeFactory() {
    return new ZQ_TTime;
}

ZQ_TObject* ZQTIntervalFactory() {
    return new ZQ_TInterval;
}

bool ZQTTimeInitialize() {
    ZQ_TDataStream::RegisterPackIndex(72, ZQ_TTime::StaticClassInfo());
    return true;
}

// The exception carries the tag that was found.
[[noreturn]] void ZQTTimeWrongTag(ZQ_TUInt8 tag, ZQ_TUInt32 line) {
    ZQ_EWrongPackedType exception{ZQ_TString(), ZQ_TAny(tag)};
    exception.SetOrigin(line, kZQ_SourceTTime).Throw();
    __builtin_unreachable();
}

// A decimal field of the text form, saturated far above any valid value.
ZQ_TUInt32 ZQTTimeReadNumber(ZQ_THumanReadableStream& reader) {
    static const ZQ_TString digits("0123456789");
    // With no digit to read, the token is empty and the result is 0.
    const ZQ_TString token = reader.ReadWhileNoCase(digits);
    const unsigned long long value = std::strtoull(token.GetUTF8(), nullptr, 10);
    // Plain narrowing would turn 4294967297 into 1, which could pass as a day or month; saturated,
    // it fails their range checks.
    return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<ZQ_TUInt32>(value);
}

} // namespace

// ZQ_TTime

ZQ_TTime::ZQ_TTime() {
    ZQTTimeInitializeZone();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    m_seconds = static_cast<ZQ_TUInt64>(now.tv_sec);
    // Keeps whole milliseconds only: 123456789 ns gives 123 and is stored as 123000 microseconds.
    m_microseconds = static_cast<ZQ_TUInt32>(now.tv_nsec / 1000000) * 1000;
}

ZQ_TTime::ZQ_TTime(const ZQ_TInt64& seconds) {
    // -1 is what time and mktime return on failure, so such a result can be passed straight in.
    // Other negative values wrap to 2 to the power 63 or more, which the formatting and field
    // methods reject.
    if (seconds == -1) {
        ZQTTimeIllegal(__LINE__);
    }
    m_seconds = static_cast<ZQ_TUInt64>(seconds);
}

ZQ_TTime::ZQ_TTime(ZQ_TUInt16 year, ZQ_TUInt32 month, ZQ_TUInt32 day, ZQ_TUInt32 hour,
                   ZQ_TUInt32 minute, ZQ_TUInt32 second, ZQ_TUInt32 microseconds)
    : ZQ_TTime(0, year, month, day, hour, minute, second, microseconds) {}

ZQ_TTime::ZQ_TTime(ZQ_TInt32 zone, ZQ_TUInt16 year, ZQ_TUInt32 month, ZQ_TUInt32 day,
                   ZQ_TUInt32 hour, ZQ_TUInt32 minute, ZQ_TUInt32 second, ZQ_TUInt32 microseconds) {
    std::tm fields = ZQTTimeFields(year, month, day, hour, minute, second);
    // Zone 1 is UTC, which has no daylight saving; other values are taken as local time.
    if (zone == 1) {
        fields.tm_isdst = 0;
    }
    *this = ZQ_TTime(ZQTTimeCompose(fields, zone == 1), microseconds);
}

ZQ_TTime::ZQ_TTime(ZQ_TUInt64 seconds, ZQ_TUInt32 microseconds)
    : m_seconds(seconds), m_microseconds(microseconds) {
    // Carries surplus microseconds into the seconds: 10 s and 2500000 become 12 s and 500000.
    while (m_microseconds > ZQ_TUInt32(kZQTTimeMillion)) {
        m_microseconds -= kZQTTimeMillion;
        ++m_seconds;
    }
}

ZQ_TTime& ZQ_TTime::operator=(ZQ_TTime&& other) {
    m_seconds = other.m_seconds;
    m_microseconds = other.m_microseconds;
    return *this;
}

ZQ_TTime& ZQ_TTime::operator=(const ZQ_TTime& other) {
    m_seconds = other.m_seconds;
    m_microseconds = other.m_microseconds;
    return *this;
}

ZQ_TTime ZQ_TTime::operator-(const ZQ_TInterval& interval) const {
    ZQ_TTime result(*this);
    result -= interval;
    return result;
}

ZQ_TInterval ZQ_TTime::operator-(const ZQ_TTime& other) const {
    return ZQ_TInterval(*this, other);
}

ZQ_TTime& ZQ_TTime::operator+=(const ZQ_TInterval& interval) {
    // A negative interval wraps in the cast, and the unsigned addition then wraps back, which
    // amounts to a subtraction.
    m_seconds += static_cast<ZQ_TUInt64>(interval.GetSeconds());
    const ZQ_TInt32 sum = static_cast<ZQ_TInt32>(m_microseconds) + interval.GetMicroseconds();
    // Borrows a second: 10 s 200000 plus an interval of -500000 microseconds sums to -300000,
    // giving 9 s 700000.
    if (sum < 0) {
        --m_seconds;
        m_microseconds = static_cast<ZQ_TUInt32>(sum + kZQTTimeMillion);
    } else if (sum > kZQTTimeMillion) {
        ++m_seconds;
        m_microseconds = static_cast<ZQ_TUInt32>(sum - kZQTTimeMillion);
    } else {
        m_microseconds = static_cast<ZQ_TUInt32>(sum);
    }
    return *this;
}

// Mirrors operator+=. A negative interval makes the difference grow, hence the carry upwards as
// well as the borrow.
ZQ_TTime& ZQ_TTime::operator-=(const ZQ_TInterval& interval) {
    m_seconds -= static_cast<ZQ_TUInt64>(interval.GetSeconds());
    const ZQ_TInt32 difference =
        static_cast<ZQ_TInt32>(m_microseconds) - interval.GetMicroseconds();
    if (difference < 0) {
        --m_seconds;
        m_microseconds = static_cast<ZQ_TUInt32>(difference + kZQTTimeMillion);
    } else if (difference > kZQTTimeMillion) {
        ++m_seconds;
        m_microseconds = static_cast<ZQ_TUInt32>(difference - kZQTTimeMillion);
    } else {
        m_microseconds = static_cast<ZQ_TUInt32>(difference);
    }
    return *this;
}

ZQ_TTime ZQ_TTime::operator+(const ZQ_TInterval& interval) const {
    ZQ_TTime result(*this);
    result += interval;
    return result;
}

bool ZQ_TTime::operator==(const ZQ_TTime& other) const {
    return m_seconds == other.m_seconds && m_microseconds == other.m_microseconds;
}

bool ZQ_TTime::operator!=(const ZQ_TTime& other) const {
    return !(*this == other);
}

// Microseconds matter only when the seconds are equal. The other three orderings are derived from
// this one, so they cannot disagree with it.
bool ZQ_TTime::operator<(const ZQ_TTime& other) const {
    return m_seconds != other.m_seconds ? m_seconds < other.m_seconds
                                        : m_microseconds < other.m_microseconds;
}

bool ZQ_TTime::operator>(const ZQ_TTime& other) const {
    return other < *this;
}

bool ZQ_TTime::operator<=(const ZQ_TTime& other) const {
    return !(other < *this);
}

bool ZQ_TTime::operator>=(const ZQ_TTime& other) const {
    return !(*this < other);
}

bool ZQ_TTime::IsWithinOneSecond(const ZQ_TTime& other) const {
    if (m_seconds == other.m_seconds) {
        return true;
    }
    // Settles the distant cases cheaply; only neighbouring seconds reach the exact test.
    if (m_seconds > other.m_seconds + 1 || m_seconds + 1 < other.m_seconds) {
        return false;
    }
    // The interval's seconds are cut towards zero: 10.9 and 11.8 differ by 0.9 and pass, 10.1 and
    // 11.8 differ by 1.7 and fail. A difference of exactly one second fails too.
    return (*this - other).GetSeconds() == 0;
}

// Raises for seconds out of range, but gives an empty string when the library cannot break them
// down.
ZQ_TString ZQ_TTime::Format(const char* format, bool utc) const {
    ZQTTimeCheck(m_seconds);
    std::tm fields{};
    if (!ZQTTimeBreakDown(m_seconds, utc, fields)) {
        return ZQ_TString();
    }
    char text[256];
    const size_t length = std::strftime(text, sizeof(text), format, &fields);
    // strftime returns 0 when the text does not fit the buffer, whose contents are then undefined,
    // and also when the result is empty.
    if (length == 0) {
        return ZQ_TString();
    }
    return ZQ_TString(text, static_cast<ZQ_TInt64>(length));
}

ZQ_TString ZQ_TTime::ToString() const {
    // %x and %X follow the locale of the C library, so the text is for display; WriteBody writes
    // the form that can be read back.
    return Format("%x %X", false);
}

ZQ_TString ZQ_TTime::FormatLocal(const char* format) const {
    return Format(format, false);
}

ZQ_TString ZQ_TTime::FormatUTC(const char* format) const {
    return Format(format, true);
}

// Shared by the calendar getters. Unlike Format, it raises when the breakdown fails, since no
// number could stand for the failure.
ZQ_TUInt32 ZQ_TTime::GetField(Field field, bool utc) const {
    ZQTTimeCheck(m_seconds);
    std::tm fields{};
    if (!ZQTTimeBreakDown(m_seconds, utc, fields)) {
        ZQTTimeIllegal("", m_seconds, __LINE__);
    }
    switch (field) {
    case Field::kDay:
        return static_cast<ZQ_TUInt8>(fields.tm_mday);
    case Field::kMonth:
        // tm_mon counts from 0, so 1 is added to give January as 1.
        return static_cast<ZQ_TUInt8>(fields.tm_mon + 1);
    case Field::kYear:
        return static_cast<ZQ_TUInt16>(fields.tm_year + 1900);
    case Field::kHour:
        return static_cast<ZQ_TUInt8>(fields.tm_hour);
    case Field::kMinute:
        return static_cast<ZQ_TUInt8>(fields.tm_min);
    case Field::kSecond:
        return static_cast<ZQ_TUInt8>(fields.tm_sec);
    case Field::kDayOfWeek:
        // tm_wday counts from Sunday as 0, so Sunday is 1 and Saturday 7.
        return static_cast<ZQ_TUInt8>(fields.tm_wday + 1);
    }
    return 0;
}

// Breaks the time down, replaces one field and composes it again in the same zone. A day the new
// month lacks rolls over: month 2 set on 31 January 2023 gives 3 March. The microseconds stay as
// they are.
ZQ_TTime& ZQ_TTime::SetField(Field field, ZQ_TUInt32 value, bool utc) {
    ZQTTimeCheck(m_seconds);
    std::tm fields{};
    if (!ZQTTimeBreakDown(m_seconds, utc, fields)) {
        ZQTTimeIllegal("", m_seconds, __LINE__);
    }
    switch (field) {
    case Field::kDay:
        fields.tm_mday = static_cast<int>(value & 0xFF);
        break;
    case Field::kMonth:
        fields.tm_mon = static_cast<int>(value & 0xFF) - 1;
        break;
    case Field::kYear:
        // The year is cut to 16 bits, the other fields to eight.
        fields.tm_year = static_cast<int>(static_cast<ZQ_TUInt16>(value)) - 1900;
        break;
    case Field::kHour:
        fields.tm_hour = static_cast<int>(value & 0xFF);
        break;
    case Field::kMinute:
        fields.tm_min = static_cast<int>(value & 0xFF);
        break;
    case Field::kSecond:
    case Field::kDayOfWeek:
        fields.tm_sec = static_cast<int>(value & 0xFF);
        break;
    }
    // In local time the fields keep the daylight-saving flag of the old time, which mktime takes
    // into account. A result before 1970 raises and leaves m_seconds unchanged.
    m_seconds = ZQTTimeCompose(fields, utc);
    return *this;
}

// Each of these getters makes a breakdown of its own, so reading several fields of a time repeats
// that work.
ZQ_TUInt8 ZQ_TTime::GetDay() const {
    return static_cast<ZQ_TUInt8>(GetField(Field::kDay, false));
}
ZQ_TUInt8 ZQ_TTime::GetMonth() const {
    return static_cast<ZQ_TUInt8>(GetField(Field::kMonth, false));
}
ZQ_TUInt16 ZQ_TTime::GetYear() const {
    return static_cast<ZQ_TUInt16>(GetField(Field::kYear, false));
}
ZQ_TUInt8 ZQ_TTime::GetHour() const {
    return static_cast<ZQ_TUInt8>(GetField(Field::kHour, false));
}
ZQ_TUInt8 ZQ_TTime::GetMinute() const {
    return static_cast<ZQ_TUInt8>(GetField(Field::kMinute, false));
}
ZQ_TUInt8 ZQ_TTime::GetSecond() const {
    return static_cast<ZQ_TUInt8>(GetField(Field::kSecond, false));
}
ZQ_TUInt8 ZQ_TTime::GetDayOfWeek() const {
    return static_cast<ZQ_TUInt8>(GetField(Field::kDayOfWeek, false));
}
// The UTC getters differ from the local ones only in the flag that selects gmtime_r.
ZQ_TUInt8 ZQ_TTime::GetUTCDay() const {
    return static_cast<ZQ_TUInt8>(GetField(Field::kDay, true));
}
ZQ_TUInt8 ZQ_TTime::GetUTCMonth() const {
    return static_cast<ZQ_TUInt8>(GetField(Field::kMonth, true));
}
ZQ_TUInt16 ZQ_TTime::GetUTCYear() const {
    return static_cast<ZQ_TUInt16>(GetField(Field::kYear, true));
}
ZQ_TUInt8 ZQ_TTime::GetUTCHour() const {
    return static_cast<ZQ_TUInt8>(GetField(Field::kHour, true));
}
ZQ_TUInt8 ZQ_TTime::GetUTCMinute() const {
    return static_cast<ZQ_TUInt8>(GetField(Field::kMinute, true));
}
ZQ_TUInt8 ZQ_TTime::GetUTCSecond() const {
    return static_cast<ZQ_TUInt8>(GetField(Field::kSecond, true));
}
ZQ_TUInt8 ZQ_TTime::GetUTCDayOfWeek() const {
    return static_cast<ZQ_TUInt8>(GetField(Field::kDayOfWeek, true));
}

// Each setter normalises at once, so their order matters. From 31 January 2023 to 15 February, set
// the day first; setting the month first lands in March, and the day then gives 15 March.
ZQ_TTime& ZQ_TTime::SetDay(ZQ_TUInt32 day) {
    return SetField(Field::kDay, day, false);
}
ZQ_TTime& ZQ_TTime::SetMonth(ZQ_TUInt32 month) {
    return SetField(Field::kMonth, month, false);
}
ZQ_TTime& ZQ_TTime::SetYear(ZQ_TUInt16 year) {
    return SetField(Field::kYear, year, false);
}
ZQ_TTime& ZQ_TTime::SetHour(ZQ_TUInt32 hour) {
    return SetField(Field::kHour, hour, false);
}
ZQ_TTime& ZQ_TTime::SetMinute(ZQ_TUInt32 minute) {
    return SetField(Field::kMinute, minute, false);
}
ZQ_TTime& ZQ_TTime::SetSecond(ZQ_TUInt32 second) {
    return SetField(Field::kSecond, second, false);
}
ZQ_TTime& ZQ_TTime::SetMicrosecond(ZQ_TUInt32 microsecond) {
    // Does not go through SetField, since a fraction of a second is the same in local time and
    // UTC; SetUTCMicrosecond does the same.
    m_microseconds = microsecond;
    return *this;
}
ZQ_TTime& ZQ_TTime::SetUTCDay(ZQ_TUInt32 day) {
    return SetField(Field::kDay, day, true);
}
ZQ_TTime& ZQ_TTime::SetUTCMonth(ZQ_TUInt32 month) {
    return SetField(Field::kMonth, month, true);
}
ZQ_TTime& ZQ_TTime::SetUTCYear(ZQ_TUInt16 year) {
    return SetField(Field::kYear, year, true);
}
ZQ_TTime& ZQ_TTime::SetUTCHour(ZQ_TUInt32 hour) {
    return SetField(Field::kHour, hour, true);
}
ZQ_TTime& ZQ_TTime::SetUTCMinute(ZQ_TUInt32 minute) {
    return SetField(Field::kMinute, minute, true);
}
ZQ_TTime& ZQ_TTime::SetUTCSecond(ZQ_TUInt32 second) {
    return SetField(Field::kSecond, second, true);
}
ZQ_TTime& ZQ_TTime::SetUTCMicrosecond(ZQ_TUInt32 microsecond) {
    m_microseconds = microsecond;
    return *this;
}

// Seconds up to 4294967295 are packed as a 32-bit number, larger ones as 64-bit. Unpack must
// accept both and read the microseconds second.
void ZQ_TTime::Pack(ZQ_IPacking& packer) const {
    if (m_seconds <= 0xFFFFFFFFull) {
        packer.Pack(static_cast<ZQ_TUInt32>(m_seconds));
    } else {
        packer.Pack(m_seconds);
    }
    packer.Pack(m_microseconds);
}

void ZQ_TTime::Unpack(ZQ_IUnpacking& unpacker) {
    // The tag of the next value tells which width was written; one that matches neither raises
    // before a member is changed.
    const ZQ_TUInt8 tag = unpacker.Peek();
    if (tag == 7) {
        ZQ_TUInt32 seconds = 0;
        unpacker.Unpack(seconds);
        m_seconds = seconds;
    } else if (tag == 8) {
        unpacker.Unpack(m_seconds);
    } else {
        ZQTTimeWrongTag(tag, __LINE__);
    }
    unpacker.Unpack(m_microseconds);
}

ZQ_IPackable* ZQ_TTime::Clone() const {
    return new ZQ_TTime(*this);
}

// CastTo finds the ZQ_TTime by its name; a null or unrelated object compares as unequal.
bool ZQ_TTime::IsEqual(const ZQ_IPackable* other) const {
    const auto* time =
        other == nullptr ? nullptr : static_cast<const ZQ_TTime*>(other->CastTo("ZQ_TTime"));
    return time != nullptr && *this == *time;
}

std::ostream& ZQ_TTime::Print(std::ostream& out) const {
    return out << ToString().GetUTF8();
}

// Writes local time as day/month/year, for example 5/3/2024 07:08:09.000123. No zone is written,
// so a reader in another zone gets a different moment.
void ZQ_TTime::WriteBody(ZQ_THumanReadableStream& writer) const {
    ZQTTimeCheck(m_seconds);
    std::tm fields{};
    if (!ZQTTimeBreakDown(m_seconds, false, fields)) {
        ZQTTimeIllegal("", m_seconds, __LINE__);
    }
    char text[96];
    std::snprintf(text, sizeof(text), "%d/%d/%d %02d:%02d:%02d.%06u", fields.tm_mday,
                  fields.tm_mon + 1, static_cast<ZQ_TUInt16>(fields.tm_year + 1900), fields.tm_hour,
                  fields.tm_min, fields.tm_sec, m_microseconds);
    writer.WriteText(text);
}

// Reads what WriteBody writes. Each number is checked before the next is read, so a bad day is
// reported at the day; the seconds may be left out.
bool ZQ_TTime::ReadBody(ZQ_THumanReadableStream& reader) {
    const ZQ_TUInt32 day = ZQTTimeReadNumber(reader);
    if (day > 31) {
        reader.RaiseSyntaxError();
    }
    reader.Expect('/');
    const ZQ_TUInt32 month = ZQTTimeReadNumber(reader);
    if (month < 1 || month > 12) {
        reader.RaiseSyntaxError();
    }
    reader.Expect('/');
    const auto year = static_cast<ZQ_TUInt16>(ZQTTimeReadNumber(reader));
    reader.SkipWhiteSpace();
    // This byte decides how the body goes on: a '}' is consumed and ends it, while another byte is
    // given back as the start of the hour.
    const ZQ_TUInt8 next = reader.Read();
    if (next == '}') {
        return true;
    }
    reader.PushBack(next);
    const ZQ_TUInt32 hour = ZQTTimeReadNumber(reader);
    if (hour > 23) {
        reader.RaiseSyntaxError();
    }
    reader.Expect(':');
    const ZQ_TUInt32 minute = ZQTTimeReadNumber(reader);
    if (minute > 59) {
        reader.RaiseSyntaxError();
    }
    double seconds = 0;
    const ZQ_TUInt8 colon = reader.Read();
    if (colon == ':') {
        // Reads the whole seconds and the fraction as one number.
        reader.ReadDouble(seconds);
        // A count of seconds no minute holds would not convert.
        if (!(seconds >= 0 && seconds < 62)) {
            reader.RaiseSyntaxError();
        }
    } else {
        reader.PushBack(colon);
    }
    const double whole = std::floor(seconds);
    ZQ_TTime read(year, month, day, hour, minute, static_cast<ZQ_TUInt32>(whole),
                  static_cast<ZQ_TUInt32>(std::floor((seconds - whole) * 1000000.0 + 0.5)));
    *this = std::move(read);
    return false;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TTime, ZQ_TObject, &ZQTTimeFactory, &ZQTTimeInitialize,
                       &ZQ_IPackable::StaticClassInfo, &ZQ_IPrintable::StaticClassInfo,
                       &ZQ_IHumanReadable::StaticClassInfo)

void* ZQ_TTime::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    // The class itself is tried first, then its base, then the interfaces in turn until one of
    // them knows the name.
    if (ZQ_NameIs(name, "ZQ_TTime")) {
        return const_cast<ZQ_TTime*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    if (part == nullptr) {
        part = ZQ_IPackable::QueryPart(this, name);
    }
    if (part == nullptr) {
        part = ZQ_IPrintable::QueryPart(this, name);
    }
    return part != nullptr ? part : ZQ_IHumanReadable::QueryPart(this, name);
}

// ZQ_TInterval

ZQ_TInterval::ZQ_TInterval(const ZQ_TTime& a, const ZQ_TTime& b)
    : m_seconds(static_cast<ZQ_TInt64>(a.GetSeconds() - b.GetSeconds())),
      m_microseconds(static_cast<ZQ_TInt32>(a.GetMicrosecond()) -
                     static_cast<ZQ_TInt32>(b.GetMicrosecond())) {
    Normalise();
}

ZQ_TInterval::ZQ_TInterval(ZQ_TInt64 seconds, ZQ_TInt32 microseconds)
    : m_seconds(seconds), m_microseconds(microseconds) {
    Normalise();
}

// Brings both parts to the same side of zero without changing the duration: (2, -300000) becomes
// (1, 700000), and (-2, 300000) becomes (-1, -700000). It carries at most one second, which is
// enough after adding or subtracting two normalised intervals.
void ZQ_TInterval::Normalise() {
    if (m_seconds > 0 || (m_seconds == 0 && m_microseconds >= 0)) {
        if (m_microseconds > kZQTTimeMillion) {
            ++m_seconds;
            m_microseconds -= kZQTTimeMillion;
        }
        if (m_microseconds < 0) {
            --m_seconds;
            m_microseconds += kZQTTimeMillion;
        }
    } else {
        if (m_microseconds > 0) {
            ++m_seconds;
            m_microseconds -= kZQTTimeMillion;
        }
        if (m_microseconds < -kZQTTimeMillion) {
            --m_seconds;
            m_microseconds += kZQTTimeMillion;
        }
    }
}

ZQ_TInterval& ZQ_TInterval::operator=(ZQ_TInterval&& other) {
    m_seconds = other.m_seconds;
    m_microseconds = other.m_microseconds;
    return *this;
}

ZQ_TInterval& ZQ_TInterval::operator=(const ZQ_TInterval& other) {
    m_seconds = other.m_seconds;
    m_microseconds = other.m_microseconds;
    return *this;
}

// The parts are added separately and may end with different signs, so Normalise has to follow.
ZQ_TInterval& ZQ_TInterval::operator+=(const ZQ_TInterval& other) {
    m_seconds += other.m_seconds;
    m_microseconds += other.m_microseconds;
    Normalise();
    return *this;
}

ZQ_TInterval& ZQ_TInterval::operator-=(const ZQ_TInterval& other) {
    m_seconds -= other.m_seconds;
    m_microseconds -= other.m_microseconds;
    Normalise();
    return *this;
}

// Gives the same moment as adding the interval to the time. Negative seconds work through unsigned
// wrap-around, and the microseconds carry or borrow one second.
ZQ_TTime ZQ_TInterval::operator+(const ZQ_TTime& time) const {
    ZQ_TUInt64 seconds = static_cast<ZQ_TUInt64>(m_seconds) + time.GetSeconds();
    ZQ_TInt32 sum = m_microseconds + static_cast<ZQ_TInt32>(time.GetMicrosecond());
    if (sum > kZQTTimeMillion) {
        ++seconds;
        sum -= kZQTTimeMillion;
    }
    if (sum < 0) {
        --seconds;
        sum += kZQTTimeMillion;
    }
    return ZQ_TTime(seconds, static_cast<ZQ_TUInt32>(sum));
}

ZQ_TInterval ZQ_TInterval::operator+(const ZQ_TInterval& other) const {
    ZQ_TInterval result(*this);
    result += other;
    return result;
}

ZQ_TInterval ZQ_TInterval::operator-(const ZQ_TInterval& other) const {
    ZQ_TInterval result(*this);
    result -= other;
    return result;
}

bool ZQ_TInterval::operator==(const ZQ_TInterval& other) const {
    return m_seconds == other.m_seconds && m_microseconds == other.m_microseconds;
}

bool ZQ_TInterval::operator!=(const ZQ_TInterval& other) const {
    return !(*this == other);
}

// Comparing seconds first is enough because Normalise gives both parts the same sign: (0, -500000)
// sorts before (0, 200000).
bool ZQ_TInterval::operator<(const ZQ_TInterval& other) const {
    return m_seconds != other.m_seconds ? m_seconds < other.m_seconds
                                        : m_microseconds < other.m_microseconds;
}

bool ZQ_TInterval::operator>(const ZQ_TInterval& other) const {
    return other < *this;
}

bool ZQ_TInterval::operator<=(const ZQ_TInterval& other) const {
    return !(other < *this);
}

bool ZQ_TInterval::operator>=(const ZQ_TInterval& other) const {
    return !(*this < other);
}

// Writes minutes, then seconds with six decimals: 125 s 250000 gives 2":05.250000' and minus 1.5 s
// gives -0":01.500000'.
ZQ_TString ZQ_TInterval::ToString() const {
    const bool negative = m_seconds < 0 || (m_seconds == 0 && m_microseconds < 0);
    // Negated as an unsigned number, because the lowest signed value has no positive counterpart.
    const ZQ_TUInt64 seconds = negative ? ZQ_TUInt64(0) - static_cast<ZQ_TUInt64>(m_seconds)
                                        : static_cast<ZQ_TUInt64>(m_seconds);
    const ZQ_TInt64 micro = m_microseconds < 0 ? -ZQ_TInt64(m_microseconds) : m_microseconds;
    char text[30];
    const int length =
        std::snprintf(text, sizeof(text), "%s%llu\":%02d.%06lld'", negative ? "-" : "",
                      static_cast<unsigned long long>(seconds / 60), static_cast<int>(seconds % 60),
                      static_cast<long long>(micro));
    // A very long interval needs more than the 29 characters available, and raising avoids
    // returning a cut-off text.
    if (length < 0 || length >= static_cast<int>(sizeof(text))) {
        ZQ_Raise<ZQ_EStringFormatException>(kZQ_SourceTTime, __LINE__);
    }
    return ZQ_TString(text);
}

// Keeps the seconds exactly as given and moves the microseconds by a million to match their sign:
// -300000 becomes 700000 when 5 is set.
ZQ_TInterval& ZQ_TInterval::SetSeconds(ZQ_TInt64 seconds) {
    m_seconds = seconds;
    if (seconds > 0 && m_microseconds < 0) {
        m_microseconds += kZQTTimeMillion;
    } else if (seconds < 0 && m_microseconds > 0) {
        m_microseconds -= kZQTTimeMillion;
    }
    return *this;
}

ZQ_TInterval& ZQ_TInterval::SetMicroseconds(ZQ_TInt32 microseconds) {
    m_microseconds = microseconds;
    // Carries as often as needed: 2500000 set on 1 s gives 3 s and 500000.
    while (m_microseconds > kZQTTimeMillion) {
        m_microseconds -= kZQTTimeMillion;
        ++m_seconds;
    }
    while (m_microseconds < -kZQTTimeMillion) {
        m_microseconds += kZQTTimeMillion;
        --m_seconds;
    }
    // Unlike SetSeconds, this keeps the total: -300000 set on 5 s gives 4 s and 700000.
    if (m_seconds > 0 && m_microseconds < 0) {
        --m_seconds;
        m_microseconds += kZQTTimeMillion;
    } else if (m_seconds < 0 && m_microseconds > 0) {
        ++m_seconds;
        m_microseconds -= kZQTTimeMillion;
    }
    return *this;
}

void ZQ_TInterval::Pack(ZQ_IPacking& packer) const {
    packer.Pack(m_seconds);
    packer.Pack(m_microseconds);
}

void ZQ_TInterval::Unpack(ZQ_IUnpacking& unpacker) {
    const ZQ_TUInt8 tag = unpacker.Peek();
    // Accepts seconds in a 32-bit form too, although Pack hands over the 64-bit member; the tag
    // chooses the matching overload.
    if (tag == 3) {
        ZQ_TInt32 seconds = 0;
        unpacker.Unpack(seconds);
        m_seconds = seconds;
    } else if (tag == 4) {
        unpacker.Unpack(m_seconds);
    } else {
        ZQTTimeWrongTag(tag, __LINE__);
    }
    unpacker.Unpack(m_microseconds);
}

ZQ_IPackable* ZQ_TInterval::Clone() const {
    return new ZQ_TInterval(*this);
}

// Both parts have to match; a null object or one that is no ZQ_TInterval is unequal.
bool ZQ_TInterval::IsEqual(const ZQ_IPackable* other) const {
    const auto* interval = other == nullptr
                               ? nullptr
                               : static_cast<const ZQ_TInterval*>(other->CastTo("ZQ_TInterval"));
    return interval != nullptr && *this == *interval;
}

std::ostream& ZQ_TInterval::Print(std::ostream& out) const {
    return out << ToString().GetUTF8();
}

void ZQ_TInterval::WriteBody(ZQ_THumanReadableStream& writer) const {
    // Both parts have the same sign, so -1 s and -500000 add up to -1.5.
    writer.WriteDouble(static_cast<double>(m_seconds) + m_microseconds / 1000000.0);
}

bool ZQ_TInterval::ReadBody(ZQ_THumanReadableStream& reader) {
    double value = 0;
    reader.ReadDouble(value);
    // Keeps the number within a signed 64-bit integer before the casts below; the negated test
    // refuses a NaN too.
    if (!(std::fabs(value) < 9.0e18)) {
        reader.RaiseSyntaxError();
    }
    // Rounds down even for negative numbers, which keeps the fraction positive: -1.5 gives -2 and
    // 500000, and Normalise turns that into -1 and -500000.
    const double whole = std::floor(value);
    // To the nearest microsecond, so that what was written reads back equal.
    auto micro = static_cast<ZQ_TInt64>(std::floor((value - whole) * 1000000.0 + 0.5));
    auto seconds = static_cast<ZQ_TInt64>(whole);
    // Rounding can reach a full second: 1.9999999 gives 1 and 1000000, which becomes 2 and 0.
    if (micro >= kZQTTimeMillion) {
        ++seconds;
        micro -= kZQTTimeMillion;
    }
    m_seconds = seconds;
    m_microseconds = static_cast<ZQ_TInt32>(micro);
    Normalise();
    return false;
}

ZQ_DEFINE_CLASS_RECORD(ZQ_TInterval, ZQ_TObject, &ZQTIntervalFactory, nullptr,
                       &ZQ_IPackable::StaticClassInfo, &ZQ_IPrintable::StaticClassInfo,
                       &ZQ_IHumanReadable::StaticClassInfo)

void* ZQ_TInterval::QueryInterface(const char* name) const {
    if (name == nullptr) {
        return StaticClassInfo();
    }
    if (ZQ_NameIs(name, "ZQ_TInterval")) {
        return const_cast<ZQ_TInterval*>(this);
    }
    void* part = ZQ_TObject::QueryInterface(name);
    if (part == nullptr) {
        part = ZQ_IPackable::QueryPart(this, name);
    }
    if (part == nullptr) {
        part = ZQ_IPrintable::QueryPart(this, name);
    }
    return part != nullptr ? part : ZQ_IHumanReadable::QueryPart(this, name);
}
