/*
 * Selects a page by sending a probe visitor through it and asking whether the probe found
 * anything. The transparency rules are therefore the probe's, and this class has no settings to
 * store or read. The last answer stays in the object, so it describes only pages this instance was
 * asked about, or those its source had seen before a Clone.
 */
#include "visitors/output/GOVSelectTransparentPages.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVHasPageTransparency.h"

namespace {
namespace selecttransparentpages {

const int32_t kNameMessage = 492395;
const uint32_t kWorkflowFlags = 0x1F000;

} // namespace selecttransparentpages
} // namespace

GOVSelectTransparentPages::GOVSelectTransparentPages() : mLastPageTransparent(false) {
    SetID(kVisitorID);
    SetFlags(selecttransparentpages::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectTransparentPages::GOVSelectTransparentPages(const GOVSelectTransparentPages& other) =
    default;

GOVSelectTransparentPages::~GOVSelectTransparentPages() = default;

GOVisitorBase* GOVSelectTransparentPages::Clone() const {
    return new GOVSelectTransparentPages(*this);
}

void GOVSelectTransparentPages::GetName(GString& out) const {
    LookupLocalizedString(selecttransparentpages::kNameMessage, out);
}

void GOVSelectTransparentPages::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectTransparentPages::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectTransparentPages::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectTransparentPages::SelectPage(GOPage* page) {
    // A new probe for each page keeps a hit on one page from carrying over to the next.
    GOVHasPageTransparency probe;
    page->Process(probe);
    mLastPageTransparent = probe.HasFound();
    return mLastPageTransparent;
}

void CreateSelectTransparentPages(GOVisitorRegistration&) {
    Register(new GOVSelectTransparentPages());
}
