/*
 * Builds the mirrored bleed in one walk over a page. The walk starts by moving the artwork into a
 * single wrapper form; while the forms are entered and left, qualifying elements are cloned into
 * parallel stacks of form copies, one per side and one per corner, whose outermost copies end up
 * as the roots. Only when the page is left are the originals cut, the mirror matrices set, and the
 * roots given their matrix and box and put under the artwork in a knockout group. The clones must
 * be taken before the cutting.
 */
#include "visitors/bleed/GOVChangeMirrorObjectsIntoBleed.h"

#include "core/geometry/GRectBase.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOCloneStrategyDeepClipping.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSeparationSpace.h"
#include "model/elements/GOText.h"
#include "visitors/bleed/GOBleedDecisions.h"
#include "visitors/bleed/GOVChangeAddClippingOutline.h"
#include "visitors/bleed/GOVChangeExtendObjectsIntoBleed.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVSelectObjects.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <cmath>
#include <utility>

namespace mirrorobjectsintobleed {

const int32_t kPageContentKind = 6;
const int32_t kFormContentKind = 7;
const int32_t kSoftMaskContentKind = 10;
// GetColorantKinds of a space whose colorants are all "All".
const int32_t kAllColorants = 2;
// Divisors and determinants below this in absolute value count as zero in InverseOf.
const double kSingular = 1e-30;

// A colour space of another type, or none at all, makes the cast null and the answer false.
bool IsRegistrationSpace(const GOColorSpec& color) {
    const auto* space = dynamic_cast<const GOSeparationSpace*>(color.GetColorSpace());
    return space != nullptr && space->GetColorantKinds() == kAllColorants;
}

// The inverse under the 1e-30 rules: axis-parallel matrices by their diagonal.
GMatrix InverseOf(const GMatrix& m) {
    // With no shear each axis inverts on its own: a scale of 2 with a shift of 10 becomes a scale
    // of 0.5 with a shift of -10 / 2 = -5, so 20 goes to 50 and back to 20. A matrix that cannot
    // be inverted yields a default-constructed one.
    if (m.mB == 0 && m.mC == 0) {
        if (std::fabs(m.mA) < kSingular || std::fabs(m.mD) < kSingular)
            return GMatrix();
        return GMatrix(1 / m.mA, 0, 0, 1 / m.mD, -m.mE / m.mA, -m.mF / m.mD);
    }
    // The general case divides the adjugate by the determinant, which covers rotated and sheared
    // display matrices.
    const double det = m.mA * m.mD - m.mB * m.mC;
    if (std::fabs(det) < kSingular)
        return GMatrix();
    return GMatrix(m.mD / det, -m.mB / det, -m.mC / det, m.mA / det,
                   (m.mC * m.mF - m.mD * m.mE) / det, (m.mB * m.mE - m.mA * m.mF) / det);
}

// The edge moved inward (away from the side's outside) by the distance.
double Inward(double edge, int32_t side, double by) {
    // Inward means larger coordinates for left and bottom, smaller ones for right and top: moving
    // by 2 takes a left edge at 10 to 12 and a right edge at 600 to 598.
    return side == GOBleedDecisions::kLeft || side == GOBleedDecisions::kBottom ? edge + by
                                                                                : edge - by;
}

} // namespace mirrorobjectsintobleed

GOVChangeMirrorObjectsIntoBleed::GOVChangeMirrorObjectsIntoBleed(
    GOBleedDecisions& decisions, GTable<GOContentObject*>* addedObjects)
    : mDecisions(&decisions), mAddedObjects(addedObjects) {
    using namespace mirrorobjectsintobleed;
    // Soft mask contents are taken out of the walk and page and form contents put in, so that the
    // elements inside nested forms are met and the form copies can follow the nesting.
    mStrategy.RemoveKinds(GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kPageContentKind) | GOObjectKindSet(kFormContentKind));
}

// Defined here, where the form and clone strategy types are complete; the header only
// forward-declares them, and the unique_ptr members need the full types to destroy what they hold.
GOVChangeMirrorObjectsIntoBleed::~GOVChangeMirrorObjectsIntoBleed() = default;

bool GOVChangeMirrorObjectsIntoBleed::IsExcludedText(const GOElement& element) const {
    if (mDecisions->AllowMirrorText())
        return false;
    if (dynamic_cast<const GOText*>(&element) != nullptr)
        return true;
    const GOClippingObject* clip = element.GetClipState();
    return clip != nullptr && clip->ContainsText();
}

// Decides for one side whether the element goes into that side's copy. The side itself must be set
// to mirroring; then the element's code for the side counts. Near-edge elements need the fill
// option, and kept ones take part only while acceptable objects in the bleed area are not to be
// preserved.
bool GOVChangeMirrorObjectsIntoBleed::Mirrorable(int32_t side, const GOElement& element) const {
    if (IsExcludedText(element) || mDecisions->GetSideDecision(side) != GOBleedDecisions::kMirror)
        return false;
    const int32_t d = mDecisions->GetCode(&element, side);
    return d == GOBleedDecisions::kExtendEdges || d == GOBleedDecisions::kExtendShape ||
           d == GOBleedDecisions::kMirror ||
           (d == GOBleedDecisions::kNearEdge && mDecisions->AllowFillWhenMirroring()) ||
           (d == GOBleedDecisions::kKeep && !mDecisions->KeepOKObjectsInBleedArea());
}

bool GOVChangeMirrorObjectsIntoBleed::IsMirrorTarget(int32_t side, const GOElement& element) const {
    using namespace mirrorobjectsintobleed;
    if (IsExcludedText(element))
        return false;
    if (const auto* path = dynamic_cast<const GOPath*>(&element)) {
        const bool stroked = path->IsStroked();
        const bool filled = path->IsFilled();
        // Marks in the registration colour are never cut.
        if (!stroked && !filled)
            return false;
        // A path escapes the cut only if each paint it really uses is registration colour: a
        // registration stroke with an ordinary fill is still a target. The colour of an unused
        // paint is not looked at.
        if ((!stroked || IsRegistrationSpace(path->GetStrokeColor())) &&
            (!filled || IsRegistrationSpace(path->GetFillColor())))
            return false;
    }
    if (Mirrorable(side, element))
        return true;
    // Elements that lie in the bleed area are cut as well, although they are not copied for this
    // side, because they would otherwise cover the mirrored strip. One ignore code on any side
    // exempts the element on all sides.
    return !mDecisions->KeepOKObjectsInBleedArea() &&
           mDecisions->HasCodeOnAnySide(&element, GOBleedDecisions::kInBleedArea) &&
           !mDecisions->HasCodeOnAnySide(&element, GOBleedDecisions::kIgnore);
}

void GOVChangeMirrorObjectsIntoBleed::SetMirrorMatrix(int32_t side, double sx, double sy, double tx,
                                                      double ty) {
    // A side outside 0 to 3 is ignored here, whereas GetMirrorMatrix throws for it through the
    // bounds check of at().
    if (side < 0 || side > 3)
        return;
    // Reads the page matrix from the context stack, so it has to run while the page is being
    // processed; LeavePage calls it there. Wrapping the mirror between the display matrix and its
    // inverse lets the caller give the mirror line in display coordinates even on a rotated page.
    const GMatrix display = GOContextStack::TopPageMatrix();
    GMatrix matrix = display;
    matrix.Concat(GMatrix(sx, 0, 0, sy, tx, ty));
    matrix.Concat(mirrorobjectsintobleed::InverseOf(display));
    mMirrorMatrices[static_cast<size_t>(side)] = matrix;
}

const GMatrix& GOVChangeMirrorObjectsIntoBleed::GetMirrorMatrix(int32_t side) const {
    return mMirrorMatrices.at(static_cast<size_t>(side));
}

bool GOVChangeMirrorObjectsIntoBleed::IsMirroredSide(int32_t side) const {
    return mDecisions->IsBleedSide(side) &&
           mDecisions->GetSideDecision(side) == GOBleedDecisions::kMirror;
}

// Takes ownership in every case: when the parent has no content, the object is destroyed with the
// argument.
void GOVChangeMirrorObjectsIntoBleed::Append(GOForm& parent,
                                             std::unique_ptr<GOContentObject> object) const {
    if (GOContent* content = parent.GetContent())
        content->Append(std::move(object));
}

void GOVChangeMirrorObjectsIntoBleed::VisitPage(GOPage* page) {
    if (page == nullptr || page->GetDocument() == nullptr)
        return;
    GODocument& document = *page->GetDocument();
    // Without this strategy EnterForm and VisitElement make no copies, so a page that fails the
    // test above yields empty roots.
    mCloneStrategy = std::make_unique<GOCloneStrategyDeepClipping>(document.GetPDFDoc());
    GOContent* content = page->GetContent();
    if (content == nullptr)
        return;
    // The page's artwork moves into one transparency group, which the walk then enters.
    auto wrapper = std::make_unique<GOForm>(document, page->GetBox(GOPage::kMediaBox, false, 1));
    // Taking the first object each time keeps the painting order. Because the wrapper then holds
    // everything, the outermost level of the stacks is the wrapper's, and LeavePage can fetch the
    // whole artwork as the page's first object.
    wrapper->MakeTransparencyGroup();
    GOContent* inside = wrapper->GetContent();
    while (content->GetCount() > 0)
        inside->Append(content->RemoveAt(0));
    content->Append(std::move(wrapper));
}

void GOVChangeMirrorObjectsIntoBleed::EnterForm(GOForm* form) {
    // Every stack gets its level first, so that LeaveForm pops the right ones however the copies
    // come out; a copy that could not be made stays empty and is left out.
    for (size_t side = 0; side < 4; ++side) {
        mSideStacks[side].emplace_back();
        mCornerStacks[side].emplace_back();
    }
    if (form == nullptr || !mCloneStrategy)
        return;
    for (size_t side = 0; side < 4; ++side) {
        // Each form gets eight separate copies, four for the sides and four for the corners, since
        // an element may qualify for some of them and not for others.
        mSideStacks[side].back() = BuildFormFromObjects(*form, *mCloneStrategy);
        mCornerStacks[side].back() = BuildFormFromObjects(*form, *mCloneStrategy);
    }
}

std::unique_ptr<GOContentObject>
GOVChangeMirrorObjectsIntoBleed::CloneOf(const GOElement& element) const {
    // Ownership passes on only after the cast has proved the type; a clone of another kind is
    // still held by the first pointer and destroyed with it.
    std::unique_ptr<GOObject> clone = element.Clone(*mCloneStrategy);
    if (dynamic_cast<GOContentObject*>(clone.get()) == nullptr)
        return std::unique_ptr<GOContentObject>();
    return std::unique_ptr<GOContentObject>(static_cast<GOContentObject*>(clone.release()));
}

void GOVChangeMirrorObjectsIntoBleed::VisitElement(GOElement* element) {
    if (element == nullptr || !mCloneStrategy)
        return;
    for (int32_t a = 0; a < 4; ++a) {
        const bool own = Mirrorable(a, *element);
        std::vector<Holder>& sides = mSideStacks[static_cast<size_t>(a)];
        if (own && !sides.empty() && sides.back())
            if (std::unique_ptr<GOContentObject> clone = CloneOf(*element))
                Append(*sides.back(), std::move(clone));
        // Corner a lies between side a and the next one. An element that is mirrorable on one of
        // the two is a candidate, and its code on the other side decides; if it is mirrorable on
        // neither, the corner gets nothing.
        const int32_t n = Next(a);
        int32_t row = -1;
        if (own)
            row = n;
        else if (Mirrorable(n, *element))
            row = a;
        if (row < 0)
            continue;
        const int32_t c = mDecisions->GetCode(element, row);
        // Wider than Mirrorable: a kept element counts here whatever the setting for acceptable
        // objects is. One coded to mirror on side a and to keep on the next side thus reaches side
        // copy a and corner copy a, even where side copy a + 1 leaves it out.
        const bool corner =
            c == GOBleedDecisions::kMirror ||
            (c == GOBleedDecisions::kNearEdge && mDecisions->AllowFillWhenMirroring()) ||
            c == GOBleedDecisions::kKeep || c == GOBleedDecisions::kExtendEdges ||
            c == GOBleedDecisions::kExtendShape;
        std::vector<Holder>& corners = mCornerStacks[static_cast<size_t>(a)];
        if (corner && !corners.empty() && corners.back())
            if (std::unique_ptr<GOContentObject> clone = CloneOf(*element))
                Append(*corners.back(), std::move(clone));
    }
}

void GOVChangeMirrorObjectsIntoBleed::PopCopy(std::vector<Holder>& stack, Holder& root) {
    if (stack.empty())
        return;
    // Closes one level. Since a nested copy joins its parent only on leaving, it lands after the
    // siblings cloned before it and ahead of those cloned later, which keeps the painting order.
    // The outermost copy becomes the root even when it holds no objects.
    Holder copy = std::move(stack.back());
    stack.pop_back();
    if (!stack.empty()) {
        // A parent takes over a copy that holds objects; an empty one is dropped.
        GOContent* content = copy ? copy->GetContent() : nullptr;
        if (content != nullptr && content->GetCount() > 0 && stack.back())
            Append(*stack.back(), std::move(copy));
        return;
    }
    root = std::move(copy);
}

void GOVChangeMirrorObjectsIntoBleed::LeaveForm(GOForm*) {
    for (size_t side = 0; side < 4; ++side) {
        PopCopy(mSideStacks[side], mSideRoots[side]);
        PopCopy(mCornerStacks[side], mCornerRoots[side]);
    }
}

// Last step for a copy whose matrix is already set: the box is given in page matrix space, not in
// the form's own coordinates. The pointer noted in the table stays good while the owning pointer
// moves into the frame.
void GOVChangeMirrorObjectsIntoBleed::FinishCopy(GOForm& copy, const GRectBase<double>& box) {
    copy.SetBBoxInSpace(box, GOPage::kPageMatrixSpace);
    GOVSetLastAdded mark(1);
    copy.Process(mark);
    if (mAddedObjects != nullptr)
        mAddedObjects->Append(&copy);
}

std::unique_ptr<GOForm> GOVChangeMirrorObjectsIntoBleed::MakeCornerCopy(int32_t m) {
    using namespace mirrorobjectsintobleed;
    const int32_t n = Next(m);
    // The root is moved out, so a second call for the same corner returns nothing.
    Holder copy = std::move(mCornerRoots[static_cast<size_t>(m)]);
    if (!copy)
        return copy;
    // The two sides are neighbours, so one matrix flips x and the other y; together they turn the
    // artwork by 180 degrees about the point where both mirror lines cross.
    GMatrix matrix = GetMirrorMatrix(m);
    matrix.Concat(GetMirrorMatrix(n));
    copy->SetMatrix(matrix);
    const GRectBase<double>& inner = mDecisions->GetInnerRect();
    const GRectBase<double>& bleed = mDecisions->GetBleedRect();
    const double o = mDecisions->GetOverlap();
    GRectBase<double> box;
    // The two sides and their opposites set all four edges. With the inner line at 600, the bleed
    // edge at 609 and an overlap of 2 on the right, the box runs from 598 to 609 in x.
    for (const int32_t side : {m, n}) {
        GOBleedDecisions::SetEdge(box, side, GOBleedDecisions::Edge(bleed, side));
        const int32_t opposite = (side + 2) % 4;
        GOBleedDecisions::SetEdge(box, opposite,
                                  Inward(GOBleedDecisions::Edge(inner, side), side, o));
    }
    FinishCopy(*copy, box);
    return copy;
}

std::unique_ptr<GOForm> GOVChangeMirrorObjectsIntoBleed::MakeSideCopy(int32_t m) {
    using namespace mirrorobjectsintobleed;
    const int32_t n = Next(m);
    const int32_t p = Prev(m);
    Holder copy = std::move(mSideRoots[static_cast<size_t>(m)]);
    if (!copy)
        return copy;
    copy->SetMatrix(GetMirrorMatrix(m));
    const GRectBase<double>& inner = mDecisions->GetInnerRect();
    const GRectBase<double>& bleed = mDecisions->GetBleedRect();
    const double o = mDecisions->GetOverlap();
    GRectBase<double> box;
    GOBleedDecisions::SetEdge(box, m, GOBleedDecisions::Edge(bleed, m));
    GOBleedDecisions::SetEdge(box, (m + 2) % 4, Inward(GOBleedDecisions::Edge(inner, m), m, o));
    // Along the strip: up to the inner line where the corner has a copy of its own (or corners
    // are not wanted), else through the corner to the bleed edge.
    const auto cornerMirrored = [this](int32_t a, int32_t b) {
        return mDecisions->Corners() && IsMirroredSide(a) && IsMirroredSide(b);
    };
    // Example: if right and top mirror but bottom does not, the right copy stops at the inner line
    // at the top, where the corner copy takes over, and runs on to the bleed edge at the bottom.
    for (const auto& [side, mirrored] :
         {std::make_pair(n, cornerMirrored(m, n)), std::make_pair(p, cornerMirrored(p, m))}) {
        const bool toInner = !mDecisions->Corners() || mirrored;
        GOBleedDecisions::SetEdge(box, side, GOBleedDecisions::Edge(toInner ? inner : bleed, side));
    }
    FinishCopy(*copy, box);
    return copy;
}

// Pushes a selection of the matching elements, clips what is selected with the outline and pops
// the selection, so the selection stack is the same before and after, also on an exception.
void GOVChangeMirrorObjectsIntoBleed::ClipPass(GOPage& page,
                                               const std::function<bool(const GOElement&)>& select,
                                               const GOPathSegments& outline) {
    GOVSelectObjects selection([&select](const GOObject& object) {
        const auto* element = dynamic_cast<const GOElement*>(&object);
        return element != nullptr && select(*element);
    });
    page.Process(selection);
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    // The selection is dropped again also when the pass fails.
    try {
        GOVChangeAddClippingOutline clipper(outline);
        page.Process(clipper);
    } catch (...) {
        page.Process(removeTop);
        throw;
    }
    page.Process(removeTop);
}

void GOVChangeMirrorObjectsIntoBleed::LeavePage(GOPage* page) {
    if (page == nullptr || page->GetDocument() == nullptr)
        return;
    GODocument& document = *page->GetDocument();
    auto frame = std::make_unique<GOForm>(document, page->GetBox(GOPage::kMediaBox, false, 1));
    frame->MakeTransparencyGroup();
    frame->SetKnockout(true);

    const GRectBase<double>& inner = mDecisions->GetInnerRect();
    const GRectBase<double>& bleed = mDecisions->GetBleedRect();
    for (int32_t c = 0; c < 4; ++c) {
        mSideClips[static_cast<size_t>(c)] = GOPathSegments();
        if (!IsMirroredSide(c))
            continue;
        // The bleed box with one edge pulled in to the inner line: it cuts at its own side and
        // leaves the artwork on the other three alone as far as the bleed edge. Sides that do not
        // mirror keep an empty outline and are skipped below.
        GRectBase<double> clip = bleed;
        GOBleedDecisions::SetEdge(clip, c, GOBleedDecisions::Edge(inner, c));
        mSideClips[static_cast<size_t>(c)] =
            GOVChangeExtendObjectsIntoBleed::RectangleOutline(clip);
    }
    for (int32_t c = 0; c < 4; ++c) {
        if (mSideClips[static_cast<size_t>(c)].Length() == 0)
            continue;
        // The copies are not on the page yet, so these passes reach the originals only.
        ClipPass(
            *page, [this, c](const GOElement& element) { return IsMirrorTarget(c, element); },
            mSideClips[static_cast<size_t>(c)]);
    }
    // Kept elements are limited to the bleed box instead of the inner line, unless a side marks
    // them as ignored or as lying in the bleed area.
    ClipPass(
        *page,
        [this](const GOElement& element) {
            return mDecisions->HasCodeOnAnySide(&element, GOBleedDecisions::kKeep) &&
                   !mDecisions->HasCodeOnAnySide(&element, GOBleedDecisions::kIgnore) &&
                   !mDecisions->HasCodeOnAnySide(&element, GOBleedDecisions::kInBleedArea);
        },
        GOVChangeExtendObjectsIntoBleed::RectangleOutline(bleed));

    // Each side mirrors about the line overlap / 2 inside its inner line, so that the copy
    // overlaps the artwork by the overlap.
    const double o = mDecisions->GetOverlap();
    // With the inner line at 600 and an overlap of 2, x becomes 1198 - x: 599 stays in place, 598
    // and 600 swap, and 609 shows what lies at 589.
    SetMirrorMatrix(GOBleedDecisions::kRight, -1, 1, 2 * inner.mX1 - o, 0);
    SetMirrorMatrix(GOBleedDecisions::kTop, 1, -1, 0, 2 * inner.mY1 - o);
    SetMirrorMatrix(GOBleedDecisions::kLeft, -1, 1, 2 * inner.mX0 + o, 0);
    SetMirrorMatrix(GOBleedDecisions::kBottom, 1, -1, 0, 2 * inner.mY0 + o);

    // The order matters in a knockout group, where a later object replaces what earlier ones
    // painted beneath it: corners go in first, then the sides, and last the artwork, which
    // therefore wins in the overlap.
    for (int32_t m = 0; m < 4; ++m)
        if (mDecisions->Corners() && IsMirroredSide(m) && IsMirroredSide(Next(m)))
            if (std::unique_ptr<GOForm> corner = MakeCornerCopy(m))
                Append(*frame, std::move(corner));
    for (int32_t m = 0; m < 4; ++m)
        if (IsMirroredSide(m))
            if (std::unique_ptr<GOForm> side = MakeSideCopy(m))
                Append(*frame, std::move(side));

    GOContent* content = page->GetContent();
    if (content == nullptr)
        return;
    // The first object is the wrapper from VisitPage, now holding the cut artwork.
    if (content->GetCount() > 0)
        Append(*frame, content->RemoveAt(0));
    content->Append(std::move(frame));
}
