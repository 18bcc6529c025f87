/*
 * Copies a page's existing selection onto the objects visited after it. SelectPage stores the
 * page's state in mPageSelected, and SelectObject returns that value without looking at the
 * object, so the page has to be visited before its objects.
 */
#include "visitors/document/GOVSelectObjIfPageSel.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVSelectObjIfPageSelName = 493055;

} // namespace

// Starts as false, so objects met before any page are not selected.
GOVSelectObjIfPageSel::GOVSelectObjIfPageSel() : mPageSelected(false) {
    SetID(kVisitorID);
    SetFlags(0);
}

GOVSelectObjIfPageSel::GOVSelectObjIfPageSel(const GOVSelectObjIfPageSel& other) = default;

GOVSelectObjIfPageSel::~GOVSelectObjIfPageSel() = default;

GOVisitorBase* GOVSelectObjIfPageSel::Clone() const {
    return new GOVSelectObjIfPageSel(*this);
}

void GOVSelectObjIfPageSel::GetName(GString& out) const {
    LookupLocalizedString(kGOVSelectObjIfPageSelName, out);
}

void GOVSelectObjIfPageSel::GetDescription(GString& out) const {
    GetName(out);
}

int32_t GOVSelectObjIfPageSel::OperandCount() const {
    return 1;
}

void GOVSelectObjIfPageSel::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectObjIfPageSel::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectObjIfPageSel::SelectPage(GOPage* page) {
    mPageSelected = page->IsSelected();
    // Returning the state just read leaves the page selected or unselected as it was.
    return mPageSelected;
}

bool GOVSelectObjIfPageSel::SelectObject(GOObject*) {
    return mPageSelected;
}

void CreateSelectObjIfPageSel(GOVisitorRegistration&) {
    Register(new GOVSelectObjIfPageSel());
}
