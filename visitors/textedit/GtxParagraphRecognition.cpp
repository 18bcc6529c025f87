/*
 * Cuts text lines into blocks and paragraphs by their geometry. SegmentBlocks tries five gap
 * factors with GroupByVerticalGap, splits the chosen runs with SplitIntoColumns and repeats on the
 * columns until a group yields just one. BuildParagraphs first lets MarkParagraphs write states
 * and alignments onto the lines, then reads the states back to gather lines into blocks. Groups
 * hold indices into a line table, so a position within a group must go through GetIndex before it
 * is added to another group. The rules compare lines in group order with y growing upwards, so
 * they expect lines from top to bottom.
 */
#include "visitors/textedit/GtxParagraphRecognition.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/geometry/GRectBase.h"
#include "core/text/GBuffer.h"
#include "visitors/textedit/GtxTextBlock.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextRecognitionLine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// A box with an open side counts as infinitely high, even if only its x range is open; the smaller
// height in the gap test is then the other line's.
double BoxHeight(const GRectBase<double>& box) {
    const double inf = std::numeric_limits<double>::infinity();
    if (box.mX0 == -inf || box.mY0 == -inf || box.mX1 == inf || box.mY1 == inf)
        return inf;
    return box.mY1 - box.mY0;
}

bool EqualWithin(double a, double b, double tolerance) {
    return IsNearlyEqual(a, b, tolerance, GComparisonTolerance::GetRelative());
}

double Centre(const GRectBase<double>& box) {
    return (box.mX0 + box.mX1) / 2;
}

} // namespace

void GroupByVerticalGap(const GtxLineGroup& group, double factor, std::vector<GtxLineGroup>& out) {
    const int32_t count = group.GetCount();
    int32_t a = 0;
    while (a < count) {
        GRectBase<double> reference;
        group.GetLine(a)->GetStartEndBox(reference);
        double referenceHeight = BoxHeight(reference);
        int32_t runEnd = a;
        // The scan goes on past a line that fails, because a later one may still continue the run
        // from the last reference.
        for (int32_t i = a + 1; i < count; ++i) {
            GRectBase<double> box;
            group.GetLine(i)->GetStartEndBox(box);
            const double height = BoxHeight(box);
            const double v = factor * std::min(referenceHeight, height);
            if (box.mY1 + v >= reference.mY0 - v && reference.mY1 >= box.mY0) {
                reference = box;
                referenceHeight = height;
                runEnd = i;
            }
        }
        GtxLineGroup run(group.GetLines());
        for (int32_t i = a; i <= runEnd; ++i)
            run.AddIndex(group.GetIndex(i));
        out.push_back(std::move(run));
        a = runEnd + 1;
    }
}

void SplitIntoColumns(const GtxLineGroup& group, std::vector<GtxLineGroup>& out) {
    std::vector<int32_t> remaining;
    for (int32_t i = 0; i < group.GetCount(); ++i)
        remaining.push_back(i);
    auto extentOf = [&](int32_t position, double& b, double& c) {
        GPointBase<double> start;
        GPointBase<double> end;
        group.GetLine(position)->GetRotatedStartEnd(start, end);
        b = start.mX;
        c = end.mX;
    };
    while (!remaining.empty()) {
        double b = 0;
        double c = 0;
        extentOf(remaining[0], b, c);
        // This pass only widens the extent; membership is settled below against the final one.
        // With extents 0 to 10, 18 to 30 and 8 to 20, the second line misses at first, the third
        // widens the extent to 20, and the second then fits.
        for (size_t k = 1; k < remaining.size(); ++k) {
            double s = 0;
            double e = 0;
            extentOf(remaining[k], s, e);
            if (c >= s && b <= e) {
                b = std::min(b, s);
                c = std::max(c, e);
            }
        }
        GtxLineGroup column(group.GetLines());
        column.AddIndex(group.GetIndex(remaining[0]));
        std::vector<int32_t> rest;
        for (size_t k = 1; k < remaining.size(); ++k) {
            double s = 0;
            double e = 0;
            extentOf(remaining[k], s, e);
            if (c >= s && b <= e)
                column.AddIndex(group.GetIndex(remaining[k]));
            else
                rest.push_back(remaining[k]);
        }
        out.push_back(std::move(column));
        // The first remaining line has gone into the column, so each round shortens the list and
        // the loop ends.
        remaining.swap(rest);
    }
}

void SegmentBlocks(const GtxLineGroup& group, std::vector<GtxLineGroup>& out) {
    if (group.GetCount() <= 1) {
        out.push_back(group);
        return;
    }
    static constexpr double kFactors[5] = {0.5, 0.6, 0.72, 0.864, 1.0368};
    std::vector<GtxLineGroup> candidates[5];
    int32_t counts[5];
    for (int32_t j = 0; j < 5; ++j) {
        GroupByVerticalGap(group, kFactors[j], candidates[j]);
        counts[j] = static_cast<int32_t>(candidates[j].size());
    }
    int32_t chosen = -1;
    // Looks from the largest factor down for a step that more than halves the number of runs.
    // Counts 9, 8, 3, 3, 2 choose index 2, since 3 < 8 / 2. The halves are integers, so a fall
    // from 3 to 1 does not count.
    for (int32_t j = 4; j >= 1 && chosen < 0; --j) {
        if (counts[j] < counts[j - 1] / 2)
            chosen = j;
    }
    // Without one sharp step, the first factor that falls below half of the initial count is
    // taken: 10, 8, 6, 4, 3 choose index 3, since 4 < 5.
    for (int32_t k = 1; k <= 4 && chosen < 0; ++k) {
        if (counts[k] < counts[0] / 2)
            chosen = k;
    }
    if (chosen < 0)
        chosen = 0;
    std::vector<GtxLineGroup> columns;
    for (const GtxLineGroup& candidate : candidates[chosen])
        SplitIntoColumns(candidate, columns);
    if (columns.size() == 1) {
        out.push_back(std::move(columns.front()));
        return;
    }
    // Every column holds fewer lines than the group, so the recursion ends.
    for (const GtxLineGroup& column : columns)
        SegmentBlocks(column, out);
}

// Walks the lines once and keeps the rule the current paragraph follows in c: 3 while both edges
// agree, 0 for left edges, 1 for centres, 2 for right edges. A rule other than 3 stays until the
// paragraph ends. e and d are the paragraph's left and right edges, n counts the lines joined to
// its first one, and k those joined under a rule other than 3.
void MarkParagraphs(const GtxLineGroup& group) {
    const int32_t count = group.GetCount();
    if (count == 0)
        return;
    if (count < 2) {
        GtxTextRecognitionLine* only = group.GetLine(0);
        only->SetParagraphState(GtxTextRecognitionLine::kEndsParagraph);
        only->SetAlignment(0);
        return;
    }
    GtxTextRecognitionLine* first = group.GetLine(0);
    GRectBase<double> box;
    first->GetBox(box);
    double e = box.mX0;
    double d = box.mX1;
    GBuffer fontName;
    first->GetFontName(fontName);
    double f = first->GetDominantFontSize();
    int32_t c = 3;
    int32_t n = 0;
    int32_t k = 0;
    for (int32_t i = 1; i < count; ++i) {
        GtxTextRecognitionLine* prev = group.GetLine(i - 1);
        GtxTextRecognitionLine* cur = group.GetLine(i);
        GBuffer curName;
        cur->GetFontName(curName);
        const double curSize = cur->GetDominantFontSize();
        // Font and size are compared with the paragraph's first line, not the previous one, so
        // small size changes cannot add up unnoticed.
        const bool styleChange = !(curName == fontName) || !EqualWithin(f, curSize, 0.1 * f);

        const double B = 0.25 * cur->GetMinCapHeight();
        const GtxTextInfo* item = cur->GetFirstItem();
        // The room the line's first word would have needed at the end of the previous line, with
        // some allowance for spacing.
        const double h = item ? item->GetScaledCapHeight() + cur->GetFirstWordWidth() +
                                    2 * item->GetCharSpacing() + 1.5 * item->GetWordSpacing()
                              : 0;
        GRectBase<double> curBox;
        GRectBase<double> prevBox;
        cur->GetBox(curBox);
        prev->GetBox(prevBox);
        const double t = curBox.mX0;
        const double u = curBox.mX1;
        const double v = prevBox.mX0;
        const double w = prevBox.mX1;
        auto equal = [B](double x, double y) { return EqualWithin(x, y, B); };
        bool brk = false;
        switch (c) {
        case 3:
            // The first line that differs picks the rule, trying the right edge, then the left,
            // then the centres; if none agrees, the paragraph ends.
            if (equal(d, u)) {
                if (!equal(e, t)) {
                    c = 2;
                    e = std::min(e, t);
                }
            } else if (equal(e, t)) {
                c = 0;
                d = std::max(d, u);
            } else if (equal(Centre(prevBox), Centre(curBox))) {
                c = 1;
            } else {
                brk = true;
            }
            break;
        case 1:
            brk = !equal(Centre(prevBox), Centre(curBox));
            break;
        case 2:
            if (!equal(d, u))
                brk = true;
            else if (e > t)
                e = t;
            else if (e < v - h - B)
                brk = true;
            break;
        default:
            // A previous line that stopped short although the next word would have fitted ends the
            // paragraph: with d = 200, w = 150, h = 40 and B = 2, 200 > 192 breaks. The right-edge
            // rule above mirrors this on the left.
            if (!equal(e, t))
                brk = true;
            else if (d < u)
                d = u;
            else if (d > w + h + B)
                brk = true;
            break;
        }
        if (!brk && !styleChange) {
            prev->SetParagraphState(GtxTextRecognitionLine::kContinues);
            ++n;
            if (c != 3)
                ++k;
            continue;
        }
        prev->SetParagraphState(GtxTextRecognitionLine::kEndsParagraph);
        // The current line may have changed c before its style broke the paragraph, so c counts
        // only if a joined line already followed it; with k = 0 the edges agreed throughout.
        prev->SetAlignment(n == 0 ? 0 : (k > 0 ? c : 3));
        fontName = curName;
        f = curSize;
        c = 3;
        n = 0;
        k = 0;
        e = t;
        d = u;
    }
    GtxTextRecognitionLine* last = group.GetLine(count - 1);
    last->SetParagraphState(GtxTextRecognitionLine::kEndsParagraph);
    // With k = 1 and n above 1, only the final line departs from matching edges, as the short last
    // line of justified text does, so the alignment stays 3. In a paragraph of two lines that
    // single difference decides.
    last->SetAlignment(n == 0 ? 0 : (k == 1 && k < n ? 3 : c));
}

void BuildParagraphs(const GtxLineGroup& group, GTable<GtxTextBlock*>& out) {
    MarkParagraphs(group);
    const int32_t count = group.GetCount();
    int32_t position = 0;
    while (position < count) {
        auto block = std::make_unique<GtxTextBlock>(group.GetLines());
        block->AddLine(group.GetIndex(position));
        ++position;
        // The state of the line before tells whether this one belongs to the same block, so
        // MarkParagraphs must have run on this very group.
        while (position < count &&
               group.GetLine(position - 1)->HasParagraphState(GtxTextRecognitionLine::kContinues))
            block->AddLine(group.GetIndex(position++));
        block->Finish();
        out.Append(block.release());
    }
}
