/*
 * Breaks a paragraph into lines and stretches the glyph advances, in x and y separately, until
 * each line fills the frame's width. A measuring RecordLines stores the text's average
 * spacing-to-width ratio as the target and the stretch of each line. RestoreNaturalSpacing divides
 * that stretch out again, BreakLines chooses breaks against the target, FitLinesToFrame gives each
 * line its two ends, and PositionGlyphs places the glyphs between them and stores the new stretch
 * for the next restore. The order matters, because the steps read glyph spacings and tables that
 * earlier ones left. The per-line tables share one index, the line number.
 */
#include "visitors/textedit/GtxJustifiedParagraphLayout.h"

#include "core/geometry/GComparisonTolerance.h"
#include "visitors/textedit/GtxGlyphGeometry.h"
#include "visitors/textedit/GtxGlyphNavigator.h"

#include <algorithm>
#include <limits>

namespace gj = gtxgeometry;

namespace {

using JustifiedPoint = GtxJustifiedParagraphLayout::Point;

constexpr int32_t kJustifiedParagraphContent = GtxEditTextGlyphBase::kContentMask;

// An index outside the text counts as no content, so loops can test bounds and kind with one call.
bool IsContentAt(GtxEditText& text, int32_t index) {
    return index >= 0 && index < text.GetGlyphCount() &&
           (text.GetGlyph(index)->GetKind() & kJustifiedParagraphContent) != 0;
}

// Guards the divisors below: where the advances run along x only, their y sum is 0 and the factor
// becomes 1 instead of a division by zero.
bool NearlyZero(double v) {
    return GComparisonTolerance::IsNearlyEqual(v, 0);
}

bool EndsDiffer(const JustifiedPoint& a, const JustifiedPoint& b) {
    return !GComparisonTolerance::IsNearlyEqual(a.mX, b.mX) ||
           !GComparisonTolerance::IsNearlyEqual(a.mY, b.mY);
}

} // namespace

JustifiedPoint GtxJustifiedParagraphLayout::AnchorOfLine(GtxEditText& text, int32_t first,
                                                         int32_t) const {
    return gj::StartOf(text.GetGlyph(first));
}

JustifiedPoint GtxJustifiedParagraphLayout::ComputeOrigin(GtxEditText& text) {
    return gj::StartOf(text.GetGlyph(text.GetNavigator().FirstContentIndex()));
}

// Scales the glyph's width by the stored ratio of the line that holds the index: a width of 10 in
// a line with ratio 0.2 gives a spacing of 2. The result is zero without a glyph or before any
// line has been recorded. An index at or past the last glyph uses the last line.
void GtxJustifiedParagraphLayout::GetDefaultSpacing(GtxEditText& text, GtxEditTextGlyphBase* glyph,
                                                    int32_t index, Point& spacing) const {
    spacing = Point();
    if (!glyph || mLineRatios.empty())
        return;
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    const int32_t first = navigator.FirstContentIndex();
    const int32_t last = navigator.LastIndex();
    // One past the last ratio stands for "no line found" and is caught by the size test below.
    size_t line = mLineRatios.size();
    if (index == first) {
        line = 0;
    } else if (index >= last) {
        line = mLineRatios.size() - 1;
    } else {
        const auto lines = navigator.LinesInRange(first, last);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].first <= index && index <= lines[i].second) {
                line = i;
                break;
            }
        }
    }
    // An index in no line (a line break) has no ratio to use.
    if (line >= mLineRatios.size())
        return;
    const Point width = gj::WidthOf(glyph);
    spacing = Point(width.mX * mLineRatios[line].mX, width.mY * mLineRatios[line].mY);
}

// The box is axis-parallel only in frame coordinates, so the points go there, get the box's x
// values and come back. Heights of 10 and 14 both become 12, which keeps the line parallel to the
// frame.
void GtxJustifiedParagraphLayout::SnapLineEnds(Point& left, Point& right) const {
    const Point l = ToFrame(left);
    const Point r = ToFrame(right);
    const double y = (l.mY + r.mY) / 2;
    left = ToPage({mBox.mX0, y});
    right = ToPage({mBox.mX1, y});
}

// The factor scales the whole advance, and the width, which cannot change, is taken off again.
// With width 10, spacing 2 and factor 1.5 the new spacing is 12 * 1.5 - 10 = 8; the inverse factor
// leads back to 18 / 1.5 - 10 = 2. The glyphs themselves stay untouched. The tables hold content
// glyphs only, so a caller must skip the others in the same way to stay in step.
void GtxJustifiedParagraphLayout::ApplyRatio(GtxEditText& text, const Point& factor, int32_t first,
                                             int32_t last, PointTable& widths,
                                             PointTable& spacings) const {
    widths.clear();
    spacings.clear();
    for (int32_t i = std::max(first, 0); i <= last && i < text.GetGlyphCount(); ++i) {
        if (!IsContentAt(text, i))
            continue;
        GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
        const Point w = gj::WidthOf(glyph);
        const Point s = gj::SpacingOf(glyph);
        widths.push_back(w);
        spacings.emplace_back((w.mX + s.mX) * factor.mX - w.mX, (w.mY + s.mY) * factor.mY - w.mY);
    }
}

// Averages the ratios of the single glyphs rather than dividing the summed spacing by the summed
// width, so a narrow glyph weighs as much as a wide one. Empty tables give zero.
JustifiedPoint GtxJustifiedParagraphLayout::AverageSpacingRatio(const PointTable& widths,
                                                                const PointTable& spacings) {
    const size_t n = std::min(widths.size(), spacings.size());
    if (n == 0)
        return Point();
    Point sum;
    for (size_t i = 0; i < n; ++i) {
        double rx = 0;
        double ry = 0;
        GtxEditText::ComponentRatios(widths[i], spacings[i], rx, ry);
        sum = gj::Plus(sum, Point(rx, ry));
    }
    return Point(sum.mX / n, sum.mY / n);
}

// The last visible glyph must end on the line's end, so its width is taken from the available
// width and its spacing is ignored. With width 100, a last glyph of 10 and 60 of advances before
// it, the factor is 90 / 60 = 1.5. A line with one glyph has no advances to stretch and gets 1.
JustifiedPoint GtxJustifiedParagraphLayout::ComputeLineRatio(GtxEditText& text, const Point& width,
                                                             int32_t first,
                                                             int32_t lastVisible) const {
    Point sum;
    Point lastWidth;
    for (int32_t i = std::max(first, 0); i <= lastVisible && i < text.GetGlyphCount(); ++i) {
        if (!IsContentAt(text, i))
            continue;
        GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
        if (i == lastVisible)
            lastWidth = gj::WidthOf(glyph);
        else
            sum = gj::Plus(sum, gj::Plus(gj::WidthOf(glyph), gj::SpacingOf(glyph)));
    }
    const auto factor = [](double available, double advanced) {
        // A last glyph wider than the line would make the factor negative and run the glyphs
        // backwards; at 0 they stack on one point instead.
        return NearlyZero(advanced) ? 1.0 : std::max(available / advanced, 0.0);
    };
    return Point(factor(width.mX - lastWidth.mX, sum.mX), factor(width.mY - lastWidth.mY, sum.mY));
}

// BreakLines uses this for a one-glyph line, where ComputeLineRatio would give 1 and hide how
// empty the line is. An advance of 20 in a width of 100 gives 5, and so a large spacing ratio that
// counts against the break.
JustifiedPoint GtxJustifiedParagraphLayout::ComputeGlyphRatio(GtxEditText& text, const Point& width,
                                                              int32_t index) const {
    GtxEditTextGlyphBase* glyph = text.GetGlyph(index);
    const Point advance = gj::Plus(gj::WidthOf(glyph), gj::SpacingOf(glyph));
    return Point(NearlyZero(advance.mX) ? 1 : width.mX / advance.mX,
                 NearlyZero(advance.mY) ? 1 : width.mY / advance.mY);
}

// Compares the advances as they are with those at default spacing, leaving out the last visible
// glyph because its spacing does not affect the line's length. Factors are appended, so the caller
// clears the table first.
void GtxJustifiedParagraphLayout::ComputeLineStretch(GtxEditText& text,
                                                     const std::vector<int32_t>& starts,
                                                     const std::vector<int32_t>& ends,
                                                     PointTable& factors) const {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    for (size_t line = 0; line < starts.size() && line < ends.size(); ++line) {
        const int32_t v = navigator.LastVisibleInRange(starts[line], ends[line]);
        Point natural;
        Point actual;
        for (int32_t i = starts[line]; i < v; ++i) {
            if (!IsContentAt(text, i))
                continue;
            GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
            const Point w = gj::WidthOf(glyph);
            Point kind;
            // The qualified call bypasses this class's override, which would return the line's
            // already stretched ratio and make the comparison pointless.
            GtxTextParagraphLayout::GetDefaultSpacing(text, glyph, i, kind);
            natural = gj::Plus(natural, gj::Plus(w, kind));
            actual = gj::Plus(actual, gj::Plus(w, gj::SpacingOf(glyph)));
        }
        const auto factor = [](double a, double n) {
            return NearlyZero(n) ? 1.0 : std::max(a / n, 0.0);
        };
        factors.emplace_back(factor(actual.mX, natural.mX), factor(actual.mY, natural.mY));
    }
}

// Takes the line ends and ratios from the glyphs where they now stand. Glyphs after the last
// visible one, such as trailing spaces, are left out of both.
void GtxJustifiedParagraphLayout::RecordLines(GtxEditText& text, const std::vector<int32_t>& starts,
                                              const std::vector<int32_t>& ends, bool measure) {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    mLeftEnds.clear();
    mRightEnds.clear();
    mLineRatios.clear();
    PointTable allWidths;
    PointTable allSpacings;
    for (size_t line = 0; line < starts.size() && line < ends.size(); ++line) {
        const int32_t v = navigator.LastVisibleInRange(starts[line], ends[line]);
        mLeftEnds.push_back(gj::StartOf(text.GetGlyph(starts[line])));
        mRightEnds.push_back(gj::EndOf(text.GetGlyph(v)));
        PointTable widths;
        PointTable spacings;
        for (int32_t i = starts[line]; i <= v; ++i) {
            if (!IsContentAt(text, i))
                continue;
            widths.push_back(gj::WidthOf(text.GetGlyph(i)));
            spacings.push_back(gj::SpacingOf(text.GetGlyph(i)));
        }
        mLineRatios.push_back(AverageSpacingRatio(widths, spacings));
        allWidths.insert(allWidths.end(), widths.begin(), widths.end());
        allSpacings.insert(allSpacings.end(), spacings.begin(), spacings.end());
    }
    // Without measure the target ratio and the stretch factors survive, so repeated layouts aim at
    // the same spacing instead of drifting with their own results.
    if (!measure)
        return;
    mOverallRatio = AverageSpacingRatio(allWidths, allSpacings);
    // One factor per line, so that the factors stay in step with the lines.
    mLineFactors.clear();
    ComputeLineStretch(text, starts, ends, mLineFactors);
}

// Finds the lines from the line breaks still in the text, so it has to run before these are
// replaced; otherwise the factors would meet the wrong lines. The factors are not cleared here: a
// second call before they are rebuilt would divide the stretch out twice.
void GtxJustifiedParagraphLayout::RestoreNaturalSpacing(GtxEditText& text) {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    std::vector<int32_t> starts{0};
    std::vector<int32_t> ends;
    for (int32_t i = 0; i < text.GetGlyphCount(); ++i) {
        if (text.GetGlyph(i)->GetKind() != GtxEditTextGlyphBase::kLineBreak)
            continue;
        ends.push_back(i);
        starts.push_back(i + 1);
    }
    ends.push_back(navigator.LastIndex());
    for (size_t line = 0; line < mLineFactors.size() && line < starts.size(); ++line) {
        const Point& t = mLineFactors[line];
        // A factor clamped to 0 has no inverse; 1 leaves that component of the spacing as it is.
        const Point inverse(t.mX == 0 ? 1 : 1 / t.mX, t.mY == 0 ? 1 : 1 / t.mY);
        PointTable widths;
        PointTable spacings;
        ApplyRatio(text, inverse, starts[line], ends[line], widths, spacings);
        size_t k = 0;
        for (int32_t i = starts[line]; i <= ends[line] && k < spacings.size(); ++i) {
            if (IsContentAt(text, i))
                text.GetGlyph(i)->SetSpacing(spacings[k++]);
        }
    }
}

// For each line, tries every possible last word and keeps the one that brings the running average
// ratio closest to mOverallRatio. At least one word is taken per round, so the loop ends even when
// a word is wider than the frame. Without words the whole content becomes a single line. The glyph
// spacings must be the natural ones, since all trial ratios are computed from them.
void GtxJustifiedParagraphLayout::BreakLines(GtxEditText& text,
                                             const std::vector<GtxWordSpan>& words,
                                             std::vector<int32_t>& starts,
                                             std::vector<int32_t>& ends) {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    starts.clear();
    ends.clear();
    if (words.empty()) {
        starts.push_back(navigator.FirstContentIndex());
        ends.push_back(navigator.LastIndex());
        return;
    }
    const Point width = gj::Minus(mFrame.mPoints[1], mFrame.mPoints[0]);
    const double cosine = mToPage.mA;
    const double sine = mToPage.mB;
    double placed = 0;
    Point running;
    for (size_t i = 0; i < words.size();) {
        const int32_t g = words[i].mFirst;
        size_t best = i;
        double bestScore = std::numeric_limits<double>::infinity();
        double bestPlaced = 0;
        Point bestRunning;
        bool any = false;
        for (size_t j = i; j < words.size(); ++j) {
            const Point r = g == words[j].mLastVisible
                                ? ComputeGlyphRatio(text, width, g)
                                : ComputeLineRatio(text, width, g, words[j].mLastVisible);
            PointTable widths;
            PointTable spacings;
            ApplyRatio(text, r, g, words[j].mLast, widths, spacings);
            const Point ab = AverageSpacingRatio(widths, spacings);
            const double n = static_cast<double>(widths.size());
            const double total = n + placed;
            // The mean over the lines already chosen and this trial, weighted by glyph count: 10
            // glyphs at 0.2 and a trial line of 5 at 0.5 give (5 * 0.5 + 10 * 0.2) / 15 = 0.3. A
            // loose line thus favours a tighter one after it.
            const Point candidate = total > 0 ? Point((n * ab.mX + placed * running.mX) / total,
                                                      (n * ab.mY + placed * running.mY) / total)
                                              : Point();
            // A negative average along the text direction means the glyphs had to be pushed into
            // each other, so the search ends here. If the first word alone is already too long it
            // still becomes a line, and its values enter the running average.
            if (ab.mX * cosine + ab.mY * sine < 0) {
                if (j == i) {
                    bestPlaced = total;
                    bestRunning = candidate;
                }
                break;
            }
            const double dx = candidate.mX - mOverallRatio.mX;
            const double dy = candidate.mY - mOverallRatio.mY;
            const double score = dx * dx + dy * dy;
            // With a target of 0.2, averages of 0.35 and 0.15 score 0.0225 and 0.0025, so the
            // second wins. On a tie the shorter line stays.
            if (!any || score < bestScore) {
                any = true;
                best = j;
                bestScore = score;
                bestPlaced = total;
                bestRunning = candidate;
            }
        }
        starts.push_back(g);
        ends.push_back(words[best].mLast);
        placed = bestPlaced;
        running = bestRunning;
        i = best + 1;
    }
}

// Brings the end tables to the new number of lines, which PositionGlyphs relies on, and returns
// whether that number changed. Surplus lines are dropped from the end.
bool GtxJustifiedParagraphLayout::FitLinesToFrame(GtxEditText& text,
                                                  const std::vector<int32_t>& starts,
                                                  const std::vector<int32_t>& ends) {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    const size_t n = std::min(starts.size(), ends.size());
    const size_t k = std::min(mLeftEnds.size(), mRightEnds.size());
    mLeftEnds.resize(k);
    mRightEnds.resize(k);
    if (n < k) {
        mLeftEnds.resize(n);
        mRightEnds.resize(n);
    } else if (n > k) {
        Point left = k > 0 ? mLeftEnds.back() : mOrigin;
        Point right = k > 0 ? mRightEnds.back() : mOrigin;
        // Snapped before stepping on, so that the added lines span the full box even if the last
        // known line did not.
        SnapLineEnds(left, right);
        while (mLeftEnds.size() < n) {
            left = gj::Plus(left, mLineAdvance);
            right = gj::Plus(right, mLineAdvance);
            mLeftEnds.push_back(left);
            mRightEnds.push_back(right);
        }
    }
    for (size_t line = 0; line < n; ++line) {
        const int32_t v = navigator.LastVisibleInRange(starts[line], ends[line]);
        // Only lines whose glyphs do not already reach from end to end are snapped; the others
        // keep their recorded ends.
        if (EndsDiffer(mLeftEnds[line], gj::StartOf(text.GetGlyph(starts[line]))) ||
            EndsDiffer(mRightEnds[line], gj::EndOf(text.GetGlyph(v))))
            SnapLineEnds(mLeftEnds[line], mRightEnds[line]);
    }
    return n != k;
}

// Sets each spacing to the glyph's width times the overall ratio. Three glyphs of width 10 at
// ratio 0.2 measure 10 + 2 + 10 + 2 + 10 = 34, as the last visible glyph counts without spacing.
// Glyphs behind it still enter the tables, because the caller places them too.
bool GtxJustifiedParagraphLayout::FitLastLine(GtxEditText& text, const Point& width, int32_t first,
                                              int32_t lastVisible, int32_t last, PointTable& widths,
                                              PointTable& spacings, Point& naturalLength) const {
    widths.clear();
    spacings.clear();
    naturalLength = Point();
    for (int32_t i = std::max(first, 0); i <= last && i < text.GetGlyphCount(); ++i) {
        if (!IsContentAt(text, i))
            continue;
        const Point w = gj::WidthOf(text.GetGlyph(i));
        const Point s(w.mX * mOverallRatio.mX, w.mY * mOverallRatio.mY);
        widths.push_back(w);
        spacings.push_back(s);
        if (i < lastVisible)
            naturalLength = gj::Plus(naturalLength, gj::Plus(w, s));
        else if (i == lastVisible)
            naturalLength = gj::Plus(naturalLength, w);
    }
    // Both lengths are projected on the text direction, so the comparison also holds in a turned
    // frame.
    const double along = naturalLength.mX * mToPage.mA + naturalLength.mY * mToPage.mB;
    const double available = width.mX * mToPage.mA + width.mY * mToPage.mB;
    if (along >= 0 && along <= available)
        return true;
    widths.clear();
    spacings.clear();
    return false;
}

// Walks a pen from each line's left end; with the factor from ComputeLineRatio the last visible
// glyph ends at the right end.
void GtxJustifiedParagraphLayout::PositionGlyphs(GtxEditText& text, GtxReflowRecord& record,
                                                 const std::vector<int32_t>& starts,
                                                 const std::vector<int32_t>& ends) {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    mLineFactors.clear();
    mLineRatios.clear();
    const size_t n = std::min({starts.size(), ends.size(), mLeftEnds.size(), mRightEnds.size()});
    for (size_t line = 0; line < n; ++line) {
        const int32_t f = starts[line];
        const int32_t z = ends[line];
        const int32_t v = navigator.LastVisibleInRange(f, z);
        const Point width = gj::Minus(mRightEnds[line], mLeftEnds[line]);
        PointTable widths;
        PointTable spacings;
        Point natural;
        if (line + 1 == n && FitLastLine(text, width, f, v, z, widths, spacings, natural)) {
            // The factor from the present spacing to the last line's natural length, stored so
            // that RestoreNaturalSpacing can undo this line like the others. It must be computed
            // before SetSpacing below changes its input.
            mLineFactors.push_back(ComputeLineRatio(text, natural, f, v));
        } else {
            const Point r = ComputeLineRatio(text, width, f, v);
            mLineFactors.push_back(r);
            ApplyRatio(text, r, f, z, widths, spacings);
        }
        mLineRatios.push_back(AverageSpacingRatio(widths, spacings));
        Point pen = mLeftEnds[line];
        size_t k = 0;
        for (int32_t i = f; i <= z && k < spacings.size(); ++i) {
            if (!IsContentAt(text, i))
                continue;
            GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
            text.MoveGlyphTo(glyph, record, gj::StartOf(glyph), pen);
            glyph->SetSpacing(spacings[k]);
            // The end is read after the move, so the pen continues from the glyph's new place.
            pen = gj::Plus(gj::EndOf(glyph), spacings[k]);
            ++k;
        }
    }
    MeasureAverageSpacing(text);
}

// Averages absolute spacings over the whole text, counting a glyph as space-like or as visible,
// never as both. With only space-like glyphs the character spacing keeps its former value; with no
// spaces the word spacing takes the character spacing.
void GtxJustifiedParagraphLayout::MeasureAverageSpacing(GtxEditText& text) {
    Point characterSum;
    Point wordSum;
    int32_t characters = 0;
    int32_t words = 0;
    for (int32_t i = 0; i < text.GetGlyphCount(); ++i) {
        GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
        const int32_t kind = glyph->GetKind();
        if (kind & GtxEditTextGlyphBase::kSpaceLikeMask) {
            wordSum = gj::Plus(wordSum, gj::SpacingOf(glyph));
            ++words;
        } else if (kind & GtxEditTextGlyphBase::kVisibleMask) {
            characterSum = gj::Plus(characterSum, gj::SpacingOf(glyph));
            ++characters;
        }
    }
    if (characters == 0 && words == 0) {
        UseDefaultSpacings(text);
        return;
    }
    if (characters > 0)
        mCharacterSpacing = Point(characterSum.mX / characters, characterSum.mY / characters);
    mWordSpacing = words > 0 ? Point(wordSum.mX / words, wordSum.mY / words) : mCharacterSpacing;
}

void GtxJustifiedParagraphLayout::SnapLinesToFrame() {
    for (size_t line = 0; line < mLeftEnds.size() && line < mRightEnds.size(); ++line)
        SnapLineEnds(mLeftEnds[line], mRightEnds[line]);
    // The origin follows the first line, whose left end may just have moved.
    if (!mLeftEnds.empty())
        mOrigin = mLeftEnds.front();
}

// Only the ends on the moved edge follow it, so the lines change width and the next layout
// stretches them anew. Other edges leave the lines alone.
void GtxJustifiedParagraphLayout::OnFrameEdgeMoved(int32_t edge, const GMatrix& translation) {
    if (edge == kLeftEdge) {
        for (Point& left : mLeftEnds)
            left.Transform(translation);
        mOrigin.Transform(translation);
    } else if (edge == kRightEdge) {
        for (Point& right : mRightEnds)
            right.Transform(translation);
    }
}

// Moves the line ends only; mOrigin stays as it is.
void GtxJustifiedParagraphLayout::TransformLines(const GMatrix& matrix) {
    for (Point& left : mLeftEnds)
        left.Transform(matrix);
    for (Point& right : mRightEnds)
        right.Transform(matrix);
}
