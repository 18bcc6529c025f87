/*
 * Draws colour patches and labels for a list of ink names into a page's content, then moves the
 * whole set into place. DrawSeparationMarks loads the font and fills in the parameters;
 * LayoutSeparationMarks draws one group per name at the origin, shifts it to its spot in the
 * layout and repeats the list if asked. Only after the drawing are the elements turned, measured
 * in display coordinates and moved as one block. The page content owns the elements while the
 * vectors carry plain pointers to them, and a shared status, zero while all is well, stops further
 * drawing.
 */
#include "visitors/marks/GOVSeparationMarks.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/geometry/GPositionSupport.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOTintValue.h"
#include "visitors/library/GOVSetLastAdded.h"
#include "visitors/marks/GOVTextCreator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Between groups when they carry labels, and from a group's last patch to its label.
const double kSeparationGroupGap = 8.0;
const double kSeparationLabelGap = 4.0;
const double kSeparationLineStep = 1.2;
// Radians per degree, pi / 180.
const double kSeparationDegree = 0.017453292519943295;
// A repeated bar of tiny patches along a huge box would fill memory and never end: past this
// many elements the repetition stops as if the next patch did not fit.
const size_t kSeparationMaxRepeatedElements = 100000;

// An all-zero rectangle stands for no bounds, both for an element and for a union not yet started.
bool SeparationAllZero(const GRectBase<double>& r) {
    return r.mX0 == 0 && r.mY0 == 0 && r.mX1 == 0 && r.mY1 == 0;
}

GRectBase<double> SeparationMapped(const GRectBase<double>& r, const GMatrix& m) {
    GRectBase<double> mapped = r;
    mapped.Transform(m);
    return mapped;
}

GMatrix SeparationPageMatrix(const GOPage& page) {
    GMatrix m;
    page.GetPageMatrix(m);
    return m;
}

// The centred length of a run with u and v to its two sides.
double SeparationCentred(double u, double v) {
    // A centred run grows equally both ways, so the shorter side limits it: 400 and 200 give 400.
    if (u > 0 && v > 0)
        return 2 * std::min(u, v);
    if (u > 0)
        return 2 * u;
    if (v > 0)
        return 2 * v;
    return 0;
}

void SeparationAppend(GOPage& page, std::unique_ptr<GOPath> path, std::vector<GOElement*>& out) {
    GOContent* content = page.GetContent();
    if (content == nullptr)
        return;
    // The pointer is taken before the move, which leaves path empty. Without content the path is
    // destroyed on return and not listed, so out receives only elements handed to the page.
    out.push_back(path.get());
    content->Append(std::move(path));
}

} // namespace

GMatrix SeparationMarksRotation(int32_t degrees) {
    switch (degrees) {
    case 90:
    case -270:
        // Whole-number entries keep quarter turns exact; the cosine of 90 degrees computed in
        // floating point is about 6e-17, not 0. This matrix takes the point (1, 0) to (0, 1).
        return GMatrix(0, 1, -1, 0, 0, 0);
    case 180:
    case -180:
        return GMatrix(-1, 0, 0, -1, 0, 0);
    case 270:
    case -90:
        return GMatrix(0, -1, 1, 0, 0, 0);
    default: {
        const double r = degrees * kSeparationDegree;
        return GMatrix(std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0);
    }
    }
}

void DrawColorPatch(GOPage& page, double size, const GOColorSpec& color, bool stroke,
                    std::vector<GOElement*>& out) {
    GOPathSegments square;
    square.SetRect(GRectBase<double>(0, 0, size, size));
    auto fill = std::make_unique<GOPath>(GOGraphicsState(), square, GMatrix());
    fill->SetPaintStroke(false);
    fill->SetPaintFill(2);
    fill->SetFillColor(color);
    // Overprinting leaves other inks beneath the patch in place instead of knocking them out.
    fill->SetFillOverprint(true);
    fill->SetOverprintMode(true);
    SeparationAppend(page, std::move(fill), out);
    // The outline's colour space is created in the document, so without one only the fill is
    // drawn.
    GODocument* document = page.GetDocument();
    if (!stroke || document == nullptr)
        return;
    auto outline = std::make_unique<GOPath>(GOGraphicsState(), square, GMatrix());
    outline->SetPaintStroke(true);
    outline->SetPaintFill(0);
    // In PDF the colorant name All addresses every plate, so the outline shows on each separation.
    GOColorSpaceResource* all =
        GOObjectFactory::CreateGraySeparationSpace(document->GetPDFDoc(), GBuffer("All"), 1.0);
    outline->SetStrokeColor(GOColorSpec(all, std::make_unique<GOTintValue>(1.0)));
    outline->SetLineWidth(1.0);
    outline->SetStrokeOverprint(true);
    outline->SetOverprintMode(true);
    SeparationAppend(page, std::move(outline), out);
}

GRectBase<double> UnionElementBounds(GOPage& page, const std::vector<GOElement*>& elements,
                                     int32_t mode) {
    const GMatrix toDisplay = SeparationPageMatrix(page);
    GRectBase<double> all(0, 0, 0, 0);
    for (GOElement* element : elements) {
        GRectBase<double> box;
        element->GetBBox(box, 0);
        if (mode == 2)
            box = SeparationMapped(box, toDisplay);
        if (SeparationAllZero(box))
            continue;
        // Starting from the first real box keeps the origin out of the union: x ranges 10 to 20
        // and 30 to 40 give 10 to 40, not 0 to 40.
        if (SeparationAllZero(all)) {
            all = box;
            continue;
        }
        all.mX0 = std::min(all.mX0, box.mX0);
        all.mY0 = std::min(all.mY0, box.mY0);
        all.mX1 = std::max(all.mX1, box.mX1);
        all.mY1 = std::max(all.mY1, box.mY1);
    }
    return all;
}

double GetAvailableMarkLength(GOPage& page, int32_t rotation,
                              const GOVReferenceBoxPlacement& placement) {
    const GRectBase<double> box =
        page.GetBox(placement.mReferenceBox, true, GOPage::kPageMatrixSpace);
    GPointBase<double> p =
        GetRotatedAnchorPoint(box, GPositionSupport::Position(placement.mReferenceBoxAnchor), 0);
    p.mX += placement.mXOffset;
    p.mY += placement.mYOffset;
    const auto anchor = GPositionSupport::Position(placement.mObjectsAnchor);
    double length = 0;
    // The remainder keeps its sign, hence the negative cases below: 450 becomes 90 and -450
    // becomes -90. Angles that are not odd quarter turns are measured horizontally.
    const int32_t turn = rotation % 360;
    if (turn == 90 || turn == 270 || turn == -90 || turn == -270) {
        const double below = p.mY - box.mY0;
        const double above = box.mY1 - p.mY;
        // A block held by its top edge extends downwards, so the room below the anchor counts; one
        // held by its bottom edge uses the room above. The remaining anchors lie at mid-height,
        // which calls for a centred length.
        switch (anchor) {
        case GPositionSupport::kTopLeft:
        case GPositionSupport::kTopRight:
        case GPositionSupport::kTopMiddle:
            length = below;
            break;
        case GPositionSupport::kBottomLeft:
        case GPositionSupport::kBottomRight:
        case GPositionSupport::kBottomMiddle:
            length = above;
            break;
        default:
            length = SeparationCentred(below, above);
        }
    } else {
        const double right = box.mX1 - p.mX;
        const double left = p.mX - box.mX0;
        // A block held by its left edge grows to the right: in a box from 0 to 600 with the anchor
        // at 10, 590 is available.
        switch (anchor) {
        case GPositionSupport::kBottomLeft:
        case GPositionSupport::kTopLeft:
        case GPositionSupport::kLeftMiddle:
            length = right;
            break;
        case GPositionSupport::kBottomRight:
        case GPositionSupport::kTopRight:
        case GPositionSupport::kRightMiddle:
            length = left;
            break;
        default:
            length = SeparationCentred(right, left);
        }
    }
    GMatrix toUser;
    SeparationPageMatrix(page).Inverted(toUser);
    // The box and offsets are in page-matrix space, so the length still has to be scaled to user
    // space. The factor is how much the inverse stretches the diagonal (1, 1), whose length is the
    // square root of 2. If the page matrix doubles sizes, the factor is 0.5 and 590 becomes 295.
    length *= std::hypot(toUser.mA + toUser.mC, toUser.mB + toUser.mD) / 1.4142135623730951;
    // An offset past the far edge makes the length negative, which counts as no room.
    return length > 0 ? length : 0;
}

void TransformElements(const std::vector<GOElement*>& elements, const GMatrix& matrix) {
    for (GOElement* element : elements) {
        GMatrix m = element->GetMatrix();
        // The given matrix acts after the element's own, so successive calls add up in call order.
        m.Concat(matrix);
        element->SetMatrix(m);
    }
}

void MarkElementsAdded(const std::vector<GOElement*>& elements, GTable<GOObject*>& added) {
    for (GOElement* element : elements) {
        element->SetUserFlags(element->GetUserFlags() | GOVSetLastAdded::kLastAddedFlag);
        added.Append(element);
    }
}

void DrawSeparationGroup(GOVTextCreator* creator, GOPage& page, const GBuffer& name,
                         const GOVMarkDrawParams& params, const GOColorSpec& color,
                         std::vector<GOElement*>& out, int32_t& status, double& running,
                         double available) {
    // The local x starts at 0 for each group, while running carries over from earlier groups and
    // passes and counts patch lengths only.
    double x = 0;
    if (params.patches) {
        GTable<GOColorSpec> variants;
        MakeTintVariants(color, params.tints, variants);
        for (int32_t i = 0; i < variants.GetCount(); ++i) {
            // With patches of 12 and 100 available, the ninth would need 96 + 12 = 108, so eight
            // are drawn. An exact fit is still accepted.
            if (params.repeat && running + params.patchSize > available)
                break;
            std::vector<GOElement*> patch;
            DrawColorPatch(page, params.patchSize, variants[i], params.stroke, patch);
            // DrawColorPatch draws at the origin, so each patch, together with its outline, is
            // shifted behind its predecessors.
            TransformElements(patch, GMatrix(1, 0, 0, 1, x, 0));
            out.insert(out.end(), patch.begin(), patch.end());
            x += params.patchSize;
            running += params.patchSize;
        }
    }
    // Four patches of 12 put the label at 48 + 4 = 52; without patches it starts at 4.
    x += kSeparationLabelGap;
    if (params.text && creator != nullptr) {
        std::vector<GOElement*> label;
        MakeSeparationLabel(*creator, page, name, params.font, params.fontSize, params.colouredText,
                            color, label, status);
        if (status == 0) {
            TransformElements(label, GMatrix(1, 0, 0, 1, x, 0));
            out.insert(out.end(), label.begin(), label.end());
        }
    } else if (params.text) {
        status = 1;
    }
}

void LayoutSeparationMarks(GOVTextCreator* creator, GOPage& page, std::vector<GOElement*>& drawn,
                           int32_t& status, int32_t layout, int32_t rotation,
                           const GOVReferenceBoxPlacement& placement,
                           const GOVMarkDrawParams& params, const GOVSeparationNameList& names) {
    GOVSeparationSpaces separations(5);
    GOVSeparationSpaces deviceN(5);
    GatherSeparationSpaces(page, names, separations, deviceN);
    const double available = GetAvailableMarkLength(page, rotation, placement);
    const double lineStep = kSeparationLineStep * params.fontSize;
    const double gap = params.text ? kSeparationGroupGap : 0.0;
    double x = 0, y = 0, running = 0;
    bool done = false;
    bool stopped = false;
    do {
        for (int32_t i = 0; i < names.GetCount(); ++i) {
            if (status != 0) {
                stopped = true;
                break;
            }
            if (done)
                break;
            const GOColorSpec color = GetSeparationColor(names[i], separations, deviceN);
            std::vector<GOElement*> group;
            DrawSeparationGroup(creator, page, names[i], params, color, group, status, running,
                                available);
            // The failing group's patches stay on the page and are placed with the rest.
            drawn.insert(drawn.end(), group.begin(), group.end());
            if (status != 0) {
                stopped = true;
                break;
            }
            // Nothing was added, for instance because the next patch would pass the available
            // length, so later passes would add nothing either.
            if (group.empty()) {
                done = true;
                break;
            }
            // The position does not advance, so the groups stay at the origin on top of one
            // another.
            if (layout == kGOVLayoutSameLocation)
                continue;
            const GRectBase<double> bounds = UnionElementBounds(page, group, 0);
            double width = bounds.mX1 - bounds.mX0;
            // Non-finite bounds count as infinitely wide, so a reflowing row treats the group as
            // not fitting.
            if (!std::isfinite(bounds.mX0) || !std::isfinite(bounds.mX1) ||
                !std::isfinite(bounds.mY0) || !std::isfinite(bounds.mY1))
                width = std::numeric_limits<double>::infinity();
            const bool wrap =
                layout == kGOVLayoutStack || (layout == kGOVLayoutReflow && x + width > available);
            // The first group of a row stays there however wide it is. In a reflowing layout with
            // 500 available, a group 48 wide at x = 480 would reach 528, so it starts again at x =
            // 0, one line step lower.
            if (wrap && x > 0) {
                x = 0;
                y -= lineStep;
            }
            TransformElements(group, GMatrix(1, 0, 0, 1, x, y));
            // After a group 48 wide at x = 0 the next starts at 56 with labels and at 48 without.
            x = x + gap + width;
        }
        // Without a patch length of its own a pass uses up nothing, and the next would be the same.
        if (!(params.patchSize > 0) || drawn.size() > kSeparationMaxRepeatedElements)
            done = true;
    } while (!stopped && status == 0 && params.repeat && !done);
    if (drawn.empty())
        return;
    // Adding the page's own rotation makes the requested turn relative to the page as displayed.
    // The turn has to come before measuring, since a row of 100 by 10 becomes 10 by 100 after a
    // quarter turn.
    const int32_t rot = page.GetRotate() + rotation;
    if (rot != 0)
        TransformElements(drawn, SeparationMarksRotation(rot));
    const GRectBase<double> bounds = UnionElementBounds(page, drawn, 2);
    const GRectBase<double> box =
        page.GetBox(placement.mReferenceBox, true, GOPage::kPageMatrixSpace);
    const GPointBase<double> to =
        GetRotatedAnchorPoint(box, GPositionSupport::Position(placement.mReferenceBoxAnchor), 0);
    const GPointBase<double> from =
        GetRotatedAnchorPoint(bounds, GPositionSupport::Position(placement.mObjectsAnchor), 0);
    // Brings the block's anchor onto the box's anchor plus the offset: from x = 20 to an anchor at
    // 100 with offset 5, the shift is 85.
    const GMatrix shift(1, 0, 0, 1, to.mX + placement.mXOffset - from.mX,
                        to.mY + placement.mYOffset - from.mY);
    const GMatrix toDisplay = SeparationPageMatrix(page);
    GMatrix toUser;
    toDisplay.Inverted(toUser);
    // The shift is in display coordinates but the elements sit in user space, so they are taken to
    // display space, shifted and brought back.
    GMatrix move = toDisplay;
    move.Concat(shift);
    move.Concat(toUser);
    TransformElements(drawn, move);
}

void DrawSeparationMarks(GOVTextCreator* creator, GOPage& page, int32_t& status, int32_t layout,
                         int32_t rotation, const GOVReferenceBoxPlacement& placement,
                         const GString& fontName, double fontSize, bool patches, double patchSize,
                         bool stroke, const GTable<double>& tints, bool repeat, bool text,
                         bool colouredText, const GOVSeparationNameList& names,
                         GTable<GOObject*>& added) {
    // This return also protects the repeat loop in LayoutSeparationMarks, which over an empty list
    // with a positive patch size would draw nothing and never end.
    if (names.GetCount() == 0)
        return;
    GOVMarkDrawParams params;
    // Without text no font is loaded and status keeps the caller's value, so it must come in as 0
    // for anything to be drawn.
    if (text)
        status = LoadFontByName(fontName, params.font) ? 1 : 0;
    if (status != 0)
        return;
    params.fontSize = fontSize;
    params.patches = patches;
    params.patchSize = patchSize;
    params.stroke = stroke;
    params.text = text;
    params.colouredText = colouredText;
    params.tints = tints;
    params.repeat = repeat;
    std::vector<GOElement*> drawn;
    LayoutSeparationMarks(creator, page, drawn, status, layout, rotation, placement, params, names);
    if (status == 0)
        MarkElementsAdded(drawn, added);
}
