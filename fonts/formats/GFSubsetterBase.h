#pragma once

#include "core/text/GBuffer.h"
#include "fonts/management/GFFont.h"

#include <cstdint>
#include <memory>
#include <set>

class GFEncoding;
class GFReport;
class GInStream;
class GMD4;
class GName;

// What every subsetter offers the embedding driver: it is fed the text runs a document shows
// with the font, says which glyphs made it in, names the subset and finally writes it. Subset
// tags are handed out from the driver's own set, so that two subsets in one document never
// share a tag.
class GFSubsetterBase {
public:
    explicit GFSubsetterBase(const GFFont& font);
    GFSubsetterBase(const GFSubsetterBase&) = delete;
    GFSubsetterBase& operator=(const GFSubsetterBase&) = delete;
    virtual ~GFSubsetterBase();

    // False when a glyph could not be included or the text could not be split into codes.
    virtual bool AddGlyphs(const GBuffer& codes, GFEncoding& encoding, GFReport* report) = 0;
    virtual bool IsGlyphIncluded(int32_t glyph) = 0;
    // The subset program, or an empty handle when nothing was written.
    virtual std::unique_ptr<GInStream>& CreateSubset(std::unique_ptr<GInStream>& out,
                                                     const GBuffer& fontName, GName& typeTag,
                                                     GFReport* report) = 0;
    // Feeds what decides the tag: the set of glyphs the subset keeps.
    virtual void AddToDigest(GMD4& digest) = 0;

    // Not owned; may be null. A new tag is added to it.
    void SetUsedTags(std::set<GBuffer>* tags) { mUsedTags = tags; }
    void SetCheckType2(bool check) { mCheckType2 = check; }
    // Six capital letters and "+".
    void MakeSubsetTag(GBuffer& out);

protected:
    GFFont mFont;
    std::set<GBuffer>* mUsedTags;
    bool mCheckType2;
};

// The six letters folded from an MD4 digest, before any collision is resolved.
void FoldSubsetTag(const unsigned char digest[16], char letters[6]);
// Counts the letters up as an odometer whose lowest digit is the first letter.
void AdvanceSubsetTag(char letters[6]);
