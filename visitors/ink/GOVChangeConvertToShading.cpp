/*
 * Swaps solid paint for a shading pattern while page and form contents are walked. Entering a
 * content first runs a measuring visitor over it and pushes one shading space for fills and one
 * for strokes; the change methods for paths, text and image masks read the top of those two
 * stacks, and leaving the content pops both. The stacks follow the nesting of contents, so an
 * object inside a form takes the form's shading and not that of the page around it. A null on top
 * leaves the object as it is.
 */
#include "visitors/ink/GOVChangeConvertToShading.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/fontsimages/ShadingInfoVisitor.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeconverttoshading {

const int32_t kNameMessage = 476850;
const int32_t kNothingChosenMessage = 492797;
const int32_t kRecordMessage = 4311070;
const uint32_t kWorkflowFlags = 0x1000;
enum : int32_t { kUnchanged = 0, kChanged = 3 };

bool IsShadingPattern(const GOColorSpec& color) {
    const GOColorSpaceResource* space = color.GetColorSpace();
    return space && space->GetType() == GOColorSpaceResource::kShadingPattern;
}

// Pairs the space with the default value it creates for itself, so one space serves all objects
// painted from the same stack entry.
GOColorSpec ShadingColor(GOColorSpaceResource& space) {
    return GOColorSpec(&space, space.CreateDefaultValue());
}

} // namespace changeconverttoshading
} // namespace

GOVChangeConvertToShading::GOVChangeConvertToShading(bool fill, bool stroke)
    : mFill(fill), mStroke(stroke) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kPageAndFormContents));
    SetID(kVisitorID);
    SetFlags(changeconverttoshading::kWorkflowFlags);
}

// Only the two choices are copied. The stacks start empty, because a clone has entered no content
// and would have no matching leave call for copied entries.
GOVChangeConvertToShading::GOVChangeConvertToShading(const GOVChangeConvertToShading& other)
    : GOVDefaultChange(other), mFill(other.mFill), mStroke(other.mStroke) {}

GOVChangeConvertToShading::~GOVChangeConvertToShading() = default;

GOVisitorBase* GOVChangeConvertToShading::Clone() const {
    return new GOVChangeConvertToShading(*this);
}

// With both choices off, no change method could alter anything, so that setup is refused; the
// reason is filled in only then.
bool GOVChangeConvertToShading::Validate(GString& why) const {
    if (mFill || mStroke)
        return true;
    LookupLocalizedString(changeconverttoshading::kNothingChosenMessage, why);
    return false;
}

void GOVChangeConvertToShading::GetName(GString& out) const {
    LookupLocalizedString(changeconverttoshading::kNameMessage, out);
}

void GOVChangeConvertToShading::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeConvertToShading::WriteSettings(const GOTaggedRecord&) const {}

// Neither choice is stored or read, so an instance keeps what its constructor was given.
bool GOVChangeConvertToShading::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeConvertToShading::ConfigurationCreated() {
    SetMessage(changeconverttoshading::kRecordMessage);
}

void GOVChangeConvertToShading::Push(GOContent& content) {
    ShadingInfoVisitor info(content);
    content.Process(info);
    // Both stacks grow on each push, even when fills or strokes are switched off, so they keep
    // equal depth and Pop can take one entry from each.
    mFillShadings.Append(info.CreateShadingSpace(info.GetFillColor()));
    mStrokeShadings.Append(info.CreateShadingSpace(info.GetStrokeColor()));
}

void GOVChangeConvertToShading::Pop() {
    if (mFillShadings.GetCount() > 0)
        mFillShadings.RemoveAt(mFillShadings.GetCount() - 1);
    if (mStrokeShadings.GetCount() > 0)
        mStrokeShadings.RemoveAt(mStrokeShadings.GetCount() - 1);
}

// The pointer is borrowed: the stack keeps the reference, so it is good until the matching Pop. An
// empty stack and a null entry look the same to callers.
GOColorSpaceResource* GOVChangeConvertToShading::Top(
    const GTable<GSharedObject<GOColorSpaceResource>>& stack) const {
    return stack.GetCount() > 0 ? stack[stack.GetCount() - 1].Get() : nullptr;
}

void GOVChangeConvertToShading::EnterPageContent(GOPageContent* pageContent) {
    // Pushing before the base call here, and popping after it on leaving, keeps the content's
    // shadings in place for whatever the base class does at either end.
    if (pageContent)
        Push(*pageContent);
    GOVDefaultChange::EnterPageContent(pageContent);
}

void GOVChangeConvertToShading::EnterFormContent(GOFormContent* formContent) {
    if (formContent)
        Push(*formContent);
    GOVDefaultChange::EnterFormContent(formContent);
}

void GOVChangeConvertToShading::LeavePageContent(GOPageContent* pageContent) {
    GOVDefaultChange::LeavePageContent(pageContent);
    Pop();
}

void GOVChangeConvertToShading::LeaveFormContent(GOFormContent* formContent) {
    GOVDefaultChange::LeaveFormContent(formContent);
    Pop();
}

int32_t GOVChangeConvertToShading::ChangeImageInterface(GOImageInterface* image) {
    using namespace changeconverttoshading;
    // A stencil mask is painted with the fill colour, so the fill choice and the fill stack
    // decide. Paint that is already a shading pattern is kept, which also makes a second pass
    // harmless.
    if (!image || !mFill || !image->IsImageMask() || IsShadingPattern(image->GetStencilColor()))
        return kUnchanged;
    GOColorSpaceResource* shading = Top(mFillShadings);
    if (!shading)
        return kUnchanged;
    image->SetStencilColor(ShadingColor(*shading));
    AddOwnInstance();
    return kChanged;
}

// Fill and stroke are judged separately. A path with a solid fill and a shading-pattern stroke
// gets a new fill only and counts one instance; with both solid it counts two, yet returns
// kChanged once.
template <class T>
int32_t GOVChangeConvertToShading::ChangePainted(T& object, bool filled, bool stroked) {
    using namespace changeconverttoshading;
    bool changed = false;
    if (mFill && filled && !IsShadingPattern(object.GetFillColor())) {
        if (GOColorSpaceResource* shading = Top(mFillShadings)) {
            object.SetFillColor(ShadingColor(*shading));
            AddOwnInstance();
            changed = true;
        }
    }
    if (mStroke && stroked && !IsShadingPattern(object.GetStrokeColor())) {
        if (GOColorSpaceResource* shading = Top(mStrokeShadings)) {
            object.SetStrokeColor(ShadingColor(*shading));
            AddOwnInstance();
            changed = true;
        }
    }
    return changed ? kChanged : kUnchanged;
}

// Text that is neither filled nor stroked, such as invisible text, passes two false flags and
// comes back unchanged.
int32_t GOVChangeConvertToShading::ChangeText(GOText* text) {
    return text ? ChangePainted(*text, text->IsTextFilled(), text->IsTextStroked())
                : changeconverttoshading::kUnchanged;
}

int32_t GOVChangeConvertToShading::ChangePath(GOPath* path) {
    return path ? ChangePainted(*path, path->IsFilled(), path->IsStroked())
                : changeconverttoshading::kUnchanged;
}

void CreateChangeConvertToShading(GOVisitorRegistration&) {
    Register(new GOVChangeConvertToShading());
}
