/*
 * Finds the lines of an edited text from its glyphs' positions and keeps the geometry that the
 * paragraph layouts share. Setup drives the work: it sorts the glyphs, detects lines, asks the
 * subclass for the origin and then measures line advance and box, each step reading what the
 * former ones left. Comparisons are made in the turned frame, where a line runs along x, while
 * glyphs stay in page space. The box is kept in the turned frame, but the frame quad, origin,
 * spacings and line advance are page values, so a move has to carry both sides along.
 */
#include "visitors/textedit/GtxTextParagraphLayout.h"

#include "visitors/textedit/GtxEditText.h"
#include "visitors/textedit/GtxEditTextLineBreakGlyph.h"
#include "visitors/textedit/GtxGlyphGeometry.h"
#include "visitors/textedit/GtxGlyphNavigator.h"
#include "visitors/textedit/GtxGlyphSortContext.h"
#include "visitors/textedit/GtxSelectionRange.h"
#include "visitors/textedit/GtxSpacingOfKind.h"
#include "visitors/textedit/GtxTextDefaults.h"
#include "visitors/textedit/GtxTranslateCommand.h"

#include <algorithm>
#include <cmath>

namespace gp = gtxgeometry;

namespace {

constexpr int32_t kParagraphContent = GtxEditTextGlyphBase::kContentMask;
constexpr int32_t kParagraphSpaceLike = GtxEditTextGlyphBase::kSpaceLikeMask;
// A distance across the baseline, in page units. IsBefore and DetectLines share it, so two glyphs
// that sort as one line are not split by their baselines.
constexpr double kSameBaseline = 0.01;

// Maps a direction or length and leaves out the matrix's translation; a spacing or an advance
// would otherwise pick up an offset meant for points.
gp::Point LinearImage(const GMatrix& m, const gp::Point& v) {
    return {m.mA * v.mX + m.mC * v.mY, m.mB * v.mX + m.mD * v.mY};
}

// Grows the box to hold the point; the first point makes it.
void GrowBox(GtxTextParagraphLayout::Box& box, const gp::Point& p, bool& any) {
    if (!any) {
        box = {p.mX, p.mY, p.mX, p.mY};
        any = true;
        return;
    }
    box.mX0 = std::min(box.mX0, p.mX);
    box.mY0 = std::min(box.mY0, p.mY);
    box.mX1 = std::max(box.mX1, p.mX);
    box.mY1 = std::max(box.mY1, p.mY);
}

} // namespace

// The rotation matrices take the angle in degrees. The two undo each other and keep lengths, so a
// distance measured on the page holds in the frame too.
GtxTextParagraphLayout::GtxTextParagraphLayout(double angle)
    : mAngle(angle), mToPage(GMatrix::kRotation, angle), mToFrame(GMatrix::kRotation, -angle) {}

gp::Point GtxTextParagraphLayout::ToFrame(const gp::Point& page) const {
    gp::Point p = page;
    p.Transform(mToFrame);
    return p;
}

gp::Point GtxTextParagraphLayout::ToPage(const gp::Point& framePoint) const {
    gp::Point p = framePoint;
    p.Transform(mToPage);
    return p;
}

GQuad GtxTextParagraphLayout::QuadOfBox(const Box& box) const {
    return GQuad(ToPage({box.mX0, box.mY0}), ToPage({box.mX1, box.mY0}), ToPage({box.mX1, box.mY1}),
                 ToPage({box.mX0, box.mY1}));
}

void GtxTextParagraphLayout::PlaceStartGlyphAtOrigin(GtxEditText& text) {
    text.GetGlyph(0)->SetPosition(mOrigin, mOrigin);
}

void GtxTextParagraphLayout::UseDefaultSpacings(GtxEditText& text) {
    const GtxTextDefaults& defaults = GtxTextDefaults::GetInstance();
    mCharacterSpacing = LinearImage(
        mToPage,
        {GtxTextDefaults::ToPageLengthHorizontal(defaults.GetCharSpacing(), text.GetMatrix()), 0});
    mWordSpacing = LinearImage(
        mToPage,
        {GtxTextDefaults::ToPageLengthHorizontal(defaults.GetWordSpacing(), text.GetMatrix()), 0});
}

// Without content there is nothing to measure, so the values come from the text defaults, scaled
// to the page. The line advance is negative because y runs up and lines go down. With a font size
// of 12 on the page and an origin at frame point (0, 0), the box runs from -4 to 12 in y and from
// 0 to 120 in x.
void GtxTextParagraphLayout::ResetForEmptyText(GtxEditText& text) {
    const GtxTextDefaults& defaults = GtxTextDefaults::GetInstance();
    UseDefaultSpacings(text);
    mLineAdvance = LinearImage(mToPage, {0, -GtxTextDefaults::ToPageLengthVertical(
                                                defaults.GetLineHeight(), text.GetMatrix())});
    mOrigin = gp::StartOf(text.GetGlyph(0));
    const double m =
        GtxTextDefaults::ToPageLengthVertical(defaults.GetFontSize(), text.GetMatrix());
    const gp::Point o = ToFrame(mOrigin);
    mBox.mX0 = o.mX;
    mBox.mY0 = o.mY - m / 3;
    mBox.mX1 = o.mX + 10 * m;
    mBox.mY1 = o.mY + m;
    RebuildFrame();
}

// Index 1 is the glyph behind the start glyph; as both first and last index it makes a single
// line.
void GtxTextParagraphLayout::SetUpEmptyLine(GtxEditText& text) {
    RecordLines(text, {1}, {1}, true);
}

void GtxTextParagraphLayout::DetectLines(GtxEditText& text, bool measure) {
    // Gap glyphs change the table, so they go in before any index is taken from it.
    text.InsertGapGlyphs();
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    const int32_t first = navigator.FirstContentIndex();
    std::vector<int32_t> starts{first};
    std::vector<int32_t> ends;
    std::vector<int32_t> lineEnds;
    gp::Point reference = ToFrame(gp::StartOf(text.GetGlyph(first)));
    double u = 0;
    gp::Point characterSum;
    gp::Point wordSum;
    int32_t characters = 0;
    int32_t words = 0;
    int32_t previous = -1;
    for (int32_t i = navigator.FindGlyph(kParagraphContent, -1, true); i >= 0;
         i = navigator.FindGlyph(kParagraphContent, i, true)) {
        const gp::Point s = ToFrame(gp::StartOf(text.GetGlyph(i)));
        double c = s.mX - reference.mX;
        bool newLine = false;
        // Both conditions are needed. Take starts at x 0, 10 and 20 on y 100: a raised glyph at x
        // 30, y 104 stays in the line because x still grows, while one at x 0, y 88 gives u = 20 >
        // c = 0 on another baseline and opens a line. Offsets count from the first glyph of the
        // current line, which is why the reference moves and c restarts at 0.
        if (previous >= 0 && u > c && std::fabs(s.mY - reference.mY) > kSameBaseline) {
            ends.push_back(previous);
            starts.push_back(i);
            reference = s;
            c = 0;
            newLine = true;
        }
        if (previous >= 0) {
            GtxEditTextGlyphBase* before = text.GetGlyph(previous);
            // The spacing of a line's last glyph says nothing about the gap to a neighbour, so it
            // stays out of the averages and the glyph is noted for a new value below.
            if (newLine) {
                lineEnds.push_back(previous);
            } else {
                const bool spaceLike = (before->GetKind() & kParagraphSpaceLike) != 0;
                gp::Point& sum = spaceLike ? wordSum : characterSum;
                sum = gp::Plus(sum, gp::SpacingOf(before));
                ++(spaceLike ? words : characters);
            }
        }
        u = c;
        previous = i;
    }
    // The last line runs to the end of the table, while the lines before it end at their last
    // content glyph.
    ends.push_back(navigator.LastIndex());
    if (measure) {
        mCharacterSpacing =
            characters > 0 ? gp::Point(characterSum.mX / characters, characterSum.mY / characters)
                           : gp::Point();
        // A text without space-like glyphs between others takes the character average for words as
        // well. Without measuring, both averages keep their former values.
        mWordSpacing =
            words > 0 ? gp::Point(wordSum.mX / words, wordSum.mY / words) : mCharacterSpacing;
    }
    if (previous >= 0)
        lineEnds.push_back(previous);
    // Line ends get the average of their kind, so they carry a usual spacing if a later layout
    // puts another glyph behind them.
    for (int32_t index : lineEnds) {
        GtxEditTextGlyphBase* glyph = text.GetGlyph(index);
        glyph->SetSpacing((glyph->GetKind() & kParagraphSpaceLike) ? mWordSpacing
                                                                   : mCharacterSpacing);
    }
    // The lines are recorded before the breaks go in, since the indexes count a table without
    // them.
    RecordLines(text, starts, ends, measure);
    // Runs from the last line to the second: an insertion shifts only the indexes behind it, so
    // the starts still to be used stay valid. The first line gets no break.
    for (size_t k = starts.size(); k-- > 1;)
        text.GetGlyphs().InsertAt(starts[k], new GtxEditTextLineBreakGlyph());
}

// Needs the line-break glyphs that DetectLines inserts. Three lines at frame heights 700, 686 and
// 672 have two breaks, so the advance is (672 - 700) / 2 = -14. A single line takes 1.1 font sizes
// downwards, -11 for size 10.
void GtxTextParagraphLayout::ComputeLineAdvance(GtxEditText& text) {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    const int32_t breaks = navigator.CountGlyphs(GtxEditTextGlyphBase::kLineBreak);
    double a;
    if (breaks > 0) {
        const double last = ToFrame(gp::StartOf(text.GetGlyph(navigator.LastIndex()))).mY;
        const double first = ToFrame(gp::StartOf(text.GetGlyph(navigator.FirstContentIndex()))).mY;
        a = (last - first) / breaks;
    } else {
        a = -(text.GetFontSize() * 1.1);
    }
    mLineAdvance = LinearImage(mToPage, {0, a});
    // Called for its effect on mBox and mFrame; the local copies are dropped.
    Box box;
    GQuad frame;
    ComputeTextBounds(text, box, frame);
}

bool GtxTextParagraphLayout::ComputeTextBounds(GtxEditText& text, Box& box, GQuad& frame) {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    GTable<GQuad> quads;
    for (const GtxGlyphNavigator::Line& line :
         navigator.LinesInRange(0, text.GetGlyphCount() - 1)) {
        GtxSelectionRange range;
        range.mAnchor = line.first;
        // The range ends one past the last visible glyph, so what trails it on the line does not
        // count towards the bounds.
        range.mActive = navigator.LastVisibleInRange(line.first, line.second) + 1;
        range.mVisible = 1;
        text.GetLineQuads(range, quads);
    }
    // Without quads the members keep their former values, as do the caller's box and frame.
    if (quads.GetCount() == 0)
        return false;
    bool any = false;
    for (int32_t q = 0; q < quads.GetCount(); ++q) {
        for (const gp::Point& corner : quads[q].mPoints)
            GrowBox(box, ToFrame(corner), any);
    }
    mBox = box;
    RebuildFrame();
    frame = mFrame;
    return true;
}

// Two glyphs or fewer count as an empty text. For others the order is fixed: detection relies on
// sorted glyphs, the origin is asked for once the lines are recorded, and the advance counts the
// breaks.
void GtxTextParagraphLayout::Setup(GtxEditText& text, bool relayout, GtxGlyphSortContext& context,
                                   const GQuad* frame) {
    if (text.GetGlyphCount() <= 2) {
        ResetForEmptyText(text);
        SetUpEmptyLine(text);
    } else {
        // SortGlyphs takes no arguments, so the context must know the layout beforehand.
        context.SetLayout(this);
        context.SortGlyphs();
        DetectLines(text, true);
        mOrigin = ComputeOrigin(text);
        PlaceStartGlyphAtOrigin(text);
        ComputeLineAdvance(text);
    }
    if (!relayout)
        return;
    // The given quad is kept as it is, even if turned differently from the text; the box becomes
    // the bounds of its corners in the layout frame.
    if (frame) {
        mFrame = *frame;
        bool any = false;
        for (const gp::Point& corner : frame->mPoints)
            GrowBox(mBox, ToFrame(corner), any);
    }
    // Snapping is the subclass's work and may shift the origin, so the start glyph is placed once
    // more afterwards.
    SnapLinesToFrame();
    PlaceStartGlyphAtOrigin(text);
}

// Reading order: the higher baseline first, then the smaller x. Baselines 100 and 100.005 count as
// one, so x decides there; equal positions give false both ways.
bool GtxTextParagraphLayout::IsBefore(GtxEditTextGlyphBase* a, GtxEditTextGlyphBase* b) const {
    const gp::Point pa = ToFrame(gp::StartOf(a));
    const gp::Point pb = ToFrame(gp::StartOf(b));
    if (std::fabs(pa.mY - pb.mY) <= kSameBaseline)
        return pb.mX > pa.mX;
    return pa.mY > pb.mY;
}

void GtxTextParagraphLayout::GetDefaultSpacing(GtxEditText&, GtxEditTextGlyphBase* glyph, int32_t,
                                               GPointBase<double>& spacing) const {
    spacing = gp::Point();
    if (!glyph)
        return;
    const int32_t kind = glyph->GetKind();
    // Space-like is tested first, so a glyph of both kinds gets the word spacing. A null glyph or
    // another kind gets zero.
    if (kind & kParagraphSpaceLike)
        spacing = mWordSpacing;
    else if (kind & GtxEditTextGlyphBase::kVisibleMask)
        spacing = mCharacterSpacing;
}

void GtxTextParagraphLayout::SetCharacterSpacing(GtxEditText& text, double amount,
                                                 GtxReflowRecord& record) {
    // The glyphs get their new spacing first, because the layout that follows places them by it.
    GtxSpacingOfKind::Apply(text, amount, GtxEditTextGlyphBase::kVisibleMask, mAngle,
                            mCharacterSpacing);
    Layout(text, record);
}

void GtxTextParagraphLayout::SetWordSpacing(GtxEditText& text, double amount,
                                            GtxReflowRecord& record) {
    GtxSpacingOfKind::Apply(text, amount, kParagraphSpaceLike, mAngle, mWordSpacing);
    Layout(text, record);
}

int32_t GtxTextParagraphLayout::MoveCaret(GtxEditText& text, int32_t index, int32_t direction,
                                          int32_t unit) {
    const GtxGlyphNavigator& navigator = text.GetNavigator();
    // Up and down ignore the unit. The caret's page point picks the nearest glyph of the
    // neighbouring line, which keeps the caret near its column; without such a line the index
    // stays.
    if (direction == kUp || direction == kDown) {
        bool other = false;
        const GtxGlyphNavigator::Line line =
            navigator.AdjacentLine(index, direction == kDown, other);
        if (!other)
            return index;
        gp::Point caret;
        text.GetCaretPoint(index, caret);
        return text.FindNearestGlyph(line.first, line.second, caret);
    }
    if (direction != kBackward && direction != kForward)
        return index;
    const bool forward = direction == kForward;
    switch (unit) {
    case kByGlyph:
        return navigator.NextContent(index, forward);
    case kByWord:
        return forward ? navigator.NextWordEnd(index, true) : navigator.NextWordStart(index, false);
    case kWholeText:
        return forward ? navigator.LastIndex() : navigator.FirstContentIndex();
    default:
        return index;
    }
}

// Grows a copy of the box, so the stored frame is unaffected; a negative margin shrinks it.
GQuad GtxTextParagraphLayout::GetFrame(double margin) const {
    Box grown = mBox;
    grown.mX0 -= margin;
    grown.mY0 -= margin;
    grown.mX1 += margin;
    grown.mY1 += margin;
    return QuadOfBox(grown);
}

void GtxTextParagraphLayout::MoveFrameEdge(GtxEditText& text, int32_t edge,
                                           const GPointBase<double>& vector) {
    // Only the part along the baseline counts: at angle 0 a vector (5, 3) moves the edge by 5.
    const double d = LinearImage(mToFrame, vector).mX;
    if (edge == kLeftEdge)
        mBox.mX0 += d;
    else if (edge == kRightEdge)
        mBox.mX1 += d;
    RebuildFrame();
    const gp::Point along = LinearImage(mToPage, {d, 0});
    // The subclass gets the shift as a page translation after box and frame are up to date, and
    // the start glyph follows in case the origin changed.
    OnFrameEdgeMoved(edge, GMatrix(1, 0, 0, 1, along.mX, along.mY));
    PlaceStartGlyphAtOrigin(text);
}

void GtxTextParagraphLayout::MoveFrame(GtxEditText& text, const GPointBase<double>& vector,
                                       GtxReflowRecord& record) {
    const GMatrix translation(1, 0, 0, 1, vector.mX, vector.mY);
    mFrame.Transform(translation);
    // Starting from false makes the box anew from the moved corners instead of growing the old
    // one.
    bool any = false;
    for (const gp::Point& corner : mFrame.mPoints)
        GrowBox(mBox, ToFrame(corner), any);
    TransformLines(translation);
    mOrigin.Transform(translation);
    PlaceStartGlyphAtOrigin(text);
    for (int32_t i = 0; i < text.GetGlyphCount(); ++i) {
        GtxEditTextGlyphBase* glyph = text.GetGlyph(i);
        const int32_t kind = glyph->GetKind();
        if ((kind & kParagraphContent) == 0)
            continue;
        glyph->Translate(vector.mX, vector.mY);
        // Content glyphs all move, but only text glyphs add a command to the record.
        if (kind & GtxEditTextGlyphBase::kTextMask)
            GtxEditText::AddCommand(record, glyph, new GtxTranslateCommand(vector.mX, vector.mY));
    }
}
