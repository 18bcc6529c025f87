/*
 * Reduces each kind of page object to the colour spaces it paints with and lets the derived class
 * judge them one at a time through AcceptColorSpace. The overrides only pick the spaces; they all
 * go through Accept, which stops null before the derived class sees it. A null object is answered
 * with false as well.
 */
#include "visitors/output/GOVSelectColorSpaceBase.h"

#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"

namespace {
namespace selectcolorspacebase {

const uint32_t kWorkflowFlags = 0x1000;

} // namespace selectcolorspacebase
} // namespace

GOVSelectColorSpaceBase::GOVSelectColorSpaceBase(bool selectFill, bool selectStroke)
    : mSelectFill(selectFill), mSelectStroke(selectStroke) {
    SetFlags(selectcolorspacebase::kWorkflowFlags);
}

GOVSelectColorSpaceBase::GOVSelectColorSpaceBase(const GOVSelectColorSpaceBase& other) = default;

GOVSelectColorSpaceBase::~GOVSelectColorSpaceBase() = default;

bool GOVSelectColorSpaceBase::Accept(GOColorSpaceResource* space) {
    return space != nullptr && AcceptColorSpace(space);
}

bool GOVSelectColorSpaceBase::SelectShading(GOShading* shading) {
    return shading != nullptr && Accept(shading->GetColorSpace());
}

bool GOVSelectColorSpaceBase::SelectImageInterface(GOImageInterface* image) {
    if (image == nullptr)
        return false;
    // A stencil mask has no colour samples of its own; it is painted with a colour, so that
    // colour's space is the one to judge.
    if (image->IsImageMask())
        return Accept(image->GetStencilColor().GetColorSpace());
    return Accept(image->GetColorSpace());
}

bool GOVSelectColorSpaceBase::SelectText(GOText* text) {
    if (text == nullptr)
        return false;
    // The first accepted space ends the search, so AcceptColorSpace may never see the stroke
    // space. A derived class must not count on being called for both.
    if (mSelectFill && text->IsTextFilled() && Accept(text->GetFillColor().GetColorSpace()))
        return true;
    return mSelectStroke && text->IsTextStroked() && Accept(text->GetStrokeColor().GetColorSpace());
}

bool GOVSelectColorSpaceBase::SelectPath(GOPath* path) {
    if (path == nullptr)
        return false;
    if (mSelectFill && path->IsFilled() && Accept(path->GetFillColor().GetColorSpace()))
        return true;
    return mSelectStroke && path->IsStroked() && Accept(path->GetStrokeColor().GetColorSpace());
}

bool GOVSelectColorSpaceBase::SelectPage(GOPage* page) {
    // The group check comes first, so a page that is not a transparency group is never judged by a
    // group space.
    return page != nullptr && page->IsTransparencyGroup() && Accept(page->GetGroupColorSpace());
}

bool GOVSelectColorSpaceBase::SelectForm(GOForm* form) {
    return form != nullptr && form->IsTransparencyGroup() && Accept(form->GetGroupColorSpace());
}
