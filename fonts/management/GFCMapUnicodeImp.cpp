/*
 * Stores code-to-Unicode mappings by code length and answers lookups in both directions. Codes of
 * one and two bytes live in direct tables, longer ones in a dictionary plus a list of ranges. A
 * lookup that finds nothing here goes on to the used CMap if that also maps to Unicode. The
 * reverse search gathers codes from all these places, sorts them and caches the result, so the
 * mappings must be complete before it is first asked.
 */
#include "fonts/management/GFCMapUnicodeImp.h"

#include "core/encodings/GEncoding.h"
#include "core/encodings/GUnicodeEncoding.h"
#include "core/text/GBuffer.h"
#include "fonts/management/GFKinds.h"

#include <algorithm>

namespace {

template <typename K>
bool SameDict(const GDict<K, GShortString>& mine, const GDict<K, GShortString>& theirs) {
    // With equal counts and unique keys, finding each of my entries in the other table proves
    // equality; no second pass is needed.
    if (mine.Count() != theirs.Count())
        return false;
    for (int32_t i = mine.Next(0); i >= 0; i = mine.Next(i + 1)) {
        const GShortString* value = theirs.Find(mine.KeyAt(i));
        if (!value || *value != mine.ValueAt(i))
            return false;
    }
    return true;
}

template <typename K>
void AppendCodesOf(const GDict<K, GShortString>& table, const GShortString& value, int length,
                   GTable<GShortString>& codes) {
    for (int32_t i = table.Next(0); i >= 0; i = table.Next(i + 1)) {
        if (table.ValueAt(i) == value)
            codes.Append(GShortString(unsigned(table.KeyAt(i)), length));
    }
}

} // namespace

GFCMapUnicodeImp::GFCMapUnicodeImp(const GFCMapImp& base) : GFCMapImp(base) {}

GFCMapUnicodeImp::~GFCMapUnicodeImp() = default;

GName GFCMapUnicodeImp::GetKind() const {
    return GFKinds::CMapUnicode();
}

bool GFCMapUnicodeImp::IsKindOf(const GName& kind) const {
    return kind == GFKinds::CMapUnicode() || GFCMapImp::IsKindOf(kind);
}

void GFCMapUnicodeImp::AddMapping(const GShortString& code, const GShortString& value) {
    if (code.Length() == 1)
        mOneByte.Set(code.Data()[0], value);
    else if (code.Length() == 2)
        mTwoByte.Set(static_cast<uint16_t>(code.Value16()), value);
    else if (code.Length() > 2)
        mLongCodes.Set(code, value);
}

void GFCMapUnicodeImp::AddRangeMapping(const GCodeRange& range, const GShortString& start) {
    const unsigned char* low = range.LowBytes();
    const unsigned char* high = range.HighBytes();
    GShortString value = start;
    if (range.Length() == 1) {
        // The counter is an int so that a range ending at FF stops; a byte would wrap to 0 and
        // loop forever.
        for (int c = low[0]; c <= high[0]; ++c, value.Add(1))
            mOneByte.Set(static_cast<uint8_t>(c), value);
    } else if (range.Length() == 2) {
        // Each byte runs within its own limits: <8140> to <8241> covers 8140, 8141, 8240 and 8241,
        // which get start to start + 3.
        for (int first = low[0]; first <= high[0]; ++first) {
            for (int second = low[1]; second <= high[1]; ++second, value.Add(1))
                mTwoByte.Set(static_cast<uint16_t>(first * 256 + second), value);
        }
    } else if (range.Length() > 2) {
        // The two tables run in parallel: entry i of one belongs to entry i of the other.
        mLongRanges.Append(range);
        mRangeStarts.Append(start);
    }
}

bool GFCMapUnicodeImp::CodeToUnicode(const GShortString& code, GShortString& value) const {
    value.Clear();
    const GShortString* own = nullptr;
    if (code.Length() == 1)
        own = mOneByte.Find(code.Data()[0]);
    else if (code.Length() == 2)
        own = mTwoByte.Find(static_cast<uint16_t>(code.Value16()));
    else if (code.Length() > 2)
        own = mLongCodes.Find(code);
    // An empty value does not count as a mapping, so the search goes on to the used CMap.
    if (own && !own->IsEmpty()) {
        value = *own;
        return true;
    }
    if (code.Length() > 2 && !own) {
        for (int32_t i = mLongRanges.GetCount() - 1; i >= 0; --i) {
            if (mLongRanges[i].Compare(code) != 0)
                continue;
            value = mRangeStarts[i];
            // The value lies as far from the start as the code from the range's low end: for
            // <010000> starting at 0041, code 010005 gives 0046.
            value.Add(static_cast<unsigned>(code.CompareValue(mLongRanges[i].GetLow())));
            return true;
        }
    }
    // The kind test is what makes the cast valid, since the used CMap may be of another kind.
    const GFCMapImp* parent = GetUseCMap();
    if (parent && parent->GetMapKind() == kToUnicode)
        return static_cast<const GFCMapUnicodeImp*>(parent)->CodeToUnicode(code, value);
    return false;
}

bool GFCMapUnicodeImp::CodeToUnicodeText(const GShortString& code, GBuffer& text) const {
    GShortString value;
    if (!CodeToUnicode(code, value))
        return false;
    value.ToUnicodeBuffer(text);
    return true;
}

void GFCMapUnicodeImp::GatherCodes(const GShortString& value, GTable<GShortString>& codes) const {
    AppendCodesOf(mOneByte, value, 1, codes);
    AppendCodesOf(mTwoByte, value, 2, codes);
    for (int32_t i = mLongCodes.Next(0); i >= 0; i = mLongCodes.Next(i + 1)) {
        if (mLongCodes.ValueAt(i) == value)
            codes.Append(mLongCodes.KeyAt(i));
    }
    for (int32_t i = mLongRanges.GetCount() - 1; i >= 0; --i) {
        // An empty range would turn Count - 1 into a huge unsigned step below.
        if (mLongRanges[i].Count() <= 0)
            continue;
        const GShortString& first = mRangeStarts[i];
        GShortString last = first;
        last.Add(static_cast<unsigned>(mLongRanges[i].Count() - 1));
        if (!(first <= value && value <= last))
            continue;
        GShortString code = mLongRanges[i].GetLow();
        // The forward calculation reversed: a value 3 above the start belongs to the code 3 above
        // the low end.
        code.Add(static_cast<unsigned>(value.CompareValue(first)));
        codes.Append(code);
    }
    const GFCMapImp* parent = GetUseCMap();
    if (!parent || parent->GetMapKind() != kToUnicode)
        return;
    GTable<GShortString> theirs;
    static_cast<const GFCMapUnicodeImp*>(parent)->UnicodeToCodes(value, theirs);
    for (int32_t i = 0; i < theirs.GetCount(); ++i) {
        GShortString mine;
        // A code the used CMap gives may be mapped to something else here; it is kept only if the
        // full lookup still yields the value.
        if (CodeToUnicode(theirs[i], mine) && mine == value)
            codes.Append(theirs[i]);
    }
}

bool GFCMapUnicodeImp::UnicodeToCodes(const GShortString& value,
                                      GTable<GShortString>& codes) const {
    if (const GTable<GShortString>* cached = mReverseCache.Find(value)) {
        // The caller may pass the cached table itself, which needs no copying.
        if (cached != &codes)
            codes = *cached;
        return codes.GetCount() > 0;
    }
    GTable<GShortString> found;
    GatherCodes(value, found);
    GShortString* begin = found.GetElements();
    GShortString* end = begin + found.GetCount();
    std::sort(begin, end);
    // A code that both this CMap and the used one map to the value is listed once.
    for (int32_t i = found.GetCount() - 1; i > 0; --i) {
        if (found[i] == found[i - 1])
            found.RemoveAt(i);
    }
    // Empty results are stored too, so a value without codes is searched once.
    mReverseCache.Set(value, found);
    codes = found;
    return codes.GetCount() > 0;
}

bool GFCMapUnicodeImp::UnicodeToCode(uint16_t unit, GBuffer& code) const {
    GShortString value(static_cast<int>(unit));
    GTable<GShortString> codes;
    if (UnicodeToCodes(value, codes)) {
        // The list is sorted, so the shortest and lowest code is chosen.
        codes[0].ToBuffer(code);
        return true;
    }
    GUnicodeEncoding* unicode = dynamic_cast<GUnicodeEncoding*>(GUnicodeEncodingGet());
    if (!unicode)
        return false;
    GTable<GShortString> met;
    met.Append(value);
    GShortString alternative;
    while (unicode->CompatibilityCode(value, alternative)) {
        // Equivalents can lead back to a character already tried; the list of those met stops an
        // endless loop.
        if (met.IndexOf(alternative) >= 0)
            return false;
        met.Append(alternative);
        value = alternative;
        if (UnicodeToCodes(value, codes)) {
            codes[0].ToBuffer(code);
            return true;
        }
    }
    return false;
}

bool GFCMapUnicodeImp::IsEqual(const GFParsedStreamImp& other) const {
    // The kind must be compared before the cast below.
    if (other.GetKind() != GFKinds::CMapUnicode())
        return false;
    const GFCMapUnicodeImp& theirs = static_cast<const GFCMapUnicodeImp&>(other);
    if (!ContentEquals(theirs) || mLongRanges.GetCount() != theirs.mLongRanges.GetCount())
        return false;
    // Ranges are compared in order, because with overlapping ranges the order decides which one
    // wins.
    for (int32_t i = 0; i < mLongRanges.GetCount(); ++i) {
        if (mLongRanges[i] != theirs.mLongRanges[i] || mRangeStarts[i] != theirs.mRangeStarts[i])
            return false;
    }
    return SameDict(mOneByte, theirs.mOneByte) && SameDict(mTwoByte, theirs.mTwoByte) &&
           SameDict(mLongCodes, theirs.mLongCodes);
}
