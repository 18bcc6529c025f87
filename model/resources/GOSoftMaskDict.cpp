/*
 * Reads and edits a soft-mask dictionary in place, keeping the group form, the transfer function
 * and the content that draws the form once they are obtained. GetContent wraps the form from
 * GetGroupForm in one element under the recorded graphics state, so SetGraphicsState has to come
 * before the first GetContent to have an effect on it. Edits to that content reach the dictionary
 * through WriteBackContent, which hands the element's form to SetGroupForm. SetGroupForm is also
 * the place where cached form, built element and G are brought into line.
 */
#include "model/resources/GOSoftMaskDict.h"

#include "core/geometry/GMatrix.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategy.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOSoftMaskContent.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOXObjectResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GACloneKeepStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"

namespace {

constexpr int32_t kInvalidFunction = 1122001;
constexpr int32_t kFormElementKind = 28;

// Switches a content's change tracking off for the building of the content and on again on
// every way out.
class SoftMaskTrackingPause {
public:
    // Holds only a reference, so the content has to outlive the pause; GetContent ends the pause
    // in an inner block before it moves the content away.
    explicit SoftMaskTrackingPause(GOContent& content) : mContent(content) {
        mContent.DisableChangeTracking();
    }
    ~SoftMaskTrackingPause() { mContent.EnableChangeTracking(); }
    SoftMaskTrackingPause(const SoftMaskTrackingPause&) = delete;
    SoftMaskTrackingPause& operator=(const SoftMaskTrackingPause&) = delete;

private:
    GOContent& mContent;
};

} // namespace

GOSoftMaskDict::GOSoftMaskDict(const GAObject& dict) : mDict(dict) {}

GOSoftMaskDict::~GOSoftMaskDict() {
    // The content goes first: it was built over this object and its element draws the group form
    // released below.
    mContent.reset();
    mTransfer = nullptr;
    mGroupForm = nullptr;
}

GADict GOSoftMaskDict::Dict() const {
    return GADict(mDict);
}

GSharedObject<GOSoftMaskDict> GOSoftMaskDict::Clone(GOCloneStrategy& strategy) const {
    // The copy starts over the same dictionary object as its source, and stays there when the
    // strategy has no object-layer strategy.
    GSharedObject<GOSoftMaskDict> copy(new GOSoftMaskDict(mDict));
    copy->mState = mState.Clone(strategy);
    if (GACloneStrategy* lowLevel = strategy.GetLowLevelStrategy())
        copy->mDict.Clone(*lowLevel, strategy.GetTargetDoc());
    return copy;
}

bool GOSoftMaskDict::IsAlpha() const {
    return Dict().GetName(GName("S")).EqualsChars("Alpha");
}

void GOSoftMaskDict::SetAlpha(bool alpha) {
    const GADoc doc = mDict.GetDoc();
    Dict().Put(GName("S"),
               GAName(doc, GBuffer(alpha ? "Alpha" : "Luminosity"), GAObjectImp::kCreateDirect));
}

GOFormResource* GOSoftMaskDict::GroupFormIfAny() {
    // G's type is tested first because GetGroupForm raises on a G that is no stream, while callers
    // want null here. The cast then turns an XObject that is no form into null as well.
    if (Dict().Get(GName("G")).GetType() != GAObjectImp::kStream)
        return nullptr;
    return dynamic_cast<GOFormResource*>(GetGroupForm());
}

GOColorSpaceResource* GOSoftMaskDict::GetGroupColorSpace() {
    GOFormResource* form = GroupFormIfAny();
    return form != nullptr ? form->GetGroupColorSpace() : nullptr;
}

void GOSoftMaskDict::SetGroupColorSpace(GOColorSpaceResource* space) {
    GOFormResource* form = GroupFormIfAny();
    if (form == nullptr)
        return;
    // The form may be painted elsewhere too: the change goes to a copy of its own with a
    // Group dictionary of its own.
    GACloneKeepStrategy keepGroup;
    keepGroup.Keep(GName("Group"));
    if (auto* unique = dynamic_cast<GOFormResource*>(form->MakeUnique(keepGroup)))
        SetGroupForm(unique);
    // Read again from the cache, which now holds the private copy if one was made and otherwise
    // still the form found above.
    if (auto* current = dynamic_cast<GOFormResource*>(mGroupForm.Get()))
        current->SetGroupColorSpace(space);
}

void GOSoftMaskDict::GetBackdrop(GTable<double>& out) const {
    out.RemoveAll();
    const GAObject backdrop = Dict().Get(GName("BC"));
    if (backdrop.GetType() != GAObjectImp::kArray)
        return;
    const GAArray array(backdrop);
    const int32_t count = array.GetCount();
    for (int32_t i = 0; i < count; ++i)
        out.Append(array.GetNumber(i).GetReal());
}

void GOSoftMaskDict::SetBackdrop(const GTable<double>& backdrop) {
    const GADict dict = Dict();
    if (backdrop.GetCount() == 0) {
        dict.Remove(GName("BC"));
        return;
    }
    const GADoc doc = mDict.GetDoc();
    // A fresh array replaces the old BC whole: components 0, 0.5, 1 give BC [0 0.5 1], whatever
    // its length was before.
    const GAArray array(doc, GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < backdrop.GetCount(); ++i)
        array.Append(GANumber(doc, backdrop[i], GAObjectImp::kCreateDirect));
    dict.Put(GName("BC"), array);
}

GOFunction* GOSoftMaskDict::GetTransfer() {
    if (!mTransfer.IsNull())
        return mTransfer.Get();
    const GAObject transfer = Dict().Get(GName("TR"));
    // A missing TR is not remembered, so a TR added to the dictionary later is found by the next
    // call.
    if (transfer.IsNull())
        return nullptr;
    GOFunction* function = nullptr;
    try {
        function = GOObjectFactory::Instance()->GetFunction(transfer);
    } catch (const GAException&) {
        throw GOSimpleException(kInvalidFunction);
    }
    if (function == nullptr)
        throw GOSimpleException(kInvalidFunction);
    mTransfer = function;
    return function;
}

void GOSoftMaskDict::SetTransfer(GOFunction* function) {
    mTransfer = function;
    if (function != nullptr)
        Dict().Put(GName("TR"), function->GetPDFObject());
    else
        Dict().Remove(GName("TR"));
}

GOXObjectResource* GOSoftMaskDict::GetGroupForm() {
    if (!mGroupForm.IsNull())
        return mGroupForm.Get();
    const GAStream stream = Dict().GetStream(GName("G"));
    auto* group =
        dynamic_cast<GOXObjectResource*>(GOObjectFactory::Instance()->GetXObjectResource(stream));
    // A null result leaves the cache empty, and the next call asks the factory again.
    mGroupForm = group;
    return group;
}

void GOSoftMaskDict::SetGroupForm(GOFormResource* form) {
    // A content already built keeps its element, which is pointed at the new form so that walks
    // draw what G names. With none given, the element stays as it is.
    if (mContent && form != nullptr)
        if (auto* element =
                dynamic_cast<GOForm*>(mContent->GetCount() == 1 ? mContent->GetAt(0) : nullptr))
            element->SetResource(form);
    mGroupForm = form;
    if (form != nullptr)
        Dict().Put(GName("G"), form->GetStream());
}

void GOSoftMaskDict::SetGraphicsState(const GOGraphicsState& state) {
    // The whole state is taken over first; the three setters after it then replace the parts a
    // mask must not inherit.
    mState.Assign(state);
    mState.SetMatrix(GMatrix());
    mState.SetClipState(nullptr);
    const GOGraphicsState* fallback = GOGraphicsState::Default();
    mState.SetTransparencyState(fallback != nullptr ? fallback->GetTransparencyState()
                                                    : GOGraphicsState().GetTransparencyState());
}

GOContent* GOSoftMaskDict::GetContent() {
    if (mContent)
        return mContent.get();
    // Kept only when built completely: a failure leaves no half-built content behind, so the
    // next request fails alike instead of answering an empty content.
    auto content = std::make_unique<GOSoftMaskContent>(this);
    {
        // Without the pause, appending the element could count as an edit, and WriteBackContent
        // would take a merely built content for a changed one.
        SoftMaskTrackingPause pause(*content);
        GOXObjectResource* group = GetGroupForm();
        // The kind test is what makes the static_cast below valid; for another XObject the content
        // stays empty but still counts as complete.
        if (group != nullptr &&
            group->GetKindSet().Intersects(GOObjectKindSet(GOFormResource::kKind))) {
            auto element = std::make_unique<GOForm>(static_cast<GOFormResource*>(group));
            element->SetFromGraphicsState(mState);
            content->Append(std::move(element));
        }
        content->SetComplete(true);
    }
    mContent = std::move(content);
    return mContent.get();
}

void GOSoftMaskDict::GetInitialGraphicsState(GOGraphicsState& state, int32_t /*flags*/) {
    state.Assign(mState);
}

void GOSoftMaskDict::Process(GOVisitor& visitor) {
    GetContent()->Process(visitor);
}

void GOSoftMaskDict::WriteBackContent(int32_t mode, bool keepGroupForm) {
    // Tests mContent itself instead of calling GetContent, so a mask nobody has walked is not
    // built just to be written back.
    if (!mContent || !mContent->IsChanged() || !mContent->IsComplete() || mContent->GetCount() != 1)
        return;
    GOContentObject* element = mContent->GetAt(0);
    if (element == nullptr || !element->GetKindSet().Intersects(GOObjectKindSet(kFormElementKind)))
        return;
    auto* form = dynamic_cast<GOForm*>(element);
    if (form == nullptr)
        return;
    // The element may hold a different form resource after this call, so G is updated from the
    // element afterwards, unless the caller asked to keep the group form. A mode of 0 passes
    // false, any other value true.
    form->MakeUnique(mode != 0, keepGroupForm);
    if (!keepGroupForm)
        SetGroupForm(form->GetFormResource());
}
