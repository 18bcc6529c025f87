#pragma once

#include "visitors/textedit/GtxEditTextDefaultGlyph.h"
#include "visitors/textedit/GtxGlyphNavigator.h"

#include <string>

// A glyph table written as a string, one letter per glyph: S start, E end, a to z characters,
// '-' word break, '_' space, '.' empty space, '|' line break. The glyphs know only their kind,
// which is all the navigator reads.
class KindOnlyGlyph : public GtxEditTextDefaultGlyph {
public:
    explicit KindOnlyGlyph(int32_t kind) : mKind(kind) {}
    int32_t GetKind() const override { return mKind; }

private:
    int32_t mKind;
};

class GlyphTableOfKinds {
public:
    explicit GlyphTableOfKinds(const std::string& kinds) {
        for (char c : kinds)
            mGlyphs.Append(new KindOnlyGlyph(KindOf(c)));
    }
    ~GlyphTableOfKinds() { mGlyphs.DeleteAll(); }
    GlyphTableOfKinds(const GlyphTableOfKinds&) = delete;
    GlyphTableOfKinds& operator=(const GlyphTableOfKinds&) = delete;

    const GtxGlyphNavigator::GlyphTable& Glyphs() const { return mGlyphs; }

    static int32_t KindOf(char c) {
        switch (c) {
        case 'S':
            return GtxEditTextGlyphBase::kStart;
        case 'E':
            return GtxEditTextGlyphBase::kEnd;
        case '-':
            return GtxEditTextGlyphBase::kWordBreak;
        case '_':
            return GtxEditTextGlyphBase::kSpace;
        case '.':
            return GtxEditTextGlyphBase::kEmptySpace;
        case '|':
            return GtxEditTextGlyphBase::kLineBreak;
        default:
            return GtxEditTextGlyphBase::kCharacter;
        }
    }

private:
    GtxGlyphNavigator::GlyphTable mGlyphs;
};
