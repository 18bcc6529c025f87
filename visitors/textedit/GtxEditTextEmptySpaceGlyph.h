#pragma once

#include "visitors/textedit/GtxEditTextDefaultGlyph.h"

class GtxEditText;

// A gap between two characters that no character fills: as wide as an average space, with the
// rest of the gap as its spacing. It has no text of its own and answers with the text and
// metrics of the content glyph after it.
class GtxEditTextEmptySpaceGlyph : public GtxEditTextDefaultGlyph {
public:
    // Starts where the previous glyph's advance ends.
    GtxEditTextEmptySpaceGlyph(GtxEditTextGlyphBase& previous,
                               const GPointBase<double>& averageSpace,
                               const GPointBase<double>& gap, GtxEditText& text);

    int32_t GetKind() const override { return kEmptySpace; }
    GOTextBase* GetText() override;
    void SetPosition(const GPointBase<double>& start, const GPointBase<double>& end) override;
    void Translate(double dx, double dy) override;
    void GetPosition(GPointBase<double>& start, GPointBase<double>& end) override;
    void SetSpacing(const GPointBase<double>& spacing) override { mSpacing = spacing; }
    void GetSpacing(GPointBase<double>& spacing) override { spacing = mSpacing; }
    double GetFontSize() override;
    double GetCapHeight() override;
    double GetTop() override;
    double GetBottom() override;

private:
    GtxEditTextGlyphBase* Neighbour();

    GtxEditText& mText;
    GPointBase<double> mStart;
    GPointBase<double> mEnd;
    GPointBase<double> mSpacing;
};
