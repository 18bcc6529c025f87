/*
 * Builds a small form that shows a colour: a unit square, with an optional inner square on top
 * whose colour is set once. SetColor and SetSize follow one course: change the path elements,
 * adapt a shading pattern's matrix to the rectangle, rewrite the form, then notify observers.
 * Colours are copied through the shared scratch document, and a shading is refitted on that copy
 * before the patch takes it. The shapes stay in unit coordinates; the size enters through
 * matrices.
 */
#include "visitors/services/GOColorPatchContents.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/content/GOContent.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/elements/GOShadingResource.h"
#include "model/resources/GOShadingImpType2.h"
#include "model/resources/GOShadingImpType3.h"
#include "pdf/objects/GAScratchDoc.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The scratch document as current document for the lifetime of the scope.
class ColorPatchScratchContext {
public:
    ColorPatchScratchContext()
        : mToken(GOContextStack::SetCurrentDocument(GODocument::ScratchDocument())) {}
    ColorPatchScratchContext(const ColorPatchScratchContext&) = delete;
    ColorPatchScratchContext& operator=(const ColorPatchScratchContext&) = delete;
    ~ColorPatchScratchContext() { GOContextStack::Pop(mToken); }

private:
    GOContextStack::Token mToken;
};

GOPath* AppendColorPatchSquare(GOForm& form, const GRectBase<double>& square) {
    GOPathSegments segments;
    segments.SetRect(square);
    auto path = std::make_unique<GOPath>(GOGraphicsState(), segments, GMatrix());
    // The content takes ownership below; the returned pointer is borrowed and must not outlive the
    // path in the form.
    GOPath* borrowed = path.get();
    form.GetContent()->Append(std::move(path));
    return borrowed;
}

std::unique_ptr<GOColorSpec> ScratchCopyOfColor(const GOColorSpec& spec) {
    GOCloneStrategyDeepRes strategy(GetSharedScratchDoc(), false);
    auto copy = std::make_unique<GOColorSpec>();
    copy->CloneInto(spec, strategy);
    return copy;
}

GOShadingColorSpace* ShadingPatternOf(const GOColorSpec& spec) {
    GOColorSpaceResource* space = spec.GetColorSpace();
    if (space == nullptr || space->GetType() != GOColorSpaceResource::kShadingPattern)
        return nullptr;
    return static_cast<GOShadingColorSpace*>(space);
}

// Axial shadings run along (0, 0)-(1, 0); radial ones have their circles, as the pattern matrix
// places them, fitted into the unit square.
void FitShadingToUnitSquare(GOShadingColorSpace& pattern) {
    GOShadingResource* shading = pattern.GetShading();
    if (shading == nullptr)
        return;
    GOShadingImp* implementation = shading->GetImplementation();
    if (auto* axial = dynamic_cast<GOShadingImpType2*>(implementation)) {
        axial->SetAxialCoords(0, 0, 1, 0);
        return;
    }
    auto* radial = dynamic_cast<GOShadingImpType3*>(implementation);
    if (radial == nullptr)
        return;
    double x[2];
    double y[2];
    double r[2];
    radial->ReadRadialCoords(x[0], y[0], r[0], x[1], y[1], r[1]);
    GMatrix m;
    pattern.GetMatrix(m);
    const double scale = std::sqrt(m.mA * m.mA + m.mB * m.mB);
    for (int32_t i = 0; i < 2; ++i) {
        // Both results are computed before either is stored, because py still needs the old x[i].
        const double px = m.mA * x[i] + m.mC * y[i] + m.mE;
        const double py = m.mB * x[i] + m.mD * y[i] + m.mF;
        x[i] = px;
        y[i] = py;
        r[i] *= scale;
    }
    const double xMin = std::min(x[0] - r[0], x[1] - r[1]);
    const double xMax = std::max(x[0] + r[0], x[1] + r[1]);
    const double yMin = std::min(y[0] - r[0], y[1] - r[1]);
    const double yMax = std::max(y[0] + r[0], y[1] + r[1]);
    // Dividing both axes by the larger extent keeps circles round. With an identity matrix,
    // circles around (0, 0) with radii 0 and 2 span 4, so the centre becomes (0.5, 0.5) and the
    // radii 0 and 0.5.
    const double size = std::max(xMax - xMin, yMax - yMin);
    for (int32_t i = 0; i < 2; ++i) {
        if (size > 0) {
            x[i] = (x[i] - xMin) / size;
            y[i] = (y[i] - yMin) / size;
            r[i] /= size;
        } else {
            // Both circles are one point here; it moves to the origin without a division by zero.
            x[i] -= xMin;
            y[i] -= yMin;
        }
    }
    radial->SetRadialCoords(x[0], y[0], r[0], x[1], y[1], r[1]);
}

int32_t ShadingTypeOf(GOShadingColorSpace& pattern) {
    GOShadingResource* shading = pattern.GetShading();
    return shading ? shading->GetShadingType() : 0;
}

} // namespace

GOColorPatchContents::GOColorPatchContents(const GOColorSpec* inner) : mRect(0, 0, 1, 1) {
    GOForm& form = *GetForm();
    mPatch = AppendColorPatchSquare(form, GRectBase<double>(0, 0, 1, 1));
    if (inner != nullptr) {
        // Appended after the patch, so it is painted on top, covering the middle half in each
        // direction.
        mInner = AppendColorPatchSquare(form, GRectBase<double>(0.25, 0.25, 0.75, 0.75));
        mInner->SetPaintFill(1);
        mInner->SetFillColor(*ScratchCopyOfColor(*inner));
        WriteForm();
        Notify(kContentsChanged);
    }
    mPatch->SetPaintFill(1);
}

GOColorPatchContents::~GOColorPatchContents() = default;

const GOColorSpec& GOColorPatchContents::GetColor() const {
    return mPatch->GetFillColor();
}

void GOColorPatchContents::SetColor(const GOColorSpec& spec) {
    if (spec == GetColor())
        return;
    const std::unique_ptr<GOColorSpec> copy = ScratchCopyOfColor(spec);
    // The fit edits the pattern in place, so it is applied to the copy and not to the caller's
    // spec.
    if (GOShadingColorSpace* pattern = ShadingPatternOf(*copy))
        FitShadingToUnitSquare(*pattern);
    mPatch->SetFillColor(*copy);
    // Must follow SetFillColor, since the pattern is fetched from the patch's current colour.
    UpdatePatternMatrix(mRect);
    WriteForm();
    Notify(kContentsChanged);
}

void GOColorPatchContents::UpdatePatternMatrix(const GRectBase<int32_t>& rect) {
    GOShadingColorSpace* pattern = ShadingPatternOf(GetColor());
    if (pattern == nullptr)
        return;
    // Converting to double before subtracting avoids integer overflow for extreme rectangles. From
    // (0, 0) to (100, 50) the width here is 101 and the height 50.
    const double width = std::max(1.0, double(rect.mX1) - double(rect.mX0) + 1);
    const double height = std::max(1.0, double(rect.mY1) - double(rect.mY0));
    if (ShadingTypeOf(*pattern) == 2) {
        pattern->SetMatrix(GMatrix(width, 0, 0, height, 0, 0));
        return;
    }
    // Other shadings get a centred square so that circles stay round: for 101 by 50 the side is 50
    // and the horizontal offset 25.5.
    const double side = std::min(width, height);
    pattern->SetMatrix(GMatrix(side, 0, 0, side, (width - side) / 2, (height - side) / 2));
}

void GOColorPatchContents::SetSize(const GRectBase<int32_t>& rect) {
    if (rect.mX0 == mRect.mX0 && rect.mY0 == mRect.mY0 && rect.mX1 == mRect.mX1 &&
        rect.mY1 == mRect.mY1)
        return;
    double width = std::max(1.0, double(rect.mX1) - double(rect.mX0));
    double height = std::max(1.0, double(rect.mY1) - double(rect.mY0));
    // A rectangle touching an integer limit counts as unbounded, and both sides become INT_MAX
    // even if just one is open.
    if (rect.mX0 == INT_MIN || rect.mY0 == INT_MIN || rect.mX1 == INT_MAX || rect.mY1 == INT_MAX)
        width = height = double(INT_MAX);
    // At 100 by 50 the inner square covers 25 to 75 horizontally and 12.5 to 37.5 vertically; the
    // rectangle's position does not enter.
    const GMatrix scale(width, 0, 0, height, 0, 0);
    mPatch->SetMatrix(scale);
    if (mInner != nullptr)
        mInner->SetMatrix(scale);
    UpdatePatternMatrix(rect);
    WriteForm();
    // Stored before notifying, so an observer that calls SetColor gets a pattern matrix for the
    // new size.
    mRect = rect;
    Notify(kContentsChanged);
}

void GOColorPatchContents::WriteForm() {
    // The scratch document stays current while MakeUnique runs; leaving the function pops it
    // again.
    const ColorPatchScratchContext context;
    GetForm()->MakeUnique(true, false);
}
