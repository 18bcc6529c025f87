#pragma once

// The text type of the server stack: UTF-16 code units with value semantics, cached UTF-8 and
// wide copies, and temporary conversions from the ring. Every 8-bit text in or out is UTF-8.

#include "ZQTypes/zq_tobject.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

class ZQ_TString : public ZQ_TObject,
                   public virtual ZQ_IHashable,
                   public virtual ZQ_IPrintable,
                   public virtual ZQ_IScanable,
                   public virtual ZQ_IHumanReadable {
    ZQ_DECLARE_CLASS_MEMBERS
public:
    // The capacity in units a buffer for n units gets: multiples of 16 up to 2048, of 64 above,
    // always with room for the terminator.
    static ZQ_TUInt32 Capacity(ZQ_TUInt32 units);

    ZQ_TString();
    ZQ_TString(const ZQ_TString& other);
    ZQ_TString(ZQ_TString&& other) noexcept;
    // UTF-8 text; a byte count of -1 reads up to the first 0 byte; none gives the empty string.
    ZQ_TString(const char* text, ZQ_TInt64 byteCount = -1);
    // UTF-16 units up to the count (-1: all) or the first 0 unit.
    ZQ_TString(const ZQ_TUniChar* units, ZQ_TInt64 count = -1);
    // The same texts given as unsigned bytes and as units of the other 16-bit type.
    ZQ_TString(const unsigned char* text, ZQ_TInt64 byteCount = -1)
        : ZQ_TString(reinterpret_cast<const char*>(text), byteCount) {}
    ZQ_TString(const ZQ_TUInt16* units, ZQ_TInt64 count = -1)
        : ZQ_TString(reinterpret_cast<const ZQ_TUniChar*>(units), count) {}
    ~ZQ_TString() override;
    // An empty string whose buffer holds the rule's capacity for that many units.
    static ZQ_TString WithCapacity(ZQ_TUInt32 units);

    ZQ_TString& operator=(const ZQ_TString& other);
    ZQ_TString& operator=(ZQ_TString&& other) noexcept;
    ZQ_TString& operator=(const char* text);
    ZQ_TString& operator=(const ZQ_TUniChar* units);
    ZQ_TString& operator=(ZQ_TUniChar unit);
    ZQ_TString& operator=(char c);
    ZQ_TString& operator=(const unsigned char* text) { return *this = Bytes(text); }
    ZQ_TString& operator=(const ZQ_TUInt16* units) { return *this = Units(units); }

    ZQ_TString operator+(const ZQ_TString& other) const;
    ZQ_TString operator+(const char* text) const;
    ZQ_TString operator+(const ZQ_TUniChar* units) const;
    ZQ_TString operator+(ZQ_TUniChar unit) const;
    ZQ_TString operator+(char c) const;
    ZQ_TString operator+(const unsigned char* text) const { return *this + Bytes(text); }
    ZQ_TString operator+(const ZQ_TUInt16* units) const { return *this + Units(units); }

    ZQ_TString& operator+=(const ZQ_TString& other);
    ZQ_TString& operator+=(const char* text);
    ZQ_TString& operator+=(const ZQ_TUniChar* units);
    ZQ_TString& operator+=(ZQ_TUniChar unit);
    ZQ_TString& operator+=(char c);
    ZQ_TString& operator+=(const unsigned char* text) { return *this += Bytes(text); }
    ZQ_TString& operator+=(const ZQ_TUInt16* units) { return *this += Units(units); }

    bool operator==(const ZQ_TString& other) const;
    bool operator==(const char* text) const;
    bool operator==(const ZQ_TUniChar* units) const;
    bool operator!=(const ZQ_TString& other) const { return !(*this == other); }
    bool operator!=(const char* text) const { return !(*this == text); }
    bool operator!=(const ZQ_TUniChar* units) const { return !(*this == units); }
    bool operator==(const unsigned char* text) const { return *this == Bytes(text); }
    bool operator==(const ZQ_TUInt16* units) const { return *this == Units(units); }
    bool operator!=(const unsigned char* text) const { return !(*this == Bytes(text)); }
    bool operator!=(const ZQ_TUInt16* units) const { return !(*this == Units(units)); }
    bool operator<(const ZQ_TString& other) const { return Compare(other, false) < 0; }
    bool operator<=(const ZQ_TString& other) const { return Compare(other, false) < 1; }
    bool operator>(const ZQ_TString& other) const { return Compare(other, false) > 0; }
    bool operator>=(const ZQ_TString& other) const { return Compare(other, false) >= 0; }
    bool operator<(const char* text) const;
    bool operator<=(const char* text) const;
    bool operator>(const char* text) const;
    bool operator>=(const char* text) const;

    // Temporary copies from the ring: never freed by the caller.
    const char* GetTempUTF8() const;
    const ZQ_TUniChar* GetTempUTF16() const;
    // A UTF-8 copy the caller frees with ZQ_Free.
    char* NewUTF8() const;
    // The string's own units, valid until the next change.
    const ZQ_TUniChar* GetUnits() const;
    // The cached UTF-8 form (up to the first 0 unit), rebuilt only after a change.
    const char* GetUTF8() const;
    // The cached copy of every unit with a 0 appended.
    const ZQ_TUniChar* GetWide() const;
    ZQ_TUniChar At(ZQ_TInt32 index) const;
    ZQ_TUniChar* AtRef(ZQ_TInt32 index);
    ZQ_TUInt32 GetLength() const { return m_length; }
    ZQ_TUInt32 GetCapacity() const { return m_capacity; }
    bool IsEmpty() const { return m_length == 0; }
    ZQ_TString& Truncate(ZQ_TUInt32 length);
    bool EqualsIgnoreCase(const ZQ_TString& other) const;
    // By unsigned code units, the shorter string first on an equal common part: -1, 0 or 1.
    ZQ_TInt32 Compare(const ZQ_TString& other, bool ignoreCase) const;

    bool Matches(const ZQ_TString& pattern, bool ignoreCase) const;
    bool RegionMatches(ZQ_TInt32 start, const ZQ_TString& other, ZQ_TInt32 otherStart,
                       ZQ_TInt32 count, bool ignoreCase) const;
    ZQ_TString Mid(ZQ_TInt32 start, ZQ_TInt32 count) const;
    ZQ_TString Left(ZQ_TInt32 count) const { return Mid(0, count); }
    ZQ_TInt32 Find(ZQ_TUniChar unit, ZQ_TInt32 start, bool reverse) const;
    ZQ_TInt32 Find(char c, ZQ_TInt32 start, bool reverse) const;
    ZQ_TInt32 Find(const char* text, ZQ_TInt32 start, bool reverse) const;
    ZQ_TInt32 Find(const ZQ_TString& text, ZQ_TInt32 start, bool reverse) const;
    bool StartsWithAt(const ZQ_TString& other, ZQ_TInt32 position) const;
    bool EndsWith(const ZQ_TString& other) const;
    ZQ_TInt32 FindAnyOf(const ZQ_TString& set, ZQ_TInt32 start, bool reverse) const;
    // A maximum count of 0 means no limit.
    ZQ_TString ReplaceUnit(ZQ_TUniChar find, ZQ_TUniChar replacement, ZQ_TUInt32 maximum,
                           ZQ_TInt32 start) const;
    ZQ_TString Replace(const char* find, const char* replacement, ZQ_TUInt32 maximum,
                       ZQ_TInt32 start) const;
    ZQ_TString Replace(const ZQ_TString& find, const ZQ_TString& replacement, ZQ_TUInt32 maximum,
                       ZQ_TInt32 start) const;
    ZQ_TString Splice(ZQ_TInt32 start, ZQ_TInt32 count, const ZQ_TString& text) const;
    ZQ_TString TranslateUnits(const ZQ_TString& find, const ZQ_TString& replacement,
                              ZQ_TUInt32 maximum, ZQ_TInt32 start) const;
    std::vector<ZQ_TString> Split(const ZQ_TString& separator) const;
    ZQ_TString ToLower() const;
    ZQ_TString ToUpper() const;
    ZQ_TString& MakeLower();
    ZQ_TString& MakeUpper();
    ZQ_TString Trim() const;

    // printf-style; the result must fit 8191 bytes (else ZQ_EStringFormatException) and is read
    // as UTF-8.
    static ZQ_TString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static ZQ_TString FormatV(const char* format, va_list arguments)
        __attribute__((format(printf, 1, 0)));

    // Empties the string and reads bytes up to a unit of the delimiter set (not stored), a 0 byte
    // or the end; answers the delimiter's index in the set, or -1 at the end of the input.
    ZQ_TInt32 ReadLine(std::istream& in, const ZQ_TString& delimiters);
    // Empties the string and reads UTF-8 characters up to and including a delimiter, a 0 byte
    // or the end of the file; false only at the end of the file.
    bool ReadFrom(std::FILE* file, const ZQ_TString& delimiters);

    // ZQ_IHashable, ZQ_IPackable, ZQ_IPrintable, ZQ_IScanable
    ZQ_TUInt32 Hash(ZQ_TUInt32 seed) const override;
    void Pack(ZQ_IPacking& packer) const override;
    void Unpack(ZQ_IUnpacking& unpacker) override;
    ZQ_IPackable* Clone() const override;
    bool IsEqual(const ZQ_IPackable* other) const override;
    ZQ_IPackable* Duplicate() override;
    std::ostream& Print(std::ostream& out) const override;
    void Scan(std::istream& in) override;
    void WriteBody(ZQ_THumanReadableStream& writer) const override;
    bool ReadBody(ZQ_THumanReadableStream& reader) override;
    // Written and read as the bare body, without a frame.
    void Write(ZQ_THumanReadableStream& writer) const override { WriteBody(writer); }
    void Read(ZQ_THumanReadableStream& reader) override { ReadBody(reader); }

    // The UTF-8 bytes of one unit and a 0 byte, in a temporary.
    static const char* UnitToTempUTF8(ZQ_TUniChar unit);
    static const ZQ_TString& Empty();

private:
    static const char* Bytes(const unsigned char* text) {
        return reinterpret_cast<const char*>(text);
    }
    static const ZQ_TUniChar* Units(const ZQ_TUInt16* units) {
        return reinterpret_cast<const ZQ_TUniChar*>(units);
    }
    void Reserve(ZQ_TUInt32 units, bool keep);
    void AppendUnits(const ZQ_TUniChar* units, ZQ_TUInt32 count);
    void Release();

    ZQ_TUInt32 m_length = 0;
    ZQ_TUInt32 m_capacity = 0;
    ZQ_TUniChar* m_units = nullptr;
    mutable char* m_utf8 = nullptr;
    mutable ZQ_TUniChar* m_wide = nullptr;
    mutable ZQ_TUInt8 m_stale = 255;
};

// UTF-8 functions of the string, used by the text readers too.
// Units needed for the UTF-8 text up to a 0 byte or the byte limit; -1 for no limit.
ZQ_TUInt32 ZQ_UTF16Length(const char* text, ZQ_TInt64 byteLimit);
// Bytes needed for the units up to the first 0 unit (1, 2 or 3 a unit, 4 a pair).
ZQ_TUInt64 ZQ_UTF8Length(const ZQ_TUniChar* units);
// Decodes one character of [*text, end) into one or two units (answers how many) and moves
// *text past it; ZQ_EIllegalUTF8Character for bytes that are not UTF-8.
ZQ_TUInt32 ZQ_DecodeUTF8(const char** text, const char* end, ZQ_TUniChar* units);
// Encodes the unit at units[0] (a pair with units[1]) into bytes; answers the units used.
ZQ_TUInt32 ZQ_EncodeUTF8(const ZQ_TUniChar* units, char* bytes, ZQ_TUInt32* byteCount);
bool ZQ_IsBlankUnit(ZQ_TUniChar unit);
// The wildcard match of Matches, on units up to their first 0 unit.
bool ZQ_WildcardMatch(const ZQ_TUniChar* subject, const ZQ_TUniChar* pattern, bool ignoreCase);
