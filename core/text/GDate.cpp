#include "core/text/GDate.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GAsciiSpace.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"

#include <cstdint>
#include <ctime>

namespace {

constexpr int64_t kGDateSecondsPerDay = 86400;
// String ids of the display texts: the month names follow the base (January is 2401).
constexpr int32_t kMonthNameBaseId = 2400;
constexpr int32_t kDateFormatId = 2413;
constexpr int32_t kTimeFormatId = 2414;
constexpr int32_t kFiveDigitYearBias = 17100;

int64_t GDateFloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0)))
        --q;
    return q;
}

int64_t FloorMod(int64_t a, int64_t b) {
    return a - GDateFloorDiv(a, b) * b;
}

// Days since 1 January 1970 in the proleptic Gregorian calendar (month 1-12, any day).
int64_t GDateDaysFromCivil(int64_t year, int64_t month, int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const int64_t era = GDateFloorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct Fields {
    int64_t day;
    int64_t month;
    int64_t year;
    int64_t hour;
    int64_t minute;
    int64_t second;
};

Fields CivilFromSeconds(int64_t seconds) {
    const int64_t days = GDateFloorDiv(seconds, kGDateSecondsPerDay) + 719468;
    const int64_t inDay = FloorMod(seconds, kGDateSecondsPerDay);
    const int64_t era = GDateFloorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    Fields f;
    f.day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    f.month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    f.year = yearOfEra + era * 400 + (f.month <= 2 ? 1 : 0);
    f.hour = inDay / 3600;
    f.minute = inDay / 60 % 60;
    f.second = inDay % 60;
    return f;
}

// Months carry first, so that the day is counted from the first of a valid month; the rest is
// one count of seconds. Inputs are 32-bit fields plus offsets, far inside the 64-bit range.
int64_t SecondsFromFields(const Fields& f) {
    const int64_t year = f.year + GDateFloorDiv(f.month - 1, 12);
    const int64_t month = FloorMod(f.month - 1, 12) + 1;
    const int64_t days = GDateDaysFromCivil(year, month, 1) + f.day - 1;
    return days * kGDateSecondsPerDay + f.hour * 3600 + f.minute * 60 + f.second;
}

Fields Carried(const Fields& f) {
    return CivilFromSeconds(SecondsFromFields(f));
}

int32_t CheckedYear(int64_t year) {
    if (year < INT32_MIN || year > INT32_MAX)
        throw GSimpleException(GException::kBufferTooLong);
    return static_cast<int32_t>(year);
}

int64_t OffsetMinutes(int32_t sign, int32_t hours, int32_t minutes) {
    return (sign < 0 ? -1 : 1) * (int64_t(hours) * 60 + minutes);
}

// The local zone's offset at an instant, from the thread-safe C library call; 0 where the
// C library cannot place the instant.
int64_t LocalOffsetSecondsAt(int64_t seconds) {
    const time_t instant = static_cast<time_t>(seconds);
    if (static_cast<int64_t>(instant) != seconds)
        return 0;
    struct tm local;
    if (!localtime_r(&instant, &local))
        return 0;
    return local.tm_gmtoff;
}

// Reads the numbers of a date text as the C library's "%<width>u" would: white space is
// skipped, then one to width digits; the first field that does not fit ends the reading.
class DigitReader {
public:
    DigitReader(const char* begin, const char* end) : mPos(begin), mEnd(end) {}

    bool Read(int width, int32_t& value) {
        if (mStopped)
            return false;
        while (mPos < mEnd && IsAsciiSpace(static_cast<uint8_t>(*mPos)))
            ++mPos;
        int32_t result = 0;
        int count = 0;
        while (count < width && mPos < mEnd && IsDigit(*mPos)) {
            result = result * 10 + (*mPos - '0');
            ++mPos;
            ++count;
        }
        if (count == 0) {
            mStopped = true;
            return false;
        }
        value = result;
        return true;
    }

    bool Take(char c) {
        if (mStopped || mPos >= mEnd || *mPos != c) {
            mStopped = true;
            return false;
        }
        ++mPos;
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

private:
    const char* mPos;
    const char* mEnd;
    bool mStopped = false;
};

// Old software wrote the year as "19" followed by the years since 1900, so 2000-2099 came out
// as five digits "19100" to "19199". A genuine 191x year has the same leading digits, so only a
// run of digits of odd length (five-digit year plus pairs) is taken for the five-digit form.
bool HasFiveDigitYear(const char* begin, const char* end) {
    int64_t digits = 0;
    for (const char* p = begin; p < end && DigitReader::IsDigit(*p); ++p)
        ++digits;
    return digits >= 5 && digits % 2 == 1 && begin[0] == '1' && begin[1] == '9' && begin[2] == '1';
}

char* WriteDigits(char* p, int64_t value, int width) {
    if (value < 0) {
        *p++ = '-';
        value = -value;
    }
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n < width) {
        digits[n++] = '0';
    }
    while (n > 0)
        *p++ = digits[--n];
    return p;
}

GString TwoDigits(int32_t value) {
    GString text;
    text.SetIntZeroPadded(value, 2);
    return text;
}

} // namespace

GDate::GDate(bool now)
    : mDay(1), mMonth(1), mYear(1980), mHour(0), mMinute(0), mSecond(0), mZoneSign(1),
      mZoneHours(0), mZoneMinutes(0) {
    if (!now)
        return;
    const Fields f = CivilFromSeconds(static_cast<int64_t>(std::time(nullptr)));
    SetNormalized(f.day, f.month, f.year, f.hour, f.minute, f.second);
    GetLocalZoneOffset(mZoneSign, mZoneHours, mZoneMinutes);
}

GDate::GDate(int32_t day, int32_t month, int32_t year, bool universal) : GDate(false) {
    if (universal) {
        SetNormalized(day, month, year, 12, 0, 0);
        return;
    }
    SetFromLocalTime(day, month, year, 12, 0, 0);
    GetLocalZoneOffset(mZoneSign, mZoneHours, mZoneMinutes);
}

GDate::GDate(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute, int32_t second,
             int32_t sign, int32_t zoneHours, int32_t zoneMinutes)
    : GDate(false) {
    SetNormalized(day, month, year, hour, minute - OffsetMinutes(sign, zoneHours, zoneMinutes),
                  second);
    SetZone(sign, zoneHours, zoneMinutes);
}

void GDate::SetDateTime(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute,
                        int32_t second, bool universal) {
    if (universal)
        SetNormalized(day, month, year, hour, minute, second);
    else
        SetFromLocalTime(day, month, year, hour, minute, second);
}

void GDate::Normalize() {
    SetNormalized(mDay, mMonth, mYear, mHour, mMinute, mSecond);
}

void GDate::SetNormalized(int64_t day, int64_t month, int64_t year, int64_t hour, int64_t minute,
                          int64_t second) {
    const Fields f = Carried({day, month, year, hour, minute, second});
    mYear = CheckedYear(f.year);
    mDay = static_cast<int32_t>(f.day);
    mMonth = static_cast<int32_t>(f.month);
    mHour = static_cast<int32_t>(f.hour);
    mMinute = static_cast<int32_t>(f.minute);
    mSecond = static_cast<int32_t>(f.second);
}

// The offset is the one in force at that local time, found from a first guess and corrected
// once, so that dates on the other side of a daylight-saving change convert with their own
// offset. A local time skipped or repeated by the change takes one of its two readings.
void GDate::SetFromLocalTime(int64_t day, int64_t month, int64_t year, int64_t hour, int64_t minute,
                             int64_t second) {
    const int64_t local = SecondsFromFields({day, month, year, hour, minute, second});
    const int64_t guess = LocalOffsetSecondsAt(local);
    int64_t universal = local - guess;
    const int64_t offset = LocalOffsetSecondsAt(universal);
    if (offset != guess)
        universal = local - offset;
    const Fields f = CivilFromSeconds(universal);
    SetNormalized(f.day, f.month, f.year, f.hour, f.minute, f.second);
}

void GDate::SetZone(int32_t sign, int32_t hours, int32_t minutes) {
    mZoneSign = sign < 0 ? -1 : 1;
    mZoneHours = hours;
    mZoneMinutes = minutes;
}

int64_t GDate::ZoneOffsetMinutes() const {
    return OffsetMinutes(mZoneSign, mZoneHours, mZoneMinutes);
}

int GDate::FromPDFString(const GBuffer& text) {
    const char* p = text.Data();
    const char* const end = p + text.Length();
    if (end - p > 1 && p[0] == 'D') {
        if (p[1] != ':')
            return 0;
        p += 2;
    }
    if (end - p < 4)
        return 0;
    const char* zone = p;
    while (zone < end && *zone != '+' && *zone != '-' && *zone != 'Z')
        ++zone;
    if (zone - p < 4)
        return 0;

    const bool fiveDigitYear = HasFiveDigitYear(p, zone);
    int32_t year = 0;
    int32_t month = 1;
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    DigitReader date(p, zone);
    if (!date.Read(fiveDigitYear ? 5 : 4, year))
        return 0;
    if (fiveDigitYear)
        year -= kFiveDigitYearBias;
    (void)(date.Read(2, month) && date.Read(2, day) && date.Read(2, hour) && date.Read(2, minute) &&
           date.Read(2, second));
    if (day < 1 || day > 31 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59)
        return 0;

    if (zone < end) {
        int32_t sign = 1;
        int32_t zoneHours = 0;
        int32_t zoneMinutes = 0;
        if (*zone != 'Z') {
            sign = *zone == '-' ? -1 : 1;
            DigitReader offset(zone + 1, end);
            (void)(offset.Read(2, zoneHours) && offset.Take('\'') && offset.Read(2, zoneMinutes));
        }
        SetZone(sign, zoneHours, zoneMinutes);
        hour -= sign * zoneHours;
        minute -= sign * zoneMinutes;
    }
    SetNormalized(day, month, year, hour, minute, second);
    return fiveDigitYear ? 2 : 1;
}

void GDate::ToPDFString(GBuffer& out) const {
    int32_t day = mDay;
    int32_t month = mMonth;
    int32_t year = mYear;
    int32_t hour = mHour;
    int32_t minute = mMinute;
    int32_t second = mSecond;
    AddZoneOffset(day, month, year, hour, minute, second, mZoneSign, mZoneHours, mZoneMinutes);

    char text[96];
    char* p = text;
    *p++ = 'D';
    *p++ = ':';
    p = WriteDigits(p, year, 4);
    p = WriteDigits(p, month, 2);
    p = WriteDigits(p, day, 2);
    p = WriteDigits(p, hour, 2);
    p = WriteDigits(p, minute, 2);
    p = WriteDigits(p, second, 2);
    if (mZoneHours > 0 || mZoneMinutes > 0) {
        *p++ = mZoneSign < 0 ? '-' : '+';
        p = WriteDigits(p, mZoneHours, 2);
        *p++ = '\'';
        p = WriteDigits(p, mZoneMinutes, 2);
        *p++ = '\'';
    } else {
        *p++ = 'Z';
    }
    out.Assign(text, static_cast<int32_t>(p - text));
}

int GDate::Compare(const GDate& other) const {
    const int32_t mine[] = {mYear, mMonth, mDay, mHour, mMinute, mSecond};
    const int32_t theirs[] = {other.mYear, other.mMonth,  other.mDay,
                              other.mHour, other.mMinute, other.mSecond};
    for (int i = 0; i < 6; ++i) {
        if (mine[i] != theirs[i])
            return mine[i] < theirs[i] ? -1 : 1;
    }
    return 0;
}

bool GDate::IsSameTime(const GDate& other) const {
    return Compare(other) == 0;
}

void GDate::DisplayFields(bool universal, int32_t (&fields)[6]) const {
    int32_t day = mDay;
    int32_t month = mMonth;
    int32_t year = mYear;
    int32_t hour = mHour;
    int32_t minute = mMinute;
    int32_t second = mSecond;
    if (!universal)
        AddZoneOffset(day, month, year, hour, minute, second, mZoneSign, mZoneHours, mZoneMinutes);
    fields[0] = day;
    fields[1] = month;
    fields[2] = year;
    fields[3] = hour;
    fields[4] = minute;
    fields[5] = second;
}

void GDate::FormatDate(GString& out, bool universal, const GString& format,
                       const GString& language) const {
    int32_t fields[6];
    DisplayFields(universal, fields);
    GString text(format);
    if (text.IsEmpty())
        GetLocalizedStringWithFallback(language, kDateFormatId, text);
    GString monthName;
    GetLocalizedStringWithFallback(language, kMonthNameBaseId + fields[1], monthName);
    text.ReplaceArgs(GString(fields[0]), monthName, GString(fields[2]));
    out = text;
}

void GDate::FormatTime(GString& out, bool universal, const GString& format) const {
    int32_t fields[6];
    DisplayFields(universal, fields);
    GString text(format.IsEmpty() ? GetLocalizedString(kTimeFormatId) : format);
    text.ReplaceArgs(TwoDigits(fields[5]), TwoDigits(fields[4]), TwoDigits(fields[3]));
    out = text;
}

void GetLocalZoneOffset(int32_t& sign, int32_t& hours, int32_t& minutes) {
    sign = 1;
    hours = 0;
    minutes = 0;
    const time_t now = std::time(nullptr);
    struct tm local;
    if (now == static_cast<time_t>(-1) || !localtime_r(&now, &local))
        return;
    const int64_t offset = local.tm_gmtoff;
    const int64_t wholeMinutes = (offset < 0 ? -offset : offset) / 60;
    sign = offset < 0 ? -1 : 1;
    hours = static_cast<int32_t>(wholeMinutes / 60);
    minutes = static_cast<int32_t>(wholeMinutes % 60);
}

void AddZoneOffset(int32_t& day, int32_t& month, int32_t& year, int32_t& hour, int32_t& minute,
                   int32_t& second, int32_t sign, int32_t zoneHours, int32_t zoneMinutes) {
    const Fields f = Carried(
        {day, month, year, hour, minute + OffsetMinutes(sign, zoneHours, zoneMinutes), second});
    year = CheckedYear(f.year);
    day = static_cast<int32_t>(f.day);
    month = static_cast<int32_t>(f.month);
    hour = static_cast<int32_t>(f.hour);
    minute = static_cast<int32_t>(f.minute);
    second = static_cast<int32_t>(f.second);
}

void GetLocalizedStringWithFallback(const GString& language, int32_t id, GString& out) {
    if (language.IsEmpty()) {
        LookupLocalizedString(id, out);
        return;
    }
    if (!GetLocalizedStringForLanguageInto(language, id, out))
        GetLocalizedStringForLanguageInto(GString(kDefaultLanguageCode), id, out);
}

void RegisterDateStrings() {
    static const GStringTableBuiltInEntry kDateStrings[] = {
        {kMonthNameBaseId + 1, "January"},
        {-1, "February"},
        {-1, "March"},
        {-1, "April"},
        {-1, "May"},
        {-1, "June"},
        {-1, "July"},
        {-1, "August"},
        {-1, "September"},
        {-1, "October"},
        {-1, "November"},
        {-1, "December"},
        {kDateFormatId, "%2 %1, %3"},
        {kTimeFormatId, "%3:%2:%1"},
    };
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kDateStrings,
                        static_cast<int32_t>(sizeof kDateStrings / sizeof kDateStrings[0]), false);
}
