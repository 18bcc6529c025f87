#include "visitors/document/GOVSetLastAddedPages.h"

#include "model/GOPage.h"

GOVSetLastAddedPages::GOVSetLastAddedPages(const std::shared_ptr<PageSet>& pages)
    : GOVSetLastAdded(1), mPages(pages), mOnAddedPage(false) {}

GOVSetLastAddedPages::GOVSetLastAddedPages(const GOVSetLastAddedPages& other) = default;

GOVSetLastAddedPages::~GOVSetLastAddedPages() = default;

GOVisitorBase* GOVSetLastAddedPages::Clone() const {
    return new GOVSetLastAddedPages(*this);
}

void GOVSetLastAddedPages::VisitPage(GOPage* page) {
    mOnAddedPage = mPages && mPages->Contains(page->GetPageIndex());
    VisitObject(page);
}

void GOVSetLastAddedPages::LeavePage(GOPage*) {
    mOnAddedPage = false;
}

void GOVSetLastAddedPages::VisitObject(GOObject* object) {
    if (mOnAddedPage)
        GOVSetLastAdded::VisitObject(object);
}
