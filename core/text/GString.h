#pragma once

#include "core/text/GBuffer.h"

#include <cstdint>
#include <string>
#include <utility>

class GEncoding;
template <typename T>
class GTable;

// Text: bytes plus the encoding they are written in (one counted reference). A text keeps the
// encoding it arrived in while it is only stored and passed on; operations that need
// characters convert it in place to UTF-16 in machine order, and positions and counts are
// UTF-16 units.
class GString {
public:
    GString() : mEncoding(nullptr) {}
    GString(const char* text);
    GString(const GBuffer& bytes, GEncoding* encoding, bool keep);
    GString(const void* text, GEncoding* encoding, bool keep);
    GString(const void* bytes, int n, GEncoding* encoding, bool keep);
    GString(const GString& other);
    GString(GString&& other) noexcept;
    ~GString();

    GString& operator=(const GString& other);
    GString& operator=(GString&& other) noexcept;
    void Assign(const GBuffer& bytes, GEncoding* encoding, bool keep);
    void Assign(const void* text, GEncoding* encoding, bool keep);
    void Assign(const void* bytes, int n, GEncoding* encoding, bool keep);
    void Clear();
    bool IsEmpty() const { return mBytes.IsEmpty(); }

    // The stored bytes and their encoding, as they are (no conversion).
    const GBuffer& Bytes() const { return mBytes; }
    GBuffer& Bytes() { return mBytes; }
    GEncoding* Encoding() const { return mEncoding; }

    void Normalize(bool keep);
    void MakeUnicode();
    uint32_t EncodeInto(GBuffer& out, GEncoding* encoding) const;
    GBuffer Encode(GEncoding* encoding) const;

    bool operator==(const GString& other) const;
    bool operator!=(const GString& other) const { return !(*this == other); }
    bool operator<(const GString& other) const;
    bool operator>(const GString& other) const;
    uint32_t Hash() const;

    GString& operator+=(const GString& other);
    friend GString operator+(const GString& a, const GString& b);

    int32_t Find(const GString& other, int32_t start);
    int32_t FindChar(char16_t unit, int32_t start);
    int32_t FindLastCharUpTo(char16_t unit, int32_t limit);
    int32_t FindAnyOf(const char16_t* units, int32_t count, int32_t start);
    int32_t FindNotAnyOf(const char16_t* units, int32_t count, int32_t start);

    GString Mid(int32_t pos, int32_t n);
    void MidInto(GString& out, int32_t pos, int32_t n);
    void Insert(int32_t pos, const GString& other);
    void InsertChar(int32_t pos, char16_t unit);
    void Remove(int32_t pos, int32_t n);
    bool ReplaceAll(int32_t start, GString& from, GString& to);
    bool ReplaceChar(int32_t start, char16_t from, char16_t to);

    void ToLower();
    void ToUpper();

    void ReplaceArgs(const GTable<const GString*>& args);
    void ReplaceArgs(const GString& arg1);
    void ReplaceArgs(const GString& arg1, const GString& arg2);
    void ReplaceArgs(const GString& arg1, const GString& arg2, const GString& arg3);
    void ReplaceArgsList(const GString* first, ...);

    // Numbers as text; every text made here is ASCII.
    explicit GString(int value);
    explicit GString(unsigned value);
    explicit GString(long long value);
    explicit GString(unsigned long long value);
    GString(double value, int decimals);
    GString(double value, const GBuffer& format);
    void SetInt(int value);
    void SetIntZeroPadded(int value, int digits);
    void SetDoublePrecise(double value);
    void SetDoubleFixed(double value, int decimals);
    int32_t ToInt() const;
    int64_t ToInt64() const;
    int32_t ToInt32() const;
    double ToDouble() const;

    static GString FromStdString(const std::string& bytes, GEncoding* encoding);
    static std::string ToStdString(const GString& text, GEncoding* encoding);

    // --- Text operations (core/text/GTextOperations.h) ---

    // The bytes of the text in the first candidate (a default list when none are given) that
    // holds it exactly; false leaves out empty.
    static bool EncodeWithFirstFitting(const GString& text, GBuffer& out,
                                       const GTable<GEncoding*>& candidates);

    // By the user's locale: -1, 0 or 1, or -2 when the comparison fails.
    static int32_t CompareLocale(const GString& a, const GString& b, bool caseSensitive);
    static bool EqualsIgnoreCase(const GString& a, const GString& b);
    // Runs of digits at the same place compare by value: "file9" before "file10".
    static bool LessNatural(const GString& a, const GString& b);
    // This string is the pattern. An invalid or runaway regular expression gives false, before
    // negate applies.
    bool Matches(const GString& text, bool ignoreCase, bool contains, bool negate,
                 bool regex) const;
    // Only when the whole text matches: out becomes the text with every match replaced
    // (Perl-style $& and $1 in the replacement). False leaves out as it was; a bad or runaway
    // pattern gives false.
    static bool RegexReplace(const GString& text, const GString& pattern,
                             const GString& replacement, GString& out);
    // With regex, the whole text matches the pattern; without, the texts are equal.
    static bool MatchText(const GString& pattern, const GString& text, bool regex);
    // The first unit that is not a decimal digit, or -1.
    int32_t FindFirstNonDigit();

    // "Name" becomes "Name (2)", "Name (2)" becomes "Name (3)"; the text before the number is
    // cut so that the whole fits maxUnits (0: no limit).
    void NextNumbered(int32_t maxUnits);
    // Backslash escapes of dictionary text: tab, line ends, double quote and backslash.
    void Escape();
    void EscapeAndQuote();
    // Every occurrence of each pair's first text becomes its second, pair after pair.
    void ReplaceEach(const GTable<std::pair<GString, GString>>& pairs);
    // Cuts at every occurrence of the separator; out is emptied first.
    void Split(const GString& separator, GTable<GString>& out, bool keepEmpty) const;
    // White space of IsAsciiSpaceUnit (not form feed); nothing left clears the string.
    void TrimLeft();
    void TrimRight();

private:
    // Takes a reference to the new encoding before the old one is released.
    void SetEncoding(GEncoding* encoding);

    GBuffer mBytes;
    GEncoding* mEncoding;
};
