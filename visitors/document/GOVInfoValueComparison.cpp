/*
 * Decides whether a document information entry satisfies a comparison. Evaluate turns the info
 * type into a key, fetches the text from the chosen source or sources and passes it to
 * CompareInfoValue, which picks the test by compare code. The list tests split the compare string
 * with SplitCompareList before searching. Nothing is kept between calls; the only side output is
 * the optional matches table, which is appended to and not cleared here.
 */
#include "visitors/document/GOVInfoValueComparison.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GRegex.h"
#include "core/text/GString.h"
#include "core/text/GUnicodeForm.h"
#include "core/text/GUtf16Units.h"
#include "model/GODocument.h"

#include <string>

namespace {
namespace infovaluecomparison {

bool IsCompareListSpace(char16_t unit) {
    return unit == 8 || unit == 9 || unit == 10 || unit == 11 || unit == 13 || unit == 32;
}

// An item made up of spaces alone ends with first equal to last and gives an empty string. The
// length is passed in bytes, so two remaining units are passed as 4.
GString TrimmedItem(const std::u16string& units) {
    size_t first = 0;
    size_t last = units.size();
    while (first < last && IsCompareListSpace(units[first]))
        ++first;
    while (last > first && IsCompareListSpace(units[last - 1]))
        --last;
    return GString(units.data() + first, static_cast<int>((last - first) * sizeof(char16_t)),
                   GUnicodeEncodingGet(), true);
}

GString UpperCopy(const GString& text) {
    GString copy(text);
    copy.ToUpper();
    return copy;
}

bool WholeMatch(const GString& value, const GString& pattern) {
    try {
        return RegexMatch(value.Encode(GUtf8EncodingGet()), pattern.Encode(GUtf8EncodingGet()));
    } catch (const GSimpleException&) {
        return false;
    }
}

bool Equals(const GString& value, const GString& compareString, bool exactMatch, bool regex) {
    const GString v = exactMatch ? value : UpperCopy(value);
    const GString c = exactMatch ? compareString : UpperCopy(compareString);
    return regex ? WholeMatch(v, c) : v == c;
}

bool Contains(const GString& value, const GString& compareString, bool exactMatch,
              GTable<GString>* matches) {
    GTable<GString> items;
    GOVInfoValueComparison::SplitCompareList(compareString, items);
    GString v = exactMatch ? value : UpperCopy(value);
    bool found = false;
    for (int32_t i = 0; i < items.GetCount(); ++i) {
        const GString& item = items[i];
        bool hit;
        // An empty item stands for an empty value and is not searched for. The list "a," gives the
        // items "a" and "", so it accepts an empty value as well as one containing a.
        if (item.IsEmpty())
            hit = value.IsEmpty();
        else
            hit = v.Find(exactMatch ? item : UpperCopy(item), 0) >= 0;
        if (!hit)
            continue;
        found = true;
        // Without a table the first hit settles the answer. With one the loop runs on, so that
        // every matching item is collected, in the spelling of the list and not in upper case.
        if (!matches)
            return true;
        matches->Append(item);
    }
    return found;
}

} // namespace infovaluecomparison
} // namespace

bool GOVInfoValueComparison::KeyOfInfoType(int32_t infoType, GName& key) {
    static const char* const kKeys[] = {"Title",    "Subject",  "Author",
                                        "Keywords", "Producer", "Creator"};
    if (infoType < kFirstInfoType || infoType > kLastInfoType)
        return false;
    // The key table starts at type 1, so type 4 reads index 3, Keywords. For a type out of range
    // the key is left as it was.
    key = GName(kKeys[infoType - kFirstInfoType]);
    return true;
}

// The text a, "b,c", d""e gives the three items a and b,c and d"e. Trimming comes after the quotes
// are dropped, so spaces at the ends of a quoted part are lost too. A quote that is not closed
// keeps all later commas in the last item.
void GOVInfoValueComparison::SplitCompareList(const GString& text, GTable<GString>& items) {
    items.RemoveAll();
    const GUnicodeForm form(text);
    const int32_t count = form.Units();
    std::u16string item;
    bool quoted = false;
    for (int32_t i = 0; i < count; ++i) {
        const char16_t unit = GUnitAt(form.Data(), i);
        if (unit == u'"') {
            // The pair is tested before the toggle and in both states, so "" by itself yields one
            // double quote character and not an empty quoted item. The extra increment skips the
            // second quote of the pair.
            if (i + 1 < count && GUnitAt(form.Data(), i + 1) == u'"') {
                item.push_back(u'"');
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (unit == u',' && !quoted) {
            items.Append(infovaluecomparison::TrimmedItem(item));
            item.clear();
        } else {
            item.push_back(unit);
        }
    }
    items.Append(infovaluecomparison::TrimmedItem(item));
}

bool GOVInfoValueComparison::CompareInfoValue(const GString& value, const GString& compareString,
                                              bool exactMatch, int32_t compareCode,
                                              bool regularExpression, GTable<GString>* matches) {
    switch (compareCode) {
    case kEquals:
        if (!infovaluecomparison::Equals(value, compareString, exactMatch, regularExpression))
            return false;
        if (matches)
            matches->Append(compareString);
        return true;
    case kNotEquals:
        return !infovaluecomparison::Equals(value, compareString, exactMatch, regularExpression);
    case kIsEmpty:
        return value.IsEmpty();
    case kContains:
        return infovaluecomparison::Contains(value, compareString, exactMatch, matches);
    case kNotContains:
        // No table is passed on, because an item found here makes the test fail and must not be
        // reported as a match.
        return !infovaluecomparison::Contains(value, compareString, exactMatch, nullptr);
    default:
        return false;
    }
}

GOVInfoValueComparison::Outcome
GOVInfoValueComparison::Evaluate(GODocument& document, int32_t infoType, int32_t readFrom,
                                 const GString& compareString, bool exactMatch, int32_t compareCode,
                                 bool regularExpression, GTable<GString>* matches) {
    GName key;
    if (!KeyOfInfoType(infoType, key))
        return kFails;
    auto test = [&](const GString& value) {
        return CompareInfoValue(value, compareString, exactMatch, compareCode, regularExpression,
                                matches)
                   ? kPasses
                   : kFails;
    };
    switch (readFrom) {
    case kCurrent:
        return test(document.GetDocumentInfo(key));
    case kXMP:
        return test(document.GetXMPValues(key));
    case kInfo:
        return test(document.GetInfoValues(key));
    case kBoth: {
        const GString info = document.GetInfoValues(key);
        // Differing texts are reported as inconsistent before the compare code is looked at, even
        // if both would pass. Two empty texts are equal and go on to the test.
        if (info != document.GetXMPValues(key))
            return kInconsistent;
        return test(info);
    }
    case kEither:
        // For the negative codes this means that one differing source is enough: "does not equal
        // A" passes with A in Info and B in XMP.
        if (test(document.GetInfoValues(key)) == kPasses)
            return kPasses;
        return test(document.GetXMPValues(key));
    default:
        return kFails;
    }
}
