#pragma once

#include "core/containers/GSet.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <cstdint>
#include <memory>

// Marks the pages an add action put into the document, and everything on them, as last
// added, for the actions that follow: the action fills the shared set of 0-based page indices
// while it runs and this helper, placed after it, reads the set page by page. A page of the set
// first honours a pending abort request.
class GOVSetLastAddedPages : public GOVSetLastAdded {
public:
    using PageSet = GSet<int32_t>;

    explicit GOVSetLastAddedPages(const std::shared_ptr<PageSet>& pages);
    GOVSetLastAddedPages(const GOVSetLastAddedPages& other);
    ~GOVSetLastAddedPages() override;

    GOVisitorBase* Clone() const override;
    // Never registered: no id of its own and the default name.
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void VisitPage(GOPage* page) override;
    void LeavePage(GOPage* page) override;
    // Only the objects of an added page.
    void VisitObject(GOObject* object) override;

    const std::shared_ptr<PageSet>& GetPages() const { return mPages; }

private:
    std::shared_ptr<PageSet> mPages;
    bool mOnAddedPage;
};
