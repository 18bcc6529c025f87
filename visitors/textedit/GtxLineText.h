#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/geometry/GPointBase.h"
#include "visitors/textedit/GtxTextLineRecord.h"

#include <cstdint>
#include <string>
#include <vector>

class GBuffer;
class GOTextBase;

// One UTF-16 unit of a line's searchable text: the glyph (entry of a text's run) and the unit
// of that glyph's Unicode text it stands for, or a space put in for a gap, with the page-space
// displacement the gap spans.
struct GtxUnitMapEntry {
    // Index into the line's items; -1 for an inserted space.
    int32_t mItem = -1;
    int32_t mCharIndex = -1;
    int32_t mUnitIndex = -1;
    GPointBase<double> mGap;
};

// The searchable text of one line of a page and the edits of find and replace on it: the
// replacement goes into the codes of the hit's first glyph in that text's own font, removed units
// leave their glyphs' codes, and the texts after a changed one move along the line by the change
// of its advance. The outcome for each touched text goes into the shared text state.
class GtxLineText {
public:
    // Outcomes in the text state.
    enum : int32_t {
        kChanged = 0,
        kEncodingFailed = 1,
        kMissingCharacters = 2,
        kLicenceForbidsEditing = 3,
    };
    using TextState = GDict<GOTextBase*, int32_t>;

    // The items are the line's, borrowed and edited in place.
    GtxLineText(GTable<GtxTextRecordItem>& items, TextState& textState);

    // Walks the items and builds the text and its unit map.
    void Build();
    const std::u16string& GetText() const { return mText; }
    const std::vector<GtxUnitMapEntry>& GetMap() const { return mMap; }

    // The start of every hit, left to right; a hit never overlaps the one before it. Without
    // case sensitivity both sides are upper-cased unit by unit first.
    std::vector<int32_t> FindAll(const std::u16string& search, bool caseSensitive) const;
    // Replaces the n units at p (a hit) with the replacement; an empty replacement deletes
    // them. False, with the line unchanged, when the replacement cannot go into the hit's text.
    bool ReplaceAt(int32_t p, int32_t n, const std::u16string& replacement);

    // The font of the text can show the codes: false (and the state set) when its licence
    // forbids editing or a code has no glyph.
    bool CheckFont(GOTextBase& text, const GBuffer& codes);

private:
    bool InsertReplacement(int32_t g, const std::u16string& replacement);
    void RemoveUnits(int32_t index, int32_t count);
    void RemoveInsertedSpace(int32_t index);
    // Moves the item's text by the page-space vector.
    void ShiftItem(int32_t item, const GPointBase<double>& v);
    void ShiftFollowing(int32_t item, const GPointBase<double>& v);
    void ShiftFrom(int32_t item, const GPointBase<double>& v);
    // The end of the item's baseline in page space; false without a baseline.
    bool BaselineEnd(int32_t item, GPointBase<double>& end, GPointBase<double>* start) const;
    // The glyph's codes as UTF-16 units, through the text's font encoding.
    bool GlyphUnits(int32_t item, int32_t glyph, std::u16string& units) const;
    // The units encoded back into the glyph's codes.
    bool StoreGlyphUnits(int32_t item, int32_t glyph, const std::u16string& units);
    void AppendUnit(char16_t unit, const GtxUnitMapEntry& entry);
    void SetState(GOTextBase* text, int32_t state);

    GTable<GtxTextRecordItem>& mItems;
    TextState& mTextState;
    std::u16string mText;
    std::vector<GtxUnitMapEntry> mMap;
};
