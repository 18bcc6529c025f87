/*
 * Gathers a page's selected line art as contours, turns contours into geometry compounds, and
 * files findings for contours that were rejected or that cross. The two reporting methods put
 * mCurrentObject or mArea in place just before AddInstance, and CurrentObjectID reads them. Scope
 * guards clear both afterwards, so outside a report the id is the base's answer.
 */
#include "visitors/bleed/GOVDefaultBleedAroundContour.h"

#include "core/memory/GAutoPtr.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOLineState.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"
#include "report/values/GrAreaID.h"
#include "report/values/GrContentObjectID.h"
#include "visitors/bleed/GOVBleedContours.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <cmath>

namespace bleedaroundcontour {

// The object a finding about a rejected contour is filed under: a sub-path's path.
GOContentObject* ReportObjectOf(GOObject* object) {
    if (auto* subPath = dynamic_cast<GOSubPath*>(object)) {
        GOPathBase* owner = subPath->GetOwnerPath();
        // A sub-path without an owner path is returned itself. An owner path without an owner
        // element gives null, and CurrentObjectID then falls through to its next case.
        return owner ? owner->GetOwnerElement() : subPath;
    }
    return dynamic_cast<GOContentObject*>(object);
}

} // namespace bleedaroundcontour

template <class T>
GOVDefaultBleedAroundContour<T>::GOVDefaultBleedAroundContour() : mCurrentObject(nullptr) {}

template <class T>
GOVDefaultBleedAroundContour<T>::GOVDefaultBleedAroundContour(
    const GOVDefaultBleedAroundContour& other)
    : T(other), mCurrentObject(other.mCurrentObject), mArea(other.mArea) {}

template <class T>
GOVDefaultBleedAroundContour<T>::~GOVDefaultBleedAroundContour() {
    mArea.RemoveAll();
}

template <class T>
GrObjectIDPtr GOVDefaultBleedAroundContour<T>::CurrentObjectID() {
    // The order matters: a current object wins over the area, and the area counts only while it
    // holds rectangles and the services are there.
    if (mCurrentObject)
        return GrObjectIDPtr(new GrContentObjectID(mCurrentObject));
    if (mArea.GetCount() > 0 && IsComputerVisionAvailable())
        return GrObjectIDPtr(new GrAreaID(mArea));
    return T::CurrentObjectID();
}

template <class T>
bool GOVDefaultBleedAroundContour<T>::CollectSelectedContours(
    GOPage* page, GrRecordConfiguration* noLineArt, GrRecordConfiguration* notLineArt,
    GrRecordConfiguration* notClosed, GrRecordConfiguration* tooFewNodes,
    GrRecordConfiguration* filled, ContourList& contours, GOVBleedObjectSet& contourObjects) {
    // Both outputs are emptied before the null test, so a call without a page leaves nothing from
    // an earlier one.
    contours.RemoveAll();
    contourObjects.clear();
    if (page == nullptr)
        return false;
    GetSelectedContoursVisitor::ProblemList rejected;
    CollectPageContours(page, contours, &contourObjects, rejected);
    // One rejected object is enough for false, even if other contours were collected. Callers must
    // go by the return value, not by the number of contours.
    if (rejected.GetCount() > 0) {
        // The guard holds a reference to the member and nulls it on every way out, an exception
        // from AddInstance included. Otherwise later findings would be filed under the last
        // rejected object.
        struct Reset {
            GOContentObject*& current;
            ~Reset() { current = nullptr; }
        } reset{mCurrentObject};
        for (int32_t i = 0; i < rejected.GetCount(); ++i) {
            GrRecordConfiguration* configuration = nullptr;
            switch (rejected[i].first) {
            case GetSelectedContoursVisitor::kNotLineArt:
                configuration = notLineArt;
                break;
            case GetSelectedContoursVisitor::kNotClosed:
                configuration = notClosed;
                break;
            case GetSelectedContoursVisitor::kTooFewNodes:
                configuration = tooFewNodes;
                break;
            case GetSelectedContoursVisitor::kFilled:
                configuration = filled;
                break;
            default:
                // A reason without a configuration gets no finding, but the page is still refused.
                continue;
            }
            mCurrentObject = bleedaroundcontour::ReportObjectOf(rejected[i].second);
            this->AddInstance(configuration);
        }
        return false;
    }
    if (contours.GetCount() == 0) {
        this->AddInstance(noLineArt);
        return false;
    }
    return true;
}

template <class T>
void GOVDefaultBleedAroundContour<T>::ReportContourIntersections(
    const GMatrix& pageMatrix, const GTable<GpgCompound*>& compounds,
    GrRecordConfiguration* selfCrossing, GrRecordConfiguration* mutualCrossing) {
    struct Empty {
        GTable<GRectBase<double>>& area;
        ~Empty() { area.RemoveAll(); }
    } empty{mArea};
    GTable<GRectBase<double>> self;
    GTable<GRectBase<double>> mutual;
    FindContourCrossings(compounds, self, mutual);
    const GMatrix inverse = InverseOrIdentity(pageMatrix);
    auto report = [&](const GTable<GRectBase<double>>& boxes, GrRecordConfiguration* where) {
        if (boxes.GetCount() == 0)
            return;
        // Emptied for each kind, so that the mutual finding does not carry the self-crossing
        // boxes. Three self-crossing boxes and no mutual one give a single finding over three
        // rectangles.
        mArea.RemoveAll();
        for (int32_t i = 0; i < boxes.GetCount(); ++i) {
            GRectBase<double> box = boxes[i];
            box.Transform(inverse);
            mArea.Append(box);
        }
        this->AddInstance(where);
    };
    report(self, selfCrossing);
    report(mutual, mutualCrossing);
}

template <class T>
void GOVDefaultBleedAroundContour<T>::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    GOVSelectOperator(GOVSelectOperator::kDuplicateTop).ExpandInto(runList);
    GOVSelectPageIfObjSel(true).ExpandInto(runList);
    GOVSelectOperator(GOVSelectOperator::kOr).ExpandInto(runList);
    // The list gets a clone, so its entry is a separate object from this one.
    runList.Append(this->Clone());
    GOVSelectOperator(GOVSelectOperator::kRemoveTop).ExpandInto(runList);
}

template <class T>
void GOVDefaultBleedAroundContour<T>::CompoundsFromContours(const ContourList& contours,
                                                            GTable<GpgCompound*>& out) {
    GOGraphicsState state;
    state.SetFillMode(GOLineState::kNonZero);
    for (int32_t i = 0; i < contours.GetCount(); ++i) {
        GAutoPtr<GpgCompound> compound = GpgCompound::CreateFromSegmentTable(contours[i], state);
        // Appended without a null test, one entry per contour. If out was empty on entry, index i
        // belongs to contour i.
        out.Append(compound.Release());
    }
}

template <class T>
GMatrix GOVDefaultBleedAroundContour<T>::InverseOrIdentity(const GMatrix& matrix) {
    const double determinant = matrix.mA * matrix.mD - matrix.mB * matrix.mC;
    // Written as a negated comparison so that a NaN determinant also takes the identity. A scale
    // of 0.5 both ways gives 0.25 and is inverted; 1e-16 both ways gives 1e-32 and is not.
    if (!(std::fabs(determinant) >= 1e-30))
        return GMatrix();
    GMatrix inverse;
    matrix.Inverted(inverse);
    return inverse;
}

OwnedCompounds::~OwnedCompounds() {
    Clear();
}

void OwnedCompounds::Clear() {
    for (int32_t i = 0; i < mCompounds.GetCount(); ++i)
        delete mCompounds[i];
    // Empties the table after the deletes, so that the destructor running after an explicit Clear
    // does not delete the compounds twice.
    mCompounds.RemoveAll();
}

// The member templates are defined in this source file and the header declares these
// instantiations extern. A further base needs a line in both places, or its users will not link.
template class GOVDefaultBleedAroundContour<GOVDefaultCheck>;
template class GOVDefaultBleedAroundContour<GOVDefaultChange>;
template class GOVDefaultBleedAroundContour<GOVDefaultAdd>;
