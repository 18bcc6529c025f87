// The searching, substring, replacing, splitting, case-mapping, trimming, matching and formatting
// operations of ZQ_TString.

#include "ZQTypes/Private/Source/zq_sources.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tstring.h"

#include <cstdio>
#include <vector>

namespace {

// Turns a start argument into an index from 0 to length: a negative one counts back from the end,
// and what lies outside is clamped. With length 5, -2 gives 3, -9 gives 0 and 8 gives 5. The sum
// is done in 64 bits so that adding an unsigned length to a negative start cannot wrap. Callers
// compare the result with the length to detect that nothing lies at or after the start.
ZQ_TInt32 ZQTStringOpsNormalizedStart(ZQ_TInt32 start, ZQ_TUInt32 length) {
    ZQ_TInt64 s = start;
    if (s < 0) {
        s += length;
        if (s < 0) {
            s = 0;
        }
    }
    return static_cast<ZQ_TInt32>(s > ZQ_TInt64(length) ? ZQ_TInt64(length) : s);
}

// Case is ignored by upper-casing both sides, one unit against one unit, so a pair that differs in
// length after case mapping is never treated as equal.
bool ZQTStringOpsSame(ZQ_TUniChar a, ZQ_TUniChar b, bool ignoreCase) {
    return ignoreCase ? ZQ_ToUpper(a) == ZQ_ToUpper(b) : a == b;
}

ZQ_TString ZQTStringOpsPiece(const ZQ_TUniChar* units, ZQ_TUInt32 count) {
    ZQ_TString piece = ZQ_TString::WithCapacity(count);
    for (ZQ_TUInt32 i = 0; i < count; ++i) {
        piece += units[i];
    }
    return piece;
}

} // namespace

// A negative start counts from the end. One that still lies before the string is raised to 0 going
// forward, but going backward it leaves nothing to search: with length 5 and start -7, the forward
// search begins at 0 and the reverse one returns -1.
ZQ_TInt32 ZQ_TString::Find(ZQ_TUniChar unit, ZQ_TInt32 start, bool reverse) const {
    const ZQ_TInt64 length = m_length;
    ZQ_TInt64 s = start < 0 ? ZQ_TInt64(start) + length : start;
    const ZQ_TUniChar* units = GetUnits();
    if (!reverse) {
        // A 0 unit is reported at the string's length whatever the start, as if the terminator had
        // been found. Callers that need a real member must therefore also test the result against
        // the length, as FindAnyOf and TranslateUnits do.
        if (unit == 0) {
            return static_cast<ZQ_TInt32>(length);
        }
        for (ZQ_TInt64 p = s < 0 ? 0 : s; p < length; ++p) {
            if (units[p] == unit) {
                return static_cast<ZQ_TInt32>(p);
            }
        }
        return -1;
    }
    if (unit == 0) {
        return -1;
    }
    // A start past the end begins at the last unit. For an empty string that is -1, so the loop
    // does not run.
    for (ZQ_TInt64 p = s >= length ? length - 1 : s; p >= 0; --p) {
        if (units[p] == unit) {
            return static_cast<ZQ_TInt32>(p);
        }
    }
    return -1;
}

ZQ_TInt32 ZQ_TString::Find(char c, ZQ_TInt32 start, bool reverse) const {
    // Going through the signed 8-bit type gives the same result whether plain char is signed or
    // not. The value is sign-extended: a char of 0xE9 becomes -23 before the last cast, so it does
    // not search for unit 0xE9.
    return Find(static_cast<ZQ_TUniChar>(static_cast<ZQ_TInt16>(static_cast<ZQ_TInt8>(c))), start,
                reverse);
}

ZQ_TInt32 ZQ_TString::Find(const char* text, ZQ_TInt32 start, bool reverse) const {
    return Find(ZQ_TString(text), start, reverse);
}

// Compares the text at each candidate position. Unlike the single-unit search, a start before the
// string is clamped to 0 in both directions. Empty text matches at once: forward at the start
// itself if that is no greater than the length, in reverse at the smaller of start and length.
ZQ_TInt32 ZQ_TString::Find(const ZQ_TString& text, ZQ_TInt32 start, bool reverse) const {
    const ZQ_TInt64 length = m_length;
    ZQ_TInt64 s = start;
    if (s < 0) {
        s = s + length < 0 ? 0 : s + length;
    }
    const ZQ_TInt64 sought = text.m_length;
    // The last position where the text still fits. It is negative when the text is longer than the
    // string, and then neither loop runs.
    const ZQ_TInt64 last = length - sought;
    const ZQ_TUniChar* units = GetUnits();
    const ZQ_TUniChar* other = text.GetUnits();
    // Has no bounds check of its own: both loops must keep p between 0 and last.
    const auto at = [&](ZQ_TInt64 p) {
        for (ZQ_TInt64 i = 0; i < sought; ++i) {
            if (units[p + i] != other[i]) {
                return false;
            }
        }
        return true;
    };
    if (!reverse) {
        for (ZQ_TInt64 p = s; p <= last; ++p) {
            if (at(p)) {
                return static_cast<ZQ_TInt32>(p);
            }
        }
        return -1;
    }
    // Starts no later than the last fitting position. Seeking "ab" in "abcab" in reverse from 4,
    // last is 3, so the search begins there and returns 3.
    for (ZQ_TInt64 p = last < s ? last : s; p >= 0; --p) {
        if (at(p)) {
            return static_cast<ZQ_TInt32>(p);
        }
    }
    return -1;
}

bool ZQ_TString::StartsWithAt(const ZQ_TString& other, ZQ_TInt32 position) const {
    // The 64-bit difference goes negative when the other string is longer, which rejects every
    // position. An empty string is accepted at any position up to and including the length.
    if (position < 0 || ZQ_TInt64(m_length) - ZQ_TInt64(other.m_length) < position) {
        return false;
    }
    const ZQ_TUniChar* units = GetUnits() + position;
    for (ZQ_TUInt32 i = 0; i < other.m_length; ++i) {
        if (units[i] != other.m_units[i]) {
            return false;
        }
    }
    return true;
}

bool ZQ_TString::EndsWith(const ZQ_TString& other) const {
    // The length test has to come first, because the unsigned subtraction would wrap for a longer
    // suffix.
    return other.m_length <= m_length &&
           StartsWithAt(other, static_cast<ZQ_TInt32>(m_length - other.m_length));
}

ZQ_TInt32 ZQ_TString::FindAnyOf(const ZQ_TString& set, ZQ_TInt32 start, bool reverse) const {
    const ZQ_TInt64 length = m_length;
    const ZQ_TInt64 s = start < 0 ? ZQ_TInt64(start) + length : start;
    const ZQ_TUniChar* units = GetUnits();
    // The search for a unit reports 0 at the set's length, so the upper bound is needed to keep a
    // 0 unit inside the string from counting as a member.
    const auto inSet = [&](ZQ_TUniChar u) {
        const ZQ_TInt32 i = set.Find(u, 0, false);
        return i >= 0 && static_cast<ZQ_TUInt32>(i) < set.m_length;
    };
    if (!reverse) {
        // An empty set gives the same answers as searching for a 0 unit: the length going forward,
        // -1 in reverse.
        if (set.IsEmpty()) {
            return static_cast<ZQ_TInt32>(length);
        }
        for (ZQ_TInt64 p = s < 0 ? 0 : s; p < length; ++p) {
            if (inSet(units[p])) {
                return static_cast<ZQ_TInt32>(p);
            }
        }
        return -1;
    }
    if (set.IsEmpty()) {
        return -1;
    }
    for (ZQ_TInt64 p = s >= length ? length - 1 : s; p >= 0; --p) {
        if (inSet(units[p])) {
            return static_cast<ZQ_TInt32>(p);
        }
    }
    return -1;
}

bool ZQ_TString::RegionMatches(ZQ_TInt32 start, const ZQ_TString& other, ZQ_TInt32 otherStart,
                               ZQ_TInt32 count, bool ignoreCase) const {
    // Negative starts are refused here, not counted from the end. The sums are 64-bit so that a
    // large start plus count cannot overflow and slip past the check. A count of 0 within both
    // strings matches.
    if (start < 0 || otherStart < 0 || count < 0 || ZQ_TInt64(start) + count > m_length ||
        ZQ_TInt64(otherStart) + count > other.m_length) {
        return false;
    }
    for (ZQ_TInt32 i = 0; i < count; ++i) {
        if (!ZQTStringOpsSame(m_units[start + i], other.m_units[otherStart + i], ignoreCase)) {
            return false;
        }
    }
    return true;
}

// A negative count, or one larger than what remains, takes everything to the end. Mid(-3, 2) of
// "abcde" starts at 2 and gives "cd"; a start at or past the end gives an empty string.
ZQ_TString ZQ_TString::Mid(ZQ_TInt32 start, ZQ_TInt32 count) const {
    const ZQ_TInt32 s = ZQTStringOpsNormalizedStart(start, m_length);
    if (static_cast<ZQ_TUInt32>(s) >= m_length) {
        return ZQ_TString();
    }
    const ZQ_TUInt32 rest = m_length - s;
    const ZQ_TUInt32 n = count < 0 || static_cast<ZQ_TUInt32>(count) > rest ? rest : count;
    return ZQ_TString(GetUnits() + s, n);
}

// Units before the start are kept unchanged. A maximum of 0 means no limit, and a replacement of 0
// deletes the unit instead: removing '-' from "a-b-c" with a maximum of 1 gives "ab-c".
ZQ_TString ZQ_TString::ReplaceUnit(ZQ_TUniChar find, ZQ_TUniChar replacement, ZQ_TUInt32 maximum,
                                   ZQ_TInt32 start) const {
    const ZQ_TInt32 s = ZQTStringOpsNormalizedStart(start, m_length);
    if (IsEmpty() || find == 0 || static_cast<ZQ_TUInt32>(s) >= m_length) {
        return *this;
    }
    ZQ_TString result = WithCapacity(m_length);
    result.AppendUnits(m_units, s);
    ZQ_TUInt32 replaced = 0;
    for (ZQ_TUInt32 p = s; p < m_length; ++p) {
        if (m_units[p] == find && (maximum == 0 || replaced < maximum)) {
            ++replaced;
            if (replacement != 0) {
                result += replacement;
            }
        } else {
            result += m_units[p];
        }
    }
    return result;
}

ZQ_TString ZQ_TString::Replace(const char* find, const char* replacement, ZQ_TUInt32 maximum,
                               ZQ_TInt32 start) const {
    return Replace(ZQ_TString(find), ZQ_TString(replacement), maximum, start);
}

ZQ_TString ZQ_TString::Replace(const ZQ_TString& find, const ZQ_TString& replacement,
                               ZQ_TUInt32 maximum, ZQ_TInt32 start) const {
    const ZQ_TInt32 s = ZQTStringOpsNormalizedStart(start, m_length);
    // The empty search text must be turned away here: it would match without advancing the search,
    // and the loop below would not end when there is no maximum.
    if (IsEmpty() || find.IsEmpty() || static_cast<ZQ_TUInt32>(s) >= m_length) {
        return *this;
    }
    ZQ_TString result = WithCapacity(m_length);
    // Everything before this index is already in the result. It begins at 0 while the search
    // begins at the start, so the first append also carries over the untouched prefix.
    ZQ_TInt32 copy = 0;
    ZQ_TInt32 search = s;
    ZQ_TUInt32 replaced = 0;
    for (;;) {
        const ZQ_TInt32 p = Find(find, search, false);
        if (p < 0) {
            break;
        }
        result.AppendUnits(m_units + copy, p - copy);
        result += replacement;
        // Matches do not overlap, and inserted text is not searched again because the search runs
        // over the source. Replacing "aa" by "a" in "aaa" matches at 0, resumes at 2, finds no
        // more and appends the tail, giving "aa".
        copy = search = p + static_cast<ZQ_TInt32>(find.m_length);
        if (maximum != 0 && ++replaced >= maximum) {
            break;
        }
    }
    result.AppendUnits(m_units + copy, m_length - copy);
    return result;
}

// Removes count units at the start and puts the text in their place: "abcdef" with start 1, count
// 2 and "XY" gives "aXYdef". A count of 0 only inserts, and a negative one removes to the end. An
// empty string returns the text whatever the start, and a start at or past the end appends it.
ZQ_TString ZQ_TString::Splice(ZQ_TInt32 start, ZQ_TInt32 count, const ZQ_TString& text) const {
    if (IsEmpty()) {
        return text;
    }
    const ZQ_TInt32 s = ZQTStringOpsNormalizedStart(start, m_length);
    if (static_cast<ZQ_TUInt32>(s) >= m_length) {
        return *this + text;
    }
    const ZQ_TUInt32 rest = m_length - s;
    const ZQ_TUInt32 n = count < 0 || static_cast<ZQ_TUInt32>(count) > rest ? rest : count;
    if (n == 0 && text.IsEmpty()) {
        return *this;
    }
    ZQ_TString result = WithCapacity(m_length - n + text.m_length);
    result.AppendUnits(m_units, s);
    result += text;
    result.AppendUnits(m_units + s + n, m_length - s - n);
    return result;
}

// Maps each unit found in the first set to the unit at the same index in the second, and drops it
// if the second set is shorter. With "abc" and "xy", "cab" becomes "xy". For a unit listed twice
// in the first set, its first index counts.
ZQ_TString ZQ_TString::TranslateUnits(const ZQ_TString& find, const ZQ_TString& replacement,
                                      ZQ_TUInt32 maximum, ZQ_TInt32 start) const {
    const ZQ_TInt32 s = ZQTStringOpsNormalizedStart(start, m_length);
    if (IsEmpty() || find.IsEmpty() || static_cast<ZQ_TUInt32>(s) >= m_length) {
        return *this;
    }
    ZQ_TString result = WithCapacity(m_length);
    result.AppendUnits(m_units, s);
    ZQ_TUInt32 replaced = 0;
    for (ZQ_TUInt32 p = s; p < m_length; ++p) {
        const ZQ_TInt32 i = find.Find(m_units[p], 0, false);
        // A 0 unit is found at the set's length, which is no member.
        if (i < 0 || static_cast<ZQ_TUInt32>(i) >= find.m_length ||
            (maximum != 0 && replaced >= maximum)) {
            result += m_units[p];
            continue;
        }
        // Dropped units count toward the maximum as well.
        ++replaced;
        if (static_cast<ZQ_TUInt32>(i) < replacement.m_length) {
            result += replacement.m_units[i];
        }
    }
    return result;
}

std::vector<ZQ_TString> ZQ_TString::Split(const ZQ_TString& separator) const {
    std::vector<ZQ_TString> parts;
    // An empty separator yields one part per unit, and so no parts at all for an empty string. Any
    // other separator yields at least one part.
    if (separator.IsEmpty()) {
        for (ZQ_TUInt32 i = 0; i < m_length; ++i) {
            parts.push_back(ZQTStringOpsPiece(m_units + i, 1));
        }
        return parts;
    }
    ZQ_TInt32 c = 0;
    for (;;) {
        const ZQ_TInt32 p = Find(separator, c, false);
        if (p < 0) {
            // The text after the last separator is always added, even when empty: "a,,b," split at
            // "," gives "a", "", "b" and "". An empty string gives one empty part.
            parts.push_back(Mid(c, -1));
            return parts;
        }
        parts.push_back(Mid(c, p - c));
        c = p + static_cast<ZQ_TInt32>(separator.m_length);
    }
}

ZQ_TString ZQ_TString::ToLower() const {
    ZQ_TString result(*this);
    // MakeLower returns a reference, which would be copied into the return value; the cast lets it
    // be moved from the local instead.
    return std::move(result.MakeLower());
}

ZQ_TString ZQ_TString::ToUpper() const {
    ZQ_TString result(*this);
    return std::move(result.MakeUpper());
}

ZQ_TString& ZQ_TString::MakeLower() {
    for (ZQ_TUInt32 i = 0; i < m_length; ++i) {
        m_units[i] = ZQ_ToLower(m_units[i]);
    }
    // Set on every call, even when no unit changed. The two in-place case mappings are the
    // functions here that overwrite existing units, and both do this after writing.
    m_stale = 255;
    return *this;
}

ZQ_TString& ZQ_TString::MakeUpper() {
    for (ZQ_TUInt32 i = 0; i < m_length; ++i) {
        m_units[i] = ZQ_ToUpper(m_units[i]);
    }
    m_stale = 255;
    return *this;
}

// Strips units up to 32 from both ends, so control characters go along with the space, while
// blanks with higher values, such as the no-break space, stay.
ZQ_TString ZQ_TString::Trim() const {
    ZQ_TUInt32 first = 0;
    ZQ_TUInt32 end = m_length;
    while (first < end && m_units[first] <= 32) {
        ++first;
    }
    // Stopping at first keeps the length from going below zero for a string made up of blanks
    // only, which gives an empty result.
    while (end > first && m_units[end - 1] <= 32) {
        --end;
    }
    ZQ_TString result = WithCapacity(end - first);
    result.AppendUnits(GetUnits() + first, end - first);
    return result;
}

bool ZQ_TString::Matches(const ZQ_TString& pattern, bool ignoreCase) const {
    // Only the pointers are passed, so each string is matched up to its first 0 unit, whatever its
    // stored length.
    return ZQ_WildcardMatch(GetUnits(), pattern.GetUnits(), ignoreCase);
}

ZQ_TString ZQ_TString::Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // FormatV can throw, and va_end has to run on that path too before the exception goes on.
    try {
        ZQ_TString result = FormatV(format, arguments);
        va_end(arguments);
        return result;
    } catch (...) {
        va_end(arguments);
        throw;
    }
}

ZQ_TString ZQ_TString::FormatV(const char* format, va_list arguments) {
    if (format == nullptr) {
        return ZQ_TString();
    }
    char buffer[8192];
    va_list copy;
    // Formatting consumes the copy, so the caller's list is left as it was and the caller still
    // has to end it.
    va_copy(copy, arguments);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int written = std::vsnprintf(buffer, sizeof(buffer), format, copy);
#pragma GCC diagnostic pop
    // Ended before the result is checked, so that raising the exception cannot skip it.
    va_end(copy);
    // vsnprintf returns the length the full text needs without its terminator. 8191 units plus the
    // terminator just fill the buffer; 8192 or more would have been cut, and that is raised as an
    // error, not returned shortened.
    if (written < 0 || written > 8191) {
        ZQ_Raise<ZQ_EStringFormatException>(kZQ_SourceTString, kZQ_LineFormat);
    }
    return ZQ_TString(buffer, written);
}

// ---- wildcard matching ----

namespace {

// Where to go on after the group being matched, and what holds outside it. Inside a given
// group the continuation is always the same, so the position after the group names it.
struct ZQTStringOpsContinuation {
    ZQ_TUInt32 position;
    // Null for a group at the top level of the pattern.
    const ZQTStringOpsContinuation* outer;
};

// Backtracking matcher for one subject and one pattern. Units, "?", sets and escapes advance in a
// loop, while each star and each group alternative recurses to try the whole rest of the pattern.
// The pointers are kept, so both strings must outlive the object, and the tables hold only for
// this pair.
class ZQTStringOpsMatcher {
public:
    ZQTStringOpsMatcher(const ZQ_TUniChar* subject, const ZQ_TUniChar* pattern, bool ignoreCase)
        : m_subject(subject), m_pattern(pattern), m_ignoreCase(ignoreCase) {
        while (m_subject[m_subjectLength] != 0) {
            ++m_subjectLength;
        }
        while (m_pattern[m_patternLength] != 0) {
            ++m_patternLength;
        }
        // Marks that no failure is known yet for the star at this pattern position, so every
        // subject position may be tried.
        m_starFailedFrom.assign(m_patternLength, 0xFFFFFFFFU);
        // Sized once and not resized afterwards, so the references handed out by GroupAt stay
        // valid through the recursion.
        m_groups.resize(m_patternLength);
    }

    bool Match() { return MatchAt(0, 0, nullptr); }

private:
    // The bounds test lets callers look ahead past the pattern's end and simply get false.
    bool Special(ZQ_TUInt32 p, char c) const { return p < m_patternLength && m_pattern[p] == c; }

    bool Same(ZQ_TUniChar a, ZQ_TUniChar b) const {
        return m_ignoreCase ? ZQ_ToUpper(a) == ZQ_ToUpper(b) : a == b;
    }

    // The position of the "]" that closes the set opened at p, or none.
    bool SetEnd(ZQ_TUInt32 p, ZQ_TUInt32* end) const {
        ZQ_TUInt32 q = p + 1;
        if (Special(q, '^')) {
            ++q;
        }
        // A "]" directly after "[" or "[^" is a member, not the end. For "[]a]" opened at 0, the
        // scan passes the one at 1 and stops at 3. A backslash has no special meaning inside a
        // set.
        if (Special(q, ']')) {
            ++q;
        }
        while (q < m_patternLength && m_pattern[q] != ']') {
            ++q;
        }
        *end = q;
        return q < m_patternLength;
    }

    // The ")" closing the group opened at p (the pattern's end for an unclosed group) and the
    // starts of its alternatives; false when an open set makes the pattern a mismatch.
    bool GroupEnd(ZQ_TUInt32 p, ZQ_TUInt32* end, std::vector<ZQ_TUInt32>* starts) const {
        int depth = 0;
        starts->push_back(p + 1);
        ZQ_TUInt32 q = p + 1;
        for (; q < m_patternLength; ++q) {
            const ZQ_TUniChar u = m_pattern[q];
            if (u == '\\') {
                // Steps over the escaped unit so that it neither opens nor closes anything. With
                // the backslash as the pattern's last unit, q ends up past the end, which is why
                // the result is clamped after the loop.
                ++q;
            } else if (u == '[') {
                // Leaves q on the closing "]", so parentheses and bars inside a set are not taken
                // for group syntax.
                if (!SetEnd(q, &q)) {
                    return false;
                }
            } else if (u == '(') {
                ++depth;
            } else if (u == ')') {
                if (depth == 0) {
                    break;
                }
                --depth;
            } else if (u == '|' && depth == 0) {
                // Bars in nested groups are left to those groups. For "(a|(b|c)|d)" the starts are
                // 1, 3 and 9, and the end is 10.
                starts->push_back(q + 1);
            }
        }
        *end = q < m_patternLength ? q : m_patternLength;
        return true;
    }

    // Each star and group of the pattern nests one level; a pattern nesting deeper than any
    // real one is a mismatch rather than a stack overflow.
    static constexpr int kDeepest = 1000;

    struct Group {
        bool known = false;
        // False when a set inside the group is never closed; such a group matches nothing.
        bool closesSets = false;
        ZQ_TUInt32 end = 0;
        std::vector<ZQ_TUInt32> starts;
    };

    // The group opened at p, found once per match.
    const Group& GroupAt(ZQ_TUInt32 p) {
        Group& group = m_groups[p];
        if (!group.known) {
            group.closesSets = GroupEnd(p, &group.end, &group.starts);
            group.known = true;
        }
        return group;
    }

    // Wraps each recursive step to count the nesting. The count must drop again on return, because
    // it measures the current depth and not the total number of calls.
    bool MatchAt(ZQ_TUInt32 p, ZQ_TUInt32 s, const ZQTStringOpsContinuation* cont) {
        if (m_depth >= kDeepest) {
            return false;
        }
        ++m_depth;
        const bool matched = MatchFrom(p, s, cont);
        --m_depth;
        return matched;
    }

    // Answers whether the rest of the pattern from p, followed by the continuations, matches the
    // whole rest of the subject from s. A true result is therefore final, and callers pass it
    // straight up.
    bool MatchFrom(ZQ_TUInt32 p, ZQ_TUInt32 s, const ZQTStringOpsContinuation* cont) {
        for (;;) {
            if (p >= m_patternLength) {
                // A continuation still set at the pattern's end means that a group was not closed.
                return cont == nullptr && s == m_subjectLength;
            }
            const ZQ_TUniChar u = m_pattern[p];
            switch (u) {
            case '*': {
                // A run of stars matches what one star matches.
                while (p + 1 < m_patternLength && m_pattern[p + 1] == '*') {
                    ++p;
                }
                // Only a star that ends the whole pattern may accept the remaining subject unseen;
                // one before ")" still has to try what follows the group.
                if (p + 1 == m_patternLength) {
                    return true;
                }
                // The continuation is fixed by the position in the pattern, and a star that
                // fails from s fails from every later position too: positions from the first
                // known failure on are not tried again, which keeps the match within
                // pattern length x subject length steps.
                ZQ_TUInt32& failedFrom = m_starFailedFrom[p];
                // The position just past the last unit is tried too, so that the star can take
                // everything and the rest of the pattern can match nothing.
                for (ZQ_TUInt32 t = s; t <= m_subjectLength && t < failedFrom; ++t) {
                    if (MatchAt(p + 1, t, cont)) {
                        return true;
                    }
                }
                // For "*a*b" against "aac", the second star first fails from 1 and records that.
                // When the first star moves on and the second is reached from 2, its loop does not
                // run at all.
                if (s < failedFrom) {
                    failedFrom = s;
                }
                return false;
            }
            case '?':
                if (s >= m_subjectLength) {
                    return false;
                }
                ++p;
                ++s;
                continue;
            case '[': {
                ZQ_TUInt32 end = 0;
                // A set consumes one unit even when negated, so it fails at the subject's end, as
                // does a set that is never closed.
                if (s >= m_subjectLength || !SetEnd(p, &end)) {
                    return false;
                }
                ZQ_TUInt32 q = p + 1;
                const bool negated = Special(q, '^');
                if (negated) {
                    ++q;
                }
                bool member = false;
                if (Special(q, ']')) {
                    member = Same(']', m_subject[s]);
                    ++q;
                }
                // Members are compared one at a time and "-" has no range meaning: "[a-c]" accepts
                // "a", "-" and "c" but not "b".
                for (; q < end && !member; ++q) {
                    member = Same(m_pattern[q], m_subject[s]);
                }
                if (member == negated) {
                    return false;
                }
                p = end + 1;
                ++s;
                continue;
            }
            case '\\': {
                // A backslash at the very end of the pattern stands for itself.
                const ZQ_TUInt32 literal = p + 1 < m_patternLength ? p + 1 : p;
                if (s >= m_subjectLength || !Same(m_pattern[literal], m_subject[s])) {
                    return false;
                }
                p = literal + 1;
                ++s;
                continue;
            }
            case '(': {
                const Group& group = GroupAt(p);
                if (!group.closesSets) {
                    return false;
                }
                const ZQ_TUInt32 end = group.end;
                // Lives in this stack frame, which is enough because only the calls made from the
                // loop below use it. For an unclosed group the position is the pattern's end.
                const ZQTStringOpsContinuation inner{end < m_patternLength ? end + 1 : end, cont};
                for (ZQ_TUInt32 start : group.starts) {
                    // Each alternative is tried together with everything after the group, so a
                    // later one still gets its chance. For "(a|ab)c" on "abc", "a" fails at "c"
                    // against "b", then "ab" succeeds.
                    if (MatchAt(start, s, &inner)) {
                        return true;
                    }
                }
                return false;
            }
            case ')':
            case '|':
                // Either unit ends the current alternative, and matching goes on after the group
                // with the enclosing continuation. Outside any group they are not literals: "a|b"
                // matches nothing unless the bar is escaped.
                if (cont == nullptr) {
                    return false;
                }
                p = cont->position;
                cont = cont->outer;
                continue;
            default:
                if (s >= m_subjectLength || !Same(u, m_subject[s])) {
                    return false;
                }
                ++p;
                ++s;
                continue;
            }
        }
    }

    const ZQ_TUniChar* m_subject;
    const ZQ_TUniChar* m_pattern;
    bool m_ignoreCase;
    ZQ_TUInt32 m_subjectLength = 0;
    ZQ_TUInt32 m_patternLength = 0;
    int m_depth = 0;
    std::vector<ZQ_TUInt32> m_starFailedFrom;
    std::vector<Group> m_groups;
};

} // namespace

bool ZQ_WildcardMatch(const ZQ_TUniChar* subject, const ZQ_TUniChar* pattern, bool ignoreCase) {
    // Stands in for a null pointer, so null acts as an empty string; an empty pattern matches only
    // an empty subject.
    static const ZQ_TUniChar none[1] = {0};
    ZQTStringOpsMatcher matcher(subject != nullptr ? subject : none,
                                pattern != nullptr ? pattern : none, ignoreCase);
    return matcher.Match();
}
