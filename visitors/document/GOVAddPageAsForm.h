#pragma once

#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultAdd.h"

#include <cstdint>
#include <memory>

class GOCloneStrategy;
class GODocument;
class GOForm;
class GString;

// Puts one page of a source document onto each page it is run over as a form XObject: fitted or
// clipped into a target rectangle of the target page's oriented space, anchored, with constant
// opacity if asked, in front of or behind the page content. Built by other visitors for one
// target page at a time; it has no id of its own.
class GOVAddPageAsForm : public GOVDefaultAdd {
public:
    // Fit flags.
    enum : int32_t {
        kFit = 1,
        kNeverEnlarge = 2,
        kKeepAspectRatio = 4,
        kWidthRatio = 8,
        kHeightRatio = 16,
        kLargerRatio = 32,
    };

    // pageIndex counts from 0; pageBox is the source page's box that bounds the form (1 media,
    // 2 crop, 3 art, 4 trim, 5 bleed); anchor 0-8 is the point of the target rectangle and of
    // the placed page that meet. Without a strategy a deep copy into the target document is made
    // and owned.
    GOVAddPageAsForm(GODocument* source, int32_t pageIndex, const GRectBase<double>& target,
                     int32_t fitFlags, int32_t pageBox, int32_t anchor, double opacity, bool behind,
                     GOCloneStrategy* strategy);
    // Every setting; never the strategy's owner (and without the strategy when the other made
    // it), added to the list, no last form.
    GOVAddPageAsForm(const GOVAddPageAsForm& other);
    ~GOVAddPageAsForm() override;

    GOVisitorBase* Clone() const override;
    // Built by other visitors, never stored: no settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    int32_t ModificationFlags() const override;
    int32_t AddOnVisitPage(GOPage* page, AddedObjects& added) override;

    void SetAddToList(bool add) { mAddToList = add; }
    // The form the last run placed, owned by the page content.
    GOForm* GetLastForm() const { return mLastForm; }

private:
    bool Place(GOPage& page, AddedObjects& added);

    GODocument* mSource;
    int32_t mPageIndex;
    int32_t mPageBox;
    GOCloneStrategy* mStrategy;
    std::unique_ptr<GOCloneStrategy> mOwnedStrategy;
    GRectBase<double> mTarget;
    int32_t mAnchor;
    int32_t mFitFlags;
    double mOpacity;
    bool mBehind;
    bool mAddToList;
    GOForm* mLastForm;
};
