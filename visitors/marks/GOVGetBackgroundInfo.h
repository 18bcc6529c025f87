#pragma once

#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultInform.h"

class GOContentObject;
class GOPage;

// Measures what the selected elements of a page cover, in the page's user space, and finds the
// first top-level object of the page content that holds one of them, so that a background can
// go directly before it.
class GOVGetBackgroundInfo : public GOVDefaultInform {
public:
    // The page whose content is walked.
    explicit GOVGetBackgroundInfo(GOPage* page);
    // The same page; both results start empty.
    GOVGetBackgroundInfo(const GOVGetBackgroundInfo& other);
    ~GOVGetBackgroundInfo() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    void InformElement(GOElement* element) override;

    // All zero when nothing selected covers anything.
    const GRectBase<double>& GetUnion() const { return mUnion; }
    // Null when no selected element was met.
    GOContentObject* GetFirstTopLevelObject() const { return mFirst; }

private:
    GOPage* mPage;
    GRectBase<double> mUnion;
    GOContentObject* mFirst = nullptr;
};
