/*
 * Decides object by object what a bleed rendering may draw. VisitPage stores the trim box, which
 * SelectPath later needs for paths that paint only registration white, so the page has to be
 * visited before its paths. Images, inline images, shadings and forms share one test, whether text
 * clips them, and that test is switched off in mode 0. Paths pass further tests, beginning with
 * the borrowed set of excluded addresses, which must outlive the select.
 */
#include "visitors/bleed/GOVCheckBleedRenderGuardSelect.h"

#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOSubPath.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOIndexedSpace.h"
#include "model/resources/GOIndexedValue.h"
#include "model/resources/GOInlineImage.h"

namespace {

// Compares the Separation's name with "All" and looks at the first component only. A tint of 0
// lays down no ink on any plate, while 0.01 already counts as painting. A colour without
// components is not taken for white.
bool IsAllAtZero(GOColorSpaceResource* space, const GOColorValue* value) {
    if (space == nullptr || value == nullptr ||
        space->GetType() != GOColorSpaceResource::kSeparation)
        return false;
    GBuffer name;
    space->GetSeparationName(name);
    if (!(name == GBuffer("All")))
        return false;
    GTable<double> components;
    value->GetComponents(components);
    return components.GetCount() > 0 && components[0] == 0;
}

// The box meets the trim box, touching counting.
bool Meets(const GRectBase<double>& trim, const GRectBase<double>& box) {
    // With a trim box from 0 to 595 across, a box that starts at x 595 still meets it if their
    // heights overlap too; one that starts at 596 does not.
    return trim.mX1 >= box.mX0 && box.mX1 >= trim.mX0 && trim.mY1 >= box.mY0 && box.mY1 >= trim.mY0;
}

} // namespace

GOVCheckBleedRenderGuardSelect::GOVCheckBleedRenderGuardSelect(uint8_t mode,
                                                               const GOVBleedObjectSet* excluded)
    : mMode(mode), mExcluded(excluded) {}

GOVCheckBleedRenderGuardSelect::~GOVCheckBleedRenderGuardSelect() = default;

GOVisitorBase* GOVCheckBleedRenderGuardSelect::Clone() const {
    return new GOVCheckBleedRenderGuardSelect(*this);
}

void GOVCheckBleedRenderGuardSelect::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckBleedRenderGuardSelect::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// An Indexed colour is judged by the palette entry its index selects, in the base space, because
// the index itself says nothing about the tint. A missing space or value counts as not white, so
// the path is drawn.
bool GOVCheckBleedRenderGuardSelect::IsRegistrationWhite(const GOColorSpec& color) {
    GOColorSpaceResource* space = color.GetColorSpace();
    const GOColorValue* value = color.GetValue();
    if (space == nullptr || value == nullptr)
        return false;
    if (space->GetType() == GOColorSpaceResource::kIndexed) {
        auto* indexed = dynamic_cast<GOIndexedSpace*>(space);
        const auto* index = dynamic_cast<const GOIndexedValue*>(value);
        if (indexed == nullptr || index == nullptr)
            return false;
        try {
            const GOColorNValue& base = indexed->LookupColor(index->GetIndex());
            return IsAllAtZero(indexed->GetBaseSpace(), &base);
        } catch (const GException&) {
            // A palette the file does not let us read paints no registration white we know of.
            return false;
        }
    }
    return IsAllAtZero(space, value);
}

void GOVCheckBleedRenderGuardSelect::VisitPage(GOPage* page) {
    // Stored before the base class handles the page, so the box is ready when the paths are asked.
    // A null page leaves the former box in place.
    if (page)
        mTrimBox = page->GetBox(GOPage::kTrimBox, true, 0);
    GOVDefaultSelect::VisitPage(page);
}

// Mode 0 answers false before the clip is looked at, and so does a null element; the callers then
// let the object through.
bool GOVCheckBleedRenderGuardSelect::ClippedByText(const GOElement* element) const {
    if (mMode == 0 || element == nullptr)
        return false;
    const GOClippingObject* clip = element->GetClipState();
    return clip != nullptr && clip->ContainsText();
}

bool GOVCheckBleedRenderGuardSelect::DrawsUnlessClippedByText(const GOElement* element) const {
    return !ClippedByText(element);
}

bool GOVCheckBleedRenderGuardSelect::SelectShading(GOShading* shading) {
    return DrawsUnlessClippedByText(shading);
}

bool GOVCheckBleedRenderGuardSelect::SelectInlineImage(GOInlineImage* inlineImage) {
    return DrawsUnlessClippedByText(inlineImage);
}

bool GOVCheckBleedRenderGuardSelect::SelectImage(GOImage* image) {
    return DrawsUnlessClippedByText(image);
}

bool GOVCheckBleedRenderGuardSelect::SelectForm(GOForm* form) {
    return DrawsUnlessClippedByText(form);
}

bool GOVCheckBleedRenderGuardSelect::SelectText(GOText*) {
    return mMode == 0;
}

bool GOVCheckBleedRenderGuardSelect::SelectPath(GOPath* path) {
    if (path == nullptr)
        return false;
    // This comes before the mode is asked, so an excluded contour stays out of the rendering in
    // mode 0 as well. The match is by address, hence the set must hold the very path objects of
    // this page.
    if (mExcluded && mExcluded->count(static_cast<const void*>(path)))
        return false;
    if (ClippedByText(path))
        return false;
    const bool stroked = path->IsStroked();
    const bool filled = path->IsFilled();
    // A path that neither strokes nor fills is let through without a colour test.
    if (!stroked && !filled)
        return true;
    // Finds the one colour that settles the case. With both stroke and fill, a stroke in any other
    // colour draws the path at once; if the stroke is registration white, the fill decides.
    const GOColorSpec* tested = nullptr;
    if (stroked && !filled)
        tested = &path->GetStrokeColor();
    else if (filled && !stroked)
        tested = &path->GetFillColor();
    else if (IsRegistrationWhite(path->GetStrokeColor()))
        tested = &path->GetFillColor();
    else
        return true;
    if (!IsRegistrationWhite(*tested))
        return true;
    // Registration white only: drawn where it can show, on or inside the trim box.
    for (int32_t i = 0; i < path->GetSubPathCount(); ++i) {
        // Each sub-path is tested by itself, since the bounds of marks on opposite sides of the
        // page would span the trim box although no mark touches it. A path without sub-paths ends
        // up not drawn.
        GRectBase<double> box;
        path->GetSubPath(i)->GetBBox(box, 1);
        if (Meets(mTrimBox, box))
            return true;
    }
    return false;
}
