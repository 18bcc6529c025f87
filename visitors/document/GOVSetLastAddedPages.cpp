/*
 * Limits the base class's last-added marking to the pages whose index is in a shared set: entering
 * a page decides a flag, and every object passes through a test of that flag.
 */
#include "visitors/document/GOVSetLastAddedPages.h"

#include "core/localization/GProgressSection.h"
#include "model/GOPage.h"
#include "visitors/framework/GOVisitorIdentity.h"

#include <memory>

GOVSetLastAddedPages::GOVSetLastAddedPages(const std::shared_ptr<PageSet>& pages)
    : GOVSetLastAdded(1), mPages(pages), mOnAddedPage(false) {
    SetID(-1);
}

GOVSetLastAddedPages::GOVSetLastAddedPages(const GOVSetLastAddedPages& other) = default;

GOVSetLastAddedPages::~GOVSetLastAddedPages() = default;

GOVisitorBase* GOVSetLastAddedPages::Clone() const {
    return new GOVSetLastAddedPages(*this);
}

void GOVSetLastAddedPages::GetName(GString& out) const {
    GOVisitorIdentity::GetName(out);
}

void GOVSetLastAddedPages::GetDescription(GString& out) const {
    GOVisitorIdentity::GetDescription(out);
}

void GOVSetLastAddedPages::VisitPage(GOPage* page) {
    // The set is looked up as each page is reached, so indices added after construction still
    // count. A null set matches no page. The flag must be set before the page goes through
    // VisitObject, which tests it.
    mOnAddedPage = mPages && mPages->Contains(page->GetPageIndex());
    if (mOnAddedPage) {
        // Throws the abort exception when an abort is pending.
        const GProgressSection section(0);
        VisitObject(page);
    }
}

void GOVSetLastAddedPages::LeavePage(GOPage*) {
    mOnAddedPage = false;
}

void GOVSetLastAddedPages::VisitObject(GOObject* object) {
    if (mOnAddedPage)
        GOVSetLastAdded::VisitObject(object);
}
