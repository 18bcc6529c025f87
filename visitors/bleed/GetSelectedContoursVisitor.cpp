/*
 * Gathers the closed, unfilled contours of the selected line art on a page, in display space, and
 * lists the selected objects that cannot serve, with the reason. Usable sub-paths collect in
 * mCurrent as they are visited; the visit of their path then turns them into one compound or
 * rejects them. This relies on sub-paths arriving before their path. The results go to tables of
 * the caller, which are emptied when a page content is entered.
 */
#include "visitors/bleed/GetSelectedContoursVisitor.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegmentReader.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"

GetSelectedContoursVisitor::GetSelectedContoursVisitor(GTable<Compound>* contours,
                                                       GOVBleedObjectSet* objects,
                                                       ProblemList* problems)
    : mContours(contours), mObjects(objects), mProblems(problems) {
    // Asks the walk for form contents and sub-paths too; VisitSubPath depends on the latter.
    mStrategy.AddKinds(GOObjectKindSet(GOFormContent::kKind) | GOObjectKindSet(GOSubPath::kKind));
}

GetSelectedContoursVisitor::~GetSelectedContoursVisitor() = default;

void GetSelectedContoursVisitor::EnterPageContent(GOPageContent*) {
    mContours->RemoveAll();
    if (mObjects)
        mObjects->clear();
    mProblems->RemoveAll();
    mCurrent.RemoveAll();
    mSubPathsSeen = false;
    mListed.clear();
}

void GetSelectedContoursVisitor::AddProblem(int32_t reason, GOObject* object) {
    // Each object is listed once, with the first reason found; a later reason for the same address
    // is dropped.
    if (mListed.insert(static_cast<const void*>(object)).second)
        mProblems->Append({reason, object});
}

void GetSelectedContoursVisitor::VisitSubPath(GOSubPath* subPath) {
    if (subPath == nullptr)
        return;
    // Set for unselected sub-paths as well, because VisitPath needs to know whether they were
    // visited at all.
    mSubPathsSeen = true;
    if (subPath->IsSelected())
        AddContour(subPath);
}

void GetSelectedContoursVisitor::AddContour(GOSubPath* subPath) {
    if (!subPath->IsClosed()) {
        AddProblem(kNotClosed, subPath);
        return;
    }
    const GOPathSegments& segments = subPath->GetSegments();
    // Enough nodes: a rectangle or a curve, or three points (close-path steps not counted).
    bool enough = false;
    int32_t points = 0;
    GOPathSegmentReader reader(segments);
    while (!enough && reader.Next()) {
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo:
        case GOPathSegmentReader::kLineTo:
            // The third point decides: a move, a line and a close give two points and are too few,
            // while a move and two lines are enough.
            enough = ++points >= 3;
            break;
        case GOPathSegmentReader::kClosePath:
            break;
        default:
            enough = true;
            break;
        }
    }
    if (!enough) {
        AddProblem(kTooFewNodes, subPath);
        return;
    }
    // A copy, since the sub-path's own segments must stay unchanged. The owner's matrix is applied
    // first and the page matrix after it.
    GOPathSegments mapped = segments;
    GMatrix matrix;
    if (const GOPathBase* owner = subPath->GetOwnerPath())
        matrix = owner->GetMatrix();
    matrix.Concat(GOContextStack::TopPageMatrix());
    mapped.Transform(matrix);
    mCurrent.Append(mapped);
}

void GetSelectedContoursVisitor::VisitPath(GOPath* path) {
    if (path == nullptr)
        return;
    // Selected sub-paths came through VisitSubPath before their path.
    const bool subPathsSeen = mSubPathsSeen;
    // Cleared before any return, or the next path would inherit the answer.
    mSubPathsSeen = false;
    if (mCurrent.GetCount() == 0) {
        // A selected path whose sub-paths were not visited hands them over here. If they were
        // visited and none was usable, there is nothing to add.
        if (!path->IsSelected() || subPathsSeen)
            return;
        for (int32_t i = 0; i < path->GetSubPathCount(); ++i)
            AddContour(path->GetSubPath(i));
        if (mCurrent.GetCount() == 0)
            return;
    }
    // Checked only once there are usable contours, so a filled path without any is not listed as
    // filled.
    if (path->IsFilled()) {
        AddProblem(kFilled, path);
    } else {
        mContours->Append(mCurrent);
        if (mObjects)
            mObjects->insert(static_cast<const void*>(path));
    }
    // Needed after a rejection too, or these contours would end up in the next path's compound.
    mCurrent.RemoveAll();
}

void GetSelectedContoursVisitor::VisitElement(GOElement* element) {
    if (element && element->IsSelected())
        AddProblem(kNotLineArt, element);
}

void CollectPageContours(GOPage* page, GTable<GetSelectedContoursVisitor::Compound>& contours,
                         GOVBleedObjectSet* objects,
                         GetSelectedContoursVisitor::ProblemList& problems) {
    // Emptied here as well, so that a null page gives empty results instead of old ones.
    contours.RemoveAll();
    if (objects)
        objects->clear();
    problems.RemoveAll();
    if (page == nullptr)
        return;
    GetSelectedContoursVisitor visitor(&contours, objects, &problems);
    // Through the page, so that the walk's page matrix maps into display space.
    page->Process(visitor);
}
