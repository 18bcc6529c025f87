#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"

#include <cstdint>
#include <memory>

class GBuffer;
class GOPathSegments;
class GOTextIteratorImp;
class GString;

// The handle of a glyph walk over a text: owns one iterator implementation and forwards to it.
class GOTextIterator {
public:
    explicit GOTextIterator(std::unique_ptr<GOTextIteratorImp> imp);
    GOTextIterator(GOTextIterator&& other) noexcept;
    GOTextIterator& operator=(GOTextIterator&& other) noexcept;
    ~GOTextIterator();

    // False at the end; the first call moves to the first glyph.
    bool Next();
    void GetCode(GBuffer& out) const;
    int32_t GetCodeOffset() const;
    int32_t GetSegmentIndex() const;
    // The displacement applied before the current glyph; 0 inside a segment.
    double GetDisplacementBefore() const;
    const GMatrix& GetTextMatrix() const;
    const GMatrix& GetGlyphMatrix();
    // The horizontal advance per unit of font size.
    double GetGlyphWidth() const;
    // In glyph space.
    const GRectBase<double>& GetGlyphBox() const;
    // Null when the font has no outline for the glyph.
    const GOPathSegments* GetGlyphOutline();
    // For a glyph without outline: its outline in the font that stands in for the text's font
    // when that has no program (simple fonts by their codes, composite fonts by the codes'
    // Unicode), with the horizontal scale that fits it to the code's width; null when there is
    // none.
    const GOPathSegments* GetSubstituteGlyphOutline(double& horizontalScale);
    // -1 when none.
    int32_t GetGlyphIndex();
    // False when the code has no Unicode.
    bool GetUnicode(GString& out);

    GOTextIteratorImp& GetImp() const { return *mImp; }

private:
    std::unique_ptr<GOTextIteratorImp> mImp;
};
