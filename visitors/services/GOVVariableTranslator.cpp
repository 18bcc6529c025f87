/*
 * Replaces percent-sign placeholders in a text by values of a document or page, and converts texts
 * to and from an older form. Expansion is one loop: FindVariable locates a placeholder,
 * ParseVariable splits it into name and parameters, ExpandVariable computes the value, and the
 * search resumes behind the inserted value. ToStoredText runs the same find and parse steps but
 * inserts older names instead of values. Positions count UTF-16 units, so these loops make the
 * text Unicode before they cut it. Both read the name list that the constructor fills.
 */
#include "visitors/services/GOVVariableTranslator.h"

#include "core/containers/GDict.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GLengthUnits.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "core/text/GName.h"
#include "core/text/GTextOperations.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOPage.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// A null code marks a name for which the older form has no short code; loops over the codes must
// skip it.
struct TranslatorEntry {
    const char* mName;
    const char* mCode;
};

// The full list in its fixed order; the padded names are kept only for older texts.
const TranslatorEntry kTranslatorEntries[] = {
    {"%Current Document Name%", "%#f"},
    {"%Full Document Path%", "%#F"},
    {"%Time%", "%#h"},
    {"%UTC Time%", "%#H"},
    {"%Date%", "%#t"},
    {"%UTC Date%", "%#T"},
    {"%User Company%", "%#c"},
    {"%User Name%", "%#u"},
    {"%Page Number%", "%#p"},
    {"%Padded Page Number%", "%#l"},
    {"%Page Count%", "%#P"},
    {"%Padded Page Count%", "%#L"},
    {"%Document Title%", "%#i"},
    {"%Page Box Dimensions%", nullptr},
    {"%Page Box Width%", nullptr},
    {"%Page Box Height%", nullptr},
};

// These spellings must equal those of the table: parsed names take the table's spelling and are
// then compared with these exactly.
const char* const kTranslatorPaddedPageNumber = "%Padded Page Number%";
const char* const kTranslatorPaddedPageCount = "%Padded Page Count%";
const char* const kTranslatorPageNumber = "%Page Number%";
const char* const kTranslatorPageCount = "%Page Count%";

constexpr int32_t kTranslatorCannotAcquirePage = 1119000;
constexpr int32_t kTranslatorUserNameId = 2000007;
constexpr int32_t kTranslatorUserCompanyId = 2000008;
// The padding feeds a zero fill; a stored or typed huge value must not make a huge text.
constexpr int64_t kTranslatorMaxPadding = 64;

// Two bytes make one UTF-16 unit, so "%Date%" has 12 bytes and 6 units, and a character outside
// the basic plane counts as 2. The count is made on a copy because MakeUnicode changes its string.
int32_t TranslatorUnits(const GString& text) {
    GString units(text);
    units.MakeUnicode();
    return units.Bytes().Length() / 2;
}

// Positions are those of the text: lower-casing maps unit by unit.
int32_t TranslatorFindIgnoringCase(const GString& text, const GString& pattern, int32_t start) {
    GString lowerText(text);
    GString lowerPattern(pattern);
    lowerText.ToLower();
    lowerPattern.ToLower();
    // An empty pattern must count as not found: the replace loop below would otherwise never run
    // out of matches.
    if (lowerText.IsEmpty() || lowerPattern.IsEmpty())
        return -1;
    return lowerText.Find(lowerPattern, start);
}

// Every occurrence, ignoring case, the search going on after each inserted text.
void TranslatorReplaceIgnoringCase(GString& text, const GString& from, const GString& to) {
    const int32_t fromUnits = TranslatorUnits(from);
    const int32_t toUnits = TranslatorUnits(to);
    int32_t at = TranslatorFindIgnoringCase(text, from, 0);
    while (at >= 0) {
        text.Remove(at, fromUnits);
        text.Insert(at, to);
        // Going on behind the inserted text keeps a replacement that contains the pattern from
        // being replaced again. A match at 4 replaced by the 23 units of "%Page Number;padding=6%"
        // continues at 27.
        at = TranslatorFindIgnoringCase(text, from, at + toUnits);
    }
}

// Case matters for the short codes: "%#f" is the document name and "%#F" the full path, so the
// search that ignores case must not be used for them.
void TranslatorReplaceExactly(GString& text, const char* from, const char* to) {
    GString fromText(from);
    GString toText(to);
    text.ReplaceAll(0, fromText, toText);
}

void TranslatorCodesToNames(GString& text) {
    for (const TranslatorEntry& entry : kTranslatorEntries)
        if (entry.mCode != nullptr)
            TranslatorReplaceExactly(text, entry.mCode, entry.mName);
}

// "%.*d": at least the padding's digits, zero-filled, after the sign. A value of 0 is written
// as "0" also with no padding.
GString TranslatorPaddedNumber(int64_t value, int64_t padding) {
    // A negative padding means no fill, and a large one is cut to the limit.
    if (padding < 0)
        padding = 0;
    if (padding > kTranslatorMaxPadding)
        padding = kTranslatorMaxPadding;
    const bool negative = value < 0;
    // The subtraction is done unsigned because the smallest int64_t has no positive counterpart;
    // its magnitude, 2 to the power 63, still fits uint64_t.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    // The sign comes after the fill and is not counted in it: -42 with padding 6 becomes "000042"
    // and then "-000042".
    if (static_cast<int64_t>(digits.size()) < padding)
        digits.insert(0, static_cast<size_t>(padding) - digits.size(), '0');
    if (negative)
        digits.insert(digits.begin(), '-');
    return GString(digits.c_str());
}

// A missing key reads as 0, so a caller that must tell an absent parameter from a zero one has to
// ask Find itself.
int64_t TranslatorParameterInt(const GDict<GBuffer, GString>& parameters, const char* key) {
    const GString* value = parameters.Find(GBuffer(key));
    return value != nullptr ? value->ToInt64() : 0;
}

// A missing or unknown box name falls back to the media box, which is why "Media" needs no entry
// of its own.
int32_t TranslatorBoxCode(const GDict<GBuffer, GString>& parameters) {
    const GString* value = parameters.Find(GBuffer("box"));
    if (value == nullptr)
        return GOPage::kMediaBox;
    const struct {
        const char* mName;
        int32_t mCode;
    } boxes[] = {{"Bleed", GOPage::kBleedBox},
                 {"Trim", GOPage::kTrimBox},
                 {"Crop", GOPage::kCropBox},
                 {"Art", GOPage::kArtBox}};
    for (const auto& box : boxes)
        if (*value == GString(box.mName))
            return box.mCode;
    return GOPage::kMediaBox;
}

// The box as the page shows it: turned back by /Rotate and scaled by /UserUnit.
void TranslatorBoxSize(const GOPage& page, int32_t boxCode, double& width, double& height) {
    GRectBase<double> box = page.GetBox(boxCode, false, 0);
    // One edge that is not finite makes the whole box undefined. The size is then infinite, and
    // the caller formats it like any other.
    const bool defined = std::isfinite(box.mX0) && std::isfinite(box.mY0) &&
                         std::isfinite(box.mX1) && std::isfinite(box.mY1);
    if (!defined) {
        width = height = std::numeric_limits<double>::infinity();
        return;
    }
    // A box of 612 by 792 on a page with /Rotate 90 and /UserUnit 2 is first turned to 792 by 612
    // and then scaled to 1584 by 1224.
    GMatrix matrix(GMatrix::kRotation, -static_cast<double>(page.GetRotate()));
    matrix.Concat(GMatrix(GMatrix::kScale, page.GetUserUnit()));
    box.Transform(matrix);
    width = box.Width();
    height = box.Height();
}

GString TranslatorWithUnit(const GString& values) {
    return values + GString(" ") + GetDefaultUnitAbbreviation();
}

} // namespace

GOVVariableTranslator& GOVVariableTranslator::Instance() {
    static GOVVariableTranslator translator;
    return translator;
}

GOVVariableTranslator::GOVVariableTranslator() {
    ListAllVariables(mVariables);
    // With the padded names gone from the list, neither expansion nor ContainsVariable finds them;
    // FromStoredText has to rewrite them first. The index is looked up anew for each name because
    // a removal shifts the later entries.
    for (const char* padded : {kTranslatorPaddedPageNumber, kTranslatorPaddedPageCount}) {
        const int32_t index = mVariables.IndexOf(GString(padded));
        if (index >= 0)
            mVariables.RemoveAt(index);
    }
}

GOVVariableTranslator::~GOVVariableTranslator() = default;

void GOVVariableTranslator::ListAllVariables(GTable<GString>& out) {
    out.RemoveAll();
    for (const TranslatorEntry& entry : kTranslatorEntries)
        out.Append(GString(entry.mName));
}

void GOVVariableTranslator::ListLegacyCodes(GTable<GString>& out) {
    out.RemoveAll();
    for (const TranslatorEntry& entry : kTranslatorEntries)
        if (entry.mCode != nullptr)
            out.Append(GString(entry.mCode));
}

int32_t GOVVariableTranslator::FindVariable(const GString& text, const GString& name, int32_t start,
                                            GString& occurrence) const {
    const int32_t nameUnits = TranslatorUnits(name);
    // Such a name has nothing between its percent signs. The return leaves occurrence untouched,
    // so callers may use it only when the index is not negative.
    if (nameUnits <= 2)
        return -1;
    const int32_t plain = TranslatorFindIgnoringCase(text, name, start);
    GString parameterForm(name);
    parameterForm.MakeUnicode();
    // The closing percent sign gives way to a semicolon, so "%Date%" is searched as "%Date;" and
    // both forms have the same length.
    parameterForm.Remove(nameUnits - 1, 1);
    parameterForm += GString(";");
    const int32_t withParameters = TranslatorFindIgnoringCase(text, parameterForm, start);
    occurrence = name;
    // The earlier form wins. For the plain form, occurrence is already set to the name as the
    // caller spelt it.
    if (withParameters < 0 || (plain >= 0 && plain < withParameters))
        return plain;
    GString units(text);
    units.MakeUnicode();
    // The search starts just behind the semicolon. In "p. %Page Count;padding=6%" the form begins
    // at 3 and has 12 units, so the search starts at 15, finds the sign at 24, and the occurrence
    // is the 22 units from 3.
    const int32_t close = units.FindChar(u'%', withParameters + nameUnits);
    // An unclosed form is ordinary text. For the listed names the result is then -1, since a plain
    // form further on would itself have supplied the percent sign.
    if (close < 0)
        return plain;
    occurrence = units.Mid(withParameters, close - withParameters + 1);
    return withParameters;
}

void GOVVariableTranslator::ParseVariable(const GString& occurrence, GString& name,
                                          GDict<GBuffer, GString>& parameters) const {
    name.Clear();
    parameters.RemoveAll();
    GString units(occurrence);
    units.MakeUnicode();
    const int32_t length = units.Bytes().Length() / 2;
    // The second percent sign must be the last unit, so "%a%b%" is refused. The outputs were
    // cleared above and stay empty on this return.
    if (length < 2 || units.FindChar(u'%', 0) != 0 || units.FindChar(u'%', 1) != length - 1)
        return;
    GTable<GString> pieces;
    // "%Page Number;offset=3;padding=6%" gives the pieces "Page Number", "offset=3" and
    // "padding=6"; the first is the name.
    units.Mid(1, length - 2).Split(GString(";"), pieces, false);
    if (pieces.GetCount() == 0)
        return;
    name = GString("%") + pieces[0] + GString("%");
    // The list's spelling is taken over because later comparisons are exact: "%page number%"
    // becomes "%Page Number%". An unlisted name stays as written.
    for (int32_t i = 0; i < mVariables.GetCount(); ++i)
        if (GString::EqualsIgnoreCase(name, mVariables[i]))
            name = mVariables[i];
    for (int32_t i = 1; i < pieces.GetCount(); ++i) {
        GString& piece = pieces[i];
        piece.MakeUnicode();
        const int32_t equals = piece.FindChar(u'=', 0);
        // A piece without a key is recorded under an empty key rather than dropped, so that
        // ToStoredText counts it and refuses the text.
        if (equals <= 0) {
            parameters.Set(GBuffer(), GString());
            continue;
        }
        const int32_t pieceUnits = piece.Bytes().Length() / 2;
        // The first equals sign divides the piece: for "offset=3" it stands at 6, and the value is
        // the one unit from 7. Any later equals sign belongs to the value. Keys become UTF-8 bytes
        // to match the lookups by literal.
        parameters.Set(piece.Mid(0, equals).Encode(GUtf8EncodingGet()),
                       piece.Mid(equals + 1, pieceUnits - equals - 1));
    }
}

// An unknown or malformed placeholder leaves out empty, and so do the name, path and title
// placeholders without a document. The names that need a page throw instead.
void GOVVariableTranslator::ExpandVariable(GODocument* document, GOPage* page,
                                           const GString& occurrence, GString& out) const {
    out.Clear();
    GString name;
    GDict<GBuffer, GString> parameters;
    ParseVariable(occurrence, name, parameters);

    // Without a document the page count is taken as 1.
    const int64_t pageCount = document != nullptr ? document->GetPageCount() : 1;
    // Holds the reference for as long as the raw page pointer is in use, so it must live to the
    // end of the method.
    GSharedObject<GOPage> onlyPage;
    if (page == nullptr && document != nullptr && pageCount == 1) {
        onlyPage = document->GetPage(0);
        page = onlyPage.Get();
    }
    const bool needsPage =
        name == GString(kTranslatorPageNumber) || name == GString("%Page Box Dimensions%") ||
        name == GString("%Page Box Width%") || name == GString("%Page Box Height%");
    // Thrown before a branch dereferences page; the branches below rely on this and do not test it
    // again.
    if (needsPage && page == nullptr)
        throw GOSimpleException(kTranslatorCannotAcquirePage);

    if (name == GString("%Current Document Name%")) {
        if (document != nullptr)
            out = document->GetPathName().GetFileName();
    } else if (name == GString("%Full Document Path%")) {
        if (document != nullptr)
            out = document->GetPathName().GetString();
    } else if (name == GString("%Time%") || name == GString("%UTC Time%")) {
        GDate(true).FormatTime(out, name == GString("%UTC Time%"), GString());
    } else if (name == GString("%Date%") || name == GString("%UTC Date%")) {
        GDate(true).FormatDate(out, name == GString("%UTC Date%"), GString(), GString());
    } else if (name == GString("%User Company%")) {
        out = GetLocalizedStringForLanguage(GString("Neutral"), kTranslatorUserCompanyId);
    } else if (name == GString("%User Name%")) {
        out = GetLocalizedStringForLanguage(GString("Neutral"), kTranslatorUserNameId);
    } else if (name == GString(kTranslatorPageNumber)) {
        // A stored offset may be anything: the sum saturates instead of overflowing.
        int64_t number = 0;
        // The page index counts from zero, hence the 1. Index 4 with offset 10 gives 15, written
        // "000015" with padding 6. The cast comes before the addition so that the sum is made in
        // 64 bits.
        if (__builtin_add_overflow(static_cast<int64_t>(page->GetPageIndex()) + 1,
                                   TranslatorParameterInt(parameters, "offset"), &number))
            number = TranslatorParameterInt(parameters, "offset") < 0
                         ? std::numeric_limits<int64_t>::min()
                         : std::numeric_limits<int64_t>::max();
        out = TranslatorPaddedNumber(number, TranslatorParameterInt(parameters, "padding"));
    } else if (name == GString(kTranslatorPageCount)) {
        // The page count takes a padding but no offset.
        out = TranslatorPaddedNumber(pageCount, TranslatorParameterInt(parameters, "padding"));
    } else if (name == GString("%Document Title%")) {
        if (document != nullptr)
            out = document->GetDocumentInfo(GName("Title"));
    } else if (needsPage) {
        // Only the three page-box names get this far, as the page number has its own branch above.
        double width = 0;
        double height = 0;
        TranslatorBoxSize(*page, TranslatorBoxCode(parameters), width, height);
        if (name == GString("%Page Box Dimensions%")) {
            GString values("%1 x %2");
            values.ReplaceArgs(FormatLengthValue(width, 2), FormatLengthValue(height, 2));
            out = TranslatorWithUnit(values);
        } else {
            out = TranslatorWithUnit(
                FormatLengthValue(name == GString("%Page Box Width%") ? width : height, 2));
        }
    }
}

// On a copy, so that a failed expansion leaves the text as it was.
void GOVVariableTranslator::Expand(GODocument* document, GOPage* page, GString& text) const {
    GString expanded(text);
    for (int32_t i = 0; i < mVariables.GetCount(); ++i) {
        const GString& name = mVariables[i];
        GString occurrence;
        int32_t at = FindVariable(expanded, name, 0, occurrence);
        while (at >= 0) {
            GString value;
            ExpandVariable(document, page, occurrence, value);
            // The index counts units, so the text must be Unicode before the cut.
            expanded.MakeUnicode();
            expanded.Remove(at, TranslatorUnits(occurrence));
            expanded.Insert(at, value);
            // The search resumes behind the value: a document title that itself reads "%Document
            // Title%" would otherwise be expanded without end.
            at = FindVariable(expanded, name, at + TranslatorUnits(value), occurrence);
        }
    }
    text = expanded;
}

void GOVVariableTranslator::ExpandForDocument(GODocument* document, GString& text) const {
    // With no page given, a page-number or page-box placeholder works only in a document of one
    // page and throws otherwise.
    Expand(document, nullptr, text);
}

void GOVVariableTranslator::ExpandForPage(GOPage* page, GString& text) const {
    // A null page leaves the document null too: dates still expand, while placeholders that need a
    // page throw.
    Expand(page != nullptr ? page->GetDocument() : nullptr, page, text);
}

void GOVVariableTranslator::ExpandForCurrentPage(GString& text) const {
    GOPage* page = GOContextStack::TopPage();
    Expand(page != nullptr ? page->GetDocument() : nullptr, page, text);
}

// Short codes and padded names are not seen here; an older text has to pass through FromStoredText
// first.
bool GOVVariableTranslator::ContainsVariable(const GString& text) const {
    GString occurrence;
    for (int32_t i = 0; i < mVariables.GetCount(); ++i)
        if (FindVariable(text, mVariables[i], 0, occurrence) >= 0)
            return true;
    return false;
}

void GOVVariableTranslator::FromStoredText(GString& text, int32_t pageOffset) const {
    // The codes must go first, since some of them yield the padded names replaced below: "%#l"
    // becomes "%Padded Page Number%" and then "%Page Number;padding=6%".
    TranslatorCodesToNames(text);
    if (pageOffset == 0) {
        TranslatorReplaceIgnoringCase(text, GString(kTranslatorPaddedPageNumber),
                                      GString("%Page Number;padding=6%"));
        TranslatorReplaceIgnoringCase(text, GString(kTranslatorPaddedPageCount),
                                      GString("%Page Count;padding=6%"));
        return;
    }
    const GString offset(pageOffset);
    // With offset 3, "%#p" ends as "%Page Number;offset=3%", which prints 4 on the first page. A
    // placeholder that already has parameters does not match the plain name and is left alone.
    TranslatorReplaceIgnoringCase(text, GString(kTranslatorPageNumber),
                                  GString("%Page Number;offset=") + offset + GString("%"));
    TranslatorReplaceIgnoringCase(text, GString(kTranslatorPaddedPageNumber),
                                  GString("%Page Number;padding=6;offset=") + offset +
                                      GString("%"));
    TranslatorReplaceIgnoringCase(text, GString(kTranslatorPaddedPageCount),
                                  GString("%Page Count;padding=6%"));
}

bool GOVVariableTranslator::ToStoredText(GString& text, int32_t& pageOffset) const {
    // The work is done on a copy, so each return of false leaves both the text and pageOffset as
    // they were.
    GString copy(text);
    bool offsetSet = false;
    int64_t offset = 0;
    for (int32_t i = 0; i < mVariables.GetCount(); ++i) {
        const GString& name = mVariables[i];
        GString occurrence;
        int32_t at = FindVariable(copy, name, 0, occurrence);
        while (at >= 0) {
            GString parsed;
            GDict<GBuffer, GString> parameters;
            ParseVariable(occurrence, parsed, parameters);
            GString stored(name);
            if (name == GString(kTranslatorPageNumber)) {
                int32_t known = 0;
                if (parameters.Find(GBuffer("offset")) != nullptr)
                    ++known;
                if (parameters.Find(GBuffer("padding")) != nullptr)
                    ++known;
                // A difference means that some parameter is neither offset nor padding, which the
                // older form has no place for.
                if (known != parameters.Count())
                    return false;
                const int64_t thisOffset = TranslatorParameterInt(parameters, "offset");
                // The first page number fixes the offset, and a missing one counts as 0: "%Page
                // Number%" followed by "%Page Number;offset=2%" is refused. The separate flag is
                // needed because 0 is a valid offset.
                if (offsetSet && thisOffset != offset)
                    return false;
                offsetSet = true;
                offset = thisOffset;
                const int64_t padding = TranslatorParameterInt(parameters, "padding");
                // Padding 6 is expressed by the padded name and 0 by the plain one; no other width
                // can be stored.
                if (padding == 6)
                    stored = GString(kTranslatorPaddedPageNumber);
                else if (padding != 0)
                    return false;
            } else if (name == GString(kTranslatorPageCount)) {
                if (parameters.Count() == 1 && TranslatorParameterInt(parameters, "padding") == 6 &&
                    parameters.Find(GBuffer("padding")) != nullptr)
                    stored = GString(kTranslatorPaddedPageCount);
                else if (parameters.Count() != 0)
                    return false;
            } else if (parameters.Count() != 0) {
                return false;
            }
            copy.MakeUnicode();
            copy.Remove(at, TranslatorUnits(occurrence));
            copy.Insert(at, stored);
            at = FindVariable(copy, name, at + TranslatorUnits(stored), occurrence);
        }
    }
    // The offset was parsed in 64 bits but is returned in 32, so the range is tested before any
    // output is written.
    if (offset < std::numeric_limits<int32_t>::min() ||
        offset > std::numeric_limits<int32_t>::max())
        return false;
    // Short codes that stand in the text become names as well.
    TranslatorCodesToNames(copy);
    text = copy;
    pageOffset = static_cast<int32_t>(offset);
    return true;
}
