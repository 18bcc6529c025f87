/*
 * Copies the objects of one source page into a new form and puts that form on the visited page.
 * AddOnVisitPage checks its input and turns exceptions into a zero result, while Place does the
 * work: it clones the content, computes the matrix, clips if the page is not fitted, marks the
 * form's objects and hands the form over. The matrix is built step by step from the source page's
 * space through its oriented space and the target's oriented space to the target's user space. The
 * page content owns the form in the end; this visitor and the added list hold plain pointers to
 * it.
 */
#include "visitors/document/GOVAddPageAsForm.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GPositionSupport.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOGroupIdMap.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOGraphicsState.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <algorithm>
#include <cmath>

namespace {
namespace addpageasform {

const uint32_t kWorkflowFlags = 201453696;
const int32_t kModificationFlags = 32;
const char* const kName = "Add page as form";

// Points go through a first and then through b, which is the order in which Place strings its
// steps together.
GMatrix Times(const GMatrix& a, const GMatrix& b) {
    GMatrix product = a;
    product.Concat(b);
    return product;
}

GMatrix Inverse(const GMatrix& m) {
    GMatrix inverse;
    m.Inverted(inverse);
    return inverse;
}

// Two infinite edges of the same sign would give NaN as a difference. HUGE_VAL leads to a ratio
// that the tests in Place reject.
double Extent(double a, double b) {
    if (std::isinf(a) || std::isinf(b))
        return HUGE_VAL;
    return b - a;
}

// Place asks for the same anchor on both boxes, so a value outside 0 to 8 gives the origin twice
// and therefore no shift.
GPointBase<double> Anchor(const GRectBase<double>& box, int32_t anchor) {
    if (anchor < 0 || anchor > 8)
        return GPointBase<double>(0, 0);
    return GetRotatedAnchorPoint(box, GPositionSupport::Position(anchor), 0);
}

// Scales about the origin and not about the box's own corner: an edge pair 10 and 20 scaled by 2
// becomes 20 and 40. This matches the scale matrix appended to m.
GRectBase<double> Scaled(const GRectBase<double>& box, double sx, double sy) {
    GRectBase<double> r = box;
    r.Transform(GMatrix(sx, 0, 0, sy, 0, 0));
    return r;
}

} // namespace addpageasform
} // namespace

// The source document and a strategy passed in are kept as plain pointers, so both must outlive
// the visitor's use.
GOVAddPageAsForm::GOVAddPageAsForm(GODocument* source, int32_t pageIndex,
                                   const GRectBase<double>& target, int32_t fitFlags,
                                   int32_t pageBox, int32_t anchor, double opacity, bool behind,
                                   GOCloneStrategy* strategy)
    : mSource(source), mPageIndex(pageIndex), mPageBox(pageBox), mStrategy(strategy),
      mTarget(target), mAnchor(anchor), mFitFlags(fitFlags), mOpacity(opacity), mBehind(behind),
      mAddToList(true), mLastForm(nullptr) {
    SetFlags(addpageasform::kWorkflowFlags);
}

GOVAddPageAsForm::GOVAddPageAsForm(const GOVAddPageAsForm& other)
    : GOVDefaultAdd(other), mSource(other.mSource), mPageIndex(other.mPageIndex),
      mPageBox(other.mPageBox),
      // A strategy the other made dies with it: the copy makes its own on first use.
      mStrategy(other.mOwnedStrategy ? nullptr : other.mStrategy), mTarget(other.mTarget),
      mAnchor(other.mAnchor), mFitFlags(other.mFitFlags), mOpacity(other.mOpacity),
      mBehind(other.mBehind), mAddToList(true), mLastForm(nullptr) {}

GOVAddPageAsForm::~GOVAddPageAsForm() = default;

GOVisitorBase* GOVAddPageAsForm::Clone() const {
    return new GOVAddPageAsForm(*this);
}

void GOVAddPageAsForm::WriteSettings(const GOTaggedRecord&) const {}

bool GOVAddPageAsForm::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVAddPageAsForm::GetName(GString& out) const {
    out = GString(addpageasform::kName);
}

void GOVAddPageAsForm::GetDescription(GString& out) const {
    GetName(out);
}

int32_t GOVAddPageAsForm::ModificationFlags() const {
    return addpageasform::kModificationFlags;
}

// With the list switched off the form is still placed, but the result is 0 and the caller gets at
// the form through GetLastForm.
int32_t GOVAddPageAsForm::AddOnVisitPage(GOPage* page, AddedObjects& added) {
    if (page == nullptr || mSource == nullptr || page->GetDocument() == nullptr)
        return 0;
    try {
        return Place(*page, added) && mAddToList ? kAdded : 0;
    } catch (const GException&) {
        return 0;
    }
}

// The form stays in a unique_ptr until the last step, so an early return or an exception frees it
// and leaves the page content as it was.
bool GOVAddPageAsForm::Place(GOPage& page, AddedObjects& added) {
    using namespace addpageasform;
    // The strategy needs the target's PDF document, which is first known from the visited page.
    // Later calls reuse it.
    if (mStrategy == nullptr) {
        mOwnedStrategy =
            std::make_unique<GOCloneStrategyDeepRes>(page.GetDocument()->GetPDFDoc(), false);
        mStrategy = mOwnedStrategy.get();
    }
    GSharedObject<GOPage> source = mSource->GetPage(mPageIndex);
    GRectBase<double> s = source->GetBox(mPageBox, true, 0);
    auto form = std::make_unique<GOForm>(*page.GetDocument(), s);
    // The group attributes of the source page move to the form, so that its objects keep blending
    // as they did there. The colour space goes through the strategy to become a resource of the
    // target.
    if (source->IsTransparencyGroup()) {
        form->MakeTransparencyGroup();
        form->SetKnockout(source->IsKnockout());
        if (GOColorSpaceResource* space = source->GetGroupColorSpace())
            form->SetGroupColorSpace(
                dynamic_cast<GOColorSpaceResource*>(mStrategy->CloneResource(space)));
    }
    // Being a group makes the alpha act on the page as a whole and not on each overlapping object.
    // An opacity of -0.2 is clamped to 0; 1 or more skips the block.
    if (mOpacity < 1) {
        const double alpha = std::min(1.0, std::max(0.0, mOpacity));
        form->MakeTransparencyGroup();
        // Through the painting state: a form paints with the transparency part of its state,
        // which the element's own alpha setters leave alone.
        GOGraphicsState state;
        form->FillGraphicsState(state);
        state.SetFillAlpha(alpha);
        state.SetStrokeAlpha(alpha);
        form->SetFromGraphicsState(state);
    }
    form->MakeTransparencyGroup();

    GOContent* from = source->GetContent();
    GOContent* into = form->GetContent();
    if (into == nullptr)
        return false;
    // One map serves the whole loop, so that objects which shared a group id can share the new
    // one.
    GOGroupIdMap groups;
    for (int32_t i = 0; from != nullptr && i < from->GetCount(); ++i) {
        const GOContentObject* object = from->GetAt(i);
        if (object == nullptr)
            continue;
        std::unique_ptr<GOObject> copy = object->Clone(*mStrategy);
        auto* clone = dynamic_cast<GOContentObject*>(copy.get());
        if (clone == nullptr)
            continue;
        // Ownership moves to a pointer of the narrower type only after the cast has succeeded. A
        // clone of another kind is still freed by copy.
        copy.release();
        std::unique_ptr<GOContentObject> owned(clone);
        clone->RenewGroupIDs(groups);
        clone->StripMarkedContent();
        into->Append(std::move(owned));
    }

    GMatrix m;
    source->GetPageMatrix(m);
    // From here on s is the placed page's box in oriented space. Each scale appended to m must be
    // applied to s as well, or the anchor below would be taken from the wrong box.
    s.Transform(m);
    if ((mFitFlags & kFit) != 0) {
        const double e = Extent(mTarget.mX0, mTarget.mX1) / Extent(s.mX0, s.mX1);
        const double h = Extent(mTarget.mY0, mTarget.mY1) / Extent(s.mY0, s.mY1);
        const bool neverEnlarge = (mFitFlags & kNeverEnlarge) != 0;
        if ((mFitFlags & kKeepAspectRatio) != 0) {
            // A 600 x 800 page in a 300 x 200 target has the ratios 0.5 and 0.25. The smaller one
            // shows the whole page, the larger one fills the target. kLargerRatio wins over
            // kWidthRatio, and that over kHeightRatio.
            double v = std::min(e, h);
            if ((mFitFlags & kLargerRatio) != 0)
                v = std::max(e, h);
            else if ((mFitFlags & kWidthRatio) != 0)
                v = e;
            else if ((mFitFlags & kHeightRatio) != 0)
                v = h;
            // An unbounded or empty box gives no usable ratio, and the page then keeps its size.
            if (std::isfinite(v) && v > 0 && (v <= 1 || !neverEnlarge)) {
                m = Times(m, GMatrix(v, 0, 0, v, 0, 0));
                s = Scaled(s, v, v);
            }
        } else {
            double sx = e;
            double sy = h;
            // Each axis is capped by itself: ratios of 2 and 0.5 become 1 and 0.5.
            if (neverEnlarge) {
                sx = std::min(sx, 1.0);
                sy = std::min(sy, 1.0);
            }
            if (std::isfinite(sx) && std::isfinite(sy) && sx > 0 && sy > 0) {
                m = Times(m, GMatrix(sx, 0, 0, sy, 0, 0));
                s = Scaled(s, sx, sy);
            }
        }
    }
    const GPointBase<double> to = Anchor(mTarget, mAnchor);
    const GPointBase<double> at = Anchor(s, mAnchor);
    // If the target's anchor point is (100, 100) and the page's is (40, 10), the page moves by
    // (60, 90).
    m = Times(m, GMatrix(1, 0, 0, 1, to.mX - at.mX, to.mY - at.mY));
    GMatrix targetPage;
    page.GetPageMatrix(targetPage);
    // Page content lives in user space, so the target's own page matrix has to be undone last.
    m = Times(m, Inverse(targetPage));
    form->SetMatrix(m);

    // An unfitted page keeps its size and may reach past the target. The target is therefore taken
    // back into the form's space, by the inverse page matrix and then the inverse of m, and cut
    // with the form's box. If the two do not meet, an empty box replaces the inverted one.
    if ((mFitFlags & kFit) == 0) {
        GRectBase<double> clip = mTarget;
        clip.Transform(Times(Inverse(targetPage), Inverse(m)));
        GRectBase<double> bbox;
        form->GetFormBBox(bbox);
        clip.mX0 = std::max(clip.mX0, bbox.mX0);
        clip.mY0 = std::max(clip.mY0, bbox.mY0);
        clip.mX1 = std::min(clip.mX1, bbox.mX1);
        clip.mY1 = std::min(clip.mY1, bbox.mY1);
        if (clip.mX0 > clip.mX1 || clip.mY0 > clip.mY1)
            clip = GRectBase<double>(0, 0, 0, 0);
        form->CopyResource(clip);
    }

    GOVSelectOperator all(GOVSelectOperator::kSelectAll);
    GOVSetLastAdded mark(1);
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    // The order counts: the first call selects the form's objects, the second marks what is
    // selected and the third takes the selection away again.
    form->Process(all);
    form->Process(mark);
    form->Process(removeTop);

    GOContent* content = page.GetContent();
    if (content == nullptr)
        return false;
    mLastForm = form.get();
    if (mAddToList)
        added.Append(form.get());
    // Index 0 is painted first and so lies beneath everything already on the page.
    if (mBehind)
        content->InsertAt(0, std::move(form));
    else
        content->Append(std::move(form));
    content->SetChanged();
    return true;
}
