/*
 * Stamps copies of prepared objects onto a page at computed repeat positions. PlaceGraphicElements
 * measures the objects, gets the positions, works out one common shift for the whole block, and
 * then for each position clones through InsertClones and moves the new clones with a matrix
 * visitor. InsertClones relies on CloneObjects and hands the clones over to the page content,
 * after which the lists hold plain pointers that must not be deleted. Boxes, region and positions
 * share the oriented space given by the object matrix, so each move is converted back before it is
 * applied to the objects.
 */
#include "visitors/document/GOVPlaceGraphicElements.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GPositionSupport.h"
#include "core/geometry/GRectBase.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOCloneStrategyDeepClipping.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOGroupIdMap.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVChangeMatrix.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <cmath>
#include <memory>

namespace {

using PlaceSupport = GOVAddGraphicElementsAndRepeatSupport;

const int32_t kPlaceGraphicElementsMatrixMode = 1002;
const int32_t kPlaceGraphicElementsFormContents = 1;

GMatrix PlaceGraphicElementsTimes(const GMatrix& a, const GMatrix& b) {
    GMatrix product = a;
    product.Concat(b);
    return product;
}

// The inverse, or the identity for a matrix too close to singular.
GMatrix PlaceGraphicElementsInverse(const GMatrix& m) {
    const double det = m.mA * m.mD - m.mB * m.mC;
    const bool diagonal = m.mB == 0 && m.mC == 0;
    // The determinant alone is not enough for a diagonal matrix: with 1e-31 and 1e10 it is 1e-21
    // and passes, yet the inverse would need 1e31. The negated comparisons also send NaN entries
    // to the identity.
    if (!(std::fabs(det) >= 1e-30) ||
        (diagonal && (!(std::fabs(m.mA) >= 1e-30) || !(std::fabs(m.mD) >= 1e-30))))
        return GMatrix();
    GMatrix inverse;
    m.Inverted(inverse);
    return inverse;
}

// A box of four exact zeros stands for "nothing measured" here.
bool PlaceGraphicElementsIsZero(const GRectBase<double>& box) {
    return box.mX0 == 0 && box.mY0 == 0 && box.mX1 == 0 && box.mY1 == 0;
}

// An empty box is skipped because its zeros would pull the union to the origin: (100, 100, 200,
// 200) would grow to (0, 0, 200, 200). For the same reason the first real box replaces an empty
// union instead of being merged with it.
void PlaceGraphicElementsUnite(GRectBase<double>& into, const GRectBase<double>& box) {
    if (PlaceGraphicElementsIsZero(box))
        return;
    if (PlaceGraphicElementsIsZero(into)) {
        into = box;
        return;
    }
    into.mX0 = std::fmin(into.mX0, box.mX0);
    into.mY0 = std::fmin(into.mY0, box.mY0);
    into.mX1 = std::fmax(into.mX1, box.mX1);
    into.mY1 = std::fmax(into.mY1, box.mY1);
}

GRectBase<double> PlaceGraphicElementsMoved(const GRectBase<double>& box, double dx, double dy) {
    return GRectBase<double>(box.mX0 + dx, box.mY0 + dy, box.mX1 + dx, box.mY1 + dy);
}

// Anchors outside 0 to 8 give the origin, so the conversion to a position only sees values in
// range.
GPointBase<double> PlaceGraphicElementsAnchor(const GRectBase<double>& box, int32_t anchor) {
    if (anchor < 0 || anchor > 8)
        return GPointBase<double>(0, 0);
    return GetRotatedAnchorPoint(box, GPositionSupport::Position(anchor), 0);
}

// Select all, the contents of selected forms, AND, the visitors, remove the top: run over the
// object alone.
void PlaceGraphicElementsRun(GOContentObject& object, const GTable<GOVisitorBase*>& visitors) {
    GOVSelectOperator all(GOVSelectOperator::kSelectAll);
    GOVSelectContentsFromForm fromForm(kPlaceGraphicElementsFormContents);
    GOVSelectOperator both(GOVSelectOperator::kAnd);
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    object.Process(all);
    object.Process(fromForm);
    object.Process(both);
    for (int32_t i = 0; i < visitors.GetCount(); ++i)
        object.Process(*visitors[i]);
    object.Process(removeTop);
}

} // namespace

// The boxes touch if they overlap on both axes, which assumes that the lower coordinates come
// first in each box. A copy ending at x = 100 touches an ignore region starting at x = 100 if
// their heights meet as well.
bool GOVPlaceGraphicElements::Touches(const GRectBase<double>& t, const GRectBase<double>& i) {
    return t.mX1 >= i.mX0 && i.mX1 >= t.mX0 && t.mY1 >= i.mY0 && i.mY1 >= t.mY0;
}

void GOVPlaceGraphicElements::CloneObjects(const GTable<GOContentObject*>& objects,
                                           GTable<GOContentObject*>& clones,
                                           GOCloneStrategy& strategy) {
    // One map serves all the objects, so that a group spread over several of them is renewed
    // consistently across their clones.
    GOGroupIdMap groups;
    for (int32_t i = 0; i < objects.GetCount(); ++i) {
        if (objects[i] == nullptr)
            continue;
        std::unique_ptr<GOObject> copy = objects[i]->Clone(strategy);
        // The copy stays with the unique_ptr until it is known to be a content object; any other
        // copy is destroyed here. Null entries and such copies are skipped, so clones can be
        // shorter than objects and the indexes need not match.
        auto* clone = dynamic_cast<GOContentObject*>(copy.get());
        if (clone == nullptr)
            continue;
        copy.release();
        clones.Append(clone);
        clone->RenewGroupIDs(groups);
        clone->StripMarkedContent();
        GOVSelectOperator all(GOVSelectOperator::kSelectAll);
        GOVSetLastAdded mark(1);
        GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
        // The mark acts on the current selection, so everything is selected first, and that
        // selection is removed again afterwards.
        clone->Process(all);
        clone->Process(mark);
        clone->Process(removeTop);
    }
}

void GOVPlaceGraphicElements::InsertClones(const GTable<GOContentObject*>& objects, bool foreground,
                                           GOPage& page, GTable<GOContentObject*>& added,
                                           GOCloneStrategy& strategy) {
    GTable<GOContentObject*> clones;
    // Until the content takes them over, the clones belong to this method, so those already made
    // are deleted if a later one fails.
    try {
        CloneObjects(objects, clones, strategy);
    } catch (...) {
        for (int32_t i = 0; i < clones.GetCount(); ++i)
            delete clones[i];
        throw;
    }
    GOContent* content = page.GetContent();
    // A page without content has nowhere to put the clones; they are deleted and added stays as it
    // was.
    if (content == nullptr) {
        for (int32_t i = 0; i < clones.GetCount(); ++i)
            delete clones[i];
        return;
    }
    for (int32_t i = 0; i < clones.GetCount(); ++i)
        added.Append(clones[i]);
    if (foreground) {
        for (int32_t i = 0; i < clones.GetCount(); ++i)
            content->Append(std::unique_ptr<GOContentObject>(clones[i]));
    } else {
        // Going backwards keeps the order, since each insertion at 0 pushes the earlier ones up:
        // for A, B, C the steps give C, then B C, then A B C, all before the old content.
        for (int32_t i = clones.GetCount() - 1; i >= 0; --i)
            content->InsertAt(0, std::unique_ptr<GOContentObject>(clones[i]));
    }
    content->SetChanged();
}

void GOVPlaceGraphicElements::PlaceGraphicElements(
    GOPage& page, const GTable<GOContentObject*>& objects, const GMatrix& objectMatrix,
    const GRectBase<double>& region, bool useIgnoreRegion, const GRectBase<double>& ignoreRegion,
    bool foreground, const RepeatRecord& horizontal, const RepeatRecord& vertical,
    bool moveToCorner, int32_t blockAnchor, int32_t regionAnchor, GTable<GOContentObject*>& added,
    int32_t& status) {
    status = PlaceSupport::kPlaced;
    // The page's document is made current for the work below, and the token has to be popped on
    // every way out: the early return, an exception and the normal end.
    const GOContextStack::Token document = GOContextStack::SetCurrentDocument(page.GetDocument());
    try {
        GRectBase<double> r(0, 0, 0, 0);
        for (int32_t i = 0; i < objects.GetCount(); ++i) {
            if (objects[i] == nullptr)
                continue;
            // Each object is measured by its clipped box, so parts hidden by clipping do not widen
            // the area to be repeated.
            GRectBase<double> box(0, 0, 0, 0);
            GOVGetClippedBoundingBox measure(false, false, &box);
            objects[i]->Process(measure);
            PlaceGraphicElementsUnite(r, box);
        }
        const bool oriented = objectMatrix.IsNotNearlyEqual(GMatrix());
        if (oriented)
            r.Transform(objectMatrix);

        GTable<GMatrix> positions;
        PlaceSupport::ComputeRepeatPositions(r, region, horizontal, vertical, positions, status);
        if (status != PlaceSupport::kPlaced) {
            GOContextStack::Pop(document);
            return;
        }
        // The block covers all positions, including those the ignore region rules out later, so
        // skipped copies do not shift the rest. A box from 0 to 10 repeated at shifts 0 and 20
        // gives a block from 0 to 30.
        GRectBase<double> block(0, 0, 0, 0);
        for (int32_t i = 0; i < positions.GetCount(); ++i)
            PlaceGraphicElementsUnite(
                block, PlaceGraphicElementsMoved(r, positions[i].mE, positions[i].mF));
        double tx = 0;
        double ty = 0;
        // One shift brings the block's anchor onto the region's: with the anchors at x = 30 and x
        // = 100, tx is 70. Without moveToCorner it stays 0 and the computed positions stand.
        if (moveToCorner) {
            const GPointBase<double> to = PlaceGraphicElementsAnchor(region, regionAnchor);
            const GPointBase<double> from = PlaceGraphicElementsAnchor(block, blockAnchor);
            tx = to.mX - from.mX;
            ty = to.mY - from.mY;
        }
        const GMatrix corner(1, 0, 0, 1, tx, ty);
        const GMatrix inverse = PlaceGraphicElementsInverse(objectMatrix);
        GOCloneStrategyDeepClipping strategy(page.GetDocument()->GetPDFDoc());
        bool placed = false;
        for (int32_t p = 0; p < positions.GetCount(); ++p) {
            const GMatrix& position = positions[p];
            // The ignore test uses the box where the copy would finally land, corner shift
            // included, and comes before cloning so that a skipped copy never reaches the page.
            const GRectBase<double> t =
                PlaceGraphicElementsMoved(r, tx + position.mE, ty + position.mF);
            if (useIgnoreRegion && Touches(t, ignoreRegion))
                continue;
            // A list for this position alone: the matrix below must move only the new clones, as
            // those in added already have their place.
            GTable<GOContentObject*> fresh;
            InsertClones(objects, foreground, page, fresh, strategy);
            placed = true;
            if (position.IsNotNearlyEqual(GMatrix()) || corner.IsNotNearlyEqual(GMatrix())) {
                GMatrix m = PlaceGraphicElementsTimes(corner, position);
                // The move is known in oriented space but acts on the objects' own coordinates, so
                // it is set between the object matrix and its inverse. If the object matrix scales
                // by 2, a shift of 10 becomes a shift of 5.
                if (oriented)
                    m = PlaceGraphicElementsTimes(PlaceGraphicElementsTimes(objectMatrix, m),
                                                  inverse);
                GTable<GOVisitorBase*> list;
                GOVChangeMatrix change(m, false, kPlaceGraphicElementsMatrixMode);
                change.ExpandInto(list);
                // The expanded visitors are owned here and are deleted both after a failure and
                // after normal use; they are made anew for each position because the matrix
                // differs.
                try {
                    for (int32_t i = 0; i < fresh.GetCount(); ++i)
                        PlaceGraphicElementsRun(*fresh[i], list);
                } catch (...) {
                    for (int32_t i = 0; i < list.GetCount(); ++i)
                        delete list[i];
                    throw;
                }
                for (int32_t i = 0; i < list.GetCount(); ++i)
                    delete list[i];
            }
            for (int32_t i = 0; i < fresh.GetCount(); ++i)
                added.Append(fresh[i]);
        }
        // Reached with nothing placed when each position was ruled out by the ignore region.
        if (!placed)
            status = PlaceSupport::kNothingPlaced;
    } catch (...) {
        GOContextStack::Pop(document);
        throw;
    }
    GOContextStack::Pop(document);
}
