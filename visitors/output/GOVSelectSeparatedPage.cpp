/*
 * Tests each page's dictionary for a SeparationInfo key and keeps the result in mPageSeparated,
 * from which the objects of the page are answered until the next SelectPage.
 */
#include "visitors/output/GOVSelectSeparatedPage.h"

#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAException.h"

namespace {
namespace selectseparatedpage {

const uint32_t kWorkflowFlags = 0xC01FFE0;

} // namespace selectseparatedpage
} // namespace

GOVSelectSeparatedPage::GOVSelectSeparatedPage() : mPageSeparated(false) {
    SetFlags(selectseparatedpage::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectSeparatedPage::GOVSelectSeparatedPage(const GOVSelectSeparatedPage& other) = default;

GOVSelectSeparatedPage::~GOVSelectSeparatedPage() = default;

GOVisitorBase* GOVSelectSeparatedPage::Clone() const {
    return new GOVSelectSeparatedPage(*this);
}

void GOVSelectSeparatedPage::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectSeparatedPage::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectSeparatedPage::HasSeparationInfo(const GOPage& page) {
    try {
        const GADict& dict = page.GetPageDict();
        return dict.IsValid() && !dict.IsNull() && dict.HasKey("SeparationInfo");
    } catch (const GAException&) {
        // A GAException raised while the dictionary is read counts as no separation information,
        // so the page is left unselected and the walk goes on.
        return false;
    }
}

bool GOVSelectSeparatedPage::SelectPage(GOPage* page) {
    // A null page clears the flag, so objects after it do not follow the page before.
    mPageSeparated = page != nullptr && HasSeparationInfo(*page);
    return mPageSeparated;
}

bool GOVSelectSeparatedPage::SelectObject(GOObject*) {
    return mPageSeparated;
}
