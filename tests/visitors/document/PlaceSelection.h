/*
 * Answers page queries from a list of page numbers and content queries from a containment test on
 * bounding boxes, the two independently of each other. SelectPage also records the current page,
 * which the content queries read through Inside, so it has to be called for a page before that
 * page's content.
 */
#pragma once

// A select step for the geometry tests: selects the elements and sub-paths whose own box lies
// inside a rectangle, on one page (or every page), and the pages listed; clips only when asked.

#include "core/geometry/GRectBase.h"
#include "model/GOPage.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOSubPath.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace placeselection {

class ByPlace : public GOVDefaultSelect {
public:
    // Page 0: every page.
    ByPlace(const GRectBase<double>& area, std::vector<int32_t> pages, int32_t onPage = 1,
            bool clipsToo = false, bool formsToo = true)
        : mArea(area), mPages(std::move(pages)), mOnPage(onPage), mClipsToo(clipsToo),
          mFormsToo(formsToo) {}
    GOVisitorBase* Clone() const override { return new ByPlace(*this); }
    // Nothing is stored, so the area, pages and flags reach another instance only through Clone's
    // member-wise copy.
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    bool SelectPage(GOPage* page) override {
        // Recorded before the list is searched, so content can match on a page that is itself
        // rejected. Numbers count from 1: index 0 matches an entry of 1.
        mPage = page->GetPageIndex() + 1;
        for (int32_t p : mPages)
            if (p == mPage)
                return true;
        return false;
    }
    bool SelectElement(GOElement* element) override {
        GRectBase<double> box;
        element->GetBBox(box, 0);
        return Inside(box);
    }
    // With mFormsToo false, a form is refused without its box being read.
    bool SelectForm(GOForm* form) override { return mFormsToo && SelectElement(form); }
    bool SelectSubPath(GOSubPath* subPath) override {
        GRectBase<double> box;
        subPath->GetBBox(box, 0);
        return Inside(box);
    }
    bool SelectClippingObject(GOClippingObject* clip) override {
        if (!mClipsToo)
            return false;
        GRectBase<double> box;
        clip->GetBBox(box, 0);
        return Inside(box);
    }

private:
    bool Inside(const GRectBase<double>& box) const {
        // Edges are inclusive and overlap is not enough: for an area 0 to 100, a box from 90 to
        // 100 passes, one from 90 to 101 fails.
        return (mOnPage == 0 || mPage == mOnPage) && box.mX0 >= mArea.mX0 && box.mY0 >= mArea.mY0 &&
               box.mX1 <= mArea.mX1 && box.mY1 <= mArea.mY1;
    }
    GRectBase<double> mArea;
    std::vector<int32_t> mPages;
    int32_t mOnPage;
    bool mClipsToo;
    bool mFormsToo;
    // Stays 0 until the first SelectPage, so a specific mOnPage matches nothing before then.
    int32_t mPage = 0;
};

} // namespace placeselection
