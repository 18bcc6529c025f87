#pragma once

#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxTextParagraphLayout.h"

#include <vector>

// A paragraph layout that breaks its text greedily into lines of the frame's width, word by
// word (a word wider than the frame is split between glyphs), and keeps an anchor per line, so
// that lines an edit did not change stay where they were and new lines stack one line advance
// below the last one. The left, centred and right classes decide where a line sits on its
// anchor.
class GtxAlignedParagraphLayout : public GtxTextParagraphLayout {
public:
    using GtxTextParagraphLayout::GtxTextParagraphLayout;

    void Layout(GtxEditText& text, GtxReflowRecord& record) override;
    void RecordLines(GtxEditText& text, const std::vector<int32_t>& starts,
                     const std::vector<int32_t>& ends, bool measure) override;
    void SnapLinesToFrame() override;
    void TransformLines(const GMatrix& matrix) override;

    void SplitIntoWords(GtxEditText& text, std::vector<GtxWordSpan>& words) const;
    virtual void BreakLines(GtxEditText& text, const std::vector<GtxWordSpan>& words,
                            std::vector<int32_t>& starts, std::vector<int32_t>& ends);
    // Anchors dropped or added to match the lines, and moved to the frame's edge where their
    // line moved; true when the number of lines changed.
    virtual bool FitLinesToFrame(GtxEditText& text, const std::vector<int32_t>& starts,
                                 const std::vector<int32_t>& ends);
    virtual void PositionGlyphs(GtxEditText& text, GtxReflowRecord& record,
                                const std::vector<int32_t>& starts,
                                const std::vector<int32_t>& ends) = 0;
    // The frame's bottom follows the text.
    void FitFrameToText(GtxEditText& text);
    // Runs before the line breaks go at every layout: takes back what the previous layout
    // stretched. The greedy classes stretch nothing.
    virtual void RestoreNaturalSpacing(GtxEditText&) {}

    const std::vector<GPointBase<double>>& GetAnchors() const { return mAnchors; }

protected:
    // Where the class anchors a line, from its glyphs as they are now.
    virtual GPointBase<double> AnchorOfLine(GtxEditText& text, int32_t first,
                                            int32_t lastVisible) const = 0;
    // The x of the layout frame the class aligns lines to.
    virtual double EdgePosition() const = 0;

    // The line anchors of the left, centred and right classes, in line order.
    std::vector<GPointBase<double>> mAnchors;
};
