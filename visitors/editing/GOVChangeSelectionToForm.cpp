/*
 * Gathers the selected content objects while a page is walked and hands them back wrapped in
 * forms. mLevels works as a stack of collections: VisitPage lays down level 0, EnterForm adds a
 * level, ChangeContentObject moves objects into the top one, and LeaveForm pops it and passes a
 * filled copy of the form down to the parent's level. LeavePage then turns what level 0 holds into
 * one new form appended to the page's content. Between removal and re-insertion the collections
 * own the objects, so a level that is dropped destroys what it still holds.
 */
#include "visitors/editing/GOVChangeSelectionToForm.h"

#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyMergeRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormBox.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOSoftMaskContent.h"
#include "visitors/document/GOVChangeIsolateClippaths.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <algorithm>

namespace changeselectiontoform {

const uint32_t kWorkflowFlags = 126976u;
const char kName[] = "Put selection in form";
const char kMessage[] = "Added selection to form";

// Pops an object's entry of the context stacks on every way out.
struct ObjectScope {
    // The token from the push is what the destructor pops, so the scope must end before an outer
    // scope on the same stacks does.
    explicit ObjectScope(GOObject* object) : mToken(GOContextStack::PushObject(object, 0)) {}
    ~ObjectScope() { GOContextStack::Pop(mToken); }
    GOContextStack::Token mToken;
};

} // namespace changeselectiontoform

GOVChangeSelectionToForm::GOVChangeSelectionToForm() {
    mStrategy.AddKinds(GOObjectKindSet(GOPageContent::kKind) |
                       GOObjectKindSet(GOFormContent::kKind));
    mStrategy.RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    SetID(kVisitorID);
    SetFlags(changeselectiontoform::kWorkflowFlags);
}

// Only the base is copied. The collections hold unique_ptr elements and can't be copied, and a
// clone has to begin a walk with none of another visitor's objects.
GOVChangeSelectionToForm::GOVChangeSelectionToForm(const GOVChangeSelectionToForm& other)
    : GOVDefaultChange(other) {}

GOVChangeSelectionToForm::~GOVChangeSelectionToForm() = default;

GOVisitorBase* GOVChangeSelectionToForm::Clone() const {
    return new GOVChangeSelectionToForm(*this);
}

void GOVChangeSelectionToForm::GetName(GString& out) const {
    out = GString(changeselectiontoform::kName);
}

void GOVChangeSelectionToForm::GetDescription(GString& out) const {
    GetName(out);
}

// The order of the steps matters: the selection is widened with the contents of forms and the
// clips are isolated before the clone runs, because the clone moves whatever is selected at that
// moment.
void GOVChangeSelectionToForm::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    runList.Append(new GOVSetLastAdded(0));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
    runList.Append(new GOVSelectContentsFromForm(0));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kOr));
    runList.Append(new GOVChangeIsolateClippaths(true));
    runList.Append(Clone());
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

void GOVChangeSelectionToForm::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeSelectionToForm::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeSelectionToForm::ConfigurationCreated() {
    SetRecordCustomText(GetRecordConfiguration(), GBuffer("en"),
                        GString(changeselectiontoform::kMessage));
}

void GOVChangeSelectionToForm::ResetRunState() {
    mLevels.clear();
    GOVDefaultChange::ResetRunState();
}

// Level 0 has to exist before the base class goes on with the page, since ChangeContentObject
// leaves objects alone while mLevels is empty. Clearing first drops levels left by an earlier
// page.
void GOVChangeSelectionToForm::VisitPage(GOPage* page) {
    mLevels.clear();
    mLevels.emplace_back();
    GOVDefaultChange::VisitPage(page);
}

void GOVChangeSelectionToForm::EnterForm(GOForm* form) {
    mLevels.emplace_back();
    GOVDefaultChange::EnterForm(form);
}

int32_t GOVChangeSelectionToForm::ChangeForm(GOForm*) {
    return 0;
}

// Moves the object from its content to the top level, which belongs to the innermost form being
// walked or to the page. It returns 0 even when the object was taken, because the change is
// counted in LeavePage: twelve objects taken from one page count as one instance, for the form
// that holds them.
int32_t GOVChangeSelectionToForm::ChangeContentObject(GOContentObject* object) {
    if (mLevels.empty())
        return 0;
    GOContent* owner = object->GetOwnerContent();
    if (owner == nullptr)
        return 0;
    // Remove hands over ownership. A null result means that there is nothing to collect.
    std::unique_ptr<GOContentObject> taken = owner->Remove(object);
    if (taken)
        mLevels.back().push_back(std::move(taken));
    return 0;
}

void GOVChangeSelectionToForm::LeaveForm(GOForm* form) {
    GOVDefaultChange::LeaveForm(form);
    // A form walked outside a page (or whose entering was missed) has no level of its own.
    if (mLevels.size() < 2)
        return;
    Level collected = std::move(mLevels.back());
    mLevels.pop_back();
    // A form that is neither selected nor had anything taken from it stays as it is. A selected
    // form goes on even with an empty level, and its copy is then passed up without appended
    // objects.
    if (!form->IsSelected() && collected.empty())
        return;
    GODocument* document = GOContextStack::CurrentDocument();
    if (document == nullptr) {
        // Nowhere to make the copy: the objects join the parent's collection unchanged.
        for (std::unique_ptr<GOContentObject>& object : collected)
            mLevels.back().push_back(std::move(object));
        return;
    }
    GOCloneStrategyMergeRes strategy(document->GetPDFDoc());
    std::unique_ptr<GOForm> copy = BuildFormFromObjects(*form, strategy);
    if (!collected.empty()) {
        std::vector<GOContentObject*> objects;
        for (const std::unique_ptr<GOContentObject>& object : collected)
            objects.push_back(object.get());
        const GRectBase<double> box = FormBoxOfObjects(objects);
        GRectBase<double> formBox;
        form->GetFormBBox(formBox);
        // The copy's box is the overlap of the objects' box and the form's own. Objects spanning
        // 10 to 50 in a form spanning 0 to 30 give 10 to 30.
        GRectBase<double> trimmed(std::max(box.mX0, formBox.mX0), std::max(box.mY0, formBox.mY0),
                                  std::min(box.mX1, formBox.mX1), std::min(box.mY1, formBox.mY1));
        // Boxes that don't meet give an inverted overlap: objects at 40 to 60 in a form at 0 to 30
        // give 40 to 30, which becomes the zero box. Boxes that only touch give equal edges and
        // keep their zero-width overlap.
        if (trimmed.mX0 > trimmed.mX1 || trimmed.mY0 > trimmed.mY1)
            trimmed = GRectBase<double>(0, 0, 0, 0);
        copy->CopyResource(trimmed);
        GOContent* content = copy->GetContent();
        for (std::unique_ptr<GOContentObject>& object : collected)
            content->Append(std::move(object));
    }
    // After the pop the top level is the parent's, so nested forms are built from the inside out
    // and each copy becomes an ordinary collected object of the form or page around it.
    mLevels.back().push_back(std::move(copy));
    // The form being left is still on the walk's stack: an emptied one leaves its content now
    // and goes once the page is done.
    GOContent* own = form->GetContent();
    GOContent* owner = form->GetOwnerContent();
    if (own != nullptr && own->GetCount() == 0 && owner != nullptr) {
        std::unique_ptr<GOContentObject> emptied = owner->Remove(form);
        if (emptied)
            mEmptied.push_back(std::move(emptied));
    }
}

void GOVChangeSelectionToForm::LeavePage(GOPage* page) {
    GOVDefaultChange::LeavePage(page);
    // Levels of forms whose leaving was missed (a walk that failed inside them) give their
    // objects to the page rather than lose them.
    while (mLevels.size() > 1) {
        // The innermost level goes first: with levels 0, 1 and 2, level 2 is appended to level 1,
        // and the two together are then appended to level 0.
        Level inner = std::move(mLevels.back());
        mLevels.pop_back();
        for (std::unique_ptr<GOContentObject>& object : inner)
            mLevels.back().push_back(std::move(object));
    }
    GODocument* document = GOContextStack::CurrentDocument();
    GOContent* pageContent = page != nullptr ? page->GetContent() : nullptr;
    if (!mLevels.empty() && !mLevels.front().empty() && document != nullptr &&
        pageContent != nullptr) {
        auto form = std::make_unique<GOForm>(*document, mLevels.front());
        form->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
        // The plain pointer is taken before the move, because the unique_ptr no longer refers to
        // the form once Append has it.
        GOForm* placed = form.get();
        pageContent->Append(std::move(form));
        // The new form is on the context stacks while AddOwnInstance runs, so the instance is
        // added with that form as the current object.
        const changeselectiontoform::ObjectScope scope(placed);
        AddOwnInstance();
    }
    mLevels.clear();
    mEmptied.clear();
}

void CreateChangeSelectionToForm(GOVisitorRegistration&) {
    Register(new GOVChangeSelectionToForm());
}
