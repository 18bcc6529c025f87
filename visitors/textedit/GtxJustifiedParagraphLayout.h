#pragma once

#include "visitors/textedit/GtxAlignedParagraphLayout.h"

#include <vector>

// The paragraph layout that stretches every line exactly between the frame's left and right
// edges and sets the last line at its natural spacing when it fits. Every layout first takes
// the stretch back out of each line, then breaks the text again: not greedily, but keeping the
// paragraph's running average spacing closest to the one it had when it was set up.
class GtxJustifiedParagraphLayout : public GtxAlignedParagraphLayout {
public:
    using Point = GPointBase<double>;
    using PointTable = std::vector<Point>;

    using GtxAlignedParagraphLayout::GtxAlignedParagraphLayout;

    GtxEditTextLayout* Clone() const override { return new GtxJustifiedParagraphLayout(*this); }
    GtxLayoutType GetLayoutType() const override { return GtxLayoutType{1, 3}; }
    void GetDefaultSpacing(GtxEditText& text, GtxEditTextGlyphBase* glyph, int32_t index,
                           Point& spacing) const override;
    // The spacing follows from the frame: setting it changes nothing.
    void SetCharacterSpacing(GtxEditText&, double, GtxReflowRecord&) override {}
    void SetWordSpacing(GtxEditText&, double, GtxReflowRecord&) override {}
    void RecordLines(GtxEditText& text, const std::vector<int32_t>& starts,
                     const std::vector<int32_t>& ends, bool measure) override;
    Point ComputeOrigin(GtxEditText& text) override;
    void SnapLinesToFrame() override;
    void OnFrameEdgeMoved(int32_t edge, const GMatrix& translation) override;
    void TransformLines(const GMatrix& matrix) override;
    void BreakLines(GtxEditText& text, const std::vector<GtxWordSpan>& words,
                    std::vector<int32_t>& starts, std::vector<int32_t>& ends) override;
    bool FitLinesToFrame(GtxEditText& text, const std::vector<int32_t>& starts,
                         const std::vector<int32_t>& ends) override;
    void PositionGlyphs(GtxEditText& text, GtxReflowRecord& record,
                        const std::vector<int32_t>& starts,
                        const std::vector<int32_t>& ends) override;
    void RestoreNaturalSpacing(GtxEditText& text) override;

    // Both points to the box's left and right edges, on their mean height.
    void SnapLineEnds(Point& left, Point& right) const;
    // The stretch that fills the width from first to lastVisible, never below 0.
    Point ComputeLineRatio(GtxEditText& text, const Point& width, int32_t first,
                           int32_t lastVisible) const;
    // The stretch that makes one glyph's advance the width; not clamped.
    Point ComputeGlyphRatio(GtxEditText& text, const Point& width, int32_t index) const;
    // The widths, and the spacings stretched by the factor, of the content glyphs first..last.
    void ApplyRatio(GtxEditText& text, const Point& factor, int32_t first, int32_t last,
                    PointTable& widths, PointTable& spacings) const;
    static Point AverageSpacingRatio(const PointTable& widths, const PointTable& spacings);
    void ComputeLineStretch(GtxEditText& text, const std::vector<int32_t>& starts,
                            const std::vector<int32_t>& ends, PointTable& factors) const;
    // The line at natural spacing; false, with empty tables, when it does not fit the width.
    bool FitLastLine(GtxEditText& text, const Point& width, int32_t first, int32_t lastVisible,
                     int32_t last, PointTable& widths, PointTable& spacings,
                     Point& naturalLength) const;
    void MeasureAverageSpacing(GtxEditText& text);

    const Point& GetOverallSpacingRatio() const { return mOverallRatio; }
    const PointTable& GetLineStretchFactors() const { return mLineFactors; }
    const PointTable& GetLeftEnds() const { return mLeftEnds; }
    const PointTable& GetRightEnds() const { return mRightEnds; }

protected:
    Point AnchorOfLine(GtxEditText& text, int32_t first, int32_t lastVisible) const override;
    double EdgePosition() const override { return mBox.mX0; }

private:
    Point mOverallRatio;
    PointTable mLineFactors;
    PointTable mLineRatios;
    PointTable mLeftEnds;
    PointTable mRightEnds;
};
