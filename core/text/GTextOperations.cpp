#include "core/text/GTextOperations.h"

#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GAsciiSpace.h"
#include "core/text/GRegex.h"
#include "core/text/GUnicodeForm.h"
#include "core/text/GUtf16Units.h"

#include <unicode/uchar.h>

#include <cstring>

namespace {

GEncoding* GTextOperationsUnicode() {
    return GUnicodeEncodingGet();
}

inline bool IsDigitUnit(char16_t u) {
    return u >= u'0' && u <= u'9';
}

// A new UTF-16 string of n units from data (n may be 0, data then may be null).
GString UnitsString(const char* data, int32_t n) {
    if (n <= 0)
        return GString(nullptr, 0, GTextOperationsUnicode(), true);
    return GString(data, 2 * n, GTextOperationsUnicode(), true);
}

// GString::operator< on UTF-16 forms: bytes, then length.
bool BytesLess(const char* a, int32_t aUnits, const char* b, int32_t bUnits) {
    const int32_t common = aUnits < bUnits ? aUnits : bUnits;
    if (common > 0) {
        const int c = std::memcmp(a, b, 2 * static_cast<size_t>(common));
        if (c != 0)
            return c < 0;
    }
    return aUnits < bUnits;
}

int32_t FirstDigit(const char* data, int32_t units) {
    for (int32_t i = 0; i < units; ++i)
        if (IsDigitUnit(GUnitAt(data, i)))
            return i;
    return -1;
}

// Reads the run of digits at the start; the value saturates at the 32-bit maximum as
// GString::ToInt does. Returns the run's length.
int32_t ReadDigitRun(const char* data, int32_t units, int64_t& value) {
    value = 0;
    int32_t i = 0;
    for (; i < units && IsDigitUnit(GUnitAt(data, i)); ++i) {
        value = value * 10 + (GUnitAt(data, i) - u'0');
        if (value > INT32_MAX)
            value = INT32_MAX;
    }
    return i;
}

// The engine folds ASCII letters itself (icase); other letters are lowered in pattern and text
// alike. Only units from 0x80 on are touched, so escapes such as \D keep their meaning.
GString LowerBeyondAscii(const GString& text) {
    GString lowered(text);
    lowered.MakeUnicode();
    GBuffer& units = lowered.Bytes();
    const int32_t count = units.Length() / 2;
    char* data = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        const char16_t u = GUnitAt(data ? data : units.Data(), i);
        if (u < 0x80)
            continue;
        const UChar32 mapped = u_tolower(static_cast<UChar32>(u));
        if (mapped == static_cast<UChar32>(u) || mapped < 0 || mapped > 0xFFFF)
            continue;
        if (!data)
            data = units.WritableCStr();
        const char16_t lower = static_cast<char16_t>(mapped);
        std::memcpy(data + 2 * static_cast<int64_t>(i), &lower, 2);
    }
    return lowered;
}

bool MatchesRegex(const GString& pattern, const GString& text, bool ignoreCase, bool contains) {
    GEncoding* utf8 = GUtf8EncodingGet();
    const GBuffer patternBytes =
        ignoreCase ? LowerBeyondAscii(pattern).Encode(utf8) : pattern.Encode(utf8);
    const GBuffer textBytes = ignoreCase ? LowerBeyondAscii(text).Encode(utf8) : text.Encode(utf8);
    try {
        return contains ? RegexSearch(textBytes, patternBytes, ignoreCase)
                        : RegexMatch(textBytes, patternBytes, ignoreCase);
    } catch (const GSimpleException& e) {
        if (e.GetErrorId() != kRegexFailure)
            throw;
        return false;
    }
}

void AppendUnit(GBuffer& out, char16_t u) {
    out.AppendUInt16(static_cast<uint16_t>(u));
}

} // namespace

// --- Comparison and matching -----------------------------------------------------------------

bool GString::EqualsIgnoreCase(const GString& a, const GString& b) {
    GString lowerA(a);
    GString lowerB(b);
    lowerA.ToLower();
    lowerB.ToLower();
    return lowerA == lowerB;
}

// A loop rather than the recursion the rule suggests: each equal number moves both texts on,
// so a long text of many numbers cannot exhaust the stack.
bool GString::LessNatural(const GString& a, const GString& b) {
    const GUnicodeForm formA(a);
    const GUnicodeForm formB(b);
    const char* dataA = formA.Data();
    const char* dataB = formB.Data();
    int32_t unitsA = formA.Units();
    int32_t unitsB = formB.Units();
    for (;;) {
        // The plain order is taken only when it decides: comparing whole rests on every step
        // would make long numbered texts quadratic.
        const int32_t digit = FirstDigit(dataA, unitsA);
        if (digit < 0 || digit != FirstDigit(dataB, unitsB) ||
            std::memcmp(dataA, dataB, 2 * static_cast<size_t>(digit)) != 0)
            return BytesLess(dataA, unitsA, dataB, unitsB);
        dataA += 2 * static_cast<int64_t>(digit);
        dataB += 2 * static_cast<int64_t>(digit);
        unitsA -= digit;
        unitsB -= digit;
        int64_t numberA = 0;
        int64_t numberB = 0;
        const int32_t runA = ReadDigitRun(dataA, unitsA, numberA);
        const int32_t runB = ReadDigitRun(dataB, unitsB, numberB);
        if (numberA != numberB)
            return numberA < numberB;
        dataA += 2 * static_cast<int64_t>(runA);
        dataB += 2 * static_cast<int64_t>(runB);
        unitsA -= runA;
        unitsB -= runB;
    }
}

bool GString::Matches(const GString& text, bool ignoreCase, bool contains, bool negate,
                      bool regex) const {
    bool result;
    if (regex) {
        result = MatchesRegex(*this, text, ignoreCase, contains);
    } else {
        GString pattern(*this);
        GString subject(text);
        if (ignoreCase) {
            pattern.ToLower();
            subject.ToLower();
        }
        result = contains ? subject.Find(pattern, 0) >= 0 : pattern == subject;
    }
    return result != negate;
}

int32_t GString::FindFirstNonDigit() {
    MakeUnicode();
    const int32_t count = mBytes.Length() / 2;
    for (int32_t i = 0; i < count; ++i)
        if (!IsDigitUnit(GUnitAt(mBytes.Data(), i)))
            return i;
    return -1;
}

// --- Building and editing --------------------------------------------------------------------

void GString::NextNumbered(int32_t maxUnits) {
    GString suffix(" (2)");
    MakeUnicode();
    int64_t count = mBytes.Length() / 2;
    if (count >= 4 && GUnitAt(mBytes.Data(), static_cast<int32_t>(count - 1)) == u')') {
        const int32_t open = FindLastCharUpTo(u'(', static_cast<int32_t>(count - 3));
        if (open >= 0) {
            const GString digits = UnitsString(mBytes.Data() + 2 * static_cast<int64_t>(open + 1),
                                               static_cast<int32_t>(count - 2 - open));
            const int32_t number = digits.ToInt();
            if (GString(number) == digits) {
                // 64 bits: the largest number still gets its successor.
                suffix = GString("(");
                suffix += GString(static_cast<long long>(number) + 1);
                suffix += GString(")");
                count = open;
            }
        }
    }
    const int32_t suffixUnits = suffix.Bytes().Length();
    if (maxUnits != 0 && count + suffixUnits > maxUnits)
        count = int64_t(maxUnits) - suffixUnits;
    if (count < 0)
        throw GSimpleException(GException::kBufferTooLong);
    mBytes.SetLength(static_cast<int32_t>(2 * count));
    *this += suffix;
    MakeUnicode();
}

void GString::Escape() {
    GBuffer escaped;
    {
        const GUnicodeForm form(*this);
        const char* data = form.Data();
        const int32_t count = form.Units();
        escaped.Reserve(form.Get().Length());
        for (int32_t i = 0; i < count; ++i) {
            const char16_t u = GUnitAt(data, i);
            switch (u) {
            case u'\t':
                AppendUnit(escaped, u'\\');
                AppendUnit(escaped, u't');
                break;
            case u'\n':
            case u'\r':
                AppendUnit(escaped, u'\\');
                AppendUnit(escaped, u'n');
                // The other half of a CR LF or LF CR pair belongs to the same line end.
                if (i + 1 < count && GUnitAt(data, i + 1) == (u == u'\n' ? u'\r' : u'\n'))
                    ++i;
                break;
            case u'"':
                AppendUnit(escaped, u'\\');
                AppendUnit(escaped, u'"');
                break;
            case u'\\':
                AppendUnit(escaped, u'\\');
                AppendUnit(escaped, u'\\');
                break;
            default:
                AppendUnit(escaped, u);
                break;
            }
        }
    }
    Assign(escaped, GTextOperationsUnicode(), true);
}

void GString::EscapeAndQuote() {
    Escape();
    GBuffer quoted;
    quoted.Reserve(mBytes.Length() + 4);
    AppendUnit(quoted, u'"');
    quoted += mBytes;
    AppendUnit(quoted, u'"');
    Assign(quoted, GTextOperationsUnicode(), true);
}

void GString::ReplaceEach(const GTable<std::pair<GString, GString>>& pairs) {
    GString work(*this);
    work.MakeUnicode();
    const int32_t count = pairs.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        GString from(pairs[i].first);
        // Decided on the UTF-16 form: an empty needle would be found everywhere, forever.
        from.MakeUnicode();
        if (from.IsEmpty())
            continue;
        GString to(pairs[i].second);
        work.ReplaceAll(0, from, to);
    }
    Assign(work.Bytes(), GTextOperationsUnicode(), true);
}

void GString::Split(const GString& separator, GTable<GString>& out, bool keepEmpty) const {
    out.RemoveAll();
    if (IsEmpty() && !keepEmpty)
        return;
    const GUnicodeForm text(*this);
    const GUnicodeForm cut(separator);
    const int32_t units = text.Units();
    const int32_t cutUnits = cut.Units();
    int32_t start = 0;
    for (;;) {
        // An empty separator cuts nowhere: the whole text is the one piece.
        const int32_t found = cutUnits > 0 ? text.Get().Find(cut.Get(), start, true) : -1;
        const int32_t end = found < 0 ? units : found;
        if (keepEmpty || end > start)
            out.Append(UnitsString(text.Data() + 2 * static_cast<int64_t>(start), end - start));
        if (found < 0)
            return;
        start = found + cutUnits;
    }
}

template <>
void GTable<GString>::Join(const GString& separator, GString& out) const {
    out.Clear();
    const int32_t count = GetCount();
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0)
            out += separator;
        out += (*this)[i];
    }
}

void GString::TrimLeft() {
    int32_t first = 0;
    int32_t count = 0;
    {
        const GUnicodeForm form(*this);
        count = form.Units();
        while (first < count && IsAsciiSpaceUnit(GUnitAt(form.Data(), first)))
            ++first;
        if (first < count) {
            GBuffer rest(form.Data() + 2 * static_cast<int64_t>(first), 2 * (count - first));
            Assign(rest, GTextOperationsUnicode(), true);
            return;
        }
    }
    Clear();
}

void GString::TrimRight() {
    int32_t count = 0;
    {
        const GUnicodeForm form(*this);
        count = form.Units();
        while (count > 0 && IsAsciiSpaceUnit(GUnitAt(form.Data(), count - 1)))
            --count;
        if (count > 0) {
            GBuffer rest(form.Data(), 2 * count);
            Assign(rest, GTextOperationsUnicode(), true);
            return;
        }
    }
    Clear();
}
