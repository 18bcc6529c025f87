/*
 * Builds the searchable text of a line and edits the line's texts through it. Build gives each
 * unit a map entry that leads back to its item, glyph and unit, or marks it as an inserted space;
 * FindAll and ReplaceAt then work with positions in that text. ReplaceAt puts the replacement in
 * first and takes the hit out afterwards, and both steps update text and map and move the later
 * items on the page. Build has to run before a search, and a replacement of another length shifts
 * the positions of the hits to its right.
 */
#include "visitors/textedit/GtxLineText.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GMatrix.h"
#include "core/text/GBuffer.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncoding.h"
#include "fonts/management/GFFontPermissions.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
namespace linetext {

// Works on a copy because MakeUnicode rewrites its string. Two bytes make one unit, so an odd last
// byte would be dropped.
std::u16string UnitsOf(const GString& text) {
    GString copy(text);
    copy.MakeUnicode();
    const GBuffer& bytes = copy.Bytes();
    std::u16string units(size_t(bytes.Length()) / 2, u'\0');
    if (!units.empty())
        std::memcpy(&units[0], bytes.Data(), units.size() * 2);
    return units;
}

GString TextOf(const std::u16string& units) {
    return GString(units.data(), int(units.size() * 2), GUnicodeEncodingGet(), true);
}

// The result must be as long as the input, since positions found in it are used as positions in
// mText and mMap.
std::u16string UpperCased(const std::u16string& units) {
    GString text = TextOf(units);
    text.ToUpper();
    std::u16string upper = UnitsOf(text);
    // Upper-casing maps unit for unit; anything else keeps the units as they are.
    return upper.size() == units.size() ? upper : units;
}

// The linear part of the matrix applied to a displacement.
GPointBase<double> MapVector(const GMatrix& m, const GPointBase<double>& v) {
    // The translation is left out: a gap has a length and a direction but no place.
    return {m.mA * v.mX + m.mC * v.mY, m.mB * v.mX + m.mD * v.mY};
}

GPointBase<double> MapPoint(const GMatrix& m, const GPointBase<double>& p) {
    return {m.mA * p.mX + m.mC * p.mY + m.mE, m.mB * p.mX + m.mD * p.mY + m.mF};
}

GPointBase<double> Minus(const GPointBase<double>& a, const GPointBase<double>& b) {
    return {a.mX - b.mX, a.mY - b.mY};
}

// Glyph space (thousandths of text space) into the text's carrier space.
GMatrix GlyphToCarrier(const GOTextBase& text) {
    // At size 12 and horizontal scaling 1, a displacement of 250 becomes 3 units before the two
    // matrices apply.
    const double size = text.GetFontSize();
    GMatrix m(size * text.GetHorizontalScaling() * 0.001, 0, 0, size * 0.001, 0, 0);
    m.Concat(text.GetTextMatrix());
    m.Concat(text.GetMatrix());
    return m;
}

GFEncoding* EncodingOf(const GOTextBase& text) {
    GOFontResource* font = text.GetFontResource();
    return font ? font->GetEncoding() : nullptr;
}

} // namespace linetext
} // namespace

GtxLineText::GtxLineText(GTable<GtxTextRecordItem>& items, TextState& textState)
    : mItems(items), mTextState(textState) {}

void GtxLineText::SetState(GOTextBase* text, int32_t state) {
    mTextState.Set(text, state);
}

// Text and map grow together, so a position in one is the same position in the other; each lookup
// by hit position relies on that.
void GtxLineText::AppendUnit(char16_t unit, const GtxUnitMapEntry& entry) {
    mText.push_back(unit);
    mMap.push_back(entry);
}

bool GtxLineText::BaselineEnd(int32_t item, GPointBase<double>& end,
                              GPointBase<double>* start) const {
    GOTextBase* text = mItems[item].mText;
    GPointBase<double> s;
    GPointBase<double> e;
    if (!text || !text->GetBaseline(s, e))
        return false;
    end = linetext::MapPoint(mItems[item].mMatrix, e);
    if (start)
        *start = linetext::MapPoint(mItems[item].mMatrix, s);
    return true;
}

// False means that the text has no encoding. A glyph without codes is a success with no units,
// which is what a glyph looks like once its units have been removed.
bool GtxLineText::GlyphUnits(int32_t item, int32_t glyph, std::u16string& units) const {
    GOTextBase* text = mItems[item].mText;
    GFEncoding* encoding = linetext::EncodingOf(*text);
    if (!encoding)
        return false;
    GBuffer codes;
    text->CopySegmentCodes(glyph, codes);
    units.clear();
    if (codes.IsEmpty())
        return true;
    units = linetext::UnitsOf(GString(codes, encoding, true));
    return true;
}

bool GtxLineText::StoreGlyphUnits(int32_t item, int32_t glyph, const std::u16string& units) {
    GOTextBase* text = mItems[item].mText;
    GFEncoding* encoding = linetext::EncodingOf(*text);
    if (!encoding)
        return false;
    GBuffer codes;
    // Encoding comes before storing, so a failure leaves the glyph's codes as they were. No units
    // skip the encoding and store empty codes.
    if (!units.empty() && linetext::TextOf(units).EncodeInto(codes, encoding) != kEncodingOk)
        return false;
    text->SetSegmentCodes(glyph, codes);
    return true;
}

void GtxLineText::Build() {
    mText.clear();
    mMap.clear();
    bool havePrevious = false;
    GPointBase<double> previousEnd;
    double previousSize = 0;
    for (int32_t i = 0; i < mItems.GetCount(); ++i) {
        GOTextBase* text = mItems[i].mText;
        GPointBase<double> start;
        GPointBase<double> end;
        // An item without a baseline adds nothing, and the next gap is measured from the last item
        // that had one.
        if (!BaselineEnd(i, end, &start))
            continue;
        const GMatrix& matrix = mItems[i].mMatrix;
        // The height is scaled by the length of the matrix's first axis, which brings it into page
        // space, where the gaps are measured, for rotated items too.
        const double size = text->GetRenderedCapHeight() * std::hypot(matrix.mA, matrix.mB);
        if (havePrevious) {
            const GPointBase<double> gap = linetext::Minus(start, previousEnd);
            // The limit is a third of the smaller height: with 9 and 12 it is 3, so a gap of 4
            // puts in a space and a gap of exactly 3 does not.
            if (std::hypot(gap.mX, gap.mY) > std::min(previousSize, size) / 3) {
                GtxUnitMapEntry space;
                space.mGap = gap;
                AppendUnit(u' ', space);
            }
        }
        GMatrix glyphToPage = linetext::GlyphToCarrier(*text);
        glyphToPage.Concat(matrix);
        const int32_t glyphs = text->GetSegmentCount();
        std::u16string units;
        for (int32_t j = 0; j < glyphs; ++j) {
            // The displacement before glyph 0 is ignored here, so a space inside a text comes
            // before a glyph index above 0. RemoveInsertedSpace uses that to tell it from a space
            // between texts.
            const double w = j > 0 ? text->GetDisplacement(j) : 0;
            // A negative displacement widens the distance, hence -w. At size 10 without further
            // scaling, -400 opens a gap of 4, enough for a space at a height of 9.
            if (w < 0) {
                const GPointBase<double> gap = linetext::MapVector(glyphToPage, {-w, 0});
                if (std::hypot(gap.mX, gap.mY) > size / 3) {
                    GtxUnitMapEntry space;
                    space.mGap = gap;
                    AppendUnit(u' ', space);
                }
            }
            if (!GlyphUnits(i, j, units))
                continue;
            // One glyph can stand for several units: a ligature read as "ffi" gives three entries
            // with the same item and glyph and the unit indexes 0, 1 and 2.
            for (size_t k = 0; k < units.size(); ++k) {
                GtxUnitMapEntry entry;
                entry.mItem = i;
                entry.mCharIndex = j;
                entry.mUnitIndex = int32_t(k);
                AppendUnit(units[k], entry);
            }
        }
        previousEnd = end;
        previousSize = size;
        havePrevious = true;
    }
}

std::vector<int32_t> GtxLineText::FindAll(const std::u16string& search, bool caseSensitive) const {
    std::vector<int32_t> hits;
    // An empty search would match at each position without moving on, and the loop below would not
    // end.
    if (search.empty())
        return hits;
    const std::u16string text = caseSensitive ? mText : linetext::UpperCased(mText);
    const std::u16string wanted = caseSensitive ? search : linetext::UpperCased(search);
    size_t from = 0;
    while (from <= text.size()) {
        const size_t p = text.find(wanted, from);
        if (p == std::u16string::npos)
            break;
        hits.push_back(int32_t(p));
        // Going on after the whole hit keeps hits apart: "aa" in "aaaa" is found at 0 and 2, not
        // at 1.
        from = p + wanted.size();
    }
    return hits;
}

bool GtxLineText::ReplaceAt(int32_t p, int32_t n, const std::u16string& replacement) {
    if (p < 0 || n <= 0 || size_t(p) + size_t(n) > mMap.size())
        return false;
    if (replacement.empty()) {
        RemoveUnits(p, n);
        return true;
    }
    // An inserted space has no glyph, so the replacement goes to the first real glyph at or after
    // p, which may lie behind the hit.
    int32_t g = p;
    while (size_t(g) < mMap.size() && mMap[size_t(g)].mItem < 0)
        ++g;
    // Only inserted spaces and nothing after them: no glyph to take the replacement.
    if (size_t(g) >= mMap.size())
        return false;
    // Inserting comes before removing, because it is the step that can refuse; until it succeeds
    // nothing of the hit is gone.
    if (!InsertReplacement(g, replacement))
        return false;
    // Spaces after the hit, before the glyph that took the replacement, stay.
    const int32_t h = std::min(g - p, n);
    RemoveUnits(p, h);
    RemoveUnits(p + (g - p - h) + int32_t(replacement.size()), n - h);
    return true;
}

// Puts the replacement in front of unit g, inside the same glyph's codes. The replacement is
// encoded alone first, so that CheckFont judges just the new codes, and then once more together
// with the units the glyph already has. Each refusal records a state for the text and comes before
// the text, map or geometry changes.
bool GtxLineText::InsertReplacement(int32_t g, const std::u16string& replacement) {
    const GtxUnitMapEntry entry = mMap[size_t(g)];
    GOTextBase* text = mItems[entry.mItem].mText;
    GFEncoding* encoding = linetext::EncodingOf(*text);
    GBuffer codes;
    if (!encoding || linetext::TextOf(replacement).EncodeInto(codes, encoding) != kEncodingOk) {
        SetState(text, kEncodingFailed);
        return false;
    }
    if (!CheckFont(*text, codes))
        return false;
    GPointBase<double> oldEnd;
    // The end has to be read before the codes change; its difference from the new end is the
    // vector by which later items move, whatever the line's direction.
    const bool hadEnd = BaselineEnd(entry.mItem, oldEnd, nullptr);
    std::u16string units;
    if (!GlyphUnits(entry.mItem, entry.mCharIndex, units) || entry.mUnitIndex < 0 ||
        size_t(entry.mUnitIndex) > units.size()) {
        SetState(text, kEncodingFailed);
        return false;
    }
    units.insert(size_t(entry.mUnitIndex), replacement);
    if (!StoreGlyphUnits(entry.mItem, entry.mCharIndex, units)) {
        SetState(text, kEncodingFailed);
        return false;
    }
    SetState(text, kChanged);
    GPointBase<double> newEnd;
    if (hadEnd && BaselineEnd(entry.mItem, newEnd, nullptr))
        ShiftFollowing(entry.mItem, linetext::Minus(newEnd, oldEnd));
    const int32_t r = int32_t(replacement.size());
    // The glyph's units from g on move up before the new entries go in, or those would be raised
    // as well. With units "ab", a hit on b and the replacement "xyz", b goes from 1 to 4 and the
    // new units take 1, 2 and 3.
    for (size_t i = size_t(g); i < mMap.size(); ++i)
        if (mMap[i].mItem == entry.mItem && mMap[i].mCharIndex == entry.mCharIndex)
            mMap[i].mUnitIndex += r;
    std::vector<GtxUnitMapEntry> inserted(size_t(r), entry);
    for (int32_t i = 0; i < r; ++i)
        inserted[size_t(i)].mUnitIndex = entry.mUnitIndex + i;
    mMap.insert(mMap.begin() + g, inserted.begin(), inserted.end());
    mText.insert(size_t(g), replacement);
    return true;
}

// Each pass takes out one inserted space or the run of units that belong to one glyph. The index
// stays put, because what follows closes up to it, and count falls by at least 1 each time.
void GtxLineText::RemoveUnits(int32_t index, int32_t count) {
    while (count > 0 && index >= 0 && size_t(index) < mMap.size()) {
        const GtxUnitMapEntry entry = mMap[size_t(index)];
        if (entry.mItem < 0) {
            RemoveInsertedSpace(index);
            --count;
            continue;
        }
        GOTextBase* text = mItems[entry.mItem].mText;
        GPointBase<double> oldStart;
        GPointBase<double> oldEnd;
        const bool hadEnd = BaselineEnd(entry.mItem, oldEnd, &oldStart);
        std::u16string units;
        int32_t f = 1;
        if (GlyphUnits(entry.mItem, entry.mCharIndex, units) && entry.mUnitIndex >= 0 &&
            size_t(entry.mUnitIndex) < units.size()) {
            // The run ends with the glyph or with the count: 2 units removed from the start of
            // "ffi" give f = 2 and leave "i" in the glyph.
            f = std::min(int32_t(units.size()) - entry.mUnitIndex, count);
            units.erase(size_t(entry.mUnitIndex), size_t(f));
            if (StoreGlyphUnits(entry.mItem, entry.mCharIndex, units)) {
                SetState(text, kChanged);
                GPointBase<double> newEnd;
                // A text left without a baseline counts as having shrunk to its old start, so the
                // later items move back by its whole former length.
                if (!BaselineEnd(entry.mItem, newEnd, nullptr))
                    newEnd = oldStart;
                if (hadEnd)
                    ShiftFollowing(entry.mItem, linetext::Minus(newEnd, oldEnd));
            } else {
                SetState(text, kEncodingFailed);
            }
        }
        // The units leave the line whatever became of the codes, so that the walk ends.
        f = std::min(f, int32_t(mMap.size()) - index);
        mMap.erase(mMap.begin() + index, mMap.begin() + index + f);
        mText.erase(size_t(index), size_t(f));
        // What remains of the same glyph behind the removed units moves down by f, to match the
        // shortened string that the codes now stand for.
        for (size_t i = size_t(index); i < mMap.size(); ++i)
            if (mMap[i].mItem == entry.mItem && mMap[i].mCharIndex == entry.mCharIndex)
                mMap[i].mUnitIndex -= f;
        count -= f;
    }
}

// Closes the gap that the space stood for, then drops its entry. The next real glyph tells where
// the gap is; if none follows, there is nothing to move and just the entry goes.
void GtxLineText::RemoveInsertedSpace(int32_t index) {
    const GPointBase<double> v = mMap[size_t(index)].mGap;
    const GPointBase<double> back(-v.mX, -v.mY);
    for (size_t i = size_t(index) + 1; i < mMap.size(); ++i) {
        const GtxUnitMapEntry& next = mMap[i];
        if (next.mItem < 0)
            continue;
        if (next.mCharIndex > 0) {
            // The space stood for an adjustment inside the text: take it out there.
            GOTextBase* text = mItems[next.mItem].mText;
            // The gap is kept in page space, so the way back undoes Build's mapping in reverse
            // order: page to carrier, then carrier to glyph units.
            GMatrix pageToCarrier = mItems[next.mItem].mMatrix;
            pageToCarrier.Invert();
            GMatrix carrierToGlyph = linetext::GlyphToCarrier(*text);
            carrierToGlyph.Invert();
            const GPointBase<double> glyph =
                linetext::MapVector(carrierToGlyph, linetext::MapVector(pageToCarrier, back));
            // The mapped vector points backwards, so subtracting it cancels the adjustment: for a
            // displacement of -400 glyph.mX is -400, and the result is 0.
            text->SetDisplacement(next.mCharIndex,
                                  text->GetDisplacement(next.mCharIndex) - glyph.mX);
            SetState(text, kChanged);
            // The gap was inside this text, so just the items after it move; in the other branch
            // it lay before the text, which moves too.
            ShiftFollowing(next.mItem, back);
        } else {
            ShiftFrom(next.mItem, back);
        }
        break;
    }
    mMap.erase(mMap.begin() + index);
    mText.erase(size_t(index), 1);
}

void GtxLineText::ShiftItem(int32_t item, const GPointBase<double>& v) {
    // A move by nothing leaves the text, and its state, as they are.
    if (v.mX == 0 && v.mY == 0)
        return;
    GOTextBase* text = mItems[item].mText;
    const GMatrix& toPage = mItems[item].mMatrix;
    // The vector is in page space but the text's matrix ends in carrier space, so the move is made
    // on the page and mapped back. With an item matrix that scales by 2, a page move of 4 adds 2
    // to the text's matrix.
    GMatrix toCarrier = toPage;
    toCarrier.Invert();
    GMatrix matrix = text->GetMatrix();
    matrix.Concat(toPage);
    matrix.Concat(GMatrix(1, 0, 0, 1, v.mX, v.mY));
    matrix.Concat(toCarrier);
    text->SetMatrix(matrix);
    SetState(text, kChanged);
}

void GtxLineText::ShiftFollowing(int32_t item, const GPointBase<double>& v) {
    for (int32_t i = item + 1; i < mItems.GetCount(); ++i)
        ShiftItem(i, v);
}

void GtxLineText::ShiftFrom(int32_t item, const GPointBase<double>& v) {
    for (int32_t i = item; i < mItems.GetCount(); ++i)
        ShiftItem(i, v);
}

bool GtxLineText::CheckFont(GOTextBase& text, const GBuffer& codes) {
    GOFontResource* font = text.GetFontResource();
    // Without a font program there is nothing to check the codes against, so they pass.
    if (!font || !font->HasFontProgram())
        return true;
    // The licence counts just for an embedded font with no installed counterpart available.
    if (font->IsEmbedded() && !font->IsInstalledFontAvailable() &&
        !font->IsUseAllowed(kFontUseEmbedEdit)) {
        SetState(&text, kLicenceForbidsEditing);
        return false;
    }
    // The font's loaded program stays in the factory's cache while its codes are checked.
    font->TouchFontCache();
    GFEncoding* encoding = font->GetEncoding();
    GTable<GShortString> split;
    if (!encoding || !encoding->SplitCodes(codes, split)) {
        SetState(&text, kMissingCharacters);
        return false;
    }
    for (int32_t i = 0; i < split.GetCount(); ++i) {
        const GShortString& code = split[i];
        int32_t glyph = -1;
        const bool missing = encoding->GetCodeStatus(code) == GFEncoding::kGlyphMissing;
        // Glyph 0 is the font's placeholder for missing characters, so a code that leads there
        // counts as missing, except for a space, which shows nothing anyway.
        const bool notdef = encoding->CodeToGlyphIndex(code, glyph) && glyph == 0 &&
                            encoding->IsSpaceCode(code) != GFEncoding::kSpace;
        if (missing || notdef) {
            SetState(&text, kMissingCharacters);
            return false;
        }
    }
    return true;
}
