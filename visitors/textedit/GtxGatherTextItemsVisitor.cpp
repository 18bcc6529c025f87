/*
 * Measures one text or clipping text at a time and appends the result to a borrowed report. The
 * two visit methods apply the selection filter and hand over to InformTextBase, which does not
 * check the selection itself. There the baseline goes through the content matrix on top of the
 * context stack, so that matrix must be current when a text arrives. Sizes, spacings and angle
 * follow, then the extents across the baseline and the first space. The report's mode, read once
 * at construction, decides whether the baseline is changed before the extents are taken.
 */
#include "visitors/textedit/GtxGatherTextItemsVisitor.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GQuad.h"
#include "core/text/GBuffer.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "visitors/textedit/GtxTextInfo.h"
#include "visitors/textedit/GtxTextInfoReport.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGatherDegreesPerRadian = 57.29577951308232;
constexpr double kGatherHalfPi = 1.5707963267948966;

GPointBase<double> GatherMapped(GPointBase<double> point, const GMatrix& matrix) {
    point.Transform(matrix);
    return point;
}

// The image of a vector: the matrix without its translation.
GPointBase<double> GatherVector(double x, double y, const GMatrix& m) {
    return GPointBase<double>(m.mA * x + m.mC * y, m.mB * x + m.mD * y);
}

double GatherLength(const GPointBase<double>& v) {
    return std::hypot(v.mX, v.mY);
}

GMatrix GatherRotation(double radians) {
    return GMatrix(GMatrix::kRotation, radians * kGatherDegreesPerRadian);
}

} // namespace

GtxGatherTextItemsVisitor::GtxGatherTextItemsVisitor(int32_t selectedOnly,
                                                     GtxTextInfoReport* report)
    : mReport(report), mSelectedOnly(selectedOnly), mMode(report ? report->GetMode() : 0) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(6) | GOObjectKindSet(7) | GOObjectKindSet(47));
}

GtxGatherTextItemsVisitor::~GtxGatherTextItemsVisitor() = default;

void GtxGatherTextItemsVisitor::VisitText(GOText* text) {
    if (text && (mSelectedOnly == 0 || text->IsSelected()))
        InformTextBase(text);
}

void GtxGatherTextItemsVisitor::VisitClipText(GOClipText* clipText) {
    if (clipText && (mSelectedOnly == 0 || clipText->IsSelected()))
        InformTextBase(clipText);
}

// The clone writes into the same borrowed report, so the report has to outlive both visitors.
GOVisitorBase* GtxGatherTextItemsVisitor::Clone() const {
    return new GtxGatherTextItemsVisitor(mSelectedOnly, mReport);
}

void GtxGatherTextItemsVisitor::WriteSettings(const GOTaggedRecord&) const {}

bool GtxGatherTextItemsVisitor::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GtxGatherTextItemsVisitor::InformTextBase(GOTextBase* text) {
    if (!text || !mReport)
        return;
    GPointBase<double> start;
    GPointBase<double> end;
    if (!text->GetBaseline(start, end))
        return;
    const GMatrix S = GOContextStack::TopContentMatrix();
    start = GatherMapped(start, S);
    end = GatherMapped(end, S);

    const GMatrix TM = text->GetTextMatrix();
    const GMatrix O = text->GetMatrix();
    GMatrix M = O;
    M.Concat(S);
    M.mE = 0;
    M.mF = 0;
    const bool vertical = text->IsVertical();
    // Horizontal scaling enters the spacings of horizontal writing only; vertical writing takes
    // its factor from the text matrix alone.
    const double scale = vertical ? TM.mD : text->GetHorizontalScaling() * TM.mA;
    // The image of the diagonal (1, 1) divided by the root of 2 gives one mean scale for both
    // axes: a uniform scale of 3 yields 3, scales of 3 and 4 yield 5 / 1.414, about 3.54.
    const double capHeight =
        GatherLength(GatherVector(1, 1, S)) / 1.4142135623730951 * text->GetRenderedCapHeight();
    const double charSpacing = GatherLength(GatherVector(scale * text->GetCharSpacing(), 0, M));
    const double wordSpacing = GatherLength(GatherVector(scale * text->GetWordSpacing(), 0, M));
    const GPointBase<double> direction = GatherVector(TM.mA, TM.mB, M);
    double angle = std::atan2(direction.mY, direction.mX);
    if (vertical)
        angle -= kGatherHalfPi;
    // The length in object space comes first and the vertical scale of the content matrix after
    // it: a size of 12 under an object scale of 2 and a content scale of 0.5 stays 12.
    const double fontSize =
        GatherLength(GatherVector(TM.mC, TM.mD, O)) * text->GetFontSize() * std::hypot(S.mC, S.mD);

    // Mode 1 changes vertical texts only, mode 2 horizontal ones as well. The angle changed here
    // is also the one used for the extents below and stored in the item.
    if (mMode == 1 || mMode == 2) {
        const GMatrix R = GatherRotation(angle);
        if (vertical) {
            const GPointBase<double> shift = GatherVector(0, -fontSize / 3, R);
            start = GPointBase<double>(start.mX + shift.mX, start.mY + shift.mY);
            end = GPointBase<double>(end.mX + shift.mX, end.mY + shift.mY);
        } else if (mMode == 2) {
            const GPointBase<double> up = GatherVector(0, fontSize, R);
            // The old start becomes the end before it is overwritten. The new baseline begins one
            // font size away from the old start, at a right angle to the text, and runs back to
            // it, hence the quarter turn of the angle.
            end = start;
            start = GPointBase<double>(start.mX + up.mX, start.mY + up.mY);
            angle -= kGatherHalfPi;
        }
    }

    GQuad quad;
    text->GetQuad(quad, 1);
    // Turning by the negative angle lets the extents be read from one coordinate. They are signed
    // distances from the start: with the turned start at y 100 and corners from y 97 to 110, a
    // horizontal text gets high 10 and low -3.
    const GMatrix back = GatherRotation(-angle);
    const GPointBase<double> origin = GatherMapped(start, back);
    double high = -HUGE_VAL;
    double low = HUGE_VAL;
    for (const GPointBase<double>& corner : quad.mPoints) {
        const GPointBase<double> p = GatherMapped(corner, back);
        const double across = vertical ? p.mX - origin.mX : p.mY - origin.mY;
        high = std::max(high, across);
        low = std::min(low, across);
    }

    // A text without a space reports its end here, as changed by the mode.
    GPointBase<double> firstSpace = end;
    GMatrix toPage = O;
    toPage.Concat(S);
    GOTextIterator it = text->CreateTextIterator();
    GBuffer code;
    while (it.Next()) {
        it.GetCode(code);
        // Only a code of exactly one byte counts as a space, so longer codes never match. The
        // glyph's origin goes through the object matrix and then the content matrix, this time
        // with their translations.
        if (code.Length() == 1 && code.Data()[0] == ' ') {
            GMatrix glyph = it.GetGlyphMatrix();
            glyph.Concat(toPage);
            firstSpace = GatherMapped(GPointBase<double>(), glyph);
            break;
        }
    }
    mReport->Append(new GtxTextInfo(text, S, start, end, firstSpace, fontSize, capHeight, high, low,
                                    charSpacing, wordSpacing, angle, text->IsSelected() ? 1 : 0));
}
