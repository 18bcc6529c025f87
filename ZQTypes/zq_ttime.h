#pragma once

// The foundation's point in time (seconds and microseconds since 1970-01-01 00:00:00 UTC,
// compared unsigned) and its signed length of time. Calendar fields come in local time (the
// process's time zone) and in UTC. Both pack, print and have a one-line text form.

#include "ZQTypes/zq_tobject.h"
#include "ZQTypes/zq_tstring.h"

class ZQ_TInterval;

class ZQ_TTime : public ZQ_TObject,
                 public virtual ZQ_IPackable,
                 public virtual ZQ_IPrintable,
                 public virtual ZQ_IHumanReadable {
    ZQ_DECLARE_CLASS_MEMBERS

public:
    // The current time, to the millisecond.
    ZQ_TTime();
    ZQ_TTime(const ZQ_TTime& other) = default;
    // Seconds since 1970; -1 raises ZQ_EIllegalTime.
    explicit ZQ_TTime(const ZQ_TInt64& seconds);
    // Local calendar fields (month 1-12); the runtime library decides on daylight saving.
    ZQ_TTime(ZQ_TUInt16 year, ZQ_TUInt32 month, ZQ_TUInt32 day, ZQ_TUInt32 hour, ZQ_TUInt32 minute,
             ZQ_TUInt32 second, ZQ_TUInt32 microseconds);
    // Zone flag 1: the fields are UTC; any other flag: local time.
    ZQ_TTime(ZQ_TInt32 zone, ZQ_TUInt16 year, ZQ_TUInt32 month, ZQ_TUInt32 day, ZQ_TUInt32 hour,
             ZQ_TUInt32 minute, ZQ_TUInt32 second, ZQ_TUInt32 microseconds);
    // Microseconds above 1000000 are carried into the seconds.
    ZQ_TTime(ZQ_TUInt64 seconds, ZQ_TUInt32 microseconds);
    ~ZQ_TTime() override = default;

    virtual ZQ_TTime& operator=(ZQ_TTime&& other);
    virtual ZQ_TTime& operator=(const ZQ_TTime& other);
    virtual ZQ_TTime operator-(const ZQ_TInterval& interval) const;
    virtual ZQ_TInterval operator-(const ZQ_TTime& other) const;
    virtual ZQ_TTime& operator+=(const ZQ_TInterval& interval);
    virtual ZQ_TTime& operator-=(const ZQ_TInterval& interval);
    virtual ZQ_TTime operator+(const ZQ_TInterval& interval) const;
    virtual bool operator==(const ZQ_TTime& other) const;
    virtual bool operator!=(const ZQ_TTime& other) const;
    virtual bool operator<=(const ZQ_TTime& other) const;
    virtual bool operator>=(const ZQ_TTime& other) const;
    virtual bool operator<(const ZQ_TTime& other) const;
    virtual bool operator>(const ZQ_TTime& other) const;
    virtual bool IsWithinOneSecond(const ZQ_TTime& other) const;
    // Local date and time, "%x %X".
    virtual ZQ_TString ToString() const;
    // strftime formats; empty when the result is empty or longer than 255 characters.
    virtual ZQ_TString FormatLocal(const char* format) const;
    virtual ZQ_TString FormatUTC(const char* format) const;
    virtual ZQ_TUInt8 GetDay() const;
    virtual ZQ_TUInt8 GetMonth() const;
    virtual ZQ_TUInt16 GetYear() const;
    virtual ZQ_TUInt8 GetHour() const;
    virtual ZQ_TUInt8 GetMinute() const;
    virtual ZQ_TUInt8 GetSecond() const;
    virtual ZQ_TUInt32 GetMicrosecond() const { return m_microseconds; }
    // 1 for Sunday to 7.
    virtual ZQ_TUInt8 GetDayOfWeek() const;
    virtual ZQ_TTime& SetDay(ZQ_TUInt32 day);
    virtual ZQ_TTime& SetMonth(ZQ_TUInt32 month);
    virtual ZQ_TTime& SetYear(ZQ_TUInt16 year);
    virtual ZQ_TTime& SetHour(ZQ_TUInt32 hour);
    virtual ZQ_TTime& SetMinute(ZQ_TUInt32 minute);
    virtual ZQ_TTime& SetSecond(ZQ_TUInt32 second);
    virtual ZQ_TTime& SetMicrosecond(ZQ_TUInt32 microsecond);
    virtual ZQ_TUInt8 GetUTCDay() const;
    virtual ZQ_TUInt8 GetUTCMonth() const;
    virtual ZQ_TUInt16 GetUTCYear() const;
    virtual ZQ_TUInt8 GetUTCHour() const;
    virtual ZQ_TUInt8 GetUTCMinute() const;
    virtual ZQ_TUInt8 GetUTCSecond() const;
    virtual ZQ_TUInt32 GetUTCMicrosecond() const { return m_microseconds; }
    virtual ZQ_TUInt8 GetUTCDayOfWeek() const;
    virtual ZQ_TTime& SetUTCDay(ZQ_TUInt32 day);
    virtual ZQ_TTime& SetUTCMonth(ZQ_TUInt32 month);
    virtual ZQ_TTime& SetUTCYear(ZQ_TUInt16 year);
    virtual ZQ_TTime& SetUTCHour(ZQ_TUInt32 hour);
    virtual ZQ_TTime& SetUTCMinute(ZQ_TUInt32 minute);
    virtual ZQ_TTime& SetUTCSecond(ZQ_TUInt32 second);
    virtual ZQ_TTime& SetUTCMicrosecond(ZQ_TUInt32 microsecond);

    ZQ_TUInt64 GetSeconds() const { return m_seconds; }

    void Pack(ZQ_IPacking& packer) const override;
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override;
    ZQ_IPackable* Duplicate() override { return Clone(); }
    bool IsEqual(const ZQ_IPackable* other) const override;
    std::ostream& Print(std::ostream& out) const override;
    void WriteBody(ZQ_THumanReadableStream& writer) const override;
    bool ReadBody(ZQ_THumanReadableStream& reader) override;
    bool IsMultiLine() const override { return false; }

private:
    enum class Field { kDay, kMonth, kYear, kHour, kMinute, kSecond, kDayOfWeek };
    ZQ_TUInt32 GetField(Field field, bool utc) const;
    ZQ_TTime& SetField(Field field, ZQ_TUInt32 value, bool utc);
    ZQ_TString Format(const char* format, bool utc) const;

    ZQ_TUInt64 m_seconds = 0;
    ZQ_TUInt32 m_microseconds = 0;
};

class ZQ_TInterval : public ZQ_TObject,
                     public virtual ZQ_IPackable,
                     public virtual ZQ_IPrintable,
                     public virtual ZQ_IHumanReadable {
    ZQ_DECLARE_CLASS_MEMBERS

public:
    ZQ_TInterval() = default;
    ZQ_TInterval(const ZQ_TInterval& other) = default;
    // a minus b.
    ZQ_TInterval(const ZQ_TTime& a, const ZQ_TTime& b);
    ZQ_TInterval(ZQ_TInt64 seconds, ZQ_TInt32 microseconds);
    ~ZQ_TInterval() override = default;

    virtual ZQ_TInterval& operator=(ZQ_TInterval&& other);
    virtual ZQ_TInterval& operator=(const ZQ_TInterval& other);
    virtual ZQ_TInterval& operator+=(const ZQ_TInterval& other);
    virtual ZQ_TInterval& operator-=(const ZQ_TInterval& other);
    virtual ZQ_TTime operator+(const ZQ_TTime& time) const;
    virtual ZQ_TInterval operator+(const ZQ_TInterval& other) const;
    virtual ZQ_TInterval operator-(const ZQ_TInterval& other) const;
    virtual bool operator==(const ZQ_TInterval& other) const;
    virtual bool operator!=(const ZQ_TInterval& other) const;
    virtual bool operator<=(const ZQ_TInterval& other) const;
    virtual bool operator>=(const ZQ_TInterval& other) const;
    virtual bool operator<(const ZQ_TInterval& other) const;
    virtual bool operator>(const ZQ_TInterval& other) const;
    // Minutes, a double quote, ":", seconds, ".", microseconds, "'": 1":30.500000'.
    virtual ZQ_TString ToString() const;
    virtual ZQ_TInt64 GetSeconds() const { return m_seconds; }
    virtual ZQ_TInt32 GetMicroseconds() const { return m_microseconds; }
    virtual ZQ_TInterval& SetSeconds(ZQ_TInt64 seconds);
    virtual ZQ_TInterval& SetMicroseconds(ZQ_TInt32 microseconds);

    void Pack(ZQ_IPacking& packer) const override;
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override;
    ZQ_IPackable* Duplicate() override { return Clone(); }
    bool IsEqual(const ZQ_IPackable* other) const override;
    std::ostream& Print(std::ostream& out) const override;
    void WriteBody(ZQ_THumanReadableStream& writer) const override;
    bool ReadBody(ZQ_THumanReadableStream& reader) override;
    bool IsMultiLine() const override { return false; }

private:
    // Microseconds take the sign of the seconds, at most 1000000 in magnitude; an interval
    // between -1 and 0 seconds keeps seconds 0 and negative microseconds.
    void Normalise();

    ZQ_TInt64 m_seconds = 0;
    ZQ_TInt32 m_microseconds = 0;
};
