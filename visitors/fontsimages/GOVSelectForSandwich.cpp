/*
 * Walks a page and decides for each drawn object whether it joins the run to be turned into an
 * image or stays live. Entering a page or form pushes a Level and leaving it pops one, so these
 * calls must pair up; the top level gives the mode and visible area for the objects inside.
 * Objects kept live leave their boxes behind, and later objects are tested against them, so the
 * outcome depends on paint order. A transparency group is first tried out whole on a second
 * instance. The run ends when the walk leaves the content of its first object.
 */
#include "visitors/fontsimages/GOVSelectForSandwich.h"

#include "core/text/GBuffer.h"
#include "model/GOContextStack.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <algorithm>
#include <cmath>

namespace {
namespace sandwichselect {

const uint32_t kLastAddedFlag = 2;

bool IsBlendMode(const GBuffer& mode) {
    // An empty mode counts as normal, like "Normal" and "Compatible".
    return !(mode == GBuffer("Normal") || mode == GBuffer("Compatible") || mode.Length() == 0);
}

// The matrix from the content the walk is in to the page's rendering space.
GMatrix CurrentMatrix() {
    GMatrix matrix = GOContextStack::TopContentMatrix();
    if (GOPage* page = GOContextStack::TopPage()) {
        GMatrix pageMatrix;
        page->GetPageMatrix(pageMatrix);
        // Content matrix first, page matrix second; the order matters because matrix products do
        // not commute. Without a page, the content matrix is returned alone.
        matrix.Concat(pageMatrix);
    }
    return matrix;
}

} // namespace sandwichselect
} // namespace

GOVSelectForSandwich::GOVSelectForSandwich(bool keepLineArt)
    : mKeepLineArt(keepLineArt), mStarted(false), mStopped(false), mFirstObject(nullptr),
      mAllSelected(true) {}

GOVSelectForSandwich::GOVSelectForSandwich(const GOVSelectForSandwich& other) = default;

GOVSelectForSandwich::~GOVSelectForSandwich() = default;

GOVisitorBase* GOVSelectForSandwich::Clone() const {
    return new GOVSelectForSandwich(*this);
}

void GOVSelectForSandwich::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectForSandwich::ReadSettings(const GOTaggedRecord&) {
    return true;
}

GRectBase<double> GOVSelectForSandwich::ClippedBox(GOElement& object,
                                                   const GRectBase<double>& area) {
    GRectBase<double> box(0, 0, 0, 0);
    object.GetBBox(box, 1);
    if (GOClippingObject* clip = object.GetClipState()) {
        GRectBase<double> clipBox(0, 0, 0, 0);
        clip->GetBBox(clipBox, 1);
        box = GRectBase<double>(std::max(box.mX0, clipBox.mX0), std::max(box.mY0, clipBox.mY0),
                                std::min(box.mX1, clipBox.mX1), std::min(box.mY1, clipBox.mY1));
        // Box and clip that do not meet give an inverted box: x from 0 to 10 clipped to 20 to 30
        // yields 20 to 10. It is reset to zero before the area is applied.
        if (box.mX0 > box.mX1 || box.mY0 > box.mY1)
            box = GRectBase<double>(0, 0, 0, 0);
    }
    box.Intersect(area);
    return box;
}

bool GOVSelectForSandwich::OverlapsAny(GOElement& object,
                                       const GTable<GRectBase<double>>& boxes) const {
    const GRectBase<double> b =
        ClippedBox(object, mLevels.GetCount() > 0 ? mLevels[mLevels.GetCount() - 1].area
                                                  : GRectBase<double>(0, 0, 0, 0));
    for (int32_t i = 0; i < boxes.GetCount(); ++i) {
        const GRectBase<double>& r = boxes[i];
        // The comparisons include equality, so boxes that merely touch count as overlapping: one
        // ending at x = 10 meets one starting at x = 10 when their heights also meet.
        if (b.mX1 >= r.mX0 && r.mX1 >= b.mX0 && b.mY1 >= r.mY0 && r.mY1 >= b.mY0)
            return true;
    }
    return false;
}

void GOVSelectForSandwich::RecordFirst(GOContentObject* object) {
    if (mFirstObject != nullptr)
        return;
    mFirstObject = object;
    // Taken at once, because the context stack describes the object's surroundings only while the
    // walk stands there. Inverting turns content-to-page into page-to-content.
    mPlacement = sandwichselect::CurrentMatrix();
    mPlacement.Invert();
}

GOVSelectForSandwich::Level GOVSelectForSandwich::MakeLevel(GOForm& form, int32_t mode,
                                                            const Level& parent) const {
    Level level;
    // Set for a group whose result depends on more than plain painting: a blend mode, an alpha
    // such as 0.5, a soft mask, or not being isolated. It passes down from the parent, so forms
    // nested deeper keep it.
    level.isolated = parent.isolated || (form.IsTransparencyGroup() &&
                                         (sandwichselect::IsBlendMode(form.GetBlendMode()) ||
                                          form.GetFillAlpha() != 1.0 || !form.IsIsolated() ||
                                          form.GetSoftMask() != nullptr));
    // Cut by the parent's area, so a form's area never reaches beyond that of the form or page
    // around it.
    level.area = ClippedBox(form, parent.area);
    level.mode = mode;
    return level;
}

bool GOVSelectForSandwich::IsFormRenderable(GOForm& form) {
    // A dry run on a separate instance, so boxes and flags gathered inside the form do not reach
    // this one. It starts from the present state, since objects in the form may overlap what was
    // kept before it. The caller must have a level on the stack, as the last one is read here.
    GOVSelectForSandwich trial(mKeepLineArt);
    trial.mKeptBoxes = mKeptBoxes;
    trial.mKeptAfterBoxes = mKeptAfterBoxes;
    trial.mLevels = mLevels;
    trial.mStarted = mStarted;
    trial.mStopped = mStopped;
    trial.mFirstObject = mFirstObject;
    trial.mPlacement = mPlacement;
    trial.mLevels.Append(MakeLevel(form, kTest, mLevels[mLevels.GetCount() - 1]));
    GOContent* content = form.GetContent();
    if (content == nullptr)
        return false;
    content->Process(trial);
    // This second walk over the content must come after the trial, whose selections it follows
    // with kRemoveTop.
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    content->Process(removeTop);
    // One kept object is enough to fail the form. A form that draws nothing passes only if the run
    // had started before it.
    return trial.mStarted && trial.mAllSelected;
}

bool GOVSelectForSandwich::End() {
    // Only IsFormRenderable reads this flag, on its trial; there it records that some object was
    // refused.
    mAllSelected = false;
    return false;
}

bool GOVSelectForSandwich::Keep(GOElement& object) {
    const GRectBase<double> box =
        ClippedBox(object, mLevels.GetCount() > 0 ? mLevels[mLevels.GetCount() - 1].area
                                                  : GRectBase<double>(0, 0, 0, 0));
    mKeptBoxes.Append(box);
    // mKeptBoxes holds what was kept so far, mKeptAfterBoxes only what was kept once the run had
    // begun.
    if (mStarted)
        mKeptAfterBoxes.Append(box);
    return End();
}

bool GOVSelectForSandwich::SelectDrawn(GOElement& object, bool isText, bool isPath) {
    // Objects in nested content or annotations are left out without a trace: no box is recorded
    // and a trial does not fail over them.
    if (GOContextStack::GetNestedContentCount() > 0 || GOContextStack::TopAnnotation() != nullptr)
        return false;
    if (mStopped || mLevels.GetCount() == 0)
        return End();
    const Level& level = mLevels[mLevels.GetCount() - 1];
    // The group around this object passed its trial, so the single tests are skipped.
    if (level.mode == kSelectAll) {
        RecordFirst(&object);
        mStarted = true;
        return true;
    }
    if (level.mode == kKeepAll)
        return Keep(object);
    GOClippingObject* clip = object.GetClipState();
    // Text, text clips and flagged objects stay live outright, paths only on request. A blend mode
    // or an isolated level counts only where the object overlaps something kept, since only there
    // would its backdrop be missing from the image.
    const bool keep =
        (object.GetUserFlags() & sandwichselect::kLastAddedFlag) != 0 || isText ||
        (clip != nullptr && clip->ContainsText()) || (mKeepLineArt && isPath) ||
        (sandwichselect::IsBlendMode(object.GetBlendMode()) && OverlapsAny(object, mKeptBoxes)) ||
        (level.isolated && OverlapsAny(object, mKeptBoxes));
    if (keep)
        return Keep(object);
    // An object painted over something kept since the start must stay live as well, or their paint
    // order could change. After image A starts the run and text B is kept, image C over B is kept
    // too, while image D clear of both still joins. C's box is recorded in turn and holds back
    // what overlaps C.
    if (mStarted && OverlapsAny(object, mKeptAfterBoxes))
        return Keep(object);
    if (!mStarted) {
        mStarted = true;
        RecordFirst(&object);
    }
    return true;
}

bool GOVSelectForSandwich::SelectShading(GOShading* shading) {
    return shading != nullptr && SelectDrawn(*shading, false, false);
}

bool GOVSelectForSandwich::SelectInlineImage(GOInlineImage* image) {
    return image != nullptr && SelectDrawn(*image, false, false);
}

bool GOVSelectForSandwich::SelectText(GOText* text) {
    return text != nullptr && SelectDrawn(*text, true, false);
}

bool GOVSelectForSandwich::SelectPath(GOPath* path) {
    return path != nullptr && SelectDrawn(*path, false, true);
}

bool GOVSelectForSandwich::SelectImage(GOImage* image) {
    return image != nullptr && SelectDrawn(*image, false, false);
}

bool GOVSelectForSandwich::SelectPage(GOPage* page) {
    Level level;
    if (page != nullptr) {
        level.area = page->GetBox(GOPage::kCropBox, true, 0);
    }
    level.mode = kTest;
    mLevels.Append(level);
    return false;
}

bool GOVSelectForSandwich::SelectForm(GOForm* form) {
    if (form == nullptr || mLevels.GetCount() == 0)
        return false;
    // A copy rather than a reference, because the level is appended to the same table below.
    const Level parent = mLevels[mLevels.GetCount() - 1];
    int32_t mode = parent.mode;
    // Only a transparency group met in test mode is decided as a whole: selected entirely or kept
    // entirely. Other forms hand the parent's mode on, so objects in a plain form are tested one
    // by one.
    if (mode == kTest && form->IsTransparencyGroup()) {
        mode = kKeepAll;
        if (!mStopped && IsFormRenderable(*form)) {
            // The trial's own first object is dropped with it; here the form itself becomes the
            // first object, unless the run already has one.
            RecordFirst(form);
            mStarted = true;
            mode = kSelectAll;
        }
    }
    mLevels.Append(MakeLevel(*form, mode, parent));
    // The form is not selected itself; its mode takes effect on the objects drawn inside.
    return false;
}

bool GOVSelectForSandwich::SelectOnLeavePage(GOPage*) {
    if (mLevels.GetCount() > 0)
        mLevels.RemoveAt(mLevels.GetCount() - 1);
    return false;
}

bool GOVSelectForSandwich::SelectOnLeaveForm(GOForm*) {
    if (mLevels.GetCount() > 0)
        mLevels.RemoveAt(mLevels.GetCount() - 1);
    return false;
}

bool GOVSelectForSandwich::SelectOnLeaveContent(GOContent* content) {
    // Leaving a form inside that content does not end the run, as its content is a different one.
    // Once stopped, SelectDrawn refuses further objects.
    if (mStarted && mFirstObject != nullptr && content == mFirstObject->GetOwnerContent())
        mStopped = true;
    return false;
}
