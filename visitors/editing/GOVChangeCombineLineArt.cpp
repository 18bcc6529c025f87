/*
 * Combines the areas of selected paths or sub-paths with one of six boolean operations and puts
 * the outcome back as new paths. While the page is walked nothing changes: ChangeSubPath and
 * VisitPath gather operands with the matrix and form chain in force at that moment, and
 * EnterFormContent notes each form's matrix. LeavePageContent then runs Combine, which brings the
 * operands into one common space, combines them, inserts the results at the reference path and,
 * unless copies are wanted, removes the operands. The gathered state is cleared for the next page.
 */
#include "visitors/editing/GOVChangeCombineLineArt.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "visitors/editing/GOVLineArtParts.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <memory>
#include <utility>

namespace changecombinelineart {

const int32_t kNameMessage = 475705;
const uint32_t kWorkflowFlags = 16384;
const int32_t kSubPathKind = 17;
const int32_t kFormContentKind = 7;
const GBuffer kOperationKey("Operation");
const GBuffer kCreateCopyKey("CreateCopy");
const char* const kDescriptions[6] = {"Unite line art",        "Intersect line art",
                                      "Exclude line art",      "Minus front line art",
                                      "Minus back line art",   "Divide line art"};
// Done, done with a copy, empty result; by operation.
const int32_t kMessages[3][6] = {{4311900, 4311901, 4311902, 4311903, 4311904, 4311915},
                                 {4311910, 4311911, 4311912, 4311913, 4311914, 4311916},
                                 {4311905, 4311906, 4311907, 4311908, 4311909, 4311917}};

// Keeps an object on the context stack for one block, so that an instance added inside has it as
// context and every way out pops it again. Copying is ruled out because two copies would pop the
// same token.
struct ObjectScope {
    explicit ObjectScope(GOObject* object) : mToken(GOContextStack::PushObject(object, 0)) {}
    ~ObjectScope() { GOContextStack::Pop(mToken); }
    ObjectScope(const ObjectScope&) = delete;
    ObjectScope& operator=(const ObjectScope&) = delete;
    GOContextStack::Token mToken;
};

GMatrix ContentToUser() {
    return GOContextStack::TopContentMatrix();
}

// The sub-paths under the path's state, mapped by the path's matrix and then by the item's,
// with the identity as matrix.
GAutoPtr<GpgCompound> ShapeOf(GOPath& path, const GMatrix& itemMatrix,
                              const std::vector<GOSubPath*>& subPaths) {
    GOGraphicsState state;
    path.FillGraphicsState(state);
    GMatrix matrix = path.GetMatrix();
    // The path's own matrix must act before the item's. With a path scaling by 2 in content
    // shifted by 10, x = 3 becomes 16; the other order would give 26.
    matrix.Concat(itemMatrix);
    state.SetMatrixState(new GOMatrixState(matrix));
    GTable<GOSubPath*> table;
    for (GOSubPath* subPath : subPaths)
        table.Append(subPath);
    GAutoPtr<GpgCompound> shape = GpgCompound::CreateFromSubPaths(table, state);
    if (shape.Get())
        shape->ApplyMatrix();
    return shape;
}

} // namespace changecombinelineart

uint32_t GOVChangeCombineLineArt::FormKey::Hash() const {
    // Folds the upper half of the address into the lower, so that both count. 0x00007F0012345678
    // gives 0x00007F00 ^ 0x12345678 = 0x12342978.
    const uint64_t address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(content));
    return static_cast<uint32_t>(address >> 32) ^ static_cast<uint32_t>(address);
}

GOVChangeCombineLineArt::GOVChangeCombineLineArt(int32_t operation, bool createCopy)
    : mOperation(operation), mCreateCopy(createCopy), mFormMatrices(5) {
    mStrategy.AddKinds(GOObjectKindSet(changecombinelineart::kSubPathKind) |
                       GOObjectKindSet(changecombinelineart::kFormContentKind));
    SetID(kVisitorID);
    SetFlags(changecombinelineart::kWorkflowFlags);
    PublishDefaults();
}

// Takes over the settings and the record pointers, so a clone reports into the same
// configurations. Gathered operands are left behind: the copy starts with empty run state.
GOVChangeCombineLineArt::GOVChangeCombineLineArt(const GOVChangeCombineLineArt& other)
    : GOVDefaultChange(other),
      mOperation(other.mOperation),
      mCreateCopy(other.mCreateCopy),
      mFormMatrices(5) {
    for (int32_t kind = 0; kind < 3; ++kind)
        for (int32_t op = 0; op < 6; ++op)
            mRecords[kind][op] = other.mRecords[kind][op];
}

GOVChangeCombineLineArt::~GOVChangeCombineLineArt() = default;

GOVisitorBase* GOVChangeCombineLineArt::Clone() const {
    return new GOVChangeCombineLineArt(*this);
}

void GOVChangeCombineLineArt::GetName(GString& out) const {
    LookupLocalizedString(changecombinelineart::kNameMessage, out);
}

void GOVChangeCombineLineArt::GetDescription(GString& out) const {
    // An operation outside the six has no text of its own: the name stands for it.
    if (IsValidOperation())
        out = GString(changecombinelineart::kDescriptions[mOperation]);
    else
        GetName(out);
}

bool GOVChangeCombineLineArt::Validate(GString&) const {
    return true;
}

void GOVChangeCombineLineArt::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kOperationTag, mOperation);
    record.WriteBool(kCreateCopyTag, mCreateCopy);
}

bool GOVChangeCombineLineArt::ReadSettings(const GOTaggedRecord& record) {
    // Both members are reset first, so a record of another version ends as unite without copies
    // instead of keeping the previous values.
    mOperation = kUnite;
    mCreateCopy = false;
    if (ReadVersions(record) == 1) {
        int32_t operation = kUnite;
        // A stored operation outside the six reads as unite.
        if (record.ReadLong(kOperationTag, operation) && operation >= kUnite &&
            operation <= kDivide)
            mOperation = operation;
        record.ReadBool(kCreateCopyTag, mCreateCopy);
    }
    // The members were set directly; without publishing them, a later LoadSettings would bring the
    // old values back.
    PublishValues();
    return true;
}

void GOVChangeCombineLineArt::PublishDefaults() {
    DeclareSetting(changecombinelineart::kOperationKey,
                   GSharedObject<GValueImp>(
                       new GConcreteValueImp<Operation>(Operation(mOperation))));
    DeclareSetting(changecombinelineart::kCreateCopyKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mCreateCopy)));
}

void GOVChangeCombineLineArt::PublishValues() {
    SetSetting(changecombinelineart::kOperationKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<Operation>(Operation(mOperation))));
    SetSetting(changecombinelineart::kCreateCopyKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mCreateCopy)));
}

void GOVChangeCombineLineArt::LoadSettings() {
    if (const Operation* operation =
            GetValueAs<Operation>(GetSetting(changecombinelineart::kOperationKey).Get()))
        mOperation = *operation;
    if (const bool* on = GetValueAs<bool>(GetSetting(changecombinelineart::kCreateCopyKey).Get()))
        mCreateCopy = *on;
}

void GOVChangeCombineLineArt::ConfigurationCreated() {
    for (int32_t kind = 0; kind < 3; ++kind)
        for (int32_t op = 0; op < 6; ++op) {
            // One configuration for each pair of outcome and operation, 18 in all, because Combine
            // picks the record by both indexes.
            mRecords[kind][op] = CreateDefaultRecordConfiguration(GetSeverity());
            SetRecordMessage(mRecords[kind][op], changecombinelineart::kMessages[kind][op]);
        }
}

void GOVChangeCombineLineArt::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    if (mCreateCopy)
        ExpandIntoMarkingAdded(runList);
    else
        runList.Append(Clone());
}

void GOVChangeCombineLineArt::ResetRunState() {
    GOVDefaultChange::ResetRunState();
    mCollected.RemoveAll();
    mItems.clear();
    mForms.clear();
    mFormMatrices.RemoveAll();
}

void GOVChangeCombineLineArt::EnterFormContent(GOFormContent* formContent) {
    mForms.push_back(formContent);
    // Noted on entry because Combine runs only after the form has been left, when the top of the
    // stack no longer yields this matrix.
    mFormMatrices.Set(FormKey{formContent}, changecombinelineart::ContentToUser());
    GOVDefaultChange::EnterFormContent(formContent);
}

void GOVChangeCombineLineArt::LeaveFormContent(GOFormContent* formContent) {
    if (!mForms.empty())
        mForms.pop_back();
    GOVDefaultChange::LeaveFormContent(formContent);
}

void GOVChangeCombineLineArt::LeavePageContent(GOPageContent* pageContent) {
    // Has to come before the clearing, as it reads both mItems and mFormMatrices.
    Combine();
    mFormMatrices.RemoveAll();
    mItems.clear();
    GOVDefaultChange::LeavePageContent(pageContent);
}

// Only gathers: 0 says that nothing has changed yet. VisitPath turns the list into an operand.
int32_t GOVChangeCombineLineArt::ChangeSubPath(GOSubPath* subPath) {
    mCollected.Append(subPath);
    return 0;
}

void GOVChangeCombineLineArt::VisitPath(GOPath* path) {
    if (path == nullptr)
        return;
    // Sub-paths gathered one by one take precedence; a selected path adds all of its sub-paths
    // only when there are none. This relies on sub-paths being visited before their path, and on
    // the list being emptied below so that none pass to the next path.
    if (mCollected.GetCount() == 0 && path->IsSelected())
        for (int32_t i = 0; i < path->GetSubPathCount(); ++i)
            mCollected.Append(path->GetSubPath(i));
    if (mCollected.GetCount() > 0) {
        Item item;
        item.path = path;
        item.matrix = changecombinelineart::ContentToUser();
        item.forms = mForms;
        for (int32_t i = 0; i < mCollected.GetCount(); ++i)
            item.subPaths.push_back(mCollected[i]);
        mItems.push_back(std::move(item));
    }
    mCollected.RemoveAll();
}

void GOVChangeCombineLineArt::Combine() {
    // The operation later indexes mRecords, so a value outside the six must stop here.
    if (!IsValidOperation() || mItems.empty())
        return;
    const bool divide = mOperation == kDivide;
    // Apart from divide, an operation needs two paths or two sub-paths of a single path. Divide
    // goes on with one operand, as a single shape can still fall into pieces.
    if (!divide && mItems.size() < 2 && mItems[0].subPaths.size() < 2)
        return;
    GODocument* document = GOContextStack::CurrentDocument();
    if (document == nullptr)
        return;

    // The shapes in the page's user space, backmost first.
    std::vector<GAutoPtr<GpgCompound>> shapes;
    // In a single path each chosen sub-path is an operand; with several paths, each path is one.
    // One path with three sub-paths gives three operands, two such paths give two.
    if (mItems.size() == 1) {
        for (GOSubPath* subPath : mItems[0].subPaths)
            shapes.push_back(changecombinelineart::ShapeOf(*mItems[0].path, mItems[0].matrix,
                                                           {subPath}));
    } else {
        for (const Item& item : mItems)
            shapes.push_back(changecombinelineart::ShapeOf(*item.path, item.matrix, item.subPaths));
    }
    GTable<GpgCompound*> operands;
    for (const GAutoPtr<GpgCompound>& shape : shapes)
        if (shape.Get())
            operands.Append(shape.Get());
    std::vector<GAutoPtr<GpgCompound>> results;
    if (operands.GetCount() > 0) {
        switch (mOperation) {
        case kUnite:
            results.push_back(GpgCompound::Unite(operands));
            break;
        case kIntersect:
            results.push_back(GpgCompound::Intersect(operands));
            break;
        case kExclude:
            results.push_back(GpgCompound::Exclude(operands));
            break;
        case kMinusFront:
            results.push_back(GpgCompound::MinusFront(operands));
            break;
        case kMinusBack:
            results.push_back(GpgCompound::MinusBack(operands));
            break;
        default: {
            GTable<GpgCompound*> pieces;
            if (operands.GetCount() == 1)
                GpgCompound::Divide(*operands[0], pieces);
            else
                GpgCompound::Divide(operands, pieces);
            for (int32_t i = 0; i < pieces.GetCount(); ++i)
                results.push_back(GAutoPtr<GpgCompound>(pieces[i]));
            // A null entry stands for "no pieces", as it does below for "no operands", so that the
            // result loop still runs once and reports the empty outcome.
            if (pieces.GetCount() == 0)
                results.emplace_back();
            break;
        }
        }
    } else {
        results.emplace_back();
    }

    // Items are in visiting order, backmost first, so front() is the back path that the minus
    // front operation cuts from.
    const Item& reference = mOperation == kMinusFront ? mItems.front() : mItems.back();
    // The target: the reference's innermost form for the two subtractions, else the deepest
    // form every item lies in; the page content without one.
    GOFormContent* targetForm = nullptr;
    if (mOperation == kMinusFront || mOperation == kMinusBack) {
        if (!reference.forms.empty())
            targetForm = reference.forms.back();
    } else {
        const std::vector<GOFormContent*>& first = mItems[0].forms;
        // Counts the leading forms that all chains share. Chains {A, B} and {A, C} agree at index
        // 0 only, so depth becomes 1 and A is the target; if one chain is empty, depth stays 0 and
        // the page content is used.
        size_t depth = 0;
        for (; depth < first.size(); ++depth) {
            bool common = true;
            for (const Item& item : mItems)
                if (item.forms.size() <= depth || item.forms[depth] != first[depth])
                    common = false;
            if (!common)
                break;
        }
        if (depth > 0)
            targetForm = mItems[0].forms[depth - 1];
    }
    GOContent* target = targetForm ? static_cast<GOContent*>(targetForm) : nullptr;
    // The reference object in the target: the path, or the form element leading to it.
    GOContentObject* anchor = reference.path;
    // Climbs from the path over the element of each enclosing form until the owner is the page
    // content. For a path in form B inside form A the anchor ends up as A's element.
    if (target == nullptr) {
        while (anchor->GetOwnerContent() &&
               dynamic_cast<GOPageContent*>(anchor->GetOwnerContent()) == nullptr) {
            auto* form = dynamic_cast<GOFormContent*>(anchor->GetOwnerContent());
            if (form == nullptr || form->GetForm() == nullptr)
                break;
            anchor = form->GetForm();
        }
        target = anchor->GetOwnerContent();
    } else {
        // The same climb, but stopping at the target: for a path in B inside A with target A, the
        // anchor is B's element. A path lying directly in the target is its own anchor.
        while (anchor->GetOwnerContent() && anchor->GetOwnerContent() != target) {
            auto* form = dynamic_cast<GOFormContent*>(anchor->GetOwnerContent());
            if (form == nullptr || form->GetForm() == nullptr)
                break;
            anchor = form->GetForm();
        }
    }
    // Results are computed in the page's user space; inside a form they need the inverse of the
    // matrix noted on entry, or the form would map them a second time.
    GMatrix fromForm;
    if (targetForm != nullptr)
        if (const GMatrix* recorded = mFormMatrices.Find(FormKey{targetForm}))
            recorded->Inverted(fromForm);

    for (GAutoPtr<GpgCompound>& result : results) {
        // An empty area, such as the intersection of shapes that do not overlap, inserts nothing
        // and is reported once for each item. The custom object ID is switched on only around
        // items whose sub-paths all took part.
        if (!result.Get() || result->IsEmpty()) {
            for (const Item& item : mItems) {
                const bool whole = int32_t(item.subPaths.size()) == item.path->GetSubPathCount();
                if (whole)
                    SetCustomObjectID(true);
                {
                    const changecombinelineart::ObjectScope scope(item.path);
                    AddInstance(mRecords[2][mOperation]);
                }
                if (whole)
                    SetCustomObjectID(false);
            }
            continue;
        }
        GOCloneStrategyShallow strategy(document->GetPDFDoc());
        std::unique_ptr<GOObject> copy = reference.path->Clone(strategy);
        auto* path = dynamic_cast<GOPath*>(copy.get());
        if (path == nullptr || target == nullptr)
            continue;
        // Released only after the cast has succeeded, so that on the early continue the clone is
        // still owned and freed.
        copy.release();
        std::unique_ptr<GOPath> made(path);
        // The shape's points already include the path's matrix, so the one cloned from the
        // reference path must go, or it would act twice.
        made->SetMatrix(GMatrix());
        result->WriteToPath(*made);
        if (mCreateCopy) {
            made->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
        } else if (!reference.subPaths.empty()) {
            const GOSubPath* first = reference.subPaths.front();
            for (int32_t i = 0; i < made->GetSubPathCount(); ++i) {
                GOSubPath* subPath = made->GetSubPath(i);
                // The new sub-paths take over selection state and user flags from the reference's
                // first operand sub-path. Clearing comes first so that no earlier flag remains
                // beside those.
                subPath->GOSelectable::CopyFrom(*first);
                subPath->ClearUserFlags(subPath->GetUserFlags());
                subPath->SetUserFlags(first->GetUserFlags());
            }
        }
        if (targetForm != nullptr) {
            GMatrix matrix = made->GetMatrix();
            matrix.Concat(fromForm);
            made->SetMatrix(matrix);
        }
        GOPath* placed = made.get();
        if (!target->InsertRelative(anchor, std::move(made), !mCreateCopy))
            continue;
        const changecombinelineart::ObjectScope scope(placed);
        AddInstance(mRecords[mCreateCopy ? 1 : 0][mOperation]);
    }

    if (mCreateCopy)
        return;
    // Operands go only after the last insertion, because each round of the loop clones the
    // reference path and uses the anchor.
    for (const Item& item : mItems) {
        GTable<GOSubPath*> doomed;
        for (GOSubPath* subPath : item.subPaths)
            doomed.Append(subPath);
        GOVLineArtParts::DeleteSubPaths(*item.path, doomed);
        // A path that only lent some of its sub-paths stays with the rest; one left without any is
        // deleted.
        if (item.path->GetSubPathCount() == 0)
            if (GOContent* owner = item.path->GetOwnerContent())
                owner->Delete(item.path);
    }
}

void CreateChangeCombineLineArt(GOVisitorRegistration&) {
    Register(new GOVChangeCombineLineArt(GOVChangeCombineLineArt::kUnite, false));
}
