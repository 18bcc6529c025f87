#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GPointBase.h"
#include "core/geometry/GQuad.h"
#include "visitors/textedit/GtxEditTextLayout.h"

#include <cstdint>
#include <vector>

// The base of the paragraph layouts: finds the lines in the glyphs' positions, marks them with
// line-break glyphs, measures the line advance and the average spacings, and keeps a
// rectangular frame (the box) in the text's own turned frame, where x runs along the baseline
// and y up across it. Breaking lines and placing glyphs on them is the classes' work.
class GtxTextParagraphLayout : public GtxEditTextLayout {
public:
    // A rectangle of the layout frame.
    struct Box {
        double mX0 = 0;
        double mY0 = 0;
        double mX1 = 0;
        double mY1 = 0;
    };

    explicit GtxTextParagraphLayout(double angle);

    void Setup(GtxEditText& text, bool relayout, GtxGlyphSortContext& context,
               const GQuad* frame) override;
    bool IsBefore(GtxEditTextGlyphBase* a, GtxEditTextGlyphBase* b) const override;
    void GetDefaultSpacing(GtxEditText& text, GtxEditTextGlyphBase* glyph, int32_t index,
                           GPointBase<double>& spacing) const override;
    void GetCharacterSpacing(GPointBase<double>& spacing) const override {
        spacing = mCharacterSpacing;
    }
    void GetWordSpacing(GPointBase<double>& spacing) const override { spacing = mWordSpacing; }
    void SetCharacterSpacing(GtxEditText& text, double amount, GtxReflowRecord& record) override;
    void SetWordSpacing(GtxEditText& text, double amount, GtxReflowRecord& record) override;
    int32_t MoveCaret(GtxEditText& text, int32_t index, int32_t direction, int32_t unit) override;
    double GetAngle() const override { return mAngle; }
    GQuad GetFrame(double margin) const override;
    void MoveFrameEdge(GtxEditText& text, int32_t edge, const GPointBase<double>& vector) override;
    void MoveFrame(GtxEditText& text, const GPointBase<double>& vector,
                   GtxReflowRecord& record) override;

    // The averages, line advance, origin and a box ten font sizes wide of an empty text.
    void ResetForEmptyText(GtxEditText& text);
    // One line at the end glyph.
    void SetUpEmptyLine(GtxEditText& text);
    // Lines start where a glyph starts behind the one before it on another baseline; marks
    // them with line-break glyphs.
    void DetectLines(GtxEditText& text, bool measure);
    // The lines as first glyph and last glyph indexes of the table without line breaks.
    virtual void RecordLines(GtxEditText& text, const std::vector<int32_t>& starts,
                             const std::vector<int32_t>& ends, bool measure) = 0;
    void ComputeLineAdvance(GtxEditText& text);
    // The bounding box of the lines' highlight quads in the layout frame; false without a
    // line. The box and frame become it.
    bool ComputeTextBounds(GtxEditText& text, Box& box, GQuad& frame);
    virtual GPointBase<double> ComputeOrigin(GtxEditText& text) = 0;
    virtual void SnapLinesToFrame() = 0;
    virtual void OnFrameEdgeMoved(int32_t edge, const GMatrix& translation) = 0;
    virtual void TransformLines(const GMatrix& matrix) = 0;

    const Box& GetBox() const { return mBox; }
    const GPointBase<double>& GetOrigin() const { return mOrigin; }
    const GPointBase<double>& GetLineAdvance() const { return mLineAdvance; }

    // Page to layout frame and back.
    GPointBase<double> ToFrame(const GPointBase<double>& page) const;
    GPointBase<double> ToPage(const GPointBase<double>& framePoint) const;
    // The layout-frame rectangle's corners on the page.
    GQuad QuadOfBox(const Box& box) const;

protected:
    void UseDefaultSpacings(GtxEditText& text);
    // The frame from the box.
    void RebuildFrame() { mFrame = QuadOfBox(mBox); }
    void PlaceStartGlyphAtOrigin(GtxEditText& text);

    double mAngle;
    GMatrix mToPage;
    GMatrix mToFrame;
    GQuad mFrame;
    GPointBase<double> mOrigin;
    Box mBox;
    GPointBase<double> mCharacterSpacing;
    GPointBase<double> mWordSpacing;
    GPointBase<double> mLineAdvance;
};
