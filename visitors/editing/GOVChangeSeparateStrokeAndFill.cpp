/*
 * Splits paths that are both filled and stroked into a fill half and a stroke half. ChangeSubPath
 * collects selected sub-paths, and VisitPath uses and then empties that collection, so a path's
 * sub-paths must be offered before the path itself. The halves are queued in mParts, which keeps
 * one list for each content being walked: the Enter methods push a list and the matching Leave
 * methods pop it. Paths that lose their last sub-path are remembered in mEmptied and deleted when
 * the page content is left.
 */
#include "visitors/editing/GOVChangeSeparateStrokeAndFill.h"

#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "visitors/framework/GOVChangeLogger.h"
#include "visitors/framework/GOVChangeLoggerNull.h"
#include "visitors/framework/GOVChangeNotifier.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>
#include <utility>

namespace {
namespace changeseparatestrokeandfill {

const int32_t kNameMessage = 476380;
const int32_t kRecordMessage = 4312650;
const uint32_t kWorkflowFlags = 0x4000;
const int32_t kSubPathKind = 17;
const int32_t kFormContentKind = 7;

// Keeps an object on the context stacks for the length of a block. It can't be copied, as a second
// copy would pop the same token again.
struct ObjectScope {
    explicit ObjectScope(GOObject* object) : mToken(GOContextStack::PushObject(object, 0)) {}
    ~ObjectScope() { GOContextStack::Pop(mToken); }
    ObjectScope(const ObjectScope&) = delete;
    ObjectScope& operator=(const ObjectScope&) = delete;
    GOContextStack::Token mToken;
};

} // namespace changeseparatestrokeandfill
} // namespace

namespace cssf = changeseparatestrokeandfill;

GOVChangeSeparateStrokeAndFill::GOVChangeSeparateStrokeAndFill() {
    mStrategy.AddKinds(GOObjectKindSet(cssf::kSubPathKind) |
                       GOObjectKindSet(cssf::kFormContentKind));
    SetID(kVisitorID);
    SetFlags(cssf::kWorkflowFlags);
}

GOVChangeSeparateStrokeAndFill::GOVChangeSeparateStrokeAndFill(
    const GOVChangeSeparateStrokeAndFill& other)
    : GOVDefaultChange(other) {}

GOVChangeSeparateStrokeAndFill::~GOVChangeSeparateStrokeAndFill() = default;

GOVisitorBase* GOVChangeSeparateStrokeAndFill::Clone() const {
    return new GOVChangeSeparateStrokeAndFill(*this);
}

void GOVChangeSeparateStrokeAndFill::GetName(GString& out) const {
    LookupLocalizedString(cssf::kNameMessage, out);
}

void GOVChangeSeparateStrokeAndFill::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeSeparateStrokeAndFill::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeSeparateStrokeAndFill::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeSeparateStrokeAndFill::ConfigurationCreated() {
    SetMessage(cssf::kRecordMessage);
}

void GOVChangeSeparateStrokeAndFill::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    ExpandIntoMarkingAdded(runList);
}

// mCollected and mEmptied hold plain pointers into the document's objects, so entries left from
// one run must not reach the next, where those objects may be gone.
void GOVChangeSeparateStrokeAndFill::ResetRunState() {
    GOVDefaultChange::ResetRunState();
    mParts.Clear();
    mCollected.RemoveAll();
    mEmptied.clear();
}

// The list is pushed after the base class has entered the content and popped before the base class
// leaves it, so the two nest properly. Each push needs its pop, or parts would be queued in the
// list of another content.
void GOVChangeSeparateStrokeAndFill::EnterPageContent(GOPageContent* pageContent) {
    GOVDefaultChange::EnterPageContent(pageContent);
    mParts.PushList();
}

void GOVChangeSeparateStrokeAndFill::EnterContent(GOContent* content) {
    GOVDefaultChange::EnterContent(content);
    mParts.PushList();
}

void GOVChangeSeparateStrokeAndFill::EnterFormContent(GOFormContent* formContent) {
    GOVDefaultChange::EnterFormContent(formContent);
    mParts.PushList();
}

void GOVChangeSeparateStrokeAndFill::LeaveFormContent(GOFormContent* formContent) {
    mParts.PopList();
    GOVDefaultChange::LeaveFormContent(formContent);
}

void GOVChangeSeparateStrokeAndFill::LeaveContent(GOContent* content) {
    mParts.PopList();
    GOVDefaultChange::LeaveContent(content);
}

void GOVChangeSeparateStrokeAndFill::LeavePageContent(GOPageContent* pageContent) {
    mParts.PopList();
    GOVDefaultChange::LeavePageContent(pageContent);
    // Deletion waits until here because VisitPath is still working on the path when it finds it
    // empty. A path without an owner is skipped.
    for (GOContentObject* path : mEmptied)
        if (GOContent* owner = path->GetOwnerContent())
            owner->Delete(path);
    mEmptied.clear();
}

int32_t GOVChangeSeparateStrokeAndFill::ChangeSubPath(GOSubPath* subPath) {
    mCollected.Append(subPath);
    return 0;
}

// Reports the union of the collected sub-paths' boxes, giving the same rectangle as both areas. It
// reads the sub-paths through mCollected, so it must run before they are deleted.
void GOVChangeSeparateStrokeAndFill::LogArea() {
    if (!TracksArea())
        return;
    GRectBase<double> area(0, 0, 0, 0);
    bool any = false;
    for (int32_t i = 0; i < mCollected.GetCount(); ++i) {
        GRectBase<double> box(0, 0, 0, 0);
        mCollected[i]->GetBBox(box, 0);
        // An all-zero box is no area.
        if (box.mX0 == 0 && box.mY0 == 0 && box.mX1 == 0 && box.mY1 == 0)
            continue;
        // The first box replaces the initial zero rectangle instead of being united with it.
        // Otherwise a single box from 100 to 200 would be reported as 0 to 200.
        if (any)
            area.Unite(box);
        else
            area = box;
        any = true;
    }
    if (!any)
        return;
    if (GOVChangeNotifier* notifier = GOVChangeNotifier::Instance())
        notifier->Notify(area, area);
    GOVChangeLoggerNull::Instance()->LogChangedArea(*this, area, area);
}

void GOVChangeSeparateStrokeAndFill::VisitPath(GOPath* path) {
    if (path == nullptr)
        return;
    // With no sub-path collected, a selected path stands for all of its sub-paths. Once some have
    // been collected, only those are split off.
    if (mCollected.GetCount() == 0 && path->IsSelected())
        for (int32_t i = 0; i < path->GetSubPathCount(); ++i)
            mCollected.Append(path->GetSubPath(i));
    // Both paints are required, as a path with only one has nothing to separate. With one of three
    // sub-paths collected, each half gets that one and the original keeps the other two, still
    // filled and stroked.
    if (mCollected.GetCount() > 0 && path->IsStroked() && path->IsFilled()) {
        std::unique_ptr<GOPath> stroke = GOVLineArtParts::CloneWithSubPaths(*path, mCollected);
        std::unique_ptr<GOPath> fill = GOVLineArtParts::CloneWithSubPaths(*path, mCollected);
        if (stroke && fill) {
            stroke->SetPaintFill(0);
            fill->SetPaintStroke(false);
            GOGraphicsState state;
            // The state is read from the original path, which still has both paints, to decide
            // whether the halves need a knockout group.
            path->FillGraphicsState(state);
            const bool knockout = GOVLineArtParts::NeedsGroupForSeparation(state);
            // Both halves are counted, so one split path adds two instances. This has to come
            // before QueueParts, which takes over their ownership.
            for (GOPath* half : {fill.get(), stroke.get()}) {
                const cssf::ObjectScope scope(half);
                AddOwnInstance();
            }
            LogArea();
            mParts.QueueParts(*path, std::move(fill), std::move(stroke), knockout);
            // The sub-paths leave the original only after both clones exist, the area is logged
            // and the halves are queued. From here the pointers in mCollected must not be
            // followed.
            GOVLineArtParts::DeleteSubPaths(*path, mCollected);
            if (path->GetSubPathCount() == 0)
                mEmptied.push_back(path);
        }
    }
    // Runs for paths that were not split too, so that their sub-paths aren't taken for those of
    // the next path.
    mCollected.RemoveAll();
}

void CreateChangeSeparateStrokeAndFill(GOVisitorRegistration&) {
    Register(new GOVChangeSeparateStrokeAndFill());
}
