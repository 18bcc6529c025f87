/*
 * Collects the colours and the horizontal reach of painted elements and turns them into an axial
 * shading. The constructor fixes the box and an inverted, empty line in upright coordinates. The
 * Inform methods then pass each accepted paint to GatherColor and widen the line through
 * GatherExtent. CreateShadingSpace reads that line, so it belongs after the visit; while the line
 * is still inverted it answers null.
 */
#include "visitors/fontsimages/ShadingInfoVisitor.h"

#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"

#include <algorithm>

namespace {
namespace shadinginfovisitor {

const int32_t kFormContentKind = 7;
const int32_t kCropBox = 2;

// A colour without a space answers false, so the Inform methods treat it as plain paint.
bool IsShadingPattern(const GOColorSpec& color) {
    const GOColorSpaceResource* space = color.GetColorSpace();
    return space && space->GetType() == GOColorSpaceResource::kShadingPattern;
}

} // namespace shadinginfovisitor
} // namespace

ShadingInfoVisitor::ShadingInfoVisitor(GOContent& content) {
    using namespace shadinginfovisitor;
    // Tint 0 in device gray is black. Without a factory the fallback keeps no space, which
    // CreateShadingSpace checks before using it.
    if (GOObjectFactory* factory = GOObjectFactory::Instance())
        mFallback = GOColorSpec(factory->GetDeviceGraySpace(), std::make_unique<GOTintValue>(0.0));
    // A form brings its own bounding box and no page rotation, so both matrices stay as
    // constructed.
    if (content.GetKindSet().Intersects(GOObjectKindSet(kFormContentKind))) {
        if (auto* formContent = dynamic_cast<GOFormContent*>(&content))
            if (GOForm* form = formContent->GetForm())
                form->GetFormBBox(mBox);
    } else if (auto* page = dynamic_cast<GOPage*>(content.GetContainer())) {
        mBox = page->GetBox(kCropBox, true, 0);
        // The remainder keeps the sign of the dividend.
        const int32_t rotation = page->GetRotate() % 360;
        // The two matrices are inverse turns: a page rotated by 90 gets -90 to stand upright and
        // 90 to go back. The box is turned too, as extents are later compared with it in upright
        // coordinates.
        if (rotation != 0) {
            mToUpright = GMatrix(GMatrix::kRotation, -double(rotation));
            mFromUpright = GMatrix(GMatrix::kRotation, double(rotation));
            mBox.Transform(mToUpright);
        }
    }
    const double middle = mBox.mY0 + (mBox.mY1 - mBox.mY0) * 0.5;
    // Start lies at the right edge and end at the left, so the first extent replaces both. With a
    // box from 0 to 600 the line begins as 600 to 0, and an element from 100 to 200 makes it 100
    // to 200.
    mStart = GPointBase<double>(mBox.mX1, middle);
    mEnd = GPointBase<double>(mBox.mX0, middle);
}

// Only the base part is copied; the box, matrices, line and colours of the copy are
// default-constructed.
ShadingInfoVisitor::ShadingInfoVisitor(const ShadingInfoVisitor& other) : GOVDefaultInform(other) {}

ShadingInfoVisitor::~ShadingInfoVisitor() = default;

GOVisitorBase* ShadingInfoVisitor::Clone() const {
    return new ShadingInfoVisitor(*this);
}

void ShadingInfoVisitor::WriteSettings(const GOTaggedRecord&) const {}

bool ShadingInfoVisitor::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// Red followed by red stays red; a blue after that gives the fallback, and a later red differs
// from the fallback and leaves it in place.
void ShadingInfoVisitor::GatherColor(const GOColorSpec& color, GOColorSpec& gathered) const {
    if (!gathered.HasColorSpace())
        gathered = color;
    else if (!(color == gathered))
        gathered = mFallback;
}

void ShadingInfoVisitor::GatherExtent(GOElement& element) {
    GRectBase<double> box;
    element.GetBBox(box, 0);
    // Turned before any comparison, because left and right mean the upright page. An element from
    // 50 to 700 with a clip from 100 to 650 in a box from 0 to 600 contributes 100 to 600.
    box.Transform(mToUpright);
    double left = box.mX0;
    double right = box.mX1;
    if (GOClippingObject* clip = element.GetClipState()) {
        GRectBase<double> clipBox;
        clip->GetBBox(clipBox, 0);
        clipBox.Transform(mToUpright);
        left = std::max(left, clipBox.mX0);
        right = std::min(right, clipBox.mX1);
    }
    left = std::max(left, mBox.mX0);
    right = std::min(right, mBox.mX1);
    // Only the x values move; y stays at the middle of the box, which keeps the line horizontal.
    mStart.mX = std::min(mStart.mX, left);
    mEnd.mX = std::max(mEnd.mX, right);
}

void ShadingInfoVisitor::InformPath(GOPath* path) {
    using namespace shadinginfovisitor;
    if (!path)
        return;
    // Remembers an accepted fill so that the extent is gathered once, whether the fill, the stroke
    // or both were taken.
    bool fillTaken = false;
    if (path->IsFilled() && !IsShadingPattern(path->GetFillColor())) {
        GatherColor(path->GetFillColor(), mFill);
        fillTaken = true;
    }
    if (path->IsStroked() && !IsShadingPattern(path->GetStrokeColor())) {
        GatherColor(path->GetStrokeColor(), mStroke);
        GatherExtent(*path);
    } else if (fillTaken) {
        GatherExtent(*path);
    }
}

void ShadingInfoVisitor::InformText(GOText* text) {
    using namespace shadinginfovisitor;
    if (!text)
        return;
    bool fillTaken = false;
    if (text->IsTextFilled() && !IsShadingPattern(text->GetFillColor())) {
        GatherColor(text->GetFillColor(), mFill);
        fillTaken = true;
    }
    if (text->IsTextStroked() && !IsShadingPattern(text->GetStrokeColor())) {
        GatherColor(text->GetStrokeColor(), mStroke);
        GatherExtent(*text);
    } else if (fillTaken) {
        GatherExtent(*text);
    }
}

void ShadingInfoVisitor::InformImageInterface(GOImageInterface* image) {
    // Only a mask is painted with a colour of its own, the stencil colour, and that counts as a
    // fill.
    if (!image || !image->IsImageMask())
        return;
    const GOColorSpec& mask = image->GetStencilColor();
    if (shadinginfovisitor::IsShadingPattern(mask))
        return;
    GatherColor(mask, mFill);
    if (GOElement* element = image->GetElement())
        GatherExtent(*element);
}

GSharedObject<GOColorSpaceResource>
ShadingInfoVisitor::CreateShadingSpace(const GOColorSpec& color) const {
    GSharedObject<GOColorSpaceResource> out;
    if (mEnd.mX < mStart.mX)
        return out;
    GODocument* document = GOContextStack::CurrentDocument();
    if (!document)
        return out;
    // Copies are turned back to the content's own coordinates, so the gathered line stays upright
    // for further calls.
    GPointBase<double> p0 = mStart;
    GPointBase<double> p1 = mEnd;
    p0.Transform(mFromUpright);
    p1.Transform(mFromUpright);
    const GADoc& doc = document->GetPDFDoc();
    if (color.HasColorSpace())
        out = GOObjectFactory::CreateAxialShadingToDefault(doc, p0, p1, color);
    // Reached with a null result both when the colour has no space and when no shading could be
    // made from it.
    if (out.IsNull() && mFallback.HasColorSpace())
        out = GOObjectFactory::CreateAxialShadingToDefault(doc, p0, p1, mFallback);
    return out;
}
