#pragma once

#include "core/geometry/GOPathSegments.h"
#include "core/memory/GSharedObject.h"
#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"

#include <unordered_map>
#include <utility>
#include <vector>

class GOClipPath;
class GOClippingObject;

// Clips every selected painted element of a page with one outline given in display space: an
// element without a clip gets the outline as its clip, one with a clip gets a group of its former
// clip and the outline. Elements that shared a clip before share the new one. Nothing inside
// glyphs, tiling patterns or soft masks is clipped, and a form element itself keeps its clip
// (its content is clipped instead).
class GOVChangeAddClippingOutline : public GOVDefault {
public:
    // The outline is copied.
    explicit GOVChangeAddClippingOutline(const GOPathSegments& outline);
    ~GOVChangeAddClippingOutline() override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    void VisitPage(GOPage* page) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void EnterForm(GOForm* form) override;
    void LeavePage(GOPage* page) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void LeaveForm(GOForm* form) override;
    void VisitElement(GOElement* element) override;

private:
    // The outline mapped into the coordinates the matrix maps to display space, as a nonzero
    // clip, on top of the clip stack.
    void PushClip(const GMatrix& toDisplay);
    void PopClip();

    GOPathSegments mOutline;
    std::vector<GSharedObject<GOClipPath>> mClipStack;
    // Former clip -> the clip its elements got; the former clip is held so that its address
    // cannot be taken by another clip while the page is walked.
    std::unordered_map<const GOClippingObject*,
                       std::pair<GSharedObject<GOClippingObject>, GSharedObject<GOClippingObject>>>
        mClipCache;
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};
