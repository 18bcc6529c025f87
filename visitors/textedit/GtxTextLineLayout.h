#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GQuad.h"
#include "visitors/textedit/GtxEditTextLayout.h"

#include <cstdint>

// The layouts that keep an editable text on one baseline. They remember the average spacing of
// the visible and of the space-like glyphs, so that a typed glyph spaces like its neighbours,
// and the frame of the line as the text's highlight quad.
class GtxTextLineLayout : public GtxEditTextLayout {
public:
    explicit GtxTextLineLayout(double angle);

    bool IsBefore(GtxEditTextGlyphBase* a, GtxEditTextGlyphBase* b) const override;
    void GetDefaultSpacing(GtxEditText& text, GtxEditTextGlyphBase* glyph, int32_t index,
                           GPointBase<double>& spacing) const override;
    void GetCharacterSpacing(GPointBase<double>& spacing) const override {
        spacing = mCharacterSpacing;
    }
    void GetWordSpacing(GPointBase<double>& spacing) const override { spacing = mWordSpacing; }
    int32_t MoveCaret(GtxEditText& text, int32_t index, int32_t direction, int32_t unit) override;
    double GetAngle() const override { return mAngle; }
    // The line's frame; the margin does not widen it.
    GQuad GetFrame(double margin) const override;
    void MoveFrameEdge(GtxEditText&, int32_t, const GPointBase<double>&) override {}
    void MoveFrame(GtxEditText&, const GPointBase<double>&, GtxReflowRecord&) override {}

    // Fills wide gaps with empty spaces; with measure, takes the average spacings from the
    // glyphs. The last content glyph then gets the average of its kind: what was measured after
    // it means nothing.
    virtual void PrepareGlyphs(GtxEditText& text, bool measure);
    // The frame becomes the highlight quad of the whole text, or invalid without one.
    virtual void UpdateFrame(GtxEditText& text);

    // The page length along the baseline: (length, 0) turned by the angle.
    GPointBase<double> AlongBaseline(double length) const;
    // The position of a page point along the baseline.
    double BaselinePosition(const GPointBase<double>& point) const;

protected:
    // Both averages from the text defaults, as page lengths along the baseline.
    void UseDefaultSpacings(GtxEditText& text);
    // The average of the glyph's kind: word spacing for spaces and empty spaces, character
    // spacing for characters and word breaks, zero for the rest.
    const GPointBase<double>* AverageOfKind(int32_t kind) const;

    double mAngle;
    // Page to the layout's frame (rotation by minus the angle).
    GMatrix mToLine;
    GPointBase<double> mCharacterSpacing;
    GPointBase<double> mWordSpacing;
    GQuad mLineFrame;
};
